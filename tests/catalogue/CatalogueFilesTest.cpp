// The generated catalogue in the build tree: every name of the manifests exists in the real files
// (parsed, not just indexed), and the catalogue holds every item and rig name the game is built on.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/catalogue/CatalogueIndex.h"
#include "tests/catalogue/PngFile.h"
#include "tools/assetgen/AtlasWriter.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/RegionArt.h"

namespace fs = std::filesystem;
using zelu::test::CatalogueIndex;
using zelu::test::PngFile;

namespace {

const fs::path kCatalogue = ZELU_CATALOGUE_DIR;

// Splits at white space and lets expandLabels turn a range into its names, so that Wall1-16 stands
// for sixteen of them. The item list, the rig tables and the particle table below are all read
// through this.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return assetgen::expandLabels(out);
}

// Loads the source manifests and the built catalogue's index once for the whole suite. The tests
// share both and only read them, so they can run in any order.
class Catalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manifest =
        std::make_unique<assetgen::Manifest>(assetgen::Manifest::load(fs::path(ZELU_SOURCE_DIR) / "assets"));
    index = std::make_unique<CatalogueIndex>(CatalogueIndex::load(kCatalogue));
  }
  static void TearDownTestSuite() {
    manifest.reset();
    index.reset();
  }

  // Region name -> (width, height) of every page of a family, read from the XML files themselves.
  static std::map<std::string, std::pair<int, int>> atlasRegions(const fs::path& dir,
                                                                 const std::vector<std::string>& pages) {
    std::map<std::string, std::pair<int, int>> out;
    for (const std::string& page : pages) {
      pugi::xml_document doc;
      // A failed load is recorded but does not end the function: pugixml answers queries on an
      // empty document with null nodes, empty strings and zeros, so the check on imagePath fails
      // in turn instead of crashing.
      EXPECT_TRUE(doc.load_file((dir / (page + ".xml")).string().c_str())) << page;
      pugi::xml_node atlas = doc.child("TextureAtlas");
      EXPECT_EQ(std::string(atlas.attribute("imagePath").as_string()), page + ".png");
      PngFile png = PngFile::load(dir / (page + ".png"));
      EXPECT_LE(png.width, assetgen::AtlasWriter::MAX_PAGE_SIDE);
      EXPECT_LE(png.height, assetgen::AtlasWriter::MAX_PAGE_SIDE);
      for (pugi::xml_node sub : atlas.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        int x = sub.attribute("x").as_int(), y = sub.attribute("y").as_int();
        int w = sub.attribute("width").as_int(), h = sub.attribute("height").as_int();
        // A region may touch the right or bottom edge but not pass it: in a picture 64 wide, x 60
        // with width 4 ends at 64 and is accepted, while width 5 is not.
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= png.width && y + h <= png.height)
            << page << ": " << name << " lies outside its picture";
        // The map spans all pages of the family, so a repeat is caught across pages too: emplace
        // refuses a name that is already there and second is false.
        EXPECT_TRUE(out.emplace(name, std::pair{w, h}).second) << page << ": " << name << " twice";
      }
    }
    return out;
  }

  static inline std::unique_ptr<assetgen::Manifest> manifest;
  static inline std::unique_ptr<CatalogueIndex> index;
};

TEST_F(Catalogue, AtlasFilesHoldEveryManifestRegionAtItsSize) {
  std::ifstream in(kCatalogue / "catalogue.json");
  const nlohmann::json listing = nlohmann::json::parse(in);
  for (const assetgen::AtlasFamily& fam : manifest->atlases) {
    std::vector<std::string> pages;
    for (const auto& e : fs::directory_iterator(kCatalogue / "atlases")) {
      std::string stem = e.path().stem().string();
      // The underscore keeps similar names apart: for the family game, game_1 is one of its pages
      // and a stem game2 is not. The prefix test comes first, so back() is never called on an
      // empty stem.
      bool split =
          stem.rfind(fam.family + "_", 0) == 0 && std::isdigit(static_cast<unsigned char>(stem.back()));
      if (e.path().extension() == ".xml" && (stem == fam.family || split)) pages.push_back(stem);
    }
    ASSERT_FALSE(pages.empty()) << fam.family;
    // A family larger than one page is split, and the index names every page the game loads.
    std::sort(pages.begin(), pages.end());
    std::vector<std::string> listed;
    for (const auto& page : listing["atlases"][fam.family]["pages"])
      listed.push_back(page.get<std::string>());
    // Both lists are in text order, where _10 comes before _2; they still line up, and _1 still
    // comes first, as the check on front() needs.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(pages, listed) << fam.family;
    if (pages.size() > 1) {
      EXPECT_EQ(pages.front(), fam.family + "_1");
    }
    auto regions = atlasRegions(kCatalogue / "atlases", pages);
    // Counts the expanded frames, not the entries. Finding each frame proves that nothing is
    // missing; only the comparison of totals shows an extra. With ten frames in the manifest and
    // eleven in the pages, all ten lookups pass and 11 against 10 fails.
    std::size_t expected = 0;
    for (const assetgen::RegionSpec& entry : fam.regions)
      for (const assetgen::Frame& f : entry.expand()) {
        ++expected;
        auto it = regions.find(f.name);
        ASSERT_NE(it, regions.end()) << fam.family << " lacks " << f.name;
        EXPECT_EQ(it->second, (std::pair{entry.width, entry.height})) << f.name;
        EXPECT_TRUE(index->regions.count(f.name)) << "catalogue.json lacks " << f.name;
      }
    EXPECT_EQ(regions.size(), expected) << fam.family << " holds regions no manifest lists";
  }
}

