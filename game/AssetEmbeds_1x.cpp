/*
 * Turns the catalogue's JSON index into a map from item name to kind and files, and answers
 * lookups from it. The first call of a lookup or of the error getter reads the index under the
 * platform's catalogue folder; later calls share that result until the instances are reset, after
 * which the next call reads it again. Only the index is opened here, never the files it lists. A
 * failed lookup returns null and leaves its reason in the shared state, to be fetched afterwards.
 */
#include "game/AssetEmbeds_1x.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// All the state of one reading. The last error lives here too, so a reset clears it together with
// the items.
struct Index {
  std::map<std::string, AssetEmbeds_1x::Item> items;
  std::map<std::string, std::string> unusable;  // item name -> why it cannot be read
  std::string failure;                          // the whole index could not be read
  std::string lastError;
};

// Empty until the first lookup and again after a reset; emptiness is what tells index() to read.
std::optional<Index>& slot() {
  static std::optional<Index> index;
  return index;
}

// Ignores an empty name, which is how an entry lacking an optional name drops out. A name already
// present is replaced, so among the sections read below the later one wins: a font takes the place
// of a picture of the same name.
void add(Index& index, const std::string& name, AssetEmbeds_1x::Kind kind, const std::filesystem::path& file,
         const std::string& group = {}) {
  if (!name.empty()) index.items[name] = {name, kind, file, group, {}};
}

// A missing key and a value that is not a string both give an empty string, so callers test only
// for emptiness.
std::string text(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void read(Index& index) {
  using Kind = AssetEmbeds_1x::Kind;
  const std::filesystem::path root = platform().catalogue;
  const std::filesystem::path path = root / "catalogue.json";
  std::ifstream in(path);
  if (!in) {
    index.failure = "the catalogue index " + path.string() + " cannot be opened";
    return;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which is not an
  // object, so the check below catches it as well as a valid document of another type.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    index.failure = "the catalogue index " + path.string() + " is not a JSON object";
    return;
  }
  // Kept by value: items() of a temporary would dangle inside the loops below.
  auto section = [&](const char* key) {
    // A section that is absent or of the wrong type becomes an empty object, and its loop does
    // nothing.
    auto it = doc.find(key);
    return it != doc.end() && it->is_object() ? *it : nlohmann::json::object();
  };
  const nlohmann::json atlases = section("atlases"), pictures = section("pictures"),
                       skeletons = section("skeletons"), particles = section("particles"),
                       fonts = section("fonts");

  for (const auto& [family, entry] : atlases.items()) {
    if (!entry.is_object()) continue;
    const std::string picture = text(entry, "picture"), description = text(entry, "description");
    const auto pages = entry.value("pages", nlohmann::json::array());
    std::vector<std::filesystem::path> pictureFiles, descriptionFiles;
    // Once false this stays false: a "pages" value that is a plain string is still visited once by
    // the loop, but the family is refused all the same.
    bool named = pages.is_array() && !pages.empty();
    for (const auto& page : pages) {
      if (!page.is_string() || page.get<std::string>().empty()) {
        named = false;
        break;
      }
      // Both lists grow together, so page n of the picture belongs to page n of the description:
      // pages "a" and "b" give a.png, b.png and a.xml, b.xml.
      pictureFiles.push_back(root / "atlases" / (page.get<std::string>() + ".png"));
      descriptionFiles.push_back(root / "atlases" / (page.get<std::string>() + ".xml"));
    }
    if (!named) {
      const std::string why = "atlas family \"" + family + "\" names no pages";
      // Recorded under both names so that a lookup of either can say why it failed instead of
      // calling the item unknown.
      if (!picture.empty()) index.unusable[picture] = why;
      if (!description.empty()) index.unusable[description] = why;
      continue;
    }
    add(index, picture, Kind::AtlasPicture, pictureFiles.front(), family);
    add(index, description, Kind::AtlasDescription, descriptionFiles.front(), family);
    // add() leaves the pages empty, so they are filled in here; the item's own file is the first
    // of them. A family without a picture name was not added, and the search finds nothing.
    if (auto it = index.items.find(picture); it != index.items.end()) it->second.pages = pictureFiles;
    if (auto it = index.items.find(description); it != index.items.end()) it->second.pages = descriptionFiles;
  }
  for (const auto& [name, entry] : pictures.items())
    if (entry.is_object()) add(index, name, Kind::Picture, root / text(entry, "file"));
  for (const auto& [set, entry] : skeletons.items()) {
    if (!entry.is_object()) continue;
    const std::filesystem::path folder = root / text(entry, "folder");
    add(index, text(entry, "skeleton"), Kind::SkeletonData, folder / "skeleton.xml", set);
    add(index, text(entry, "picture"), Kind::SkeletonPicture, folder / "texture.png", set);
    add(index, text(entry, "description"), Kind::SkeletonDescription, folder / "texture.xml", set);
  }
  for (const auto& [name, entry] : particles.items())
    if (entry.is_object()) add(index, name, Kind::Particle, root / text(entry, "file"));
  for (const auto& [name, entry] : fonts.items())
    if (entry.is_string()) add(index, name, Kind::Font, root / entry.get<std::string>());
}

// A failed reading is kept like a good one, so the failure is traced once and the file is not
// tried again on every lookup. The reset hook is registered with each reading.
Index& index() {
  auto& s = slot();
  if (!s) {
    s.emplace();
    read(*s);
    if (!s->failure.empty()) rt::trace("asset", s->failure);
    Instances::onReset([] { slot().reset(); });
  }
  return *s;
}

}  // namespace

// The pointer leads into the shared map and holds until the next reset. A success leaves the
// previous error text in place, so read lastError() only after a null result.
const AssetEmbeds_1x::Item* AssetEmbeds_1x::find(const std::string& name) {
  Index& i = index();
  if (auto it = i.items.find(name); it != i.items.end()) return &it->second;
  if (!i.failure.empty())
    i.lastError = "no catalogue item \"" + name + "\": " + i.failure;
  else if (auto bad = i.unusable.find(name); bad != i.unusable.end())
    i.lastError = "catalogue item \"" + name + "\" cannot be used: " + bad->second;
  else
    i.lastError = "no catalogue item \"" + name + "\"";
  return nullptr;
}

// Unlike find(), leaves the last error untouched, so it suits probing for optional items.
bool AssetEmbeds_1x::has(const std::string& name) {
  return index().items.contains(name);
}

const char* AssetEmbeds_1x::kindName(Kind kind) {
  switch (kind) {
    case Kind::Font:
      return "font";
    case Kind::Picture:
      return "picture";
    case Kind::AtlasPicture:
      return "atlas picture";
    case Kind::AtlasDescription:
      return "atlas description";
    case Kind::SkeletonData:
      return "skeleton data";
    case Kind::SkeletonPicture:
      return "skeleton picture";
    case Kind::SkeletonDescription:
      return "skeleton atlas description";
    case Kind::Particle:
      return "particle configuration";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new kind is left out above.
  return "item";
}

const std::string& AssetEmbeds_1x::lastError() {
  return index().lastError;
}

}  // namespace game
