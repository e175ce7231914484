// The message box: texts and buttons per language, the queue, the actions of the buttons through the
// box's seams, the spinner's dim, an unknown key and a real touch on the virtual clock.

#include <gtest/gtest.h>

#include <stdexcept>

#include "PopMsgFixture.h"
#include "game/Assets.h"
#include "game/custom/InGameConst.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/NumObj.h"
#include "game/ui/MsgTable.h"
#include "game/ui/PopMsgData.h"
#include "runtime/backend/render/SdlTextRasterizer.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/TextOverflow.h"
#include "runtime/render/TextureAtlas.h"
#include "tests/support/game/Finger.h"

namespace game::testing {
namespace {

using Mode = MsgButtons;

// Tests here press buttons by dispatching the trigger event straight to them, without a touch.
// clicked() tells that a click sound is among the sound manager's effects, not which button caused
// it or how often.
class PopMsgTest : public PopMsgFixture {
 protected:
  bool clicked() const {
    const auto& e = SoundMgr::getInstance().effects();
    return std::find(e.begin(), e.end(), "SOUND_BTN_CLICK") != e.end();
  }
};

// Writes each payout down as text, such as "gold 120 at 240,400", so that amount, place and order
// are compared in one go. HeartMgr is given a plain pointer to it, so a test that installs a local
// Meter takes it out again with init(nullptr) before the Meter goes out of scope.
struct Meter : HeartMgr::Meter {
  std::vector<std::string> made;
  void showHeart(double x, double y, int n, int, bool) override {
    // The cast cuts off any fraction, so 240.9 would be recorded as 240.
    made.push_back("heart " + std::to_string(n) + " at " + std::to_string(int(x)) + "," +
                   std::to_string(int(y)));
  }
  void showGold(double x, double y, int n, int, bool) override {
    made.push_back("gold " + std::to_string(n) + " at " + std::to_string(int(x)) + "," +
                   std::to_string(int(y)));
  }
  void setStarBtn() override {}
};

// The fixture's constructor has already fetched the one box through getInstance, so the one built
// here is the second. Reaching FAIL means the constructor returned; an exception of another type
// passes the catch and fails the test as well.
TEST_F(PopMsgTest, SecondBoxIsRefused) {
  try {
    PopMsg second;
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
  }
}

TEST_F(PopMsgTest, TextAndButtonsOfAKeyPerLanguage) {
  struct Case {
    const char* lang;
    const char* key;
    PopMsgValue a, b;
    std::string text;
    Mode mode;
  };
  // Rows for the same key differ in the value they probe: a notice with a second value gets yes
  // and no buttons, one without it gets OK alone, and a carriage return with line feed comes out
  // as a single line feed.
  const Case cases[] = {
      {"ko", "max_level", {}, {}, "이미 최고 레벨입니다.", Mode::OK},
      {"ja", "coming_soon", {}, {}, "Coming soon.", Mode::OK},
      {"en", "zelu_deco", PopMsgItemCalls{}, PopMsgItemPrice{.price = 1200, .cell = {}},
       "Do you want to buy items using1200gold?", Mode::YES_NO},
      {"ko", "zelu_deco", PopMsgItemCalls{}, PopMsgItemPrice{.price = 1200, .cell = {}},
       "1200골드를 사용하여 구매할까요?", Mode::YES_NO},
      {"ja", "rank_eat_err2", {}, {}, "ランキング登録は 20個以上から可能です.", Mode::OK},
      {"en", "notice", std::string("line one\r\nline two"), {}, "line one\nline two", Mode::OK},
      {"en", "notice", std::string("sale"), std::string("shop"), "sale", Mode::YES_NO},
      {"ko", "ad_reward", 30, {}, "30 하트를 보상으로 받았습니다.", Mode::OK},
      {"en",
       "unlock_deco_gold_ad",
       PopMsgUnlock{},
       {},
       std::string(MsgTable::find("unlock_deco_gold_ad")->en),
       Mode::GOLD_NO_VIDEO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.key);
    // The language has to be in place when the box is built, so every row gets a new game rather
    // than just another init.
    make(c.lang);
    box->init(c.key, c.a, c.b);
    EXPECT_TRUE(box->isShown());
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(box->buttonMode(), c.mode);
    // The last digit picks the button picture by language: 0 for Korean, 2 for Japanese and 1
    // otherwise, so "ja" gives okBtn0002.
    const std::string face = std::string("okBtn000") + (c.lang == std::string("ko")   ? "0"
                                                        : c.lang == std::string("ja") ? "2"
                                                                                      : "1");
    EXPECT_EQ(box->okBtn().upState(), Assets::getPopup2()->getTexture(face));
    // Each of the three modes in the table shows its own button, and the two belonging to the
    // other modes must stay hidden.
    EXPECT_EQ(box->okBtn().visible, c.mode == Mode::OK);
    EXPECT_EQ(box->yesBtn().visible, c.mode == Mode::YES_NO);
    EXPECT_EQ(box->videoBtn().visible, c.mode == Mode::GOLD_NO_VIDEO);
  }
}

TEST_F(PopMsgTest, EachKeyPlaysItsOpeningSounds) {
  struct Case {
    const char* key;
    std::vector<std::string> sounds;
  };
  // Sounds are compared as an ordered list, so a changed order fails as much as a missing sound;
  // the empty list means that key opens silently.
  const Case cases[] = {
      {"max_level", {"csound2"}},
      {"contest_upload_succ", {"SOUND_POP_OPEN"}},
      {"collectionReward", {"SOUND_HEART_BIG", "SOUND_BUY0", "SOUND_BUY1"}},
      {"reg_rank_succ", {}},
  };
  FoodMgr::getInstance().setIsCollection(1);  // the collection reward waits to be taken
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The log of plays keeps growing over the rows, so only the entries past this mark belong to
    // the init that follows.
    const std::size_t before = sounds->plays().size();
    box->init(c.key);
    std::vector<std::string> played;
    for (std::size_t i = before; i < sounds->plays().size(); ++i) played.push_back(sounds->plays()[i].sound);
    EXPECT_EQ(played, c.sounds);
  }
}

// The counter runs from 1 to 5 and not from 0 to 4: the fifth vote reads 5/5 and the sixth 1/5,
// where a plain remainder would give 0 for the fifth.
TEST_F(PopMsgTest, VoteProgressCountsToFiveAndStartsAgain) {
  const std::string lead = "Successfully voted!\n Vote more and get bonus contest entrance pass~ (";
  for (int votes = 1; votes <= 6; ++votes) {
    // Each vote goes to a different entry and is recorded before the box opens, since the text
    // counts the votes already given.
    BoardMgr::getInstance().inputVote(votes);
    if (votes < 5) continue;
    box->init("contest_vote_succ");
    EXPECT_EQ(box->text(), lead + (votes == 5 ? "5" : "1") + "/5)");
  }
}

// reinit opens a message at once if the box is free and queues it otherwise, whereas init shows
// its message right away. Of the three calls here the first is on show and the other two wait.
TEST_F(PopMsgTest, QueuedMessagesOpenInOrderAsEachCloses) {
  box->reinit("max_level");
  box->reinit("coming_soon");
  box->reinit("notice", std::string("n"), std::string("shop"));
  EXPECT_EQ(box->type(), "max_level");
  EXPECT_EQ(box->queued(), 2u);
  box->init("select_no_data");  // replaces the one on show, the queue stays
  EXPECT_EQ(box->type(), "select_no_data");
  // Closing the replacement brings up the next in the queue; max_level, which it pushed aside,
  // does not return.
  press(box->okBtn());
  EXPECT_EQ(box->type(), "coming_soon");
  press(box->okBtn());
  EXPECT_EQ(box->type(), "notice");
  EXPECT_EQ(box->buttonMode(), Mode::YES_NO);  // the queued values came along
  // Nothing waits any more, so this press hides the box. The notice carried "shop" as its action,
  // and the empty popup list checked below proves that the no button did not run it.
  press(box->noBtn());
  EXPECT_FALSE(box->isShown());
  EXPECT_TRUE(root.popups.empty());
  EXPECT_TRUE(clicked());
}

TEST_F(PopMsgTest, GoldPaysOnlyWhenItSuffices) {
  struct Case {
    int gold;
    bool unlocked;
    int goldAfter;
    const char* shownAfter;  // empty: closed
  };
  // The two rows sit on either side of the price of 800: exactly 800 pays and leaves 0, while 799
  // is refused with the gold untouched.
  for (const Case& c : {Case{800, true, 0, ""}, Case{799, false, 799, "not_enough_gold"}}) {
    SCOPED_TRACE(c.gold);
    make("en");
    // make has just reset the instances, so the amount added here is the whole balance.
    DataMgr::getInstance().incGold(c.gold);
    bool unlocked = false;
    auto icon = std::make_shared<rt::Quad>(1, 1);
    // The callback compares the icon it receives with the one passed in, so an unlock of some
    // other object would not count.
    box->init("unlock_deco_gold",
              PopMsgUnlock{icon, [&](const std::shared_ptr<rt::DisplayObject>& i) { unlocked = i == icon; }});
    press(box->yesBtn());
    EXPECT_EQ(unlocked, c.unlocked);
    EXPECT_EQ(DataMgr::getInstance().getGold(), c.goldAfter);
    EXPECT_EQ(box->isShown() ? box->type() : "", c.shownAfter);
  }
  // Depends on the refused row being the last one: its not_enough_gold message is still on show
  // when the loop ends.
  press(box->yesBtn());  // the refusal's yes opens the charge shop
  EXPECT_EQ(root.popups, std::vector<std::string>{"shop"});
}

// Every message of the table, in each language, fits the box's text field (the narrow ones beside
// their picture too), shrunk where it must be: the English bonus message is the longest.
TEST_F(PopMsgTest, EveryMessageFitsTheBoxInEveryLanguage) {
  const std::string fonts = std::string(ZELU_CATALOGUE_DIR) + "/fonts/";
  // The font registry is shared by the whole process, hence the reset at the end of the test; the
  // checks in between are EXPECTs, which let the test run on to it after a failure.
  rt::FontRegistry::registerFont("Verdana", fonts + "NanumGothic.ttf");
  rt::FontRegistry::setDeviceFont(fonts + "ipag.ttf");
  rt::SdlTextRasterizer text;
  DataMgr::getInstance().setBonusExp(120);  // likes and washes of a busy day in the texts
  for (const char* lang : {"ko", "en", "ja"}) {
    make(lang);
    for (const MsgEntry& entry : MsgTable::entries()) {
      PopMsgValue a;
      if (entry.data == MsgData::NUMBER) a = 200;
      if (entry.data == MsgData::TEXT || entry.data == MsgData::TEXT_ACTION)
        a = std::string("Today only: every cake pays double gold and hearts in the kitchen.");
      // Only plain numbers and texts are made up here. An entry of another kind, one that needs
      // callbacks or a price, still has an empty value at this point and is skipped, while those
      // that take or use no value go on with the empty one.
      if (entry.data != MsgData::NONE && entry.data != MsgData::IGNORED &&
          std::holds_alternative<std::monostate>(a))
        continue;
      const std::string key(entry.key);
      box->init(key, a);
      // Asks about the layout as the box's own text field would draw it, shrinking included, so a
      // long message passes if its reduced size fits.
      EXPECT_TRUE(text.fits(rt::TextOverflow::layoutOf(box->msgTxt())))
          << lang << " " << key << ": " << box->msgTxt().text();
      // Closes the box before the next entry, so each message is measured from a fresh opening.
      box->destroy();
    }
  }
  rt::FontRegistry::reset();
}

// The price stands on the gold-yes button, clear of the video button beside it, up to five digits.
TEST_F(PopMsgTest, ThePriceOnTheGoldYesButtonStaysOnIt) {
  // Callbacks that do nothing are enough, as no button is pressed and only positions are measured.
  PopMsgItemCalls calls{[](int, int, const std::shared_ptr<rt::DisplayObject>&) {},
                        [](int, int, const std::shared_ptr<rt::DisplayObject>&) {}};
  for (int price : {800, 1400, 99999}) {
    box->init("zelu_deco_ad", calls, PopMsgItemPrice{.price = price, .category = 0, .index = 0, .cell = {}});
    // The box opens from half size, and rectangles taken during the tween would be those of a
    // smaller, moving box.
    app->advance(0.5);  // opened to its full size
    const NumObj& num = box->goldNum();
    ASSERT_TRUE(num.visible);
    // All three rectangles are asked for with the same nullptr target, which puts them in one
    // coordinate space and makes their edges comparable.
    const rt::Rect digits = num.shownBounds(nullptr);
    const rt::Rect button = box->yesBtn2().getBounds(nullptr), video = box->videoBtn().getBounds(nullptr);
    EXPECT_GE(digits.x, button.x) << price;
    EXPECT_LE(digits.right(), button.right()) << price;
    // The bottom edge alone gets half a unit of leeway; the left and right edges must hold
    // exactly.
    EXPECT_LE(digits.bottom(), button.bottom() + 0.5f) << price;
    EXPECT_FALSE(digits.intersects(video)) << price;
    box->destroy();
  }
}

TEST_F(PopMsgTest, ItemIsBoughtWithGoldOrTriedAfterAVideo) {
  std::vector<std::string> done;
  // Category and index are folded into one number, category times ten plus index, so category 2
  // and index 5 appear as 25 and swapped arguments would show up as 52.
  PopMsgItemCalls calls{[&](int cat, int idx, const std::shared_ptr<rt::DisplayObject>&) {
                          done.push_back("buy " + std::to_string(cat * 10 + idx));
                        },
                        [&](int cat, int idx, const std::shared_ptr<rt::DisplayObject>&) {
                          done.push_back("try " + std::to_string(cat * 10 + idx));
                        }};
  const PopMsgItemPrice item{.price = 300, .category = 2, .index = 5, .cell = {}};
  // Enough for one purchase: 500 less the price of 300 leaves the 200 checked below.
  DataMgr::getInstance().incGold(500);
  box->init("zelu_deco_ad", calls, item);
  press(box->yesBtn2());
  EXPECT_EQ(DataMgr::getInstance().getGold(), 200);
  box->init("zelu_deco_ad", calls, item);
  press(box->videoBtn());
  EXPECT_FALSE(box->isShown());
  ASSERT_EQ(videos, std::vector<std::string>{"char"});
  // The test plays the ad service here, calling the stored callback with its stored arguments. The
  // box is already closed, so the item to try has to travel with the request and cannot be read
  // from the box.
  lastVideo.callback(lastVideo.args);  // the reward arrives after the box closed
  EXPECT_EQ(done, (std::vector<std::string>{"buy 25", "try 25"}));
}

TEST_F(PopMsgTest, ActionsThatCloseAndThoseThatStay) {
  struct Case {
    const char* key;
    PopMsgValue a;
    bool yes;  // yes/OK, else the video button
    std::vector<std::string> calls;
    bool staysShown;
  };
  // Closing is tied to the action: a removal, a reward or a change of screen closes the box, while
  // leaving the game or going to the store keeps it up. The 17 passed to contest_remove must come
  // back as the index in the request.
  const Case cases[] = {
      {"contest_remove", 17, true, {"remove 17"}, false},
      {"dayKingReward", {}, true, {"dayKing"}, false},
      {"contest_upload_succ", {}, true, {"decoToBoard"}, false},
      {"network_err_exit", {}, true, {"exit"}, true},
      {"ver_err", std::string("2.0"), true, {"market"}, true},
      {"network_err_continue", {}, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Starts each row with empty recordings, so calls() lists only what this row's press asked
    // for.
    make("en");
    box->init(c.key, c.a);
    // For yes rows the visible button decides: OK if the message shows it, otherwise yes. A press
    // is dispatched directly and would reach a hidden button too, so the choice has to be made
    // here.
    press(c.yes ? (box->okBtn().visible ? box->okBtn() : box->yesBtn()) : box->videoBtn());
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(box->isShown(), c.staysShown);
  }
  make("en");
  box->init("ready_video");
  press(box->yesBtn());
  EXPECT_EQ(videos, std::vector<std::string>{"rand_heart"});
  EXPECT_TRUE(box->isShown());  // until the video's outcome replaces it
}

TEST_F(PopMsgTest, NoticeRunsOnlyItsOwnAction) {
  // The first notice opens and the other three queue behind it; each press below runs the action
  // of the notice on show and brings up the next.
  box->reinit("notice", std::string("a"), std::string("tnk"));
  box->reinit("notice", std::string("b"));
  box->reinit("notice", std::string("c"), std::string("https://example.com/e"));
  box->reinit("notice", std::string("d"), std::string("file:///data/save"));
  press(box->yesBtn());
  EXPECT_EQ(calls(), std::vector<std::string>{"tnk"});
  EXPECT_EQ(box->buttonMode(), Mode::OK);
  press(box->okBtn());  // a notice without an action runs nothing
  // Still the one offerwall call from the first notice, so its action did not carry over to the
  // second.
  EXPECT_EQ(calls().size(), 1u);
  press(box->yesBtn());
  press(box->yesBtn());  // an address that is not on the web or the store is not opened
  // calls() reports store addresses only, so the device's full list of opened addresses is
  // compared instead; it holds the third notice's address and not the fourth's.
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"https://example.com/e"});
}