TEST_F(Catalogue, HoldsEveryItemOfTheGamesCatalogueAndNoOther) {
  std::vector<std::string> expected = words(
      "Verdana logo logo43 logo169 logo32 Bgmask Bgmask_H AtlasTextureIntro AtlasTextureIntroXml "
      "AtlasTextureGame1 AtlasTextureGameXml1 AtlasTextureBoard AtlasTextureBoardXml AtlasTextureZelu "
      "AtlasTextureZeluXml AtlasTexturePopup1 AtlasTexturePopupXml1 AtlasTexturePopup2 AtlasTexturePopupXml2 "
      "AtlasTextureWash AtlasTextureWashXml AtlasTexturePng AtlasTexturePngXml AtlasTextureCook1 "
      "AtlasTextureCookXml1 AtlasTextureCook2 AtlasTextureCookXml2 AtlasTextureEat AtlasTextureEatXml "
      "AtlasTextureDeco AtlasTextureDecoXml AtlasTextureDeco2 AtlasTextureDecoXml2 IntroTextureT "
      "IntroTextureX "
      "IntroTextureS CharTextureT CharTextureX CharTextureS EtcTextureT EtcTextureX EtcTextureS CookTextureT "
      "CookTextureS CookTextureX ParticleConfigHeartS ParticleConfigHeartB ParticleConfigWash "
      "ParticleConfigWash2 ParticleConfigEat ParticleConfigUnlock ParticleConfigOil_solid "
      "ParticleConfigOil_solid_splash ParticleConfigOil_liquid ParticleConfigOil_liquid_splash "
      "ParticleConfigSauce ParticleConfigPowder ParticleConfigPowder2 ParticleConfigPopcorn "
      "ParticleConfigPowderS ParticleConfigPowderS_parsley ParticleConfigPowderS_pepper "
      "ParticleConfigPowderS_sesame ParticleConfigPowderS_candy ParticleConfigKettle ParticleConfigGCheese "
      "ParticleConfigGPotato ParticleConfig_Liquid_Milk ParticleConfig_Liquid_Milk_splash "
      "ParticleConfig_Liquid_Water ParticleConfig_Liquid_Water_splash ParticleConfig_Liquid_Cream "
      "ParticleConfig_Liquid_Cream_splash ParticleConfig_Liquid_WineW ParticleConfig_Liquid_RawRice "
      "ParticleConfig_Liquid_RawRiceLiquid ParticleConfig_Liquid_Dough ParticleConfig_Liquid_Egg "
      "ParticleConfig_Liquid_Soy ParticleConfig_Liquid_Chunjang ParticleConfig_Liquid_Ice "
      "ParticleConfigWideFog "
      "ParticleConfigCoffeeBean ParticleConfigSplash ParticleConfigBubble ParticleConfigDrink "
      "ParticleConfigClear ParticleConfigClear2 ParticleConfigCreamSplash ParticleConfigSugarPowder "
      "ParticleConfigGrindNut ParticleConfigGrindIce BitmapImg1 AdfreeTexture AdfreeXml AdfreeeConfig "
      "AdfreeeConfig1 AdfreeeConfig2 AtlasTextureBg3 AtlasTextureBg3Xml Wall1-16 Floor1-16 "
      "exitBg5 exitBg6 exitOk1 exitOk2 exitCancel1 exitCancel2");
  // Guards the list itself against a slip in editing: 106 plain names and the two ranges of
  // sixteen make 138.
  ASSERT_EQ(expected.size(), 138u);

  std::ifstream in(kCatalogue / "catalogue.json");
  nlohmann::json j = nlohmann::json::parse(in);
  // A multiset keeps repeats, so a name that two sections of the catalogue share shows up as a
  // difference; a set would hide it.
  std::multiset<std::string> items;
  // Verdana is the one font that counts as an item. The other fonts have their own test and would
  // break the equality if they were added here.
  if (j["fonts"].contains("Verdana")) items.insert("Verdana");
  for (const auto& [name, _] : j["pictures"].items()) items.insert(name);
  // A family stands for two items and a skeleton set for three. The expected list holds 1 font, 45
  // pictures, 30 names for fifteen families, 12 for four sets and 50 particle configurations: 138
  // in all.
  for (const auto& [_, a] : j["atlases"].items()) {
    items.insert(a["picture"].get<std::string>());
    items.insert(a["description"].get<std::string>());
  }
  for (const auto& [_, s] : j["skeletons"].items())
    for (const char* key : {"skeleton", "picture", "description"}) items.insert(s[key].get<std::string>());
  for (const auto& [name, _] : j["particles"].items()) items.insert(name);
  EXPECT_EQ(items, std::multiset<std::string>(expected.begin(), expected.end()));

  for (const auto& [name, p] : j["pictures"].items()) {
    PngFile png = PngFile::load(kCatalogue / p["file"].get<std::string>());
    EXPECT_EQ(png.width, p["width"].get<int>()) << name;
    EXPECT_EQ(png.height, p["height"].get<int>()) << name;
  }
  // The heroine's thumbnail frame leaves the capture visible through its middle.
  PngFile frame = PngFile::load(kCatalogue / "pictures/BitmapImg1.png");
  EXPECT_EQ(frame.width, 98);
  EXPECT_EQ(frame.height, 95);
  // The middle of 98 by 95 is pixel 49, 47 in whole numbers. Index 3 is the fourth byte of its
  // RGBA value, the alpha, and 0 there means fully transparent.
  EXPECT_EQ(frame.crop(49, 47, 1, 1)[3], 0);
}

