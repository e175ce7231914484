// The hub on the virtual clock: its controls and locks, the dish pile with friends' washes, taps and
// their change ids, the mailbox and the video offer, the arrival sequence of the first entry in its
// order, the collection reward after every entry, and the leave.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/Assets.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/objects/NickObj.h"
#include "game/objects/WashDishAni.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/events/Event.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {
namespace {

class InGameTest : public FrameFixture {
 protected:
  InGameTest() {
    DataMgr::getInstance().init(game.get());
    FoodMgr::getInstance().init();
    AniMgr::getInstance().initData(AniMgr::CHAR);
    AniMgr::getInstance().initData(AniMgr::ETC);
    game->makeScreen("interface");
    game->makeScreen("game");
    game->addEventListener(NavigationEvent::CHANGE_SCREEN, this, [this](rt::Event& e) {
      changes.push_back(static_cast<NavigationEvent&>(e).params.id);
    });
    // Heard where the hub sends them, before anything above can stop them.
    hub()->addEventListener(NavigationEvent::CHANGE_SCREEN, &heard, [this](rt::Event& e) {
      heard.push_back(static_cast<NavigationEvent&>(e).params.id);
    });
  }
  InGame& h() { return *hub(); }
  /// An entry; whatever its first arrival opens is closed again so the hub can be touched.
  void enter() {
    h().initialize();
    closeOpenPopups();
  }
  void leave() { h().disposeTemporarily(); }
  std::string pileShown() {
    auto& a = h().washDishAni()->armature();
    return h().washDishAni()->visible && a ? a->animation().lastAnimationName() : "hidden";
  }
  static std::string face(const rt::Button& b) { return b.upState() ? b.upState()->name() : "?"; }
  std::vector<std::string> messages() {
    // What the box shows now, then what waits behind it, in order.
    std::vector<std::string> out;
    PopMsg& box = PopMsg::getInstance();
    while (box.isShown()) {
      out.push_back(box.type() + (box.type() == "notice" ? ":" + box.text() : ""));
      box.destroy();
    }
    return out;
  }

  std::vector<std::string> changes;  // what reached the root
  std::vector<std::string> heard;    // what the hub sent
};

TEST_F(InGameTest, TheFourActivitiesStayLockedUntilTheFirstCake) {
  Main::LANG = "en";
  enter();
  EXPECT_EQ(face(*h().cookBtn()), "cookBtn0001");
  EXPECT_TRUE(h().cookBtn()->touchable);
  for (auto* b : {h().eatBtn().get(), h().decoBtn().get(), h().boardBtn().get(), h().zeluBtn().get()}) {
    EXPECT_FALSE(b->touchable);
    EXPECT_EQ(face(*b).substr(face(*b).size() - 4), "0004");  // the English locked face
  }
  tap(*h().eatBtn());
  EXPECT_TRUE(changes.empty());

  FoodMgr::getInstance().addMakeFood(0);
  leave();
  enter();
  EXPECT_EQ(face(*h().eatBtn()), "eatBtn0001");
  EXPECT_TRUE(h().zeluBtn()->touchable);
}

TEST_F(InGameTest, TapsSendTheirChangeIdsAndTheClickFollowsTheDispatch) {
  FoodMgr::getInstance().addMakeFood(0);  // unlocks, and leaves one dirty dish
  enter();
  // Held at the hub, so the root changes nothing and every control can be tried in turn.
  h().addEventListener(NavigationEvent::CHANGE_SCREEN, &changes, [](rt::Event& e) { e.stopPropagation(); });
  const std::pair<rt::DisplayObject*, const char*> rows[] = {
      {h().cookBtn().get(), "gameToCook"}, {h().eatBtn().get(), "gameToEat"},
      {h().decoBtn().get(), "gameToDeco"}, {h().boardBtn().get(), "gameToBoard"},
      {h().zeluBtn().get(), "gameToZelu"}, {h().washDishAni().get(), "gameToWash"},
  };
  for (const auto& [control, id] : rows) {
    heard.clear();
    tap(*control);
    EXPECT_EQ(heard, std::vector<std::string>{id}) << id;
    EXPECT_EQ(sounds->plays().back().sound, "SOUND_MAIN_BTN_CLICK") << id;
  }
  EXPECT_TRUE(changes.empty());

  // Let through, the root's transition stops every sound first: the click is heard over it.
  h().removeEventListener(NavigationEvent::CHANGE_SCREEN, &changes);
  tap(*h().cookBtn());
  EXPECT_EQ(changes, std::vector<std::string>{"gameToCook"});
  ASSERT_GE(sounds->plays().size(), 2u);
  EXPECT_EQ(sounds->plays()[sounds->plays().size() - 2].sound, "SOUND_LOADING");
  EXPECT_EQ(sounds->plays().back().sound, "SOUND_MAIN_BTN_CLICK");
}

TEST_F(InGameTest, FirstEntryShowsTheDishesFriendsLeftAndLaterEntriesTheRest) {
  for (int i = 0; i < 5; ++i) FoodMgr::getInstance().incDishNum();
  DataMgr::getInstance().cacheUpHeartGoldAd(0, 0, 0, 0, 3, 0);  // 3 washed by friends
  enter();
  EXPECT_EQ(pileShown(), "c2");
  EXPECT_EQ(PopMsg::getInstance().type(), "bonusGold");
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 2);  // the bonus took the washed dishes off
  PopMsg::getInstance().destroy();
  leave();
  enter();
  EXPECT_EQ(pileShown(), "c2");
}

