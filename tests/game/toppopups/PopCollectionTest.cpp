// The collection popup: cards by menu whatever the order of cooking, the bar, the hint line, and the
// new marks shown at exactly one opening and saved as seen at once.

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/PlayerSaveObj.h"
#include "game/manager/SaveMgr.h"
#include "game/objects/BarObj.h"
#include "game/objects/CollectObj.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopCollection.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextField.h"
#include "runtime/storage/AmfObject.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Checks what the collection popup shows for a given set of cooked menus. The fixture puts one
// popup on the stage; a test records its cooking in FoodMgr first and then calls init(), which
// brings the cards, the bar and the hint line up to date. cooked() and marked() walk the cards in
// the popup's own order, so their results can be compared with plain index lists whatever the
// order of cooking was.
class PopCollectionTest : public GameHarness {
 protected:
  PopCollectionTest() { app->stage().addChild(pop); }
  std::vector<int> cooked() const {
    std::vector<int> out;
    for (auto& c : pop->cards())
      if (c->cooked()) out.push_back(c->idx());
    return out;
  }
  std::vector<int> marked() const {
    std::vector<int> out;
    for (auto& c : pop->cards())
      if (c->isNew()) out.push_back(c->idx());
    return out;
  }
  std::shared_ptr<PopCollection> pop = std::make_shared<PopCollection>(nullptr);
};

TEST_F(PopCollectionTest, NothingCookedShowsSixLockedCards) {
  pop->init();
  EXPECT_TRUE(cooked().empty());
  EXPECT_DOUBLE_EQ(pop->bar()->fraction(), 0);
  EXPECT_EQ(pop->bar()->hNum()->num(), 0);
  EXPECT_EQ(pop->bar()->hMaxNum()->num(), 6);
  EXPECT_EQ(pop->hint()->text(), PopCollection::hintText(false));
}

// Menu 4 is cooked before menu 1, yet the result is {1, 4}. Both cards share x 123 and stand 140
// apart in y, so a card's place comes from its index and not from when it was cooked.
TEST_F(PopCollectionTest, CardsKeepTheirMenuPlaceWhateverTheOrderOfCooking) {
  FoodMgr::getInstance().addMakeFood(4);
  FoodMgr::getInstance().addMakeFood(1);
  pop->init();
  EXPECT_EQ(cooked(), (std::vector<int>{1, 4}));
  EXPECT_FLOAT_EQ(pop->cards()[1]->x, 123);
  EXPECT_FLOAT_EQ(pop->cards()[1]->y, 5);
  EXPECT_FLOAT_EQ(pop->cards()[4]->x, 123);
  EXPECT_FLOAT_EQ(pop->cards()[4]->y, 145);
  EXPECT_EQ(pop->bar()->hNum()->num(), 2);
  EXPECT_DOUBLE_EQ(pop->bar()->fraction(), 2.0 / 6);
}

TEST_F(PopCollectionTest, ANewMarkShowsAtOneOpeningAndIsSavedAsSeen) {
  FoodMgr::getInstance().addMakeFood(2);
  ASSERT_EQ(FoodMgr::getInstance().getCNewArr(), std::vector<int>{2});
  pop->init();
  EXPECT_EQ(marked(), std::vector<int>{2});
  // init() itself empties the list of new menus, while the marks it has just drawn stay on the
  // cards for this opening.
  EXPECT_TRUE(FoodMgr::getInstance().getCNewArr().empty());

  SaveMgr::Values v{rt::amf3::AmfValue(rt::amf3::AmfObject{})};
  ASSERT_TRUE(SaveMgr::getInstance().loadLocalFile(DataMgr::SAVE_FILE, v));
  // Puts a stale entry in memory, so that the empty list below can only come from parsing the
  // saved food and not from what init() left behind.
  FoodMgr::getInstance().setCNewArr({5});
  FoodMgr::getInstance().parseSaveObj(PlayerSaveObj::fromAmf(v[0])->food);
  EXPECT_TRUE(FoodMgr::getInstance().getCNewArr().empty());

  pop->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  // Closing is animated, so time has to pass before the popup is hidden.
  app->advance(0.4);
  EXPECT_FALSE(pop->visible);
  pop->init();
  EXPECT_TRUE(marked().empty());
  EXPECT_EQ(cooked(), std::vector<int>{2});
}

TEST_F(PopCollectionTest, AFullCollectionShowsItsTextAndPaysNothing) {
  for (int m : {5, 0, 3, 1, 4, 2}) FoodMgr::getInstance().addMakeFood(m);
  // Gold is read after the cooking and just before init(), so the comparison at the end covers the
  // opening alone.
  const int gold = DataMgr::getInstance().getGold();
  pop->init();
  EXPECT_EQ(cooked().size(), 6u);
  EXPECT_DOUBLE_EQ(pop->bar()->fraction(), 1);
  EXPECT_EQ(pop->bar()->hNum()->num(), 6);
  EXPECT_EQ(pop->hint()->text(), PopCollection::hintText(true));
  EXPECT_EQ(DataMgr::getInstance().getGold(), gold);
}

// The frame is three per menu plus a language offset of 0 for ko, 1 for en and 2 for ja. Menu 5
// gives 15, 16 and 17, and menu 0 in English gives 0 * 3 + 1 = 1. The language is read at each
// call, so no popup has to be rebuilt here.
TEST_F(PopCollectionTest, NamesFollowTheLanguage) {
  for (auto [lang, frame] : {std::pair{"ko", 15}, std::pair{"en", 16}, std::pair{"ja", 17}}) {
    Main::LANG = lang;
    EXPECT_EQ(CollectObj::nameFrame(5), frame);
  }
  Main::LANG = "en";
  EXPECT_EQ(CollectObj::nameFrame(0), 1);
  Main::LANG = "ja";
  EXPECT_STREQ(PopCollection::hintText(true), "図鑑を達成しました.");
}

}  // namespace
}  // namespace game::testing