// An entry of the looks manifest for a name no manifest lists draws nothing: a typo or a renamed region
// would silently fall back to the default look.
TEST_F(Catalogue, LooksDescribeOnlyRegionsThatExist) {
  std::map<std::string, std::set<std::string>> strips;  // family, set or "pictures" -> strip names
  for (const auto& fam : manifest->atlases)
    for (const auto& r : fam.regions) strips[fam.family].insert(r.name);
  for (const auto& set : manifest->skeletons)
    for (const auto& a : set.armatures) strips[set.set].insert(a.name);
  for (const auto& p : manifest->pictures) strips["pictures"].insert(p.name);

  std::ifstream in(fs::path(ZELU_SOURCE_DIR) / "assets/looks.json");
  nlohmann::json j = nlohmann::json::parse(in);
  for (const auto& [key, _] : j["names"].items()) {
    // A key with a slash is bound to one scope: game/okBtn is searched in game alone, whereas
    // okBtn may be found in any scope. The count comes before the subscript because the subscript
    // would add an empty scope for an unknown name.
    auto slash = key.find('/');
    bool found = false;
    if (slash != std::string::npos)
      found = strips.count(key.substr(0, slash)) && strips[key.substr(0, slash)].count(key.substr(slash + 1));
    else
      for (const auto& [scope, names] : strips) found = found || names.count(key);
    EXPECT_TRUE(found) << "looks.json names " << key << ", which no manifest lists";
  }
  for (const auto& rule : j["rules"]) {
    std::string pattern = rule["match"].get<std::string>();
    bool used = false;
    for (const auto& [scope, names] : strips) {
      // Without an "in" list a rule applies to every scope. One match anywhere is enough for it to
      // count as used.
      bool inScope =
          !rule.contains("in") || std::find(rule["in"].begin(), rule["in"].end(), scope) != rule["in"].end();
      for (const auto& n : names) used = used || (inScope && assetgen::Looks::matches(pattern, n));
    }
    EXPECT_TRUE(used) << "looks.json rule " << pattern << " matches no region";
  }
}

// Why a frame's words do not read in its language, or empty when they do. A frame of no language is
// shown to every player, so it may carry only symbols and digits, or the game's own name.
std::string wordFault(const assetgen::Look& look, const assetgen::FrameInfo& frame) {
  // The words and the language are both taken from the settled frame, so the verdict is about the
  // frame once RegionArt has combined it with its look.
  assetgen::FrameInfo f = assetgen::RegionArt::settled(look, frame);
  std::string words = assetgen::RegionArt::wordsOf(look, f);
  if (words.empty()) return "carries no words (its name is drawn instead)";
  assetgen::Letters l = assetgen::lettersOf(words);
  bool japanese = l.kana || l.kanji;
  static const char* const langs[] = {"Korean", "English", "Japanese"};
  // Korean and Japanese frames need their own script or no letters at all; an English one must
  // merely be free of both scripts. So 10 reads in each of them, while OK is a fault in a Korean
  // frame: it has letters but no hangul. A negative number means no language, and there letters
  // pass only for a brand look that uses neither script.
  bool ok = f.lang == 0   ? l.hangul || !l.any()
            : f.lang == 1 ? !l.hangul && !japanese
            : f.lang == 2 ? japanese || !l.any()
                          : !l.any() || (look.brand && !l.hangul && !japanese);
  if (ok) return {};
  return "reads \"" + words + "\" in a " +
         (f.lang >= 0 ? std::string(langs[f.lang]) + " frame" : "frame every language shows");
}