TEST_F(InGameTest, ThePileFollowsTheCountAndItsFlies) {
  struct Case {
    int dishes;
    const char* shown;
  };
  for (const Case& c : {Case{0, "hidden"}, Case{1, "c1"}, Case{9, "c6"}}) {
    while (FoodMgr::getInstance().getDishNum() > 0) FoodMgr::getInstance().decDishNum();
    for (int i = 0; i < c.dishes; ++i) FoodMgr::getInstance().incDishNum();
    enter();
    EXPECT_EQ(pileShown(), c.shown) << c.dishes;
    EXPECT_FALSE(h().washDishAni()->fliesShown()) << c.dishes;
    leave();
  }
  // Six hours of server clock after the fly timer started, the flies come.
  DataMgr::getInstance().setSvrTime(FoodMgr::getInstance().getFlyTime() + FoodMgr::FLY_TIME * 3600);
  enter();
  EXPECT_TRUE(h().washDishAni()->fliesShown());
  leave();
  EXPECT_FALSE(h().washDishAni()->visible);
  EXPECT_FALSE(h().washDishAni()->onClock());
}

TEST_F(InGameTest, OneWinnerMailOpensTheWinnerAndTheVideoKeepsItsLowerSlot) {
  ads.video = true;
  DataMgr::getInstance().setDayKing({{"idx", 7}, {"id", "other"}, {"nick", "Ari"}, {"filename", "k.jpg"}});
  ASSERT_EQ(DataMgr::getInstance().getEvtDataNum(), 1);
  enter();
  EXPECT_TRUE(h().postBtn()->visible);
  EXPECT_TRUE(h().videoBtn()->visible);
  EXPECT_EQ(h().videoBtn()->y, InGame::VIDEO_LOW_Y);

  traced.clear();
  tap(*h().postBtn());
  EXPECT_TRUE(tracedLine("popup king"));
  closeOpenPopups();
  EXPECT_EQ(sounds->plays().back().sound, "SOUND_BTN_CLICK");
  EXPECT_EQ(DataMgr::getInstance().getDayKingIdx(), 7);
  EXPECT_FALSE(h().postBtn()->visible);
  EXPECT_EQ(h().videoBtn()->y, InGame::VIDEO_LOW_Y);

  tap(*h().videoBtn());
  EXPECT_FALSE(h().videoBtn()->visible);
  EXPECT_EQ(PopMsg::getInstance().type(), "ready_video");

  leave();
  enter();
  EXPECT_FALSE(h().postBtn()->visible);
  EXPECT_EQ(h().videoBtn()->y, InGame::VIDEO_Y);
}

