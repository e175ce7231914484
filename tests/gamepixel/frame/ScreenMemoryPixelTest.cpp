// What the textures take as the player goes from screen to screen, on the offscreen GPU: each screen
// lets go of the families only it draws when it is left, builds them again on its next entry without
// a second copy, a lost device brings every picture back after their pixels were freed, and rounds of
// cook, eat and wash come back to the hub with the textures the hub had before them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/screens/Screen.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/Renderer.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/CatalogueFonts.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

using Getter = std::shared_ptr<rt::TextureAtlas> (*)();

class ScreenMemoryPixelTest : public GameHarness {
 protected:
  ScreenMemoryPixelTest() {
    display = rt::Display::open({.headless = true});
    game = std::make_shared<Game>();
    app->stage().addChild(game);
    game->init();
    // What Play loads on the title before it leads on to the hub.
    AniMgr::getInstance().initData(AniMgr::CHAR);
    AniMgr::getInstance().initData(AniMgr::ETC);
    changeFully("introToGame");
  }
  ~ScreenMemoryPixelTest() override {
    app->stage().removeChildren();
    game.reset();
  }

  /// A whole change with a frame drawn every tenth of a second, as the host draws through it.
  void changeFully(const std::string& id) {
    NavigationEvent::changeScreen(*game->getChildAt(1), id, true);
    for (int i = 0; i < 14; ++i) {
      advance(0.1);
      display->renderFrame(app->stage());
    }
  }
  std::size_t textureBytes() const { return display->renderer().memory().textureBytes; }
  /// Every catalogue picture is on the GPU and nothing else, so no pixel of the catalogue stays.
  std::size_t pixelBytes() const { return display->renderer().memory().pixelBytes; }

  CatalogueFonts fonts;
  RecordingAds ads;
  RecordingDevice deviceService;
  TraceLog log;
  std::unique_ptr<rt::Display> display;
  std::shared_ptr<Game> game;
};

struct ScreenRow {
  const char* screen;              // the entered name
  std::vector<Getter> own;         // the families it builds and lets go of when it is left
  std::vector<const char*> names;  // their getters, for messages
};

const ScreenRow SCREENS[] = {
    {"Cook", {&Assets::getAtlasCook, &Assets::getAtlasCook2}, {"getAtlasCook", "getAtlasCook2"}},
    {"Eat", {&Assets::getAtlasEat}, {"getAtlasEat"}},
    {"Deco", {&Assets::getAtlasDeco}, {"getAtlasDeco"}},
    {"Zelu", {&Assets::getZelu}, {"getZelu"}},
    {"Wash", {&Assets::getAtlasWash, &Assets::getAtlasCook}, {"getAtlasWash", "getAtlasCook"}},
    {"Board", {&Assets::getBoard}, {"getBoard"}},
};

TEST_F(ScreenMemoryPixelTest, EachScreenLetsGoOfItsFamiliesWhenLeftAndBuildsThemOnceOnReturn) {
  for (const ScreenRow& row : SCREENS) {
    SCOPED_TRACE(row.screen);
    std::string lower = row.screen;
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    std::size_t inside = 0, hub = 0;
    for (int visit = 0; visit < 2; ++visit) {
      SCOPED_TRACE(visit == 0 ? "first visit" : "second visit");
      FoodMgr::getInstance().incDishNum();  // the washing screen stays only while a dish waits
      changeFully(std::string("gameTo") + row.screen);
      ASSERT_EQ(game->getNowScreen(), row.screen);
      std::vector<std::weak_ptr<rt::TextureSource>> held;
      for (size_t i = 0; i < row.own.size(); ++i) {
        EXPECT_TRUE(Assets::isBuilt(row.names[i])) << row.names[i];
        for (const auto& page : row.own[i]()->pages()) held.push_back(page->source());
      }
      // Each change tells what the textures and the kept pixels take, once the screen was drawn.
      char traced[96];
      std::snprintf(traced, sizeof traced, "%s textures %.1f MB, pixels %.1f MB", row.screen,
                    static_cast<double>(textureBytes()) / (1024.0 * 1024.0),
                    static_cast<double>(pixelBytes()) / (1024.0 * 1024.0));
      ASSERT_FALSE(log.of("memory").empty());
      EXPECT_EQ(log.of("memory").back(), traced);
      // A second visit draws the same pictures from one copy each, not a new one beside the old.
      if (visit == 0)
        inside = textureBytes();
      else
        EXPECT_EQ(textureBytes(), inside);
      EXPECT_EQ(pixelBytes(), rt::BitmapSource::heldBytes());

      changeFully(lower + "ToGame");
      for (size_t i = 0; i < row.own.size(); ++i) EXPECT_FALSE(Assets::isBuilt(row.names[i])) << row.names[i];
      for (size_t i = 0; i < held.size(); ++i)
        EXPECT_TRUE(held[i].expired()) << "page " << i << ": something still holds the released picture";
      if (visit == 0)
        hub = textureBytes();
      else
        EXPECT_EQ(textureBytes(), hub);
      EXPECT_LT(textureBytes(), inside);
    }
  }
  EXPECT_TRUE(log.of("asset").empty()) << log.of("asset").front();
}

