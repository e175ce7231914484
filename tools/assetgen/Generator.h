#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// Turns a manifest into the catalogue folder:
///   atlases/<family>.png + .xml      pictures/<name>.png        skeleton/<set>/skeleton.xml, texture.*
///   particles/<name>.pex             sounds/<name>.wav          fonts/<file>
///   catalogue.json (index of every name)   contact.png (a row of samples per family, set and the pictures)
/// The generated subfolders are emptied first, so a name dropped from a manifest does not linger; a
/// folder that is neither empty nor a previous catalogue is refused.
class Generator {
 public:
  Generator(Manifest manifest, std::filesystem::path out) : _m(std::move(manifest)), _out(std::move(out)) {}

  /// Throws std::runtime_error (or ManifestError) with a message naming the file at fault.
  void run();

 private:
  Manifest _m;
  std::filesystem::path _out;
};

}  // namespace assetgen
