/*
 * Loads skeleton sets, checks them against their atlases and builds armatures from them. Loading
 * from a folder reads the files, uploads the picture and hands the results to addSet(), where
 * parsing and the region check take place. The sets stay in a list in the order added, which
 * decides which one answers when several hold an armature of the same name.
 */
#include "runtime/skeleton/SkeletonFactory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/image/ImageCodec.h"
#include "runtime/io/ReadFile.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"

namespace rt {
namespace {

std::string readFile(const std::string& set, const std::filesystem::path& path) {
  auto text = readFileText(path);
  if (!text) throw SkeletonLoadError("skeleton set \"" + set + "\": cannot read " + path.string());
  return std::move(*text);
}

}  // namespace

SkeletonFactory::~SkeletonFactory() {
  dispose();
}

void SkeletonFactory::addSet(const std::string& name, std::string_view skeletonXml,
                             std::shared_ptr<TextureAtlas> atlas, const std::string& fileName) {
  auto data = std::make_shared<const SkeletonData>(SkeletonParser::parse(skeletonXml, fileName));
  if (!atlas) throw SkeletonLoadError("skeleton set \"" + name + "\": no atlas");
  // A region that is not there would draw nothing without a word: refuse the set instead.
  for (const ArmatureData& arm : data->armatures)
    for (const SlotData& slot : arm.slots)
      for (const DisplayData& d : slot.displays)
        if (!d.region.empty() && !atlas->getTexture(d.region))
          throw SkeletonLoadError(fileName + ": slot \"" + slot.name + "\" of armature \"" + arm.name +
                                  "\" shows region \"" + d.region + "\", which atlas \"" + atlas->name() +
                                  "\" lacks");
  // Everything that rejects a set comes before this, so a failed reload leaves the old set in use.
  // The replacement goes to the end of the list and is therefore searched last.
  disposeSet(name);
  _sets.push_back({name, std::move(data), std::move(atlas)});
}

void SkeletonFactory::loadSet(const std::string& name, const std::filesystem::path& folder) {
  std::string skeleton = readFile(name, folder / "skeleton.xml");
  std::string atlasXml = readFile(name, folder / "texture.xml");
  std::filesystem::path picture = folder / "texture.png";
  std::optional<Bitmap> bitmap = loadImageFile(picture.string());
  if (!bitmap)
    throw SkeletonLoadError("skeleton set \"" + name + "\": " + picture.string() +
                            " is not a picture: " + lastImageError());
  // The pixels go once uploaded; a lost context reads the file again.
  const std::string file = picture.string();
  // The reload function holds its own copy of the path because it can run long after loadSet() has
  // returned; the file has to stay in place for it.
  auto texture = textureFromBitmap(
      std::move(*bitmap), [file] { return loadImageFile(file); }, file);
  Renderer::uploadToPrimary(*texture);
  auto atlas =
      std::make_shared<TextureAtlas>(std::move(texture), atlasXml, (folder / "texture.xml").string());
  addSet(name, skeleton, std::move(atlas), (folder / "skeleton.xml").string());
}

bool SkeletonFactory::hasSet(const std::string& name) const {
  return std::any_of(_sets.begin(), _sets.end(), [&](const Set& s) { return s.name == name; });
}

std::vector<std::string> SkeletonFactory::setNames() const {
  std::vector<std::string> names;
  for (const Set& s : _sets) names.push_back(s.name);
  return names;
}

std::vector<std::string> SkeletonFactory::armatureNames() const {
  std::vector<std::string> names;
  // An armature name held by two sets is listed twice.
  for (const Set& s : _sets)
    for (const ArmatureData& a : s.data->armatures) names.push_back(a.name);
  return names;
}

std::shared_ptr<Armature> SkeletonFactory::buildArmature(const std::string& armatureName,
                                                         const std::string& setName) const {
  for (const Set& s : _sets) {
    // With a set name given, the other sets are passed over, so a match elsewhere still answers
    // null.
    if (!setName.empty() && s.name != setName) continue;
    if (!s.data->armature(armatureName)) continue;
    // A plain pointer is enough: build() looks up its regions before it returns, child armatures
    // included, and the set holds the atlas meanwhile.
    const TextureAtlas* atlas = s.atlas.get();
    return Armature::build(s.data, armatureName,
                           [atlas](const std::string& region) { return atlas->getTexture(region); });
  }
  return nullptr;
}

void SkeletonFactory::disposeSet(const std::string& name) {
  auto it = std::find_if(_sets.begin(), _sets.end(), [&](const Set& s) { return s.name == name; });
  if (it == _sets.end()) return;
  it->atlas->dispose();
  // dispose() passes the set's own name by reference, and erasing the set ends that string or
  // overwrites it, so the name must not be read after this.
  _sets.erase(it);
}

void SkeletonFactory::dispose() {
  while (!_sets.empty()) disposeSet(_sets.front().name);
}

}  // namespace rt
