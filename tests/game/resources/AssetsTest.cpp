/*
 * Tests the static asset store, which turns catalogue entries into atlases, textures, bitmaps, XML
 * texts and raw content. An atlas getter builds its family on first use, takes the picture from
 * the shared texture cache and returns the same atlas until a release key frees it. Pictures can
 * be decoded before a screen is entered, and what that screen does not need is dropped on entry.
 * Failures give empty results and leave a message in lastError, so the tests read it right after
 * the call they check. Tests that damage or change files first switch to a catalogue in the test's
 * own folder.
 */
#include "game/Assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "CatalogueCopy.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/BitmapSource.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using Getter = std::shared_ptr<rt::TextureAtlas> (*)();

// The getter's name is kept beside the function because isBuilt and the index know an atlas by
// that name.
struct FamilyRow {
  const char* family;  // the family's name in the catalogue index
  const char* getter;
  Getter get;
};

// The decode-ahead test picks the two cooking families by position, 6 and 7, so a row added before
// them shifts what it tests.
constexpr FamilyRow FAMILIES[] = {
    {"intro", "getIntro", &Assets::getIntro},           {"game", "getAtlas", &Assets::getAtlas},
    {"board", "getBoard", &Assets::getBoard},           {"zelu", "getZelu", &Assets::getZelu},
    {"popup", "getPopup", &Assets::getPopup},           {"popup2", "getPopup2", &Assets::getPopup2},
    {"cook", "getAtlasCook", &Assets::getAtlasCook},    {"cook2", "getAtlasCook2", &Assets::getAtlasCook2},
    {"eat", "getAtlasEat", &Assets::getAtlasEat},       {"deco", "getAtlasDeco", &Assets::getAtlasDeco},
    {"deco2", "getAtlasDeco2", &Assets::getAtlasDeco2}, {"wash", "getAtlasWash", &Assets::getAtlasWash},
    {"png", "getAtlasPng", &Assets::getAtlasPng},       {"bg3", "getAtlasBg3", &Assets::getAtlasBg3},
    {"adfree", "getAdfree", &Assets::getAdfree},
};

using AssetsTest = GameHarness;

TEST_F(AssetsTest, EveryGetterBuildsItsFamilyFromTheCatalogueOnceUntilReleased) {
  const nlohmann::json index = generatedIndex();
  for (const FamilyRow& row : FAMILIES) {
    SCOPED_TRACE(row.getter);
    const auto& entry = index.at("atlases").at(row.family);
    EXPECT_EQ(entry.at("getter"), row.getter);
    EXPECT_FALSE(Assets::isBuilt(row.getter));
    auto atlas = row.get();
    ASSERT_TRUE(atlas);
    // Names are compared as whole vectors, so their order has to match the index as well.
    EXPECT_EQ(atlas->getNames(), entry.at("regions").get<std::vector<std::string>>());
    EXPECT_EQ(atlas->texture(), Assets::getTexture(entry.at("picture")));  // shared through the cache
    EXPECT_EQ(row.get(), atlas);
    EXPECT_TRUE(Assets::isBuilt(row.getter));
  }
  EXPECT_EQ(Assets::lastError(), "");
}

// An empty set means that the key releases nothing.
struct ReleaseRow {
  const char* key;
  std::set<std::string> released;  // getters
};

// A key is not always one family: "deco" and "cook" each free two, and "deco2" is no key of its
// own.
const ReleaseRow RELEASES[] = {
    {"intro", {"getIntro"}},
    {"board", {"getBoard"}},
    {"zelu", {"getZelu"}},
    {"eat", {"getAtlasEat"}},
    {"deco", {"getAtlasDeco", "getAtlasDeco2"}},
    {"wash", {"getAtlasWash"}},
    {"bg3", {"getAtlasBg3"}},
    {"cook", {"getAtlasCook", "getAtlasCook2"}},
    {"game", {}},  // whole-run families have no key
    {"deco2", {}},
    {"", {}},
};

