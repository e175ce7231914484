/*
 * Checks that an atlas turns an XML description and a picture into named textures, alone or spread
 * over several pages. Descriptions are given inline with blank pictures, except in the last test,
 * which reads both from a temporary folder. Lookups come in two kinds: getTexture() returns null
 * and leaves a message in lastError(), while requireTexture() throws the same message. A
 * description that cannot be used is refused with a TextureAtlasError that says which region or
 * atlas is at fault.
 */
#include "runtime/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "runtime/image/ImageCodec.h"
#include "runtime/render/BitmapSource.h"

namespace rt {
namespace {

// The picture is blank because these tests look at geometry and ownership, not pixels. Its size
// matters: regions are checked against it, and 256x256 holds every region of kXml.
std::shared_ptr<Texture> picture(int w = 256, int h = 256) {
  return textureFromBitmap(Bitmap(w, h), "pic");
}

// The okBtn and numObjWS entries are out of order on purpose, so a sorted result cannot come from
// file order. One region has a frame larger than itself and one is stored turned.
constexpr const char* kXml = R"(<TextureAtlas imagePath="popup2.png">
  <SubTexture name="okBtn0002" x="40" y="0" width="20" height="10"/>
  <SubTexture name="okBtn0000" x="0" y="0" width="20" height="10"/>
  <SubTexture name="okBtn0001" x="20" y="0" width="20" height="10"/>
  <SubTexture name="numObjWSS0000" x="0" y="50" width="8" height="8"/>
  <SubTexture name="numObjWS0001" x="8" y="40" width="8" height="8"/>
  <SubTexture name="numObjWS0000" x="0" y="40" width="8" height="8"/>
  <SubTexture name="trimmed0000" x="100" y="100" width="30" height="20" frameX="-5" frameY="-7" frameWidth="40" frameHeight="34"/>
  <SubTexture name="turned0000" x="150" y="0" width="10" height="30" rotated="true"/>
</TextureAtlas>)";

TEST(TextureAtlas, FindsRegionsByFullNameWithTheirGeometry) {
  TextureAtlas atlas(picture(), kXml);
  // Without a third constructor argument the atlas takes its name from imagePath.
  EXPECT_EQ(atlas.name(), "popup2.png");
  auto ok = atlas.getTexture("okBtn0001");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->region(), (Rect{20, 0, 20, 10}));
  EXPECT_EQ(ok->name(), "okBtn0001");

  auto trimmed = atlas.requireTexture("trimmed0000");
  ASSERT_TRUE(trimmed->frame());
  EXPECT_EQ(*trimmed->frame(), (Rect{-5, -7, 40, 34}));
  // The packed region is 30x20, but the size reported is that of the 40x34 frame. The offsets -5
  // and -7 put the region 5 px right and 7 px down inside the frame.
  EXPECT_FLOAT_EQ(trimmed->width(), 40);
  EXPECT_FLOAT_EQ(trimmed->height(), 34);

  auto turned = atlas.requireTexture("turned0000");
  EXPECT_TRUE(turned->rotated());
  EXPECT_FLOAT_EQ(turned->width(), 30);  // shown upright: the stored height
  EXPECT_FLOAT_EQ(turned->height(), 10);
}

TEST(TextureAtlas, PrefixGathersFramesInOrderIncludingLongerNames) {
  TextureAtlas atlas(picture(), kXml);
  EXPECT_EQ(atlas.getNames("okBtn"), (std::vector<std::string>{"okBtn0000", "okBtn0001", "okBtn0002"}));
  // The prefix is compared as plain text, so "numObjWS" also finds numObjWSS0000. It comes last
  // because '0' sorts before 'S'.
  EXPECT_EQ(atlas.getNames("numObjWS"),
            (std::vector<std::string>{"numObjWS0000", "numObjWS0001", "numObjWSS0000"}));
  auto frames = atlas.getTextures("okBtn");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2]->region().x, 40);
  EXPECT_TRUE(atlas.getTextures("nothing").empty());
  // Called without a prefix, getNames() lists all eight regions.
  EXPECT_EQ(atlas.getNames().size(), 8u);
}

TEST(TextureAtlas, MissingRegionNamesTheRegionAndTheAtlas) {
  TextureAtlas atlas(picture(), kXml, "AtlasTexturePopup2");
  EXPECT_EQ(atlas.getTexture("okBtn0009"), nullptr);
  EXPECT_EQ(atlas.lastError(), "no region \"okBtn0009\" in atlas \"AtlasTexturePopup2\"");
  try {
    atlas.requireTexture("xBtn0000");
    FAIL() << "expected an error";
  } catch (const TextureAtlasError& e) {
    EXPECT_STREQ(e.what(), "no region \"xBtn0000\" in atlas \"AtlasTexturePopup2\"");
  }
}