TEST_F(PopMsgTest, BonusIsWorkedOutOnOpeningAndSentByOk) {
  Meter meter;
  // Installed before the box opens, because the OK press pays out through HeartMgr and the meter
  // must be there to record it.
  HeartMgr::getInstance().init(&meter);
  DataMgr::getInstance().setBonusExp(2);
  DataMgr::getInstance().cacheUpHeartGoldAd(0, 0, 0, 0, 3, 0);
  FoodMgr::getInstance().incDishNum();
  ASSERT_EQ(FoodMgr::getInstance().getDishNum(), 1);
  box->init("bonusGold");
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 0);  // the one dish washed by friends is gone
  // The text still names one dish although the counter already reads 0, so the number was taken
  // before the counter was cleared.
  EXPECT_EQ(
      box->text(),
      "You have received 2 Contest Like it, 0 Kitchen Like it, 1 Dish Washing from other players. Obtained "
      "120 bonus golds, 5 bonus heart!");
  press(box->okBtn());
  // Nothing is paid on opening; both payouts come from the OK press, gold first, at the box's own
  // position of (240, 400).
  EXPECT_EQ(meter.made, (std::vector<std::string>{"gold 120 at 240,400", "heart 5 at 240,400"}));
  EXPECT_EQ(box->tg, 0);
  HeartMgr::getInstance().init(nullptr);
}