TEST_F(AssetsTest, ReleaseKeysFreeTheirFamiliesAndTheNextCallBuildsAnew) {
  const nlohmann::json index = generatedIndex();
  for (const ReleaseRow& row : RELEASES) {
    SCOPED_TRACE(row.key);
    std::map<std::string, std::shared_ptr<rt::TextureAtlas>> before;
    // All families are built before each key is tried, so one found unbuilt afterwards was freed
    // by that key. The map also keeps the old atlases alive; otherwise a new one could get the
    // same address and pass for the old.
    for (const FamilyRow& f : FAMILIES) before[f.getter] = f.get();

    Assets::removeTextureAtlas(row.key);
    for (const FamilyRow& f : FAMILIES) {
      SCOPED_TRACE(f.getter);
      const bool released = row.released.contains(f.getter);
      // Has to be asked before the getter is called below, since that call builds the family
      // again.
      EXPECT_EQ(Assets::isBuilt(f.getter), !released);
      const std::string picture = index.at("atlases").at(f.family).at("picture");
      // Fetched before the atlas is rebuilt. For a released family this call makes the new
      // texture, and the rebuilt atlas must then take that same one from the cache.
      auto texture = Assets::getTexture(picture);
      auto again = f.get();
      EXPECT_EQ(again == before[f.getter], !released);
      EXPECT_EQ(texture == before[f.getter]->texture(), !released);  // its picture left the cache too
      EXPECT_EQ(again->texture(), texture);
      EXPECT_EQ(again->getNames(), before[f.getter]->getNames());
    }
  }
}

TEST_F(AssetsTest, AScreensFamiliesDecodedAheadBuildAsFromTheCatalogue) {
  const nlohmann::json index = generatedIndex();
  Assets::decodeAhead("Cook");
  EXPECT_FALSE(Assets::isBuilt("getAtlasCook"));  // decoding is not building
  for (const FamilyRow& row : {FAMILIES[6], FAMILIES[7]}) {
    SCOPED_TRACE(row.getter);
    auto atlas = row.get();
    const auto& entry = index.at("atlases").at(row.family);
    EXPECT_EQ(atlas->getNames(), entry.at("regions").get<std::vector<std::string>>());
    // The cooking families are packed over several pages: each is decoded ahead as its own file.
    const auto pages = entry.at("pages").get<std::vector<std::string>>();
    ASSERT_EQ(atlas->pages().size(), pages.size());
    for (size_t page = 0; page < pages.size(); ++page) {
      // The cast to a reference throws if the page is not backed by a bitmap, which fails the
      // test. Its pixels are then compared with those decoded directly from the page's file.
      const auto& pixels = dynamic_cast<const rt::BitmapSource&>(*atlas->pages()[page]->source()).bitmap();
      auto direct = rt::loadImageFile((platform().catalogue / "atlases" / (pages[page] + ".png")).string());
      ASSERT_TRUE(direct) << pages[page];
      EXPECT_EQ(pixels.pixels, direct->pixels) << pages[page];
    }
  }
  Assets::decodeAhead("Cook");   // built already: nothing to decode
  Assets::decodeAhead("Title");  // not a screen with families of its own
  EXPECT_EQ(Assets::lastError(), "");
}

TEST_F(AssetsTest, WhatWasDecodedAheadIsKeptOnlyForTheScreenEntered) {
  // The test overwrites wash.png further down, so it works on the catalogue in its own folder.
  useCatalogue(folder / "catalogue", generatedIndex(), true);
  Assets::decodeAhead("Wash");  // the washing and the first cooking family
  Assets::decodeAhead("Cook");  // the first cooking family again, and the second
  // Each call asks for two families, but the first cooking family is in both and is held once: 2 +
  // 2 - 1 = 3.
  EXPECT_EQ(Assets::heldAhead(), 3u);
  Assets::dropAhead("Cook");  // the cooking screen entered: the washing family goes
  EXPECT_EQ(Assets::heldAhead(), 2u);
  Assets::dropAhead("Game");  // left for the hub before asking for either
  EXPECT_EQ(Assets::heldAhead(), 0u);

  // Nothing stale waits for the next entry: a picture changed on disk since is what that entry shows.
  const std::string file = (folder / "catalogue/atlases/wash.png").string();
  std::optional<rt::Bitmap> changed = rt::loadImageFile(file);
  ASSERT_TRUE(changed);
  // Inverting changes every byte, since no whole number equals 255 minus itself: 0 becomes 255 and
  // 200 becomes 55. Old and new pictures therefore cannot be mistaken for each other.
  for (std::uint8_t& p : changed->pixels) p = static_cast<std::uint8_t>(255 - p);
  // The old picture is decoded and dropped before the file is overwritten. If the drop left it
  // behind, the atlas built at the end would show the old pixels.
  Assets::decodeAhead("Wash");
  Assets::dropAhead("Game");
  const std::vector<std::uint8_t> png = rt::encodePng(*changed);
  // The stream is a temporary, so it is closed at the end of this statement and the whole file is
  // written before the next decoding reads it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  Assets::decodeAhead("Wash");
  // Entering the washing screen keeps its own family, so the getter below can use what was
  // decoded.
  Assets::dropAhead("Wash");
  auto wash = Assets::getAtlasWash();
  EXPECT_EQ(dynamic_cast<const rt::BitmapSource&>(*wash->texture()->source()).bitmap().pixels,
            changed->pixels);
}

