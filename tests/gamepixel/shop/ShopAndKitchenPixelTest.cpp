// The dress-up shop on a fashion and a house tab and a friend's kitchen, entered through the root and
// drawn on the offscreen display, written to <build>/gamepixel/ for a reviewer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/ui/PopMsg.h"
#include "runtime/backend/render/Display.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/shop/ScreenFixture.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class ShopAndKitchenPixelTest : public ScreenFixture {
 protected:
  /// Half a second on, the stage drawn and written to `name`.
  rt::Bitmap frame(rt::Display& display, const std::string& name) {
    advance(0.5);
    return shoot(display, app->stage(), name);
  }
};

TEST_F(ShopAndKitchenPixelTest, ShopTabsAndAFriendsKitchen) {
  auto display = rt::Display::open({.headless = true});
  ASSERT_TRUE(display);
  ads.interstitialReady = true;  // after a change the advert's chance, not a random popup over the shots
  go("gameToZelu");
  const rt::Bitmap fashion = frame(*display, "shop_fashion.png");
  shop().setMode(InZelu::MODE_HOUSE);
  const rt::Bitmap house = frame(*display, "shop_house.png");
  // The house tabs and cells replace the fashion ones.
  EXPECT_GT(differing(fashion, house, {0, 500, 480, 220}), 5000);
  go("zeluToGame");

  game->visitFriend(
      FriendData(3, "dev-3", "Bella", R"({"char":[9,20,5,3,2,4,6],"house":[15,15,15,15]})", 12));
  advance(1);
  ASSERT_EQ(game->getNowScreen(), "Friend");
  // A picture notice the hub's first arrival opened would cover the kitchen: out of the picture.
  if (const auto& notice = game->getLayer("PopImgNotice")) notice->visible = false;
  const rt::Bitmap kitchenShot = frame(*display, "friend_kitchen.png");
  // Her wallpaper is not the player's: the wall between the tables differs from the shop's room.
  EXPECT_GT(differing(fashion, kitchenShot, {0, 260, 120, 100}), 2000);
}

// The look upload carries the heroine as she is after the purchase, not the thumbnail cached before.
TEST_F(ShopAndKitchenPixelTest, APurchaseUploadsAFreshThumbnailOfTheLookBought) {
  auto display = rt::Display::open({.headless = true});
  ASSERT_TRUE(display);
  go("gameToZelu");
  advance(0.5);
  ASSERT_TRUE(heroine().getCharThumb());
  const std::vector<std::uint8_t> before = heroine().getCharThumbPng();
  setLevel(2);
  setGold(5000);
  shop().openTab(CharAni::CATE_CLOTH);
  for (int tap = 0; tap < 2; ++tap) {  // the second tap on the previewed item offers it
    ItemObj* cell = shop().cellOf(CharAni::CATE_CLOTH, 11, shop().buyMode());
    ASSERT_NE(cell, nullptr);
    shop().selectItem(CharAni::CATE_CLOTH, 11, 0, 0, *cell);
  }
  ASSERT_TRUE(PopMsg::getInstance().isShown());
  press(PopMsg::getInstance().yesBtn());
  ASSERT_TRUE(data().getBuyCharItem(CharAni::CATE_CLOTH, 11));
  advance(0.1);
  ASSERT_FALSE(lookUploads().empty());
  const rt::UrlRequest upload = lookUploads().back();
  std::vector<std::uint8_t> sent;
  for (const auto& part : upload.parts)
    if (part.isFile) sent = part.bytes;
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent, before) << "the thumbnail cached before the purchase";
  EXPECT_EQ(sent, heroine().getCharThumbPng());
  auto shown = rt::decodeImage(sent);
  ASSERT_TRUE(shown);
  writeShot(*shown, "shop_bought_thumb.png");
  // Her teal backdrop shows around her, not the message box that offered the item.
  const int teal = countWhere(*shown, PixelArea::whole(*shown), [](const std::uint8_t* p) {
    return p[0] < 30 && std::abs(p[1] - 0x9E) < 30 && std::abs(p[2] - 0xBA) < 30;
  });
  EXPECT_GT(teal, 1000);
}

}  // namespace
}  // namespace game::testing
