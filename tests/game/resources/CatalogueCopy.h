#pragma once
// A catalogue folder of a test's own: the generated catalogue's index, edited by the test, over the
// generated files, so a case can take an item away or spoil a file without touching the build tree.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/Platform.h"
#include "game/util/Instances.h"

namespace game::testing {

inline nlohmann::json generatedIndex() {
  std::ifstream in(platform().catalogue / "catalogue.json");
  return nlohmann::json::parse(in);
}

/// Writes `index` into `folder`/catalogue.json beside links to the generated subfolders (or copies of
/// them when `copyFiles`), resets every single instance (so the index is read again) and points the
/// platform at the new folder.
inline void useCatalogue(const std::filesystem::path& folder, const nlohmann::json& index,
                         bool copyFiles = false) {
  const std::filesystem::path generated = platform().catalogue;
  std::filesystem::create_directories(folder);
  for (const char* sub : {"atlases", "pictures", "skeleton", "particles", "fonts"}) {
    if (copyFiles)
      std::filesystem::copy(generated / sub, folder / sub, std::filesystem::copy_options::recursive);
    else
      std::filesystem::create_directory_symlink(generated / sub, folder / sub);
  }
  std::ofstream(folder / "catalogue.json") << index.dump();
  Instances::resetAll();
  Platform p = platform();
  p.catalogue = folder;
  setPlatform(p);
}

}  // namespace game::testing
