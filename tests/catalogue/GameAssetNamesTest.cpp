// Every catalogue name the game's code asks for exists in the generated catalogue, so a missing
// picture, rig, effect or sound fails CI rather than a player's screen.
#include <gtest/gtest.h>

#include "tests/catalogue/AssetNameScanner.h"
#include "tests/catalogue/CatalogueIndex.h"

namespace {

using zelu::test::AssetNameScanner;
using zelu::test::AssetRef;
using zelu::test::CatalogueIndex;
using K = AssetRef::Kind;

TEST(GameAssetNames, EveryNameTheGameAsksForIsInTheCatalogue) {
  // load throws when the catalogue has not been built, so the test then fails instead of judging
  // names against an empty index.
  CatalogueIndex index = CatalogueIndex::load(ZELU_CATALOGUE_DIR);
  // Gathers every miss before the one expectation, so a single run lists them all with file and
  // line.
  std::string missing;
  for (const AssetRef& ref : AssetNameScanner::scanTree(std::string(ZELU_SOURCE_DIR) + "/game"))
    if (!index.has(ref))
      missing += "\n  " + ref.file + ":" + std::to_string(ref.line) + ": \"" + ref.name + "\"";
  EXPECT_TRUE(missing.empty()) << "names missing from assets/ (add them to the manifests):" << missing;
}

TEST(GameAssetNames, ScannerFindsEachLookupAndTheIndexJudgesIt) {
  // Filled by hand, with no catalogue on disk. load does not run, so its merging of pictures into
  // items must be done here: "Wall1" is listed in both.
  CatalogueIndex index;
  index.families = {"game"};
  index.regions = {"okBtn0000", "okBtn0001", "numObjWM0000"};
  index.pictures = {"Wall1"};
  index.armatures = {"zelu"};
  index.animations = {"d1"};
  index.sounds = {"SOUND_HIT"};
  index.particles = {"ParticleConfigEat"};
  index.items = {"Wall1", "AtlasTextureGame1", "logo"};
  // Each text is scanned, the expected reference picked out, and has asked about it; exists is the
  // answer wanted. A false case still demands that the scanner finds the name, since a lookup it
  // overlooked could never be reported missing.
  struct Case {
    const char* code;
    K kind;
    const char* name;
    bool exists;
  } cases[] = {
      {R"(auto t = Assets::getAtlas()->getTexture("okBtn0001");)", K::Region, "okBtn0001", true},
      {R"(atlas->getTexture( "okBtn0009" ))", K::Region, "okBtn0009", false},
      {R"(Assets::getTexture("Wall1"))", K::Region, "Wall1", true},
      {R"(Assets::getTexture("AtlasTextureGame1"))", K::Region, "AtlasTextureGame1", true},
      {R"(auto logo = Assets::create("logo");)", K::Item, "logo", true},
      {R"(Assets::getXml("ParticleConfigNope"))", K::Item, "ParticleConfigNope", false},
      {R"(clip(atlas->getTextures("numObjWM"));)", K::RegionPrefix, "numObjWM", true},
      {R"(atlas->getTextures("numObjXX"))", K::RegionPrefix, "numObjXX", false},
      {R"(Assets::getAtlas("game"))", K::Family, "game", true},
      {R"(Assets::getBitmap2("Wall17"))", K::Picture, "Wall17", false},
      {R"(factory->buildArmature("zelu"))", K::Armature, "zelu", true},
      {R"(arm->animation().gotoAndPlay("d9", 0.2, 1))", K::Animation, "d9", false},
      {R"(SoundMgr::getInstance().playSound("SOUND_HIT"))", K::Sound, "SOUND_HIT", true},
      {R"(constexpr const char* SOUND_X = "SOUND_NOPE";)", K::Sound, "SOUND_NOPE", false},
      {R"(Assets::getParticle("ParticleConfigEat"))", K::Particle, "ParticleConfigEat", true},
      {R"(const char* cfg = "ParticleConfigGone";)", K::Particle, "ParticleConfigGone", false},
  };
  for (const Case& c : cases) {
    auto refs = AssetNameScanner::scanText(c.code, "x.cpp");
    ASSERT_FALSE(refs.empty()) << c.code;
    // One text may yield several references, as playSound("SOUND_HIT") gives the call and the
    // literal, so the search goes by kind and name rather than taking the first.
    auto it = std::find_if(refs.begin(), refs.end(),
                           [&](const AssetRef& r) { return r.kind == c.kind && r.name == c.name; });
    // Must be fatal, because the next line dereferences it.
    ASSERT_NE(it, refs.end()) << c.code;
    EXPECT_EQ(index.has(*it), c.exists) << c.code;
  }
  // Not lookups of a literal: other functions, names built at run time, and ordinary strings.
  for (const char* code : {R"(mygetTexture("okBtn0009"))", R"(getTexture(name + "0000"))",
                           R"(getTexturesX("a"))", R"(log("SOUND_ is a prefix"))"})
    EXPECT_TRUE(AssetNameScanner::scanText(code, "x.cpp").empty()) << code;

  auto refs = AssetNameScanner::scanText("int a;\n\nplaySound(\"SOUND_HIT\");\n", "g/x.cpp");
  ASSERT_EQ(refs.size(), 2u);  // the call and the literal
  EXPECT_EQ(refs[0].line, 3);
  EXPECT_EQ(refs[0].file, "g/x.cpp");
}

}  // namespace
