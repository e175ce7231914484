#pragma once

namespace rt {

/// The process's heap as the system sees it.
class Heap {
 public:
  Heap() = delete;

  /// Hands the pages of freed heap memory back to the system. A screen change frees tens of MB of
  /// small blocks (the left screen's objects, the decoders' and the driver's buffers) between blocks
  /// that stay, and the allocator keeps those pages for itself: without this, resident memory climbs by
  /// what the largest change freed and never comes down. Costs a few ms; call it between frames, when
  /// nothing is drawn or decoded (not from a worker). Does nothing where the allocator cannot.
  static void returnFreePages();
};

}  // namespace rt