TEST_F(PopMsgTest, CollectionRewardTurnsTheLightUntilOk) {
  Meter meter;
  HeartMgr::getInstance().init(&meter);
  FoodMgr::getInstance().setIsCollection(1);
  box->init("collectionReward");
  EXPECT_TRUE(box->lightShown());
  advance(0.5);
  // Half a second counts as 30 steps of 0.03, which makes 0.9; the tolerance of 0.1 allows for
  // about three steps more or fewer.
  EXPECT_NEAR(box->lightRotation(), 30 * 0.03f, 0.1f);
  press(box->okBtn());
  EXPECT_FALSE(box->lightShown());
  EXPECT_EQ(meter.made, (std::vector<std::string>{"gold 1500 at 240,400", "heart 100 at 240,400"}));
  HeartMgr::getInstance().init(nullptr);
}

// The rows pass one rule after another: 19 eaten is below the minimum of 20, 20 eaten does not
// beat the 20 already registered, and 21 passes both and fails only at the thumbnail. Each outcome
// is the message that replaces the question.
TEST_F(PopMsgTest, RankEntryObeysTheRules) {
  struct Case {
    int eaten, registered;
    const char* shown;
    bool sent;
  };
  // Without a display no thumbnail can be made, and an entry is never sent without one.
  for (const Case& c : {Case{19, 0, "rank_eat_err2", false}, Case{20, 20, "rank_eat_err", false},
                        Case{21, 20, "reg_rank_err", false}}) {
    SCOPED_TRACE(c.eaten);
    make("en");
    FoodMgr::getInstance().incTotalFood(c.eaten);
    DataMgr::getInstance().setMyCnt(c.registered);
    box->init("rank_eat");
    press(box->yesBtn());
    EXPECT_EQ(box->type(), c.shown);
    EXPECT_EQ(calls().size(), c.sent ? 1u : 0u);
  }
}

