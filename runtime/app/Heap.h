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
  /// Gives every block of 256 KB or more a mapping of its own, returned to the system when freed.
  /// Pictures of several MB are decoded, uploaded and freed at every screen change; glibc raises its
  /// mmap threshold to the size of each large block freed, so later pictures would be carved from the
  /// heap and their memory stay with the process after they are freed (tens of MB over a few rounds of
  /// screens). Call before the first picture; calling again does nothing more.
  static void mapLargeBlocksApart();
};

}  // namespace rt
