#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/RegionArt.h"

namespace assetgen {

/// One drawn region as placed on a page.
struct PackedRegion {
  std::string name;
  int page = 0, x = 0, y = 0, width = 0, height = 0;
};

/// One atlas written to disk: PNG + TextureAtlas XML per page.
struct WrittenAtlas {
  std::vector<std::string> pages;  // file stems: "game", or "game_1", "game_2"... when split
  std::vector<PackedRegion> regions;
};

/// Draws a list of regions, packs them and writes <dir>/<stem>.png and .xml (the XML's imagePath is the
/// PNG's file name, so the pair can be moved together). A set larger than one page of MAX_PAGE_SIDE is
/// split into <stem>_1, <stem>_2..., which the game loads as one family.
class AtlasWriter {
 public:
  /// The largest page side: the texture size every phone GPU the game targets takes, and a page a
  /// screen can hold beside the others within its texture budget.
  static constexpr int MAX_PAGE_SIDE = 2048;
  struct Item {
    std::string name;
    Canvas picture;
  };

  /// A region still to draw: drawing thousands of pictures is most of the generator's work, so
  /// orders are collected first and drawn on several threads.
  struct Order {
    std::string name;
    std::function<Canvas()> draw;
  };
  /// The drawn items, in the orders' order.
  static std::vector<Item> drawAll(std::vector<Order> orders);

  /// The number a name ends in ("mat12" gives 12), -1 for none.
  static int trailingNumber(const std::string& name);

  /// Throws std::runtime_error when a file cannot be written.
  static WrittenAtlas write(const std::filesystem::path& dir, const std::string& stem,
                            std::vector<Item> items);

  /// The drawn regions of one atlas family from its manifest, each by its look. `firsts`, when given,
  /// receives the index into the answer of each strip's first frame (for the contact sheet).
  static std::vector<Item> draw(const AtlasFamily& family, const Looks& looks, const RegionArt& art,
                                std::vector<std::size_t>* firsts = nullptr);
};

}  // namespace assetgen
