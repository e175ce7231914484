/*
 * Reads catalogue.json into sets of names and answers whether a scanned reference names something
 * in them. load fills the sets section by section and then completes items, a union that serves
 * both Item lookups and the fallback of Region lookups; has picks the set by the reference's kind.
 * The sets are public, so a test can also fill them by hand and call has without load.
 */
#include "tests/catalogue/CatalogueIndex.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zelu::test {

CatalogueIndex CatalogueIndex::load(const std::filesystem::path& catalogueDir) {
  std::ifstream in(catalogueDir / "catalogue.json");
  if (!in)
    throw std::runtime_error((catalogueDir / "catalogue.json").string() + ": missing; build the catalogue");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
    CatalogueIndex idx;
    for (const auto& [family, atlas] : j.at("atlases").items()) {
      idx.families.insert(family);
      idx.items.insert(atlas.at("picture").get<std::string>());
      idx.items.insert(atlas.at("description").get<std::string>());
      for (const auto& r : atlas.at("regions")) idx.regions.insert(r.get<std::string>());
    }
    for (const auto& [name, _] : j.at("pictures").items()) idx.pictures.insert(name);
    for (const auto& [set, skel] : j.at("skeletons").items()) {
      for (const char* key : {"skeleton", "picture", "description"})
        idx.items.insert(skel.at(key).get<std::string>());
      for (const auto& [name, arm] : skel.at("armatures").items()) {
        idx.armatures.insert(name);
        for (const auto& a : arm.at("animations")) idx.animations.insert(a.get<std::string>());
      }
    }
    for (const auto& [name, _] : j.at("particles").items()) idx.particles.insert(name);
    for (const auto& [name, _] : j.at("sounds").items()) idx.sounds.insert(name);
    for (const auto& [name, _] : j.at("fonts").items()) idx.fonts.insert(name);
    // Runs after the loops so that these sets are full. Sounds, families and armatures are not
    // added.
    idx.items.insert(idx.pictures.begin(), idx.pictures.end());
    idx.items.insert(idx.particles.begin(), idx.particles.end());
    idx.items.insert(idx.fonts.begin(), idx.fonts.end());
    return idx;
  } catch (const nlohmann::json::exception& e) {
    // A syntax error, an absent key and a value of the wrong type all arrive here, so callers see
    // one exception type.
    throw std::runtime_error("catalogue.json: " + std::string(e.what()));
  }
}

bool CatalogueIndex::has(const AssetRef& ref) const {
  using K = AssetRef::Kind;
  switch (ref.kind) {
    case K::Region:
      // A region lookup may also ask for a whole picture, so "Wall1" counts though no atlas lists
      // it.
      return regions.count(ref.name) || items.count(ref.name);
    case K::RegionPrefix: {
      // Names sharing a prefix sort together, and lower_bound lands on the first of them:
      // "numObjWM" finds "numObjWM0000". Without the rfind test an unrelated later name would
      // pass.
      auto it = regions.lower_bound(ref.name);
      return it != regions.end() && it->rfind(ref.name, 0) == 0;
    }
    case K::Family:
      return families.count(ref.name) > 0;
    case K::Picture:
      return pictures.count(ref.name) > 0;
    case K::Item:
      return items.count(ref.name) > 0;
    case K::Armature:
      return armatures.count(ref.name) > 0;
    case K::Animation:
      return animations.count(ref.name) > 0;
    case K::Sound:
      return sounds.count(ref.name) > 0;
    case K::Particle:
      return particles.count(ref.name) > 0;
  }
  return false;
}

}  // namespace zelu::test