// The key covers two families, but only the first is built here. Releasing must neither fail on
// the absent one nor build it.
TEST_F(AssetsTest, DecoKeyWithoutTheSecondFamilyReleasesTheFirstAlone) {
  auto deco = Assets::getAtlasDeco();
  Assets::removeTextureAtlas("deco");
  EXPECT_FALSE(Assets::isBuilt("getAtlasDeco"));
  EXPECT_FALSE(Assets::isBuilt("getAtlasDeco2"));
  EXPECT_NE(Assets::getAtlasDeco(), deco);
  // This call frees the atlas that the comparison above has just built; the one after it finds
  // nothing.
  Assets::removeTextureAtlas("deco");
  Assets::removeTextureAtlas("deco");  // nothing built: nothing happens
  EXPECT_EQ(Assets::lastError(), "");
}

// Names are matched by prefix, so "numObjWS" also takes in the "numObjWSS" frames. Its own ten,
// 0000 to 0009, come first and the longer name's start at index 10. A clip made from this prefix
// would have 20 frames, not 10.
TEST_F(AssetsTest, AFrameClipNameGathersLongerNamesAfterItsOwnFrames) {
  std::vector<std::string> names = Assets::getAtlasEat()->getNames("numObjWS");
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[9], "numObjWS0009");
  EXPECT_EQ(names[10], "numObjWSS0000");
}

TEST_F(AssetsTest, TextureCacheKeepsOneTexturePerItemUntilTheContentScaleChanges) {
  auto wall = Assets::getTexture("Wall1");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->width(), 480);
  EXPECT_EQ(wall->height(), 560);
  EXPECT_EQ(Assets::getTexture("Wall1"), wall);
  EXPECT_EQ(Assets::contentScaleFactor(), 1);

  // The factor is rounded and held between 1 and 2: 1.4 gives 1, 1.5 gives 2 and 3 gives 2. The
  // first step stores 1 over 1 and still yields a new texture, so setting the factor empties the
  // cache even when the stored value stays the same.
  const std::pair<double, int> scales[] = {{1.4, 1}, {1.5, 2}, {0.5, 1}, {3, 2}};
  for (auto [set, stored] : scales) {
    Assets::contentScaleFactor(set);
    EXPECT_EQ(Assets::contentScaleFactor(), stored) << set;
    auto fresh = Assets::getTexture("Wall1");
    EXPECT_NE(fresh, wall) << set;
    // The previous texture is held until the next comparison, so its address cannot be reused by
    // the new one.
    wall = fresh;
  }
}

// getBitmap returns one shared object per item, while getBitmap2 returns separate pixels on each
// call: equal in content but in different buffers, so changing one copy leaves the other alone.
TEST_F(AssetsTest, BitmapsCachedOrFreshXmlAndItemsAsContent) {
  auto mask = Assets::getBitmap("Bgmask_H");
  ASSERT_TRUE(mask && mask->texture());
  EXPECT_EQ(Assets::getBitmap("Bgmask_H"), mask);

  rt::Bitmap a = Assets::getBitmap2("Wall1"), b = Assets::getBitmap2("Wall1");
  EXPECT_EQ(a.width, 480);
  EXPECT_EQ(a.height, 560);
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_NE(a.pixels.data(), b.pixels.data());

  EXPECT_NE(Assets::getXml("ParticleConfigEat").find("particleEmitterConfig"), std::string::npos);
  EXPECT_NE(Assets::getXml("AtlasTextureGameXml1").find("<TextureAtlas"), std::string::npos);

  // What create fills in depends on the item: pixels for a picture, text for a skeleton
  // description, a path to an existing file for a font.
  auto logo = Assets::create("logo");
  ASSERT_TRUE(logo);
  EXPECT_FALSE(logo->bitmap.empty());
  auto skeleton = Assets::create("CharTextureS");
  ASSERT_TRUE(skeleton);
  EXPECT_NE(skeleton->text.find("<skeleton"), std::string::npos);
  auto font = Assets::create("Verdana");
  ASSERT_TRUE(font);
  EXPECT_TRUE(std::filesystem::exists(font->file));
  EXPECT_EQ(Assets::lastError(), "");
}

