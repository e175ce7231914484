// The cooking session on the virtual clock: the scene list of each cake, the cover, the delays, the
// interstitial chance, leaving with "end_cook", the serving and its reward, the menu's touch gate,
// the cake on its plate and the customers' rotation.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/adtez/AdService.h"
#include "game/cook/BubbleObj.h"
#include "game/cook/CookObj.h"
#include "game/cook/CookScene.h"
#include "game/cook/CustomerAct.h"
#include "game/cook/FoodObj.h"
#include "game/cook/MatMenuObj.h"
#include "game/cook/ani/ChangeAni.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cook/ScriptFinger.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {
namespace {

// These sessions end every step this long after it starts, in place of the player's gestures.
constexpr double STEP_SECONDS = 1.0;

struct RecordingAds : AdService::Unwired {
  std::vector<double>* times = nullptr;
  const rt::Juggler* clock = nullptr;
  bool showFullBanner(double) override {
    times->push_back(clock->elapsedTime());
    return false;
  }
};

class RecordingMeter : public HeartMgr::Meter {
 public:
  void showHeart(double, double, int amount, int pieces, bool) override {
    calls.push_back("heart " + std::to_string(amount) + "/" + std::to_string(pieces));
  }
  void showGold(double, double, int amount, int pieces, bool) override {
    calls.push_back("gold " + std::to_string(amount) + "/" + std::to_string(pieces));
  }
  void setStarBtn() override {}
  std::vector<std::string> calls;
};

struct Start {
  double t;
  int scene;
  bool covered;  // the cover showed in the 0.5 s before the start
};

class CookSessionTest : public CookAniFixture {
 protected:
  CookSessionTest() {
    Main::LANG = "en";
    ads.times = &adTimes;
    ads.clock = &app->juggler();
    AdService::Link::install(&ads);
    HeartMgr::getInstance().init(&meter);
    box = std::static_pointer_cast<PopMsg>(PopMsg::getInstance().shared());
    box->x = 240, box->y = 400;
    app->stage().addChild(box);
    cook = staged(std::make_shared<CookObj>());
    app->stage().addEventListener(NavigationEvent::CHANGE_SCREEN, this, &CookSessionTest::onChange);
  }
  ~CookSessionTest() override { HeartMgr::getInstance().init(nullptr); }

  void onChange(rt::Event& e) {
    if (auto* nav = dynamic_cast<NavigationEvent*>(&e)) changes.push_back(nav->params.id);
  }
  double now() const { return app->juggler().elapsedTime(); }

  /// Runs frames for `seconds`, recording each scene start and whether the cover showed before it.
  void run(double seconds) {
    const double end = now() + seconds;
    while (now() < end - 1e-9) {
      frames(1);
      if (cook->changeAni()->visible) lastCover = now();
      if (cook->currentSceneNumber() != seen) {
        seen = cook->currentSceneNumber();
        starts.push_back({now(), seen, now() - lastCover < 0.55});
        const bool playerStep = seen >= CookObj::SCENE_BOWL && seen <= CookObj::SCENE_TOPPING;
        cutDue = playerStep ? now() + STEP_SECONDS : -1;
      }
      // A step waits for the player's gestures: these sessions end it 1 s in (the steps' own tests
      // play them).
      if (cutDue > 0 && now() >= cutDue - 1e-9) {
        cutDue = -1;
        cook->clearScene();
      }
    }
  }
  /// Runs until scene `number` starts (at most `limit` seconds); whether it did.
  bool runUntilScene(int number, double limit = 80) {
    const size_t before = starts.size();
    const double end = now() + limit;
    while (now() < end) {
      run(1 / 60.0);
      if (starts.size() > before && starts.back().scene == number) return true;
    }
    return false;
  }
  void tap(float x, float y) { finger.tap(x, y); }
  /// A drag in ten moves, released at its end.
  void drag(float x0, float y0, float x1, float y1) { finger.drag(x0, y0, x1, y1, 10 / 60.0); }
  /// From the entry to the start of the cake menu.
  void orderAndOpenMenu() {
    cook->init();
    ASSERT_TRUE(runUntilScene(CookObj::SCENE_CUSTOMER));
    run(2.1);
    tap(240, 540);  // the plate
    ASSERT_TRUE(runUntilScene(CookObj::SCENE_MENU));
  }
  void chooseCard(int i) {
    run(1.0);
    auto [x, y] = MatMenuObj::placeOf(MatMenuObj::SEQUENCE, 6, i);
    tap(x, y);
  }
  /// The whole cake `cake` with topping `topping`, to the start of the serving.
  void cookTo14(int cake, int topping) {
    orderAndOpenMenu();
    chooseCard(cake);
    ASSERT_EQ(cook->mMat(), cake);
    ASSERT_TRUE(runUntilScene(CookObj::SCENE_MENU));
    chooseCard(topping);
    ASSERT_TRUE(runUntilScene(CookObj::SCENE_SERVE));
  }