TEST_F(PopMsgTest, UnknownKeyShowsItselfWithOk) {
  // An unknown key takes up the box like any other message, so the next one has to queue and must
  // still open after OK.
  box->reinit("no_such_key");
  box->reinit("max_level");
  EXPECT_EQ(box->text(), "no_such_key");
  EXPECT_EQ(box->buttonMode(), Mode::OK);
  press(box->okBtn());
  EXPECT_EQ(box->type(), "max_level");
}

TEST_F(PopMsgTest, ThePlayerStateReachesTheBoxAndTheRoot) {
  DataMgr& data = DataMgr::getInstance();
  // Brings the balance to zero whatever it was, so that even the cheapest upgrade is out of reach.
  data.incGold(-data.getGold());
  // The refusal opens the message from inside DataMgr; the test itself never calls the box here.
  EXPECT_FALSE(data.upgradeEatManyLevel());  // the first upgrade costs gold the player lacks
  EXPECT_EQ(box->type(), "not_enough_gold");
  data.setRankData(nlohmann::json::array(), -1, -1);  // the ranking's reply opens its popup
  EXPECT_EQ(root.popups, std::vector<std::string>{"rank"});
  // With no root installed, get() must still return something that can be called; the dim staying
  // hidden shows that the old root is no longer reached.
  PopupRoot::Link::install(nullptr);
  PopupRoot::get().showMk();  // before the root is installed: nothing
  EXPECT_FALSE(root.dim->visible);
}