TEST_F(ScreenMemoryPixelTest, AScreenDrawnInTheFrameItIsEnteredShowsEveryPicture) {
  // Its families go up a slice a frame under the cover; what is not up yet when the screen is built
  // and drawn goes up then, whole. Entered the moment the first of its pictures is a texture with a
  // single slice up, and drawn alone, the frame must match the same screen drawn again after every
  // picture was read back from its file.
  for (const ScreenRow& row : SCREENS) {
    SCOPED_TRACE(row.screen);
    std::string lower = row.screen;
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    FoodMgr::getInstance().incDishNum();
    const std::size_t before = textureBytes();
    Assets::decodeAhead(row.screen);
    // The decoder is a real thread: step the uploads until it has handed over its first picture.
    while (Assets::advanceAhead() && textureBytes() == before) {
    }
    ASSERT_GT(textureBytes(), before);
    NavigationEvent::changeScreen(*game->getChildAt(1), std::string("gameTo") + row.screen, false);
    ASSERT_EQ(game->getNowScreen(), row.screen);
    const Screen* screen = game->getScreen(lower);
    ASSERT_NE(screen, nullptr);
    display->renderFrame(*screen, nullptr, 0);
    const rt::Bitmap entered = display->readFrame();
    display->handleDeviceReset();
    display->renderFrame(*screen, nullptr, 0);
    const rt::Bitmap fromFiles = display->readFrame();
    ASSERT_EQ(entered.pixels.size(), fromFiles.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < entered.pixels.size(); ++i)
      differing += entered.pixels[i] != fromFiles.pixels[i];
    EXPECT_EQ(differing, 0u);
    changeFully(lower + "ToGame");
  }
  EXPECT_TRUE(log.of("asset").empty()) << log.of("asset").front();
}

TEST_F(ScreenMemoryPixelTest, AScreenLeftBeforeItAskedForItsPicturesKeepsNoneOfThem) {
  // With no dirty dish the washing screen goes straight back to the hub, building nothing: what was
  // decoded and uploaded ahead for it goes with it.
  ASSERT_EQ(FoodMgr::getInstance().getDishNum(), 0);
  const std::size_t textures = textureBytes(), pixels = pixelBytes();
  changeFully("gameToWash");  // and back, under the same cover
  ASSERT_EQ(game->getNowScreen(), "Game");
  EXPECT_FALSE(Assets::isBuilt("getAtlasWash"));
  EXPECT_EQ(Assets::heldAhead(), 0u);
  // What leaving the hub makes once a run (the heroine's thumbnail) is far less than either family.
  EXPECT_LT(textureBytes(), textures + 1024 * 1024);
  EXPECT_LT(pixelBytes(), pixels + 1024 * 1024);
}

TEST_F(ScreenMemoryPixelTest, ALostDeviceBringsEveryPictureBackAfterTheirPixelsWereFreed) {
  changeFully("gameToCook");  // the largest families, and the heroine's skeleton
  const std::size_t held = rt::BitmapSource::heldBytes();
  // The catalogue's pictures let go of their pixels once uploaded: the two cooking atlases alone
  // hold more than what is left in main memory.
  std::size_t cookBytes = 0;
  for (const auto& page : Assets::getAtlasCook()->pages()) {
    EXPECT_TRUE(dynamic_cast<const rt::BitmapSource&>(*page->source()).bitmap().empty());
    cookBytes += static_cast<std::size_t>(page->source()->pixelWidth()) * page->source()->pixelHeight() * 4;
  }
  EXPECT_LT(held, cookBytes);

  const rt::Bitmap before = drawnFrame(*display, app->stage());
  display->handleDeviceReset();
  const rt::Bitmap after = drawnFrame(*display, app->stage());
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  EXPECT_EQ(differing(before, after, PixelArea::whole(before), 0, Channels::RGBA), 0);
  EXPECT_EQ(rt::BitmapSource::heldBytes(), held);  // read again for the upload, then let go again
}

TEST_F(ScreenMemoryPixelTest, RoundsOfCookEatAndWashComeBackToTheHubsTextures) {
  std::vector<std::size_t> hub{textureBytes()};
  for (int round = 0; round < 4; ++round) {
    for (const char* screen : {"Cook", "Eat", "Wash"}) {
      std::string lower = screen;
      lower[0] = static_cast<char>(std::tolower(lower[0]));
      FoodMgr::getInstance().incDishNum();
      changeFully(std::string("gameTo") + screen);
      changeFully(lower + "ToGame");
    }
    hub.push_back(textureBytes());
  }
  // The first round makes what is made once a run (the heroine's thumbnail, the offscreen passes'
  // targets), far less than any family: none stays behind. After it, the count comes back exactly.
  EXPECT_LT(hub[1], hub[0] + 1024 * 1024);
  for (size_t round = 2; round < hub.size(); ++round)
    EXPECT_EQ(hub[round], hub[1]) << "after round " << round;
}

}  // namespace
}  // namespace game::testing