TEST_F(InGameTest, TheFirstArrivalOpensEverythingInItsOrderOnce) {
  Main::LANG = "en";
  Main::GAME_VERSION_TEXT = "1.13";
  DataMgr& data = DataMgr::getInstance();
  data.setBonusExp(2);
  data.setDayKingReward(1);
  data.setNewList(nlohmann::json::parse(R"([
    {"app_id": "com.tez.mozelu", "imgYN": "Y"},
    {"app_id": "com.tez.other", "imgYN": "N"},
    {"app_id": "com.tez.third", "imgYN": "Y"}])"));
  BoardMgr::getInstance().setNoticeData(nlohmann::json::parse(R"([
    {"type": "notice_new", "desc_k": "첫", "desc_e": "first", "data": "", "ver_min": 1.0, "ver_max": "1.13"},
    {"type": "notice_img", "desc_k": "k.png", "desc_e": "e.png", "data": "shop", "ver_min": 1.0, "ver_max": 2.0},
    {"type": "notice_new", "desc_k": "밖", "desc_e": "outside", "data": "", "ver_min": 1.0, "ver_max": "1.9"},
    {"type": "notice_img", "desc_k": "k2.png", "desc_e": "", "data": "", "ver_min": 1.0, "ver_max": 2.0},
    {"type": "notice_new", "desc_k": "둘", "desc_e": "second", "data": "tnk", "ver_min": "1.10", "ver_max": 2.0}])"));

  traced.clear();
  enter();
  EXPECT_EQ(tracedOf("popup"),
            (std::vector<std::string>{"topInter", "newgame", "notice_img_data", "notice_img"}));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"bonusGold", "dayKingReward", "notice:first", "notice:second"}));
  EXPECT_FALSE(BoardMgr::getInstance().getNoticeData("notice_new"));
  EXPECT_FALSE(BoardMgr::getInstance().getNoticeData("notice_img"));

  traced.clear();
  leave();
  enter();
  EXPECT_EQ(tracedOf("popup"), std::vector<std::string>{"topInter"});
  EXPECT_FALSE(PopMsg::getInstance().isShown());
}

TEST_F(InGameTest, AQuietRunOpensOnlyTheTopBarAndTheCollectionRewardComesASecondAfterEachEntry) {
  DataMgr::getInstance().setNewList(nlohmann::json::parse(R"([{"app_id": "com.tez.mozelu", "imgYN": "Y"}])"));
  DataMgr::getInstance().cacheUpHeartGoldAd(0, 0, 0, 0, 4, 0);  // washes, but no dirty dish
  FoodMgr::getInstance().setIsCollection(1);
  traced.clear();
  enter();
  EXPECT_EQ(tracedOf("popup"), (std::vector<std::string>{"topInter", "notice_img"}));
  EXPECT_FALSE(PopMsg::getInstance().isShown());
  advance(0.6);  // 0.95 s after the entry (the entry's helper ran 0.35 s)
  EXPECT_FALSE(PopMsg::getInstance().isShown());
  advance(0.1);
  EXPECT_EQ(PopMsg::getInstance().type(), "collectionReward");
  PopMsg::getInstance().destroy();

  leave();
  enter();
  advance(0.7);
  EXPECT_EQ(PopMsg::getInstance().type(), "collectionReward");
}

TEST_F(InGameTest, LeavingStopsEveryControl) {
  FoodMgr::getInstance().addMakeFood(0);
  enter();
  ASSERT_TRUE(h().visible);
  leave();
  EXPECT_FALSE(h().visible);
  EXPECT_NE(std::find(ads.calls.begin(), ads.calls.end(), "removeAdtezBtn"), ads.calls.end());
  EXPECT_FALSE(h().nickObj()->listening());
  h().visible = true;  // even shown, nothing answers
  for (auto* b : {h().cookBtn().get(), h().eatBtn().get(), h().friBtn().get()}) tap(*b);
  tap(*h().washDishAni());
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace game::testing
