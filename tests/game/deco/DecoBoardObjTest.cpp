// The decoration palette through real touches on the decoration screen: a new player's page, the
// 3 px line between a tap and a scroll, prices and gold, the chosen table and dish, new marks, and the
// locked toppings' gold and video unlocks through the message box.

#include <gtest/gtest.h>

#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/util/ScrollSprite.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "tests/game/deco/DecoFixture.h"

namespace game::testing {
namespace {

// Shorthands for the tests. Toppings and decorations are separate icon lists with their own
// numbering, so mat(2) and decoIcon(2) are different icons, and at() throws on a number outside
// the list instead of reading past its end.
class DecoBoardObjTest : public DecoFixture {
 protected:
  DecoIconObj& mat(int i) { return *palette().matIcons().at(i); }
  DecoIconObj& decoIcon(int i) { return *palette().decoIcons().at(i); }
  /// The middle of an icon's picture on the stage.
  rt::Point centre(const DecoIconObj& icon) { return icon.localToGlobal({28, 28}); }
  // Presses the icon's middle and lifts the finger dx, dy away from it. The move event is sent
  // only for a non-zero offset, so the default call is a pure tap. The centre is taken once,
  // before the press, so the offset counts from where the finger went down even if the icons move
  // under it.
  void tapIcon(const DecoIconObj& icon, float dx = 0, float dy = 0) {
    const rt::Point c = centre(icon);
    down(c.x, c.y);
    if (dx != 0 || dy != 0) moveTo(c.x + dx, c.y + dy);
    up(c.x + dx, c.y + dy);
  }
  void decoPage() { tapOn(*palette().decoTab()); }
  // Opens every topping. In spite of the name, a 1 in the lock array means open, as the gold and
  // video unlock tests check. Call it before enter(), as the tests here do.
  void unlockAll() {
    for (int i = 0; i < DecoBoardObj::MAT_NUM; ++i) FoodMgr::getInstance().setIsLockArr(i);
  }
};

// Toppings fill two rows column by column: number 5 is in column 2, lower row, at x = 15 + 75 * 2
// = 165 and y = 12 + 93 = 105.
TEST_F(DecoBoardObjTest, ANewPlayerSeesEveryToppingLockedAndTheFirstTableAndDishChecked) {
  enter();
  EXPECT_EQ(palette().page(), InDeco::MAT);
  for (int i = 0; i < DecoBoardObj::MAT_NUM; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(mat(i).lock());
    EXPECT_TRUE(mat(i).darkShown());
    EXPECT_EQ(mat(i).num(), 20);
    EXPECT_EQ(mat(i).x, 15 + 75 * (i / 2));
    EXPECT_EQ(mat(i).y, 12 + 93 * (i % 2));
  }
  EXPECT_EQ(palette().matTab()->currentFrame(), 4) << "selected, English";
  EXPECT_FALSE(palette().matTab()->touchable);
  decoPage();
  EXPECT_EQ(palette().page(), InDeco::DECO);
  EXPECT_EQ(palette().decoTab()->currentFrame(), 4);
  EXPECT_EQ(palette().matTab()->currentFrame(), 1);
  EXPECT_EQ(played("SOUND_CLICK"), 1);
  // Kind, number and price by place: tables, dishes, ornaments of two prices.
  struct Row {
    // Both ends of a range are included. firstFrm is the picture number of the range's first icon,
    // and the dearer ornaments continue the count of the cheaper ones: icon 35 is 16 + 35 - 30 =
    // ornament 21.
    int from, to, cate, firstFrm, price;
  } rows[] = {{0, 6, 0, 0, 900}, {7, 13, 1, 0, 500}, {14, 29, 2, 0, 50}, {30, 39, 2, 16, 90}};
  for (const Row& r : rows)
    for (int i = r.from; i <= r.to; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(decoIcon(i).cate, r.cate);
      EXPECT_EQ(decoIcon(i).frm, r.firstFrm + i - r.from);
      EXPECT_EQ(decoIcon(i).num(), r.price);
      // Icons 0 and 7 are the first table and the first dish.
      EXPECT_EQ(decoIcon(i).chkShown(), i == 0 || i == 7);
      EXPECT_FALSE(decoIcon(i).lock());
    }
}

TEST_F(DecoBoardObjTest, OnlyATouchEndingLessThanThreeUnitsSidewaysBuysATopping) {
  unlockAll();
  setGold(1000);
  enter();
  struct Case {
    // Only the sideways distance decides: 20 units down still buys, while exactly 3 to either side
    // does not.
    float dx, dy;
    bool buys;
  } cases[] = {{0, 0, true},  {2.9f, 0, true}, {-2.9f, 0, true}, {0, 20, true},
               {3, 0, false}, {-3, 0, false},  {40, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    palette().scroller()->init(true);
    // Gold and pictures are compared with their values before each tap, because purchases add up
    // over the cases. Four purchases at 20 leave 920 of the 1000 gold, so a case that buys nothing
    // cannot be short of money.
    const int gold = data().getGold();
    const std::size_t pictures = placed().size();
    tapIcon(mat(2), c.dx, c.dy);
    EXPECT_EQ(placed().size() - pictures, c.buys ? 1u : 0u);
    EXPECT_EQ(gold - data().getGold(), c.buys ? 20 : 0);
    advance(1);  // any glide and spring-back settle
  }
  EXPECT_EQ(placed().back()->texture()->name(), "mat20000");
}

// 40 gold pays for two toppings at 20, the second one with exactly its price. The third tap finds
// 0 gold, opens the message and adds no picture.
TEST_F(DecoBoardObjTest, GoldEqualToThePriceIsEnoughAndEveryPlacementIsPaidAgain) {
  unlockAll();
  setGold(40);
  enter();
  tapIcon(mat(5));
  tapIcon(mat(5));
  EXPECT_EQ(data().getGold(), 0);
  EXPECT_EQ(placed().size(), 2u);
  EXPECT_FALSE(box().isShown());
  tapIcon(mat(5));
  EXPECT_EQ(box().type(), "not_enough_gold");
  EXPECT_EQ(placed().size(), 2u);
  EXPECT_EQ(played("SOUND_DECO_PUTDOWN"), 3) << "also after the tap that opens the message";
}

// The last two rows show that gold is checked before the choice: with 899 even the table already
// in use brings up the message, while with 900 tapping it costs nothing and makes no sound.
TEST_F(DecoBoardObjTest, TablesAndDishesArePaidWhenChosenAnewAndRemembered) {
  struct Case {
    const char* what;
    int icon;
    int gold;
    const char* message;  // "" none
    int goldAfter;
    int table, dish;  // chosen afterwards
    int sounds;
  } cases[] = {
      {"a new table with exactly its price", 4, 900, "", 0, 4, 0, 1},
      {"a new dish", 9, 600, "", 100, 0, 2, 1},
      {"the chosen table", 0, 900, "", 900, 0, 0, 0},
      {"the chosen dish", 7, 900, "", 900, 0, 0, 0},
      {"the chosen table without the gold", 0, 899, "not_enough_gold", 899, 0, 0, 1},
      {"a new table without the gold", 3, 899, "not_enough_gold", 899, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Choices outlive a visit, so without this reset the table 4 bought in the first row would
    // still be chosen in the next one.
    FoodMgr::getInstance().setMyTable(0);
    FoodMgr::getInstance().setMyContainer(0);
    setGold(c.gold);
    enter();
    decoPage();
    const int sounds = played("SOUND_DECO_PUTDOWN");
    tapIcon(decoIcon(c.icon));
    EXPECT_EQ(box().isShown() ? box().type() : "", c.message);
    EXPECT_EQ(data().getGold(), c.goldAfter);
    EXPECT_EQ(FoodMgr::getInstance().getMyTable(), c.table);
    EXPECT_EQ(FoodMgr::getInstance().getMyContainer(), c.dish);
    EXPECT_EQ(deco().getTable()->currentFrame(), c.table) << "the table behind the dish changes at once";
    EXPECT_EQ(dish().dish()->currentFrame(), c.dish);
    EXPECT_TRUE(decoIcon(c.table).chkShown());
    // Dish icons come after the seven tables, so dish 2 is icon 9.
    EXPECT_TRUE(decoIcon(7 + c.dish).chkShown());
    EXPECT_EQ(played("SOUND_DECO_PUTDOWN") - sounds, c.sounds);
    EXPECT_TRUE(placed().empty());
    if (box().isShown()) press(box().noBtn());
    leave();
  }
}

TEST_F(DecoBoardObjTest, TheChosenTableAndDishAreSavedAtOnce) {
  setGold(2000);
  enter();
  decoPage();
  tapIcon(decoIcon(5));
  tapIcon(decoIcon(13));
  // Overwrites the choices in memory, so the values checked below can only come from the saved
  // state that loadLocal reads back.
  FoodMgr::getInstance().setMyTable(0);
  FoodMgr::getInstance().setMyContainer(0);
  data().loadLocal();
  EXPECT_EQ(FoodMgr::getInstance().getMyTable(), 5);
  EXPECT_EQ(FoodMgr::getInstance().getMyContainer(), 6);
  EXPECT_EQ(data().getGold(), 2000 - 900 - 500);
}

TEST_F(DecoBoardObjTest, AnOrnamentLandsOnTheDishForItsPrice) {
  setGold(100);
  enter();
  decoPage();
  tapIcon(decoIcon(35));  // ornament 21, 90 gold
  EXPECT_EQ(data().getGold(), 10);
  ASSERT_EQ(placed().size(), 1u);
  EXPECT_EQ(placed()[0]->texture()->name(), "deco210000");
}

TEST_F(DecoBoardObjTest, ToppingsUnlockedByCookingAreMarkedNewOnTheNextShowingOnly) {
  // Set before entering, because entering takes over the list of new toppings and empties it; from
  // then on only the icons carry the marks.
  FoodMgr::getInstance().setUnlockItem({0, 9, 10});
  enter();
  EXPECT_TRUE(FoodMgr::getInstance().getNewArr().empty());
  for (int i : {0, 9, 10}) {
    EXPECT_TRUE(mat(i).newShown()) << i;
    EXPECT_FALSE(mat(i).lock()) << i;
    EXPECT_FALSE(mat(i).darkShown()) << i;
  }
  EXPECT_FALSE(mat(1).newShown());
  setGold(100);
  tapIcon(mat(9));
  EXPECT_FALSE(mat(9).newShown()) << "a tap clears the mark";
  decoPage();
  tapOn(*palette().matTab());
  EXPECT_FALSE(mat(0).newShown()) << "a page switch clears them";
  EXPECT_FALSE(mat(0).lock());
}

// The price is 800. With 799 the yes button leads to the second message and changes nothing; with
// exactly 800 it unlocks and leaves 0.
TEST_F(DecoBoardObjTest, ALockedToppingOpensForGoldOnlyWithoutAVideo) {
  setGold(799);
  enter();
  tapIcon(mat(12));
  ASSERT_EQ(box().type(), "unlock_deco_gold");
  EXPECT_TRUE(placed().empty());
  press(box().yesBtn());
  EXPECT_EQ(box().type(), "not_enough_gold");
  EXPECT_TRUE(mat(12).lock());
  EXPECT_EQ(data().getGold(), 799);
  press(box().noBtn());

  setGold(800);
  tapIcon(mat(12));
  press(box().yesBtn());
  EXPECT_FALSE(box().isShown());
  EXPECT_EQ(data().getGold(), 0);
  EXPECT_FALSE(mat(12).lock());
  EXPECT_FALSE(mat(12).darkShown());
  EXPECT_EQ(FoodMgr::getInstance().getIsLockArr(12), 1);
  EXPECT_EQ(played("SOUND_BUY_ITEM"), 1);
  EXPECT_TRUE(placed().empty()) << "unlocking places nothing";
  // Kept for good: the saved state has it, and the next visit shows it open.
  leave();
  data().loadLocal();
  enter();
  EXPECT_FALSE(mat(12).lock());
}

TEST_F(DecoBoardObjTest, WithAVideoReadyTheVideoUnlocksWithoutGold) {
  ads.videoReady = true;
  setGold(50);
  enter();
  tapIcon(mat(30));
  ASSERT_EQ(box().type(), "unlock_deco_gold_ad");
  press(box().videoBtn());
  EXPECT_FALSE(box().isShown());
  ASSERT_EQ(ads.videos, std::vector<std::string>{"unlock"});
  EXPECT_TRUE(mat(30).lock()) << "nothing before the reward";
  ASSERT_TRUE(ads.lastVideo.callback);
  EXPECT_FALSE(ads.lastVideo.targetGone());
  // Calling the stored callback plays the part of the finished video. The 50 gold would not cover
  // the 800 price, and it stays untouched.
  ads.lastVideo.callback({});
  EXPECT_FALSE(mat(30).lock());
  EXPECT_EQ(data().getGold(), 50);
  EXPECT_EQ(FoodMgr::getInstance().getIsLockArr(30), 1);

  // A reward that arrives after the screen was left reaches nothing.
  tapIcon(mat(31));
  press(box().videoBtn());
  leave();
  EXPECT_TRUE(ads.lastVideo.targetGone());
}

TEST_F(DecoBoardObjTest, TheUnlockSparkleIsOptionalAndSoftwareRenderingGoesWithout) {
  for (const char* driver :
       {"llvmpipe (LLVM 15.0.6, 256 bits)", "Microsoft Basic Render Driver (software)"}) {
    SCOPED_TRACE(driver);
    // The driver text decides: only the second string contains "software", so the first round
    // expects the sparkle and the second a null effect.
    const bool hardware = std::string(driver).find("software") == std::string::npos;
    rt::Renderer::setDriverDescriptionOverride(driver);
    setGold(800);
    enter();
    EXPECT_EQ(palette().effect() != nullptr, hardware);
    tapIcon(mat(40));
    press(box().yesBtn());
    EXPECT_FALSE(mat(40).lock()) << "unlocking works the same";
    // The sound count runs on across both rounds, so the second expects 2.
    EXPECT_EQ(played("SOUND_BUY_ITEM"), hardware ? 1 : 2);
    if (hardware) {
      EXPECT_TRUE(palette().effect()->isEmitting());
    }
    leave();
    FoodMgr::getInstance().parseSaveObj({});  // locked again for the next driver
  }
  // The override is global, so it is cleared for the tests that follow.
  rt::Renderer::setDriverDescriptionOverride("");
}

}  // namespace
}  // namespace game::testing
