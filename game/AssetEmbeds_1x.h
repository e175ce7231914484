#pragma once
// The packaged catalogue: every picture, description, skeleton set, particle configuration and font
// the game draws, found by item name ("AtlasTextureGame1", "Wall3", "CharTextureS"). On the phone the
// items were compiled in; here they are the files of the generated catalogue folder
// (platform().catalogue), whose index catalogue.json is read once, on the first lookup.
//
// Only Assets and the skeletal-animation factories come here; everything else asks Assets.

#include <filesystem>
#include <string>
#include <vector>

namespace game {

class AssetEmbeds_1x {
 public:
  AssetEmbeds_1x() = delete;

  /// What an item holds; `family` in messages names it.
  enum class Kind {
    Font,
    Picture,              // a single bitmap (logos, masks, walls, floors, thumbnail frame)
    AtlasPicture,         // the picture of an atlas family
    AtlasDescription,     // the XML of an atlas family
    SkeletonData,         // the skeleton XML of a skeleton set
    SkeletonPicture,      // the atlas picture of a skeleton set
    SkeletonDescription,  // the atlas XML of a skeleton set
    Particle,             // a particle configuration (XML)
  };

  struct Item {
    std::string name;
    Kind kind = Kind::Picture;
    std::filesystem::path file;  // absolute; an atlas family's first page
    std::string group;           // the atlas family or skeleton set it belongs to; empty otherwise
    /// An atlas family's picture or description: the file of each of its pages, the first page first
    /// (a family larger than one texture is packed over several). Empty for every other item.
    std::vector<std::filesystem::path> pages;
  };

  /// The item called `name`, or null when the catalogue lacks it (or cannot be read); lastError() then
  /// names the item and what the catalogue said. The pointer stays valid until the next reset.
  static const Item* find(const std::string& name);
  /// Whether `name` is an item, without touching lastError().
  static bool has(const std::string& name);

  /// "picture", "atlas picture", ... for messages.
  static const char* kindName(Kind kind);
  static bool isPicture(Kind kind) {
    return kind == Kind::Picture || kind == Kind::AtlasPicture || kind == Kind::SkeletonPicture;
  }

  /// Why the last find() failed, e.g. `no catalogue item "Wall17"`.
  static const std::string& lastError();
};

}  // namespace game
