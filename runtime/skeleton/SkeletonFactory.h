#pragma once
// Holds skeleton sets by name and builds armatures from them. A set is its skeleton data and the
// atlas of the regions its displays name; on disk, the folder skeleton/NAME/ of the catalogue with
// skeleton.xml, texture.png and texture.xml.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/SkeletonParser.h"

namespace rt {

class TextureAtlas;

/// A set that cannot be loaded: a missing or unreadable file, a picture that does not decode, a region
/// the atlas lacks. The message names the set and the file.
class SkeletonLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SkeletonFactory {
 public:
  /// Adds set `name` from its skeleton XML (`fileName` labels errors) and its atlas. Every region a
  /// display names must be in the atlas. Replaces a set of the same name (disposing it). Throws
  /// SkeletonParseError for bad XML and SkeletonLoadError for a missing region; the factory is then
  /// unchanged.
  void addSet(const std::string& name, std::string_view skeletonXml, std::shared_ptr<TextureAtlas> atlas,
              const std::string& fileName = "skeleton.xml");
  /// Reads `folder`/skeleton.xml, texture.png (decoded into a bitmap texture) and texture.xml and adds
  /// them as set `name`. Throws SkeletonLoadError, SkeletonParseError, or the atlas's TextureAtlasError.
  void loadSet(const std::string& name, const std::filesystem::path& folder);

  bool hasSet(const std::string& name) const;
  std::vector<std::string> setNames() const;
  /// Names of every armature of every set, in the order of the sets.
  std::vector<std::string> armatureNames() const;

  /// A new armature `armatureName` from the first set (in the order added) that has one; `setName`
  /// restricts the search to that set. Null when none has it.
  std::shared_ptr<Armature> buildArmature(const std::string& armatureName,
                                          const std::string& setName = {}) const;

  /// Forgets set `name` and disposes its atlas (its GPU picture). The factory's references to its
  /// data and textures go at once; armatures still alive keep what they show until they are dropped,
  /// so nothing they draw dangles. Unknown names are a no-op.
  void disposeSet(const std::string& name);
  /// disposeSet for every set.
  void dispose();

  SkeletonFactory() = default;
  SkeletonFactory(const SkeletonFactory&) = delete;
  SkeletonFactory& operator=(const SkeletonFactory&) = delete;
  ~SkeletonFactory();

 private:
  struct Set {
    std::string name;
    std::shared_ptr<const SkeletonData> data;
    std::shared_ptr<TextureAtlas> atlas;
  };
  std::vector<Set> _sets;
};

}  // namespace rt