// Each row's call has to run before its message is read, because lastError is shared by all of
// them.
TEST_F(AssetsTest, MissingOrWrongNamesGiveEmptyResultsNamingTheItem) {
  struct Row {
    const char* what;
    std::function<bool()> empty;
    const char* mentions;
  };
  const Row rows[] = {
      {"texture", [] { return !Assets::getTexture("Wall17"); }, "\"Wall17\""},
      {"texture of a text item", [] { return !Assets::getTexture("ParticleConfigEat"); }, "not a picture"},
      {"bitmap", [] { return Assets::getBitmap2("Floor0").empty(); }, "\"Floor0\""},
      {"xml", [] { return Assets::getXml("ParticleConfigNone").empty(); }, "\"ParticleConfigNone\""},
      {"xml of a picture", [] { return Assets::getXml("logo").empty(); }, "not a text item"},
      {"create", [] { return !Assets::create("logo99"); }, "\"logo99\""},
      {"cached bitmap", [] { return !Assets::getBitmap("NoMask")->texture(); }, "\"NoMask\""},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(row.empty()) << row.what;
    EXPECT_NE(Assets::lastError().find(row.mentions), std::string::npos)
        << row.what << ": " << Assets::lastError();
  }
  EXPECT_NE(Assets::getBitmap("NoMask"), Assets::getBitmap("NoMask"));  // failures are not kept
}

// Three kinds of damage are tried: a family missing from the index, a page whose picture is
// absent, and a description that cannot be parsed. Each getter still returns an atlas, only
// without regions, so callers can look up a name and get null.
TEST_F(AssetsTest, AFamilyThatCannotBeBuiltIsAnEmptyAtlasNamingFamilyAndItem) {
  nlohmann::json index = generatedIndex();
  index["atlases"].erase("game");                       // picture and description gone
  index["atlases"]["eat"]["pages"] = {"eat", "eat_2"};  // a second page that is not there
  index["atlases"]["wash"]["pages"] = {"broken"};       // a description that is not XML
  useCatalogue(folder / "catalogue", index, true);
  // The picture is copied under the new name so that the broken description is the only thing
  // wrong with this family.
  std::filesystem::copy_file(folder / "catalogue/atlases/wash.png", folder / "catalogue/atlases/broken.png");
  std::ofstream(folder / "catalogue/atlases/broken.xml") << "<TextureAtlas><SubTexture";

  struct Row {
    Getter get;
    std::vector<std::string> mentions;
  };
  const Row rows[] = {
      {&Assets::getAtlas, {"\"game\"", "\"AtlasTextureGame1\""}},
      {&Assets::getAtlasEat, {"\"eat\"", "\"AtlasTextureEat\"", "eat_2.png"}},
      {&Assets::getAtlasWash, {"\"wash\"", "\"AtlasTextureWashXml\"", "cannot be read"}},
  };
  for (const Row& row : rows) {
    auto atlas = row.get();
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->getNames().empty());
    EXPECT_FALSE(atlas->getTexture("okBtn0000"));
    for (const std::string& m : row.mentions)
      EXPECT_NE(Assets::lastError().find(m), std::string::npos) << Assets::lastError();
  }
  // The empty atlas handed out after a failure does not count as built.
  EXPECT_FALSE(Assets::isBuilt("getAtlas"));
  EXPECT_TRUE(Assets::getPopup()->getTexture("xBtn0000"));  // the others still build
}

TEST_F(AssetsTest, AnUnreadableIndexNamesItselfInEveryFailure) {
  std::filesystem::create_directories(folder / "bad");
  std::ofstream(folder / "bad/catalogue.json") << "{ not json";
  // The instances are reset before the platform with the bad folder is set, so the calls below
  // start from that folder's index.
  Instances::resetAll();
  Platform p = platform();
  p.catalogue = folder / "bad";
  setPlatform(p);
  EXPECT_FALSE(Assets::getTexture("Wall1"));
  EXPECT_NE(Assets::lastError().find("catalogue.json"), std::string::npos) << Assets::lastError();
  // Even without a readable index the getter gives an atlas that can be dereferenced, with no
  // names in it.
  EXPECT_TRUE(Assets::getAtlasPng()->getNames().empty());
}

}  // namespace
}  // namespace game::testing
