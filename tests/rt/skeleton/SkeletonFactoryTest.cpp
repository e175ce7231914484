/*
 * Checks a factory that keeps named sets, each a skeleton description with its texture atlas, and
 * builds armatures from them by name. Sets are added from memory through atlasOn() or loaded from
 * a folder, and a set that fails to load is not kept. The tests paint the built armatures into a
 * recorder to see which regions they show, and watch a texture source to see who keeps it alive.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "runtime/image/ImageCodec.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "tests/rt/skeleton/SkeletonFixture.h"

namespace rt {
namespace {

// The five regions lie side by side in a strip 80 px wide and 16 px high, the size of the picture
// the folder test writes.
const char* kAtlasXml = R"(<TextureAtlas imagePath="texture.png">
  <SubTexture name="body0" x="0" y="0" width="16" height="16"/>
  <SubTexture name="body1" x="16" y="0" width="16" height="16"/>
  <SubTexture name="body3" x="32" y="0" width="16" height="16"/>
  <SubTexture name="digit1" x="48" y="0" width="16" height="16"/>
  <SubTexture name="digit2" x="64" y="0" width="16" height="16"/>
</TextureAtlas>)";

// The caller supplies the source, so that a test can follow how long it stays alive.
std::shared_ptr<TextureAtlas> atlasOn(const std::shared_ptr<TextureSource>& source,
                                      const char* xml = kAtlasXml) {
  return std::make_shared<TextureAtlas>(Texture::fromSource(source, "texture.png"), xml, "texture.xml");
}

std::vector<std::string> drawnNames(const DisplayObject& obj) {
  test::RecordingPainter p;
  p.drawChild(obj);
  return p.names();
}

TEST(SkeletonFactory, BuildsArmaturesByNameFromItsSets) {
  SkeletonFactory factory;
  factory.addSet("rig", test::kRig, atlasOn(std::make_shared<test::StubSource>()));
  EXPECT_TRUE(factory.hasSet("rig"));
  EXPECT_EQ(factory.armatureNames(), (std::vector<std::string>{"hero", "digit"}));
  auto hero = factory.buildArmature("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(drawnNames(*hero), (std::vector<std::string>{"body0", "digit1"}));
  EXPECT_NE(factory.buildArmature("hero"), hero) << "each build is a new armature";
  // An unknown armature or an unknown set gives null rather than an exception.
  EXPECT_EQ(factory.buildArmature("villain"), nullptr);
  EXPECT_EQ(factory.buildArmature("hero", "other"), nullptr);
}

TEST(SkeletonFactory, RefusesASetWhoseRegionTheAtlasLacks) {
  SkeletonFactory factory;
  // Just body0 is present, so the first region found missing is body1. The error must name the
  // description, slot, armature and region.
  const char* partial =
      R"(<TextureAtlas><SubTexture name="body0" x="0" y="0" width="16" height="16"/></TextureAtlas>)";
  try {
    factory.addSet("rig", test::kRig, atlasOn(std::make_shared<test::StubSource>(), partial), "rig.xml");
    FAIL() << "accepted";
  } catch (const SkeletonLoadError& e) {
    EXPECT_NE(
        std::string(e.what()).find("rig.xml: slot \"body\" of armature \"hero\" shows region \"body1\""),
        std::string::npos)
        << e.what();
  }
  // The refused set must leave no trace under its name.
  EXPECT_FALSE(factory.hasSet("rig"));
}

TEST(SkeletonFactory, DisposingASetReleasesItsTextures) {
  auto source = std::make_shared<test::StubSource>();
  std::weak_ptr<TextureSource> watch = source;
  SkeletonFactory factory;
  factory.addSet("title", test::kRig, atlasOn(source));
  factory.addSet("cook", test::kRig, atlasOn(std::make_shared<test::StubSource>()));
  // From here on just the factory's set, and what is built from it, can keep the source alive.
  source.reset();
  // Both sets contain a "hero", so the set is named to get the one that draws from the watched
  // source.
  auto shown = factory.buildArmature("hero", "title");

  factory.disposeSet("title");
  EXPECT_FALSE(factory.hasSet("title"));
  EXPECT_NE(factory.buildArmature("hero"), nullptr) << "the other set stays";
  EXPECT_FALSE(watch.expired()) << "an armature still on screen keeps what it draws";
  EXPECT_EQ(drawnNames(*shown).size(), 2u);
  // The shown armature was the last owner, so dropping it frees the source.
  shown.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(SkeletonFactory, LoadsASetFolder) {
  auto dir = std::filesystem::path(::testing::TempDir()) / ("skeleton_set_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each of these streams closes at the end of its statement, so the files are complete before
  // loadSet() reads them.
  std::ofstream(dir / "skeleton.xml") << test::kRig;
  std::ofstream(dir / "texture.xml") << kAtlasXml;
  SkeletonFactory factory;
  try {
    // The picture is still absent, and the error must name the file that is needed.
    factory.loadSet("rig", dir);
    ADD_FAILURE() << "loaded without a picture";
  } catch (const SkeletonLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("texture.png"), std::string::npos) << e.what();
  }
  std::vector<std::uint8_t> png = encodePng(Bitmap(80, 16));
  std::ofstream(dir / "texture.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  // The same name works now, so the failed attempt above left nothing in the way.
  factory.loadSet("rig", dir);
  auto hero = factory.buildArmature("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(drawnNames(*hero).front(), "body0");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rt
