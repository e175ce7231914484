// The kitchen room with the heroine in two outfits on the offscreen display, written to
// <build>/gamepixel/heroine_*.png for a reviewer, and the framed thumbnail taken from that frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/Assets.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/HeroineInRoom.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class HeroinePixelTest : public GameHarness {};

TEST_F(HeroinePixelTest, KitchenWithTheHeroineInTwoOutfitsAndHerThumbnail) {
  auto display = rt::Display::open({.headless = true});
  const auto [room, heroine] = stageHeroineInRoom(app->stage(), 640);
  ASSERT_TRUE(heroine);
  advance(0.5);

  const rt::Bitmap plain = shoot(*display, app->stage(), "heroine_default.png");
  ASSERT_EQ(plain.width, 480);

  room->initBg(HouseSet{{15, 15, 15, 15}}, true);
  heroine->changeAllFriendFashion(CharAni::Look{9, 20, 5, 3, 2, 4, 6});
  advance(0.5);
  const rt::Bitmap dressed = shoot(*display, app->stage(), "heroine_dressed.png");
  // Her head shows another face and a cap: the pixels there differ between the two frames.
  EXPECT_GT(differing(plain, dressed, {200, 330, 80, 90}), 500);
  // Her top is of another colour, not another shade: the outfits tell apart at a glance.
  EXPECT_GT(largestChange(plain, dressed, {215, 470, 1, 1}), 60);

  auto thumb = heroine->getCharThumb();
  ASSERT_TRUE(thumb);
  writeShot(*thumb, "heroine_thumb.png");
  EXPECT_EQ(thumb->width, 98);
  EXPECT_EQ(thumb->height, 95);
  EXPECT_EQ(heroine->getCharThumb(), thumb);  // cached, not rendered again
  EXPECT_NE(heroine->getCharThumb(true), thumb);
  const auto png = heroine->getCharThumbPng();
  const auto decoded = rt::decodeImage(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 98);
  // The capture is opaque from (6, 6) to (91, 87); the frame decides the margins.
  const rt::Bitmap frame = Assets::getBitmap2("BitmapImg1");
  for (auto [x, y] : {std::pair{49, 47}, std::pair{10, 80}, std::pair{3, 3}, std::pair{95, 92}}) {
    const bool inCapture = x >= 6 && x < 92 && y >= 6 && y < 88;
    if (!inCapture) {
      EXPECT_EQ(thumb->at(x, y)[3], frame.at(x, y)[3]) << x << "," << y;
    } else {
      EXPECT_EQ(thumb->at(x, y)[3], 255) << x << "," << y;
    }
  }
  EXPECT_FLOAT_EQ(heroine->getArmature().scaleX, 1.2f);
  EXPECT_FALSE(heroine->photoBack().visible);
}

// A ranking entry asked for before any thumbnail was made: the heroine's thumbnail is made for it.
TEST_F(HeroinePixelTest, ARankingEntryWithoutAThumbnailMakesOne) {
  auto display = rt::Display::open({.headless = true});
  ASSERT_TRUE(display);
  AniMgr::getInstance().initData(AniMgr::CHAR);
  SoundMgr::getInstance().init();
  auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  ASSERT_TRUE(heroine);
  app->stage().addChild(heroine);
  heroine->init(CharAni::SCENE_EAT, app->stage().shared());
  advance(0.5);
  heroine->resetCharThumb();
  web->answerPrefix("http://contest.test/", rt::ScriptedHttpBackend::Answer::never());
  ConnectMgr::getInstance().regRank({});
  const auto sent = web->sentTo("http://contest.test/android/vz/rank_upload.php");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::uint8_t> png;
  for (const auto& part : sent[0].parts)
    if (part.isFile) png = part.bytes;
  const auto picture = rt::decodeImage(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 98);
  EXPECT_EQ(picture->height, 95);
  EXPECT_EQ(heroine->scene(), CharAni::SCENE_EAT) << "back in the pose of her screen";
}

}  // namespace
}  // namespace game::testing
