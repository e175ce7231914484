#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "tests/catalogue/AssetNameScanner.h"

namespace zelu::test {

/// The names catalogue.json lists, for lookups by kind. Load throws std::runtime_error when the index
/// is missing or is not the expected JSON.
class CatalogueIndex {
 public:
  static CatalogueIndex load(const std::filesystem::path& catalogueDir);

  bool has(const AssetRef& ref) const;

  std::set<std::string> families, regions, pictures, armatures, animations, sounds, particles, fonts;
  std::set<std::string> items;  // every named item: pictures, atlas and skeleton items, particles, fonts
};

}  // namespace zelu::test