// A button or a plate says something, and so does any strip with language frames or a caption: each of
// its frames must say it in the frame's own language.
bool carriesWords(const assetgen::Look& look, bool languageFrames) {
  bool captioned = std::any_of(look.caption.begin(), look.caption.end(),
                               [](const std::string& c) { return !c.empty(); }) ||
                   !look.captions.empty();
  return look.kind == "button" || look.kind == "plate" || languageFrames || captioned;
}

TEST_F(Catalogue, EveryPictureWithWordsSaysThemInEachFramesLanguage) {
  std::vector<std::string> faults;
  auto judge = [&](const std::string& where, const assetgen::Look& look, const assetgen::FrameInfo& f) {
    if (std::string why = wordFault(look, f); !why.empty()) faults.push_back(where + ": " + why);
  };
  for (const auto& fam : manifest->atlases)
    for (const auto& r : fam.regions) {
      if (r.shape == "blob") continue;
      assetgen::Look look = manifest->looks.find(fam.family, r.name);
      const auto frames = r.expand();
      // One frame with a language is enough to make the whole strip subject to the check,
      // including its frames without one.
      bool languageFrames =
          std::any_of(frames.begin(), frames.end(), [](const auto& f) { return f.lang >= 0; });
      if (!carriesWords(look, languageFrames)) continue;
      for (const auto& fr : frames) {
        assetgen::FrameInfo f;
        f.index = fr.index, f.count = static_cast<int>(frames.size()), f.lang = fr.lang, f.state = fr.state;
        judge(fam.family + "/" + fr.name, look, f);
      }
    }
  for (const auto& p : manifest->pictures) {
    assetgen::Look look = manifest->looks.find("pictures", p.name);
    // A picture has no frames, so its look's own lang decides whether it counts as having a
    // language, and one default FrameInfo is judged.
    if (carriesWords(look, look.lang >= 0)) judge("pictures/" + p.name, look, {});
  }
  for (const auto& set : manifest->skeletons)
    for (const auto& a : set.armatures) {
      assetgen::Look look = manifest->looks.find(set.set, a.name);
      // The position in this list is the language number, so it must keep the order wordFault
      // uses. The labels ko, en and ja become 0, 1 and 2; a label such as a1 leaves lang at its
      // default.
      static const char* const langs[] = {"ko", "en", "ja"};
      std::vector<assetgen::FrameInfo> frames;
      for (std::size_t i = 0; i < a.labels.size(); ++i) {
        assetgen::FrameInfo f;
        f.index = static_cast<int>(i), f.count = static_cast<int>(a.labels.size()), f.label = a.labels[i];
        for (int k = 0; k < 3; ++k)
          if (a.labels[i] == langs[k]) f.lang = k;
        frames.push_back(f);
      }
      // Bones of its own (or the one body bone of a bare armature) draw the armature's look too.
      bool ownBones = a.bones.empty() ? a.labels.empty()
                                      : std::any_of(a.bones.begin(), a.bones.end(),
                                                    [](const auto& b) { return b.child.empty(); });
      if (ownBones) frames.push_back({});
      bool languageFrames =
          std::any_of(frames.begin(), frames.end(), [](const auto& f) { return f.lang >= 0; });
      if (!carriesWords(look, languageFrames)) continue;
      for (const auto& f : frames)
        judge(set.set + "/" + a.name + (f.label.empty() ? "" : "_" + f.label), look, f);
    }
  // The text after EXPECT_TRUE is built only when the check fails. It names at most 40 faults, and
  // faults.size() still gives their full number.
  EXPECT_TRUE(faults.empty()) << faults.size() << " frames without their words, e.g.:\n"
                              << [&] {
                                   std::string out;
                                   for (std::size_t i = 0; i < faults.size() && i < 40; ++i)
                                     out += faults[i] + "\n";
                                   return out;
                                 }();
}

TEST_F(Catalogue, AtlasFamiliesCarryTheirGettersAndReleaseKeys) {
  struct Row {
    const char* getter;
    const char* release;
  } rows[] = {{"getIntro", "intro"},    {"getAtlas", ""},          {"getBoard", "board"},
              {"getZelu", "zelu"},      {"getPopup", ""},          {"getPopup2", ""},
              {"getAtlasCook", ""},     {"getAtlasCook2", ""},     {"getAtlasEat", "eat"},
              {"getAtlasDeco", "deco"}, {"getAtlasDeco2", "deco"}, {"getAtlasWash", "wash"},
              {"getAtlasPng", ""},      {"getAtlasBg3", "bg3"},    {"getAdfree", ""}};
  // Equal sizes and every row found mean that the getters are exactly these fifteen. A release key
  // may be shared, as deco is by two families, so the map has to be keyed by getter.
  std::map<std::string, std::string> byGetter;
  for (const auto& fam : manifest->atlases) byGetter[fam.getter] = fam.release;
  EXPECT_EQ(byGetter.size(), std::size(rows));
  for (const Row& r : rows) {
    ASSERT_TRUE(byGetter.count(r.getter)) << r.getter;
    EXPECT_EQ(byGetter[r.getter], r.release) << r.getter;
  }
}