TEST(TextureAtlas, RejectsDescriptionsItCannotUse) {
  // Each case pairs a bad description with a piece of text its error must contain. Region c starts
  // at x 250 and is 10 wide, so it ends at 260, past the 256 px picture.
  const struct {
    const char* xml;
    const char* mentions;
  } cases[] = {
      {"<TextureAtlas imagePath='a.png'><SubTexture", "a.png"},
      {"<Other/>", "no <TextureAtlas>"},
      {"<TextureAtlas imagePath='a.png'><SubTexture x='0' y='0' width='4' height='4'/></TextureAtlas>",
       "without a name"},
      {"<TextureAtlas imagePath='a.png'><SubTexture name='b' x='0' y='0' width='x4' "
       "height='4'/></TextureAtlas>",
       "\"b\" has a bad size"},
      {"<TextureAtlas imagePath='a.png'><SubTexture name='c' x='250' y='0' width='10' "
       "height='4'/></TextureAtlas>",
       "\"c\" lies outside"},
  };
  for (const auto& c : cases) {
    try {
      TextureAtlas atlas(picture(), c.xml);
      // ADD_FAILURE() records the failure and goes on, so one accepted description does not hide
      // the results of the others.
      ADD_FAILURE() << "accepted " << c.xml;
    } catch (const TextureAtlasError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(TextureAtlas, AFamilyOverSeveralPagesFindsEveryRegionOnItsOwnPage) {
  auto first = picture(), second = picture(64, 64);
  TextureAtlas atlas(first, kXml, "cook");
  atlas.addPage(second, R"(<TextureAtlas imagePath="cook_2.png">
    <SubTexture name="okBtn0003" x="0" y="0" width="20" height="10"/>
    <SubTexture name="table0000" x="0" y="10" width="60" height="50"/>
  </TextureAtlas>)");
  ASSERT_EQ(atlas.pages().size(), 2u);
  EXPECT_EQ(atlas.pages()[1], second);
  EXPECT_EQ(atlas.texture(), first);
  // The explicit name stays, although each page's description has an imagePath of its own.
  EXPECT_EQ(atlas.name(), "cook");
  // A strip split over two pages is gathered in frame order, each frame drawn from its own page.
  auto frames = atlas.getTextures("okBtn");
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[2]->source(), first->source());
  EXPECT_EQ(frames[3]->source(), second->source());
  EXPECT_EQ(atlas.requireTexture("table0000")->region(), (Rect{0, 10, 60, 50}));

  // A region outside its own page, or one an earlier page has, is refused and adds nothing.
  const std::pair<const char*, const char*> refused[] = {
      {R"(<TextureAtlas><SubTexture name="wide0000" x="10" y="0" width="60" height="4"/></TextureAtlas>)",
       "\"wide0000\" lies outside"},
      {R"(<TextureAtlas><SubTexture name="new0000" x="0" y="0" width="4" height="4"/>
          <SubTexture name="okBtn0001" x="4" y="0" width="4" height="4"/></TextureAtlas>)",
       "\"okBtn0001\" is on two pages"},
  };
  // wide0000 ends at 10 + 60 = 70, past its own 64 px page, though it would fit the 256 px first
  // page. In the second case a valid region stands before the clashing one.
  for (const auto& [xml, mentions] : refused) {
    try {
      atlas.addPage(picture(64, 64), xml);
      ADD_FAILURE() << "accepted " << xml;
    } catch (const TextureAtlasError& e) {
      EXPECT_NE(std::string(e.what()).find(mentions), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(atlas.pages().size(), 2u);
  // new0000 was read before the clash on okBtn0001, so its absence shows that a refused page is
  // dropped whole.
  EXPECT_FALSE(atlas.getTexture("new0000"));
  EXPECT_EQ(atlas.requireTexture("okBtn0001")->source(), first->source());

  // Disposing lets go of every page's GPU copy.
  for (const auto& page : atlas.pages()) page->source()->gpu = std::make_shared<int>(1);
  // Each page's gpu pointer was set just before, so a null afterwards is the work of dispose().
  // The pages themselves must stay listed, or the loop below would check nothing.
  atlas.dispose();
  for (const auto& page : atlas.pages()) EXPECT_FALSE(page->source()->gpu);
}

TEST(TextureAtlas, LoadsDescriptionAndPictureFromFiles) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  auto dir = std::filesystem::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto png = encodePng(Bitmap(64, 32));
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before load() opens it.
  std::ofstream(dir / "game.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  std::ofstream(dir / "game.xml")
      << "<TextureAtlas imagePath='../elsewhere/game.png'>"
         "<SubTexture name='a0000' x='0' y='0' width='32' height='32'/></TextureAtlas>";
  auto atlas = TextureAtlas::load((dir / "game.xml").string());
  EXPECT_EQ(atlas->texture()->width(), 64);  // the picture beside the description, whatever the path says
  EXPECT_TRUE(atlas->getTexture("a0000"));

  // The description can be read, but the folder has no picture for it. This and a missing
  // description both surface as TextureAtlasError.
  std::ofstream(dir / "broken.xml") << "<TextureAtlas imagePath='nothing.png'/>";
  EXPECT_THROW(TextureAtlas::load((dir / "broken.xml").string()), TextureAtlasError);
  EXPECT_THROW(TextureAtlas::load((dir / "absent.xml").string()), TextureAtlasError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rt
