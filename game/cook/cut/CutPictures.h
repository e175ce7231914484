#pragma once
// The pictures of every built cutter and of the shared tools, from the cooking atlas: the lists the
// cutting step hands to the factory. An entry names one region, or, ending in '*', the frames of
// every region whose name begins with the rest, in name order.

#include <string>
#include <vector>

#include "game/cook/cut/CutTemplete.h"

namespace game {

struct CutPictures {
  /// The region names of `id`'s texture list (empty for an id the table does not list).
  static const std::vector<std::string>& namesOf(int id);
  /// The region names of a tool kind's list.
  static const std::vector<std::string>& toolNames(int kind);
  /// The textures of `id`'s cutter; an entry whose region is missing stays empty (and the trace
  /// says which), so the factory refuses the list.
  static CutTextures of(int id);
  static CutTextures tool(int kind);
  static CutTextures load(const std::vector<std::string>& names);
};

}  // namespace game