// Follows a path of bones from an armature down through the child armatures they show.
struct SkeletonFile {
  // Nodes returned by armature and walk point into this document, so it has to stay alive for as
  // long as they are used.
  pugi::xml_document doc;
  std::set<std::string> regions;

  pugi::xml_node armature(const std::string& name) const {
    return doc.child("skeleton").find_child_by_attribute("armature", "name", name.c_str());
  }
  // For dish/fly, takes the armature dish, finds the slot whose bone is fly, reads which armature
  // its display labelled default shows, and returns that one. Any missing link on the way,
  // including a default display that shows a region instead of an armature, ends the walk with a
  // null node, which callers must test for.
  pugi::xml_node walk(const std::string& path) const {
    std::istringstream in(path);
    std::string part;
    std::getline(in, part, '/');
    pugi::xml_node arm = armature(part);
    while (arm && std::getline(in, part, '/')) {
      pugi::xml_node slot = arm.find_child_by_attribute("slot", "bone", part.c_str());
      pugi::xml_node shown = slot.find_child_by_attribute("display", "label", "default");
      arm = shown ? armature(shown.attribute("armature").as_string()) : pugi::xml_node();
    }
    return arm;
  }
  std::set<std::string> animations(pugi::xml_node arm) const {
    std::set<std::string> out;
    for (pugi::xml_node a : arm.children("animation")) out.insert(a.attribute("name").as_string());
    return out;
  }
};

std::map<std::string, SkeletonFile> loadSkeletons(const assetgen::Manifest& m) {
  std::map<std::string, SkeletonFile> out;
  for (const auto& set : m.skeletons) {
    // Filled in place through a reference because a pugixml document cannot be copied.
    SkeletonFile& f = out[set.set];
    fs::path dir = kCatalogue / "skeleton" / set.set;
    EXPECT_TRUE(f.doc.load_file((dir / "skeleton.xml").string().c_str())) << set.set;
    pugi::xml_document atlas;
    EXPECT_TRUE(atlas.load_file((dir / "texture.xml").string().c_str())) << set.set;
    EXPECT_STREQ(atlas.child("TextureAtlas").attribute("imagePath").as_string(), "texture.png");
    PngFile::load(dir / "texture.png");
    for (pugi::xml_node sub : atlas.child("TextureAtlas").children("SubTexture"))
      f.regions.insert(sub.attribute("name").as_string());
  }
  return out;
}

TEST_F(Catalogue, SkeletonSetsResolveEveryBoneSlotDisplayAndKey) {
  auto files = loadSkeletons(*manifest);
  for (const auto& set : manifest->skeletons) {
    const SkeletonFile& f = files[set.set];
    for (const auto& entry : set.armatures) {
      pugi::xml_node arm = f.armature(entry.name);
      ASSERT_TRUE(arm) << set.set << " lacks armature " << entry.name;
      std::set<std::string> bones;
      // Relies on file order: bones holds only those already passed, so a parent that comes later
      // in the file fails like one that does not exist. An empty parent marks a root.
      for (pugi::xml_node b : arm.children("bone")) {
        std::string parent = b.attribute("parent").as_string();
        EXPECT_TRUE(parent.empty() || bones.count(parent)) << entry.name << ": bone before its parent";
        bones.insert(b.attribute("name").as_string());
      }
      // Slot name to the labels of its displays, collected first so that the animation keys
      // further down can be checked against it.
      std::map<std::string, std::set<std::string>> slotLabels;
      for (pugi::xml_node s : arm.children("slot")) {
        EXPECT_TRUE(bones.count(s.attribute("bone").as_string())) << entry.name << ": slot on a missing bone";
        for (pugi::xml_node d : s.children("display")) {
          slotLabels[s.attribute("name").as_string()].insert(d.attribute("label").as_string());
          // A display shows either a region of the set's own texture or a child armature of the
          // same file, and the presence of the region attribute decides which.
          if (d.attribute("region"))
            EXPECT_TRUE(f.regions.count(d.attribute("region").as_string()))
                << d.attribute("region").as_string();
          else
            EXPECT_TRUE(f.armature(d.attribute("armature").as_string()))
                << d.attribute("armature").as_string();
        }
      }
      auto anims = f.animations(arm);
      for (const auto& l : entry.labels) EXPECT_TRUE(anims.count(l)) << entry.name << " lacks label " << l;
      for (const auto& an : entry.animations) {
        ASSERT_TRUE(anims.count(an.name)) << entry.name << " lacks " << an.name;
        pugi::xml_node a = arm.find_child_by_attribute("animation", "name", an.name.c_str());
        for (const auto& ev : an.events)
          EXPECT_TRUE(a.find_child_by_attribute("event", "name", ev.name.c_str()))
              << an.name << " lacks " << ev.name;
      }
      // Covers every animation of the armature in the file, not just those the manifest lists. A
      // key for an unknown slot fails too, since the subscript creates an empty label set in which
      // no display is found.
      for (pugi::xml_node a : arm.children("animation")) {
        for (pugi::xml_node k : a.children("bone"))
          EXPECT_TRUE(bones.count(k.attribute("name").as_string()))
              << entry.name << ": keys for a missing bone";
        for (pugi::xml_node k : a.children("slot"))
          for (pugi::xml_node key : k.children("key"))
            EXPECT_TRUE(
                slotLabels[k.attribute("name").as_string()].count(key.attribute("display").as_string()))
                << entry.name << "/" << a.attribute("name").as_string() << " shows a missing display";
      }
    }
  }
}