// Sends real touches through the stage instead of dispatching to a button, so whatever lies on top
// of the button, and where the button is at that moment, decide whether a tap counts.
class PopMsgTouchTest : public PopMsgTest {
 protected:
  void tap(rt::Button& b) { finger.tapOn(b); }
  Finger finger{*app};
};

TEST_F(PopMsgTouchTest, OpensFromHalfSizeAndTakesATapDuringTheTween) {
  box->init("max_level");
  EXPECT_FLOAT_EQ(box->scaleX, 0.5f);
  advance(0.1);
  box->init("max_level");  // opened again: from half size once more
  EXPECT_FLOAT_EQ(box->scaleX, 0.5f);
  // The full size is reached within 0.35 s of the second opening, so the interrupted first tween
  // leaves nothing behind.
  advance(0.35);
  EXPECT_FLOAT_EQ(box->scaleX, 1.f);
  box->init("max_level");
  // Only 0.05 s into the tween the button is still growing; the tap must close the box all the
  // same.
  advance(0.05);
  tap(box->okBtn());
  EXPECT_FALSE(box->isShown());
  EXPECT_TRUE(clicked());
}

TEST_F(PopMsgTouchTest, SpinnerDimTakesTheTouchesWhileItShows) {
  box->init("max_level");
  advance(0.4);
  PopupRoot::get().showMk();
  // Shown twice on purpose: the single hide below must be enough, which a counter of shows would
  // not satisfy.
  PopupRoot::get().showMk();
  // The dim was added to the stage after the box and covers all 480 by 800 of it, so it receives
  // this touch and the button does not.
  tap(box->okBtn());
  EXPECT_TRUE(box->isShown());
  PopupRoot::get().hideMk();  // one state: one hide takes it off
  tap(box->okBtn());
  EXPECT_FALSE(box->isShown());
}

}  // namespace
}  // namespace game::testing
