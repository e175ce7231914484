// The dish photo drawn on the offscreen display, for a banner mask of 44 and of 64 (the screen
// measure of the device): the 400 x 354 capture holds the heroine's thumbnail at (5, 5) and the title
// along its bottom, shows neither the palette nor the bin nor the buttons, and the screen has them all
// back for the next frame. Written to <build>/gamepixel/deco/photo_dp*.png and screen_dp*.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/Game.h"
#include "game/Main.h"
#include "game/deco/DecoBoardObj.h"
#include "game/deco/DecoObj.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharAni.h"
#include "game/screens/InDeco.h"
#include "game/ui/PopPhoto.h"
#include "game/util/TezUtil.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/FontRegistry.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/CatalogueFonts.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class DecoPhotoPixelTest : public GameHarness, public ::testing::WithParamInterface<int> {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }
  ~DecoPhotoPixelTest() override {
    if (game) game->removeFromParent(true);
    game.reset();
  }

  static void write(const rt::Bitmap& b, const std::string& name) { writeShot(b, "deco/" + name); }
  /// Pixels of the w x h rectangle at (x, y) whose colour differs between a and b by more than 8.
  static int differing(const rt::Bitmap& a, const rt::Bitmap& b, int x, int y, int w, int h) {
    return game::testing::differing(a, b, {x, y, w, h}, 8);
  }

  CatalogueFonts fonts;
  RecordingDevice services;
  RecordingAds ads;
  std::shared_ptr<Game> game;
};

TEST_P(DecoPhotoPixelTest, ThePhotoHoldsTheThumbnailAndTitleAndNothingOfThePalette) {
  services.dp = GetParam();
  auto display = rt::Display::open({.headless = true});
  Main::DEVICE_ID = "pixel-device";
  AniMgr::getInstance().initData(AniMgr::CHAR);
  AniMgr::getInstance().initData(AniMgr::ETC);
  SoundMgr::getInstance().init();
  DataMgr::getInstance().init();
  FoodMgr::getInstance().init();
  game = std::make_shared<Game>();
  app->stage().addChild(game);
  EXPECT_EQ(game->bannerMaskHeight(), GetParam() == 400 ? 44 : 64);
  game->makeScreen("interface");
  game->makeScreen("game");
  // The thumbnail, made as leaving the hub makes it: the heroine on the stage.
  auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  ASSERT_TRUE(heroine);
  heroine->x = 240, heroine->y = 485;
  app->stage().addChild(heroine);
  heroine->init(CharAni::SCENE_DEFAULT, game);
  const auto thumb = heroine->getCharThumb();
  ASSERT_TRUE(thumb);
  heroine->removeFromParent();
  auto& deco = dynamic_cast<InDeco&>(*game->getScreen("deco"));
  deco.initialize();
  advance(0.1);
  ASSERT_TRUE(deco.visible);
  deco.setDeco(InDeco::MAT, 0, 3);
  deco.setDeco(InDeco::DECO, 2, 20);

  deco.photoBtn()->dispatchEventWith(rt::Event::TRIGGERED, true);
  advance(0.12);
  const rt::Bitmap photo = deco.lastPhoto();
  ASSERT_EQ(photo.width, 400);
  ASSERT_EQ(photo.height, 354);
  write(photo, "photo_dp" + std::to_string(GetParam()) + ".png");

  // The screen as it is now, and as the photo should have seen it, both without the popup.
  deco.popPhoto()->visible = false;
  rt::Stage& stage = app->stage();
  const rt::Bitmap now = TezUtil::PrismCapture(stage, 40, 300, 400, 354);
  EXPECT_TRUE(deco.palette()->visible && deco.getDustbin()->visible && deco.backBtn()->visible &&
              deco.photoBtn()->visible && !deco.title()->visible)
      << "all back for the next frame";
  for (rt::DisplayObject* o : std::initializer_list<rt::DisplayObject*>{
           deco.palette().get(), deco.getDustbin().get(), deco.backBtn().get(), deco.photoBtn().get()})
    o->visible = false;
  deco.title()->visible = true;
  auto thumbImage = std::make_shared<rt::Image>(rt::textureFromBitmap(*thumb));
  thumbImage->x = 45, thumbImage->y = 305;
  deco.addChild(thumbImage);
  const rt::Bitmap expected = TezUtil::PrismCapture(stage, 40, 300, 400, 354);
  thumbImage->removeFromParent(true);

  EXPECT_EQ(differing(photo, expected, 0, 0, 400, 354), 0) << "the photo is the screen without the palette";
  // Where the bin, the tabs and the buttons stand, the live screen differs from the photo.
  EXPECT_GT(differing(photo, now, 355, 5, 40, 40), 200) << "the bin";
  EXPECT_GT(differing(photo, now, 20, 340, 40, 12), 200) << "the back button";
  // The thumbnail at (5, 5) and the title along the bottom from (3, 300).
  EXPECT_GT(differing(photo, now, 5, 5, 98, 95), 3000) << "the thumbnail";
  EXPECT_GT(differing(photo, now, 3, 300, 80, 54), 2000) << "the title";
  int same = 0, opaque = 0;
  for (int y = 0; y < thumb->height; ++y)
    for (int x = 0; x < thumb->width; ++x) {
      if (thumb->at(x, y)[3] != 255) continue;
      ++opaque;
      same += std::abs(thumb->at(x, y)[0] - photo.at(5 + x, 5 + y)[0]) <= 8 &&
              std::abs(thumb->at(x, y)[1] - photo.at(5 + x, 5 + y)[1]) <= 8;
    }
  ASSERT_GT(opaque, 1000);
  EXPECT_GT(same, opaque * 95 / 100) << "the thumbnail's opaque pixels, one to one at (5, 5)";

  // A second photo gets a texture of its own; the heroine's cached thumbnail is neither replaced nor
  // released by either photo, so the ranking entry still has it.
  const auto firstTexture = deco.popPhoto()->photo()->texture();
  const auto thumbPng = heroine->getCharThumbPng();
  for (rt::DisplayObject* o : std::initializer_list<rt::DisplayObject*>{
           deco.palette().get(), deco.getDustbin().get(), deco.backBtn().get(), deco.photoBtn().get()})
    o->visible = true;
  deco.title()->visible = false;
  deco.photoBtn()->dispatchEventWith(rt::Event::TRIGGERED, true);
  advance(0.12);
  EXPECT_NE(deco.popPhoto()->photo()->texture(), firstTexture);
  EXPECT_EQ(heroine->getCharThumb(), thumb);
  EXPECT_EQ(heroine->getCharThumbPng(), thumbPng);
  EXPECT_EQ(differing(deco.lastPhoto(), photo, 0, 0, 400, 354), 0) << "the same dish, the same photo";
  deco.popPhoto()->visible = false;

  // The screen behind the popup, for a look.
  shoot(*display, stage, "deco/screen_dp" + std::to_string(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(ScreenMeasure, DecoPhotoPixelTest, ::testing::Values(400, 0));

}  // namespace
}  // namespace game::testing