TEST_F(Catalogue, RigsHoldTheArmaturesLabelsAndEventsTheGamePlays) {
  // A row asks for at least these labels; further animations in the armature are not reported.
  // Labels may be ranges, so c1-6 demands six.
  struct Need {
    const char* set;
    const char* path;    // armature, then bones down through child armatures
    const char* labels;  // animations that must exist there
  } needs[] = {
      {"Intro", "title", "a1 a2 a3"},
      {"Intro", "title2", "a1"},
      {"Intro", "play", "a1 a2 a3"},
      {"Etc", "feverStar", "a1"},
      {"Etc", "feverTxt", "a1"},
      {"Etc", "heart_01", "a1"},
      {"Etc", "dish", "c1-6"},
      {"Etc", "dish/fly", "b1"},
      {"Cook", "touchGuide", "a1"},
      {"Cook", "dragGuide", "a1"},
      {"Cook", "pressGuide", "a1"},
      {"Cook", "eatGuide", "a1"},
      {"Cook", "successTxt", "a1"},
      {"Cook", "successTxt/body", "ko en ja"},
      {"Cook", "fireworkAni", "a1"},
      {"Cook", "fog", "a1"},
      {"Cook", "smoke", "a1"},
      {"Cook", "fireQ", "a1"},
      {"Cook", "fireC", "a1"},
      {"Cook", "fireG", "a1"},
      {"Cook", "fireC2", "a1"},
      {"Cook", "cutter", "a1"},
      {"Cook", "cream", "a1"},
      {"Cook", "cream2", "a1"},
      {"Cook", "cream3", "a1"},
      {"Cook", "chocolate", "a1"},
      {"Cook", "butter", "a1 a2"},
      {"Cook", "egg", "a1 a2 a3 a4 a5"},
      {"Char", "zelu",
       "photo d1 d2 d3 act_head1 act_head2 act_body1 act_leg1 buy_cloth buy_cap buy_tool cook_clear1 "
       "cook_clear2 "
       "cook_complete eat eat_ready cook_ready1 cook_ready2"},
      // The heroine's seven categories: the labels of every index a shop or a customer shows.
      {"Char", "zelu/Eyes", "e1 ef ei4 e3 c1 c2"},
      {"Char", "zelu/Mouth", "i1-5 i6_1-21"},
      {"Char", "zelu/Mouth/MouthI", "m1"},
      {"Char", "zelu/Headband", "i1-33"},
      {"Char", "zelu/Glasses", "i1-25"},
      {"Char", "zelu/Stick", "none i1-19"},
      {"Char", "zelu/L_earring", "i1-22"},
      {"Char", "zelu/R_earring", "i1-22"},
      {"Char", "zelu/Bracelet", "i1-25"},
      {"Char", "zelu/L_hand_1", "ia1-21 ib1-21 ic1-21 id1-21"},
      {"Char", "zelu/R_hand_1", "ia1-21 ib1-21 ic1-21 id1-21"},
  };
  auto files = loadSkeletons(*manifest);
  // ASSERT_TRUE leaves only this lambda, so a missing armature is reported and the remaining rows
  // are still checked. A wrong set name ends the same way: the subscript adds an empty
  // SkeletonFile, in which walk finds nothing.
  auto check = [&](const char* set, const std::string& path, const std::string& labels) {
    pugi::xml_node arm = files[set].walk(path);
    ASSERT_TRUE(arm) << set << ": no armature at " << path;
    auto anims = files[set].animations(arm);
    for (const std::string& l : words(labels)) EXPECT_TRUE(anims.count(l)) << path << " lacks " << l;
  };
  for (const Need& n : needs) check(n.set, n.path, n.labels);
  for (const char* bone : {"Hair_1", "Hair_2", "Hair_3", "Hair_4", "Head", "Nose", "Eyes/lashL", "Eyes/lashR",
                           "Eyes/eyeL", "Eyes/eyeR", "Body_1/Body_1", "Body_2/Body_2", "L_arm_1/Arm_1",
                           "R_arm_1/Arm_1", "L_arm_2/Arm_2", "R_arm_2/Arm_2"})
    check("Char", std::string("zelu/") + bone, "i1-21");
  // These six bones are tested twice: their own armature has t1 to t32, while the bone inside it
  // that was tested above has i1 to i21.
  for (const char* bone : {"Body_1", "Body_2", "L_arm_1", "L_arm_2", "R_arm_1", "R_arm_2"})
    check("Char", std::string("zelu/") + bone, "t1-32");
  for (const char* side : {"L", "R"})
    for (int k = 1; k <= 3; ++k) {
      // For side L and k 2 this asks zelu/L_leg_2 for A and B, its bone Leg_2 for i1 to i21 and
      // its bone Pants_3 for t1 to t32. The last bone is Pants_2 when k is 1 and Shoes_1 when k is
      // 3.
      std::string leg = std::string("zelu/") + side + "_leg_" + std::to_string(k);
      check("Char", leg, "A B");
      check("Char", leg + "/Leg_" + std::to_string(k), "i1-21");
      check("Char", leg + "/" + (k == 1 ? "Pants_2" : k == 2 ? "Pants_3" : "Shoes_1"), "t1-32");
    }
  for (int i = 1; i <= 17; ++i) check("Cook", "chocolate/choco_" + std::to_string(i), "t0 t4");

  struct Event {
    const char* set;
    const char* armature;
    const char* animation;
    const char* event;
  } events[] = {{"Cook", "butter", "a2", "cut"},
                {"Cook", "butter", "a1", "fall"},
                {"Cook", "egg", "a5", "fall"},
                {"Cook", "egg", "a3", "break"},
                {"Cook", "chocolate", "a1", "sound"}};
  for (const Event& e : events) {
    // Lookups can be chained because a null node yields another null node, so a missing armature
    // or animation ends as a failed check. The EXPECT_FALSE on the egg's clips below would also
    // hold for a clip that is absent; that a1 to a4 exist is checked by the egg row of the table
    // above.
    pugi::xml_node a =
        files[e.set].armature(e.armature).find_child_by_attribute("animation", "name", e.animation);
    EXPECT_TRUE(a.find_child_by_attribute("event", "name", e.event))
        << e.armature << "/" << e.animation << " " << e.event;
  }
  // The egg reports its drop once: only its last clip may carry "fall".
  for (const char* clip : {"a1", "a2", "a3", "a4"})
    EXPECT_FALSE(files["Cook"]
                     .armature("egg")
                     .find_child_by_attribute("animation", "name", clip)
                     .find_child_by_attribute("event", "name", "fall"))
        << clip;
  // Every heroine animation hands its pose tokens to the game through a labelled frame event.
  for (pugi::xml_node a : files["Char"].armature("zelu").children("animation"))
    EXPECT_TRUE(a.child("event").attribute("label")) << a.attribute("name").as_string();
}