  ScriptFinger finger{*wiring};
  std::vector<double> adTimes;
  RecordingAds ads;
  RecordingMeter meter;
  std::shared_ptr<PopMsg> box;
  std::shared_ptr<CookObj> cook;
  std::vector<std::string> changes;
  std::vector<Start> starts;
  int seen = -2;
  double lastCover = -10;
  double cutDue = -1;
};

TEST_F(CookSessionTest, EachCakeRunsItsRecipeWithTheCoverTheDelaysAndTheAdChance) {
  for (int cake = 0; cake < 6; ++cake) {
    SCOPED_TRACE("cake " + std::to_string(cake));
    starts.clear();
    adTimes.clear();
    seen = -2;
    cookTo14(cake, 2);
    if (HasFatalFailure()) return;
    // The scenes after the cake menu are exactly the recipe, each behind the cover but the topping.
    std::vector<int> ran;
    size_t menu = 0;
    for (size_t i = 0; i < starts.size(); ++i)
      if (starts[i].scene == CookObj::SCENE_MENU) {
        menu = i;
        break;
      }
    for (size_t i = menu + 1; i < starts.size(); ++i) {
      ran.push_back(starts[i].scene);
      EXPECT_EQ(starts[i].covered, starts[i].scene != CookObj::SCENE_TOPPING) << "scene " << starts[i].scene;
    }
    EXPECT_EQ(ran, CookObj::recipeOf(cake));
    // A step cleared 1 s after its start: the next scene starts 2.5 s later, behind the 0.5 s cover. Each
    // clear with two or more scenes left offers an interstitial 2.1 s after it.
    std::vector<double> expectedAds;
    for (size_t i = menu + 1; i + 1 < starts.size(); ++i) {
      const int s = starts[i].scene;
      if (s == CookObj::SCENE_MENU) continue;
      const double clear = starts[i].t + STEP_SECONDS;
      if (starts[i + 1].scene != CookObj::SCENE_MENU) {
        EXPECT_NEAR(starts[i + 1].t - clear, 2.5, 0.05) << "after scene " << s;
      }
      if (s != CookObj::SCENE_TOPPING) expectedAds.push_back(clear + CookObj::AD_SECONDS);
    }
    ASSERT_EQ(adTimes.size(), expectedAds.size());
    for (size_t i = 0; i < adTimes.size(); ++i) EXPECT_NEAR(adTimes[i], expectedAds[i], 0.05);
    cook->destroy();
  }
  // Cake 4 mixes twice (ice cream, then syrup) and bakes nothing; cake 3 bakes twice.
  EXPECT_EQ(CookObj::bowlListOf(4), (std::vector<int>{1, 2}));
  EXPECT_EQ(CookObj::roastListOf(3), (std::vector<int>{0, 1}));
}

TEST_F(CookSessionTest, EndCookAfterAClearStopsTheSessionAndTheNextEntryStartsWithACustomer) {
  orderAndOpenMenu();
  chooseCard(1);
  ASSERT_TRUE(runUntilScene(CookObj::SCENE_BOWL));
  run(STEP_SECONDS + 0.5);  // cleared 0.5 s ago: the next scene is due in 1.5 s
  tap(CookObj::BACK_X, CookObj::BACK_Y);
  ASSERT_EQ(box->type(), "end_cook");
  box->yesBtn().dispatchEventWith(rt::Event::TRIGGERED, true);
  EXPECT_EQ(changes, std::vector<std::string>{"cookToGame"});
  cook->destroy();  // as the root does when it leaves the screen
  const size_t before = starts.size();
  const size_t adsBefore = adTimes.size();
  run(6);
  EXPECT_EQ(starts.size(), before) << "no scene starts after leaving";
  EXPECT_EQ(adTimes.size(), adsBefore) << "no interstitial chance after leaving";
  EXPECT_FALSE(cook->visible);

  cook->init();
  ASSERT_TRUE(runUntilScene(CookObj::SCENE_CUSTOMER, 1));
  EXPECT_EQ(cook->customerAct()->mode(), CustomerAct::ORDER);
}

TEST_F(CookSessionTest, MouthAreaAndDragScale) {
  struct Drop {
    float x, y;
    bool bite;
  };
  for (const Drop& d :
       {Drop{140, 125, true}, Drop{339, 274, true}, Drop{240, 200, true}, Drop{340, 200, false},
        Drop{240, 275, false}, Drop{139, 200, false}, Drop{240, 124, false}})
    EXPECT_EQ(CustomerAct::inMouth(d.x, d.y), d.bite) << d.x << "," << d.y;
  struct Scale {
    float y, scale;
  };
  for (const Scale& s :
       {Scale{650, 1}, Scale{500, 1}, Scale{400, 0.86f}, Scale{142, 0.5f}, Scale{-100, 0.5f}})
    EXPECT_NEAR(CustomerAct::dragScale(s.y), s.scale, 1e-4) << s.y;
}

TEST_F(CookSessionTest, ServingThreeBitesAndTheReward) {
  cookTo14(2, 3);
  if (HasFatalFailure()) return;
  cook->candleArr() = {1, 5};
  auto& customer = *cook->customerAct();
  EXPECT_FALSE(cook->backBtn()->visible) << "no back button while serving";
  // The photo button takes a photo at every press, and pays its hearts at the first only.
  run(0.4);
  for (int press = 0; press < 5; ++press) tap(CustomerAct::PHOTO_X, CustomerAct::BUTTON_Y);
  EXPECT_EQ(meter.calls, std::vector<std::string>{"heart 5/5"});
  EXPECT_TRUE(customer.photoPaid());
  meter.calls.clear();
  const int exp = DataMgr::getInstance().getExp();
  run(4.4);  // eating starts 4.7 s into the serving
  ASSERT_EQ(customer.mode(), CustomerAct::EAT);
  // A drop outside the mouth is no bite; the cake goes back.
  drag(240, 500, 340, 200);
  EXPECT_EQ(customer.bitesLeft(), 3);
  EXPECT_FLOAT_EQ(customer.cakePicture()->x, 240);
  EXPECT_FLOAT_EQ(customer.cakePicture()->y, 500);
  for (int bite = 1; bite <= 3; ++bite) {
    drag(240, 500, 240, 200);
    run(0.3);
    EXPECT_EQ(customer.bitesLeft(), 3 - bite);
    if (bite < 3) run(4.4);
  }
  EXPECT_TRUE(meter.calls.empty());
  EXPECT_FALSE(cook->backBtn()->visible);
  run(5.0);  // the reward comes 5 s after the third bite
  EXPECT_EQ(meter.calls, (std::vector<std::string>{"gold 300/5", "heart 30/5"}));
  // Credited and saved as it bursts out, with the cake's collection entry and unlocks: a fresh start
  // reads it all back while the pieces are still on their way.
  DataMgr::getInstance().init(DataMgr::getInstance().getRoot());
  EXPECT_EQ(DataMgr::getInstance().getGold(), HeartMgr::COOK_GOLD);
  EXPECT_EQ(DataMgr::getInstance().getExp(), exp + HeartMgr::COOK_HEART);
  auto& food = FoodMgr::getInstance();
  EXPECT_NE(std::find(food.getMakeFoodArr().begin(), food.getMakeFoodArr().end(), 2),
            food.getMakeFoodArr().end());
  for (int item : {45, 33, 37}) EXPECT_EQ(food.getIsLockArr(item), 1) << item;
  // The customer leaves at 8 s; the next one orders and the exit button ends the cooking.
  run(4.5);
  EXPECT_EQ(customer.mode(), CustomerAct::REORDER);
  EXPECT_TRUE(customer.exitBtn()->visible);
  tap(CustomerAct::EXIT_X, CustomerAct::BUTTON_Y);
  EXPECT_EQ(changes, std::vector<std::string>{"cookToGame"});
}

TEST_F(CookSessionTest, MenuCardsAnswerFromPointEightSecondsOnceShown) {
  orderAndOpenMenu();
  const double open = now();
  auto at = [&](double t) { run(t - (now() - open)); };
  auto [x0, y0] = MatMenuObj::placeOf(MatMenuObj::SEQUENCE, 6, 0);
  auto [x5, y5] = MatMenuObj::placeOf(MatMenuObj::SEQUENCE, 6, 5);
  at(0.7);
  tap(x0, y0);
  EXPECT_EQ(cook->mMat(), -1) << "before the gate";
  at(0.95);
  tap(x5, y5);
  EXPECT_EQ(cook->mMat(), -1) << "the sixth card shows at 1.0 s";
  at(1.05);
  tap(x5, y5);
  EXPECT_EQ(cook->mMat(), 5);
  EXPECT_TRUE(cook->matMenu()->cards()[5]->checked());
  tap(x0, y0);
  EXPECT_EQ(cook->mMat(), 5) << "one touch makes the choice";
  EXPECT_EQ(cook->sceneList(), CookObj::recipeOf(5));
}

TEST_F(CookSessionTest, CandlesAndFigureStandAtTheirPlaces) {
  auto& food = *cook->foodObj();
  struct Case {
    int cake;
    std::vector<int> digits;
    std::vector<float> xs;
    float y;
  };
  for (const Case& c : {Case{0, {7}, {240}, 350}, Case{2, {1, 5}, {215, 265}, 350}, Case{4, {7}, {240}, 295},
                        Case{5, {1, 5}, {215, 265}, 295}}) {
    food.init(c.cake);
    food.setCandle(c.digits);
    run(0.3);
    for (size_t i = 0; i < 2; ++i) {
      const auto& candle = food.candle(static_cast<int>(i));
      ASSERT_EQ(candle->visible, i < c.digits.size()) << c.cake;
      if (i >= c.digits.size()) continue;
      EXPECT_EQ(candle->currentFrame(), c.digits[i]);
      EXPECT_FLOAT_EQ(candle->x, c.xs[i]);
      EXPECT_FLOAT_EQ(candle->y, c.y);
    }
  }
  cook->mMat(4);
  food.act("deco", 3);
  run(0.3);
  EXPECT_EQ(food.figure()->currentFrame(), 3);
  EXPECT_FLOAT_EQ(food.figure()->x, 290);
  EXPECT_FLOAT_EQ(food.figure()->y, 355);
  // A new cake shows none of the previous one's pieces, candles or figure.
  food.act("addMat", 4, 2);
  food.act("dish", 0);
  EXPECT_FALSE(food.dish()->visible);
  food.init(4);
  EXPECT_TRUE(food.dish()->visible);
  EXPECT_FALSE(food.piece(4, 2)->visible);
  EXPECT_FALSE(food.candle(0)->visible);
  EXPECT_FALSE(food.figure()->visible);
}

TEST_F(CookSessionTest, CustomersComeInTheShuffledOrderAndBeginAgainAfterTheSixth) {
  cook->init();
  ASSERT_TRUE(runUntilScene(CookObj::SCENE_CUSTOMER));
  run(0.8);
  auto& customer = *cook->customerAct();
  std::vector<int> list = customer.customerList();  // already rotated past the first customer
  std::vector<int> seenCustomers{customer.customer()};
  for (int order = 1; order < 7; ++order) {
    customer.eatCus(3);
    run(1.1);
    seenCustomers.push_back(customer.customer());
  }
  std::vector<int> expected{list.back()};
  for (int i = 0; i < 6; ++i) expected.push_back(list[static_cast<size_t>(i)]);
  EXPECT_EQ(seenCustomers, expected);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(CookSessionTest, AStepSoundThatPlaysOutEndsOnlyItself) {
  cook->playSound("SOUND_POWDER_POUR", 999);
  cook->playSound("SOUND_TOUCH");  // short: plays out while the pour goes on
  ASSERT_EQ(cook->channelCount(), 2u);
  frames(30);
  EXPECT_TRUE(sounds->playsOf("SOUND_TOUCH").back().finished);
  EXPECT_FALSE(sounds->playsOf("SOUND_POWDER_POUR").back().stopped) << "the other sound keeps playing";
  EXPECT_EQ(cook->channelCount(), 1u);
  EXPECT_EQ(cook->lastSound(), "") << "a sound that played out may start again";
  cook->stopSound();  // now the latest kept channel is the pour's
  EXPECT_TRUE(sounds->playsOf("SOUND_POWDER_POUR").back().stopped);
}

TEST_F(CookSessionTest, BubbleShowsHidesAndDrawsLinesByLanguage) {
  auto& bubble = *cook->bubble();
  bubble.show("");
  EXPECT_FALSE(bubble.visible) << "the empty text leaves a hidden bubble hidden";
  bubble.show("Hello");
  run(0.1);
  bubble.hide();  // during the pop: nothing
  run(0.3);
  EXPECT_TRUE(bubble.visible);
  bubble.show("");
  EXPECT_EQ(bubble.text(), "Hello");
  bubble.hide();
  run(0.1);
  bubble.show("Again");  // shown within the hide's 0.3 s: goes when that hide ends
  run(0.25);
  EXPECT_FALSE(bubble.visible);
  for (const char* lang : {"ko", "en", "ja"}) {
    EXPECT_EQ(BubbleObj::lines("order", lang).size(), 5u) << lang;
    EXPECT_EQ(BubbleObj::lines("wait", lang).size(), 10u) << lang;
    EXPECT_EQ(BubbleObj::lines("good", lang).size(), std::string(lang) == "en" ? 19u : 20u) << lang;
  }
}

}  // namespace
}  // namespace game::testing