TEST_F(Catalogue, ParticleConfigurationsDrawFromExistingRegions) {
  std::map<std::string, std::set<std::string>> familyRegions;
  // Expanded frame names are collected, because a configuration names a single frame, such as
  // heartEff0000.
  for (const auto& fam : manifest->atlases)
    for (const auto& entry : fam.regions)
      for (const auto& f : entry.expand()) familyRegions[fam.family].insert(f.name);
  std::map<std::string, std::pair<std::string, std::string>> drawn;
  for (const auto& p : manifest->particles) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kCatalogue / "particles" / (p.name + ".pex")).string().c_str())) << p.name;
    // Missing elements read as empty strings or 0, so they fail the checks on region, maxParticles
    // and particleLifeSpan without a test of their own.
    pugi::xml_node cfg = doc.child("particleEmitterConfig");
    std::string region = cfg.child("texture").attribute("name").as_string();
    std::string atlas = cfg.child("texture").attribute("atlas").as_string();
    EXPECT_TRUE(familyRegions[atlas].count(region)) << p.name << " draws " << atlas << "/" << region;
    EXPECT_GT(cfg.child("maxParticles").attribute("value").as_double(), 0) << p.name;
    EXPECT_GT(cfg.child("particleLifeSpan").attribute("value").as_double(), 0) << p.name;
    for (const char* e :
         {"emitterType", "speed", "angle", "gravity", "startColor", "finishColor", "startParticleSize",
          "finishParticleSize", "duration", "blendFuncSource", "blendFuncDestination"})
      EXPECT_TRUE(cfg.child(e)) << p.name << " lacks " << e;
    drawn[p.name] = {atlas, region};
  }
  // Has to be compared before the loop below, where drawn[name] would add an entry for an unknown
  // name. 50 is the 47 ParticleConfig names and 3 AdfreeeConfig names of the item list.
  EXPECT_EQ(drawn.size(), 50u);
  // The pictures the effects are made with.
  struct Use {
    const char* names;
    const char* atlas;
    const char* region;
  } uses[] = {
      {"ParticleConfigHeartS", "game", "heartEff0000"},
      {"ParticleConfigHeartB", "popup", "heartPS0000"},
      {"ParticleConfigClear ParticleConfigClear2", "png", "clearPs0000"},
      {"ParticleConfigEat ParticleConfigWash ParticleConfigWash2 ParticleConfigWideFog", "png", "eatPs0000"},
      {"ParticleConfigUnlock", "png", "unlockPs0000"},
      {"ParticleConfigKettle ParticleConfigSauce ParticleConfigPowder ParticleConfigPowder2 "
       "ParticleConfig_Liquid_Water ParticleConfig_Liquid_Water_splash ParticleConfig_Liquid_Milk "
       "ParticleConfig_Liquid_Milk_splash ParticleConfig_Liquid_Soy ParticleConfig_Liquid_Cream "
       "ParticleConfig_Liquid_Cream_splash ParticleConfig_Liquid_WineW ParticleConfig_Liquid_RawRiceLiquid "
       "ParticleConfig_Liquid_Egg ParticleConfig_Liquid_Dough",
       "png", "oilPs0000"},
      {"ParticleConfigPopcorn", "png", "popcornPs0000"},
      {"ParticleConfigPowderS", "png", "saltPs0000"},
      {"ParticleConfigPowderS_pepper ParticleConfigPowderS_parsley", "png", "pepperPs0000"},
      {"ParticleConfigPowderS_sesame", "png", "sesamePs0000"},
      {"ParticleConfigPowderS_candy", "png", "candyPs0000"},
      {"ParticleConfig_Liquid_RawRice", "png", "rawRicePs0000"},
      {"AdfreeeConfig", "adfree", "adfreeParticle0000"},
      {"AdfreeeConfig1", "adfree", "evtPs0000"},
  };
  // A configuration that does not exist gives an empty pair and fails. Those without a row,
  // AdfreeeConfig2 among them, are held only to the checks above.
  for (const Use& u : uses)
    for (const std::string& name : words(u.names))
      EXPECT_EQ(drawn[name], (std::pair<std::string, std::string>{u.atlas, u.region})) << name;
}

TEST_F(Catalogue, SoundsAreWavFilesUnderTheirNames) {
  int effects = 0;
  for (const auto& s : manifest->sounds) {
    std::ifstream in(kCatalogue / "sounds" / (s.name + ".wav"), std::ios::binary);
    ASSERT_TRUE(in) << s.name;
    // 44 bytes is the usual WAV header: RIFF at 0, WAVE and the format chunk at 8, the format code
    // at 20 and the size of the sample data at 40. A shorter file leaves zeros in the buffer, so
    // the checks fail without reading past its end.
    std::string head(44, '\0');
    in.read(head.data(), 44);
    EXPECT_EQ(head.substr(0, 4), "RIFF") << s.name;
    EXPECT_EQ(head.substr(8, 8), "WAVEfmt ") << s.name;
    EXPECT_EQ(head[20], 1) << s.name << " is not PCM";
    std::uint32_t bytes = 0;
    // Puts the little-endian size together: 0x10 0x27 0x00 0x00 gives 0x10 + 0x2700 = 10000.
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and fill
    // the upper bits.
    for (int i = 0; i < 4; ++i) bytes |= std::uint32_t(static_cast<unsigned char>(head[40 + i])) << (8 * i);
    EXPECT_GT(bytes, 0u) << s.name;
    if (s.name.rfind("music", 0) == 0) {
      EXPECT_GE(bytes, 22050u * 2 * 2) << s.name << " is too short to loop";
    }
    // The comparison adds 1 for a name that begins with SOUND_ and 0 for others, so the music and
    // csound names are not part of the 88.
    effects += s.name.rfind("SOUND_", 0) == 0;
  }
  EXPECT_EQ(effects, 88);
  for (const char* name : {"music0", "music1", "music2", "csound0", "csound1", "csound2"})
    EXPECT_TRUE(index->sounds.count(name)) << name;
}

TEST_F(Catalogue, FontsAreCopiedTrueTypeFiles) {
  for (const char* name : {"Verdana", "device", "DejaVuSans"}) {
    ASSERT_TRUE(index->fonts.count(name)) << name;
  }
  for (const auto& f : manifest->fonts) {
    std::ifstream in(kCatalogue / "fonts" / f.file, std::ios::binary);
    // Zeroed so that a missing or short file leaves zero bytes here and matches neither signature.
    char magic[4] = {};
    in.read(magic, 4);
    // The length 4 is needed on both sides: the TrueType signature begins with a zero byte, at
    // which a plain string would end, and magic has no terminator. OTTO marks an OpenType font
    // with CFF outlines.
    EXPECT_TRUE(std::string(magic, 4) == std::string("\0\1\0\0", 4) || std::string(magic, 4) == "OTTO")
        << f.file;
  }
}

}  // namespace
