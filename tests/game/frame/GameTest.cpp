// The root: its layers and banner mask, the change of screen on the virtual clock with the music of
// each screen, the ad chance, the popup keys, the spinner, the friend visit and the rate prompt.

#include "game/Game.h"
#include "game/objects/board/BoardData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendData.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/HeartBtn.h"
#include "game/screens/InFriend.h"
#include "game/screens/InGame.h"
#include "game/ui/PopAlarm.h"
#include "game/ui/Popup.h"
#include "game/ui/TopInter.h"
#include "runtime/app/Random.h"
#include "runtime/device/Device.h"
#include "runtime/display/Image.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class GameTest : public GameHarness {
 protected:
  GameTest() { build(); }

  void build() {
    game = std::make_shared<Game>();
    app->stage().addChild(game);
  }
  /// Sends change `id` with the transition from inside the root's tree, as a screen does.
  void change(const std::string& id) { NavigationEvent::changeScreen(*game->getChildAt(1), id, true); }
  /// Changes and lets the whole change run (1.3 s plus the ad chance).
  void changeFully(const std::string& id) {
    change(id);
    advance(1.4);
  }
  /// 1 while the popup shows, 0 while it is hidden, -1 for a key the root does not know.
  int openings(const std::string& popup) const {
    Popup* p = game->getPopup(popup);
    return p ? (p->visible ? 1 : 0) : -1;
  }
  /// Plays of music N since the last clear.
  std::size_t musicPlays(int index) const { return sounds->playsOf("music" + std::to_string(index)).size(); }
  std::filesystem::path marker() const { return folder / "storage" / Game::SCORE_FILE; }

  RecordingAds ads;
  RecordingDevice deviceService;
  TraceLog log;
  std::shared_ptr<Game> game;
};

// The thirty layers, and the reward pickups' own over the screens and under the popups.
TEST_F(GameTest, ThirtyLayersInTheirDrawingOrder) {
  const std::vector<std::string> expected{
      "BgObj",        "InGame",     "InBoard",   "InCook",        "InDeco",       "InEat",
      "InZelu",       "InWash",     "InFriend",  "Intro",         "Pickups",      "PopRank",
      "PopHouseRank", "PopKing",    "PopShop",   "PopHelp",       "PopAwards",    "TopInter",
      "PopRandVote",  "PopHeart",   "PopAlarm",  "PopCollection", "PopMsg",       "PopImgNotice",
      "AdfreeHolder", "PopNewGame", "interLoad", "spinnerDim",    "spinnerArrow", "HouseAdMgr",
      "Bgmask_H"};
  EXPECT_EQ(game->layerNames(), expected);
  EXPECT_EQ(game->numChildren(), 31);
  EXPECT_EQ(ads.adfreeHolders, 1);
  // A centred popup turns about the stage centre; the level popup stands higher.
  const auto* shop = game->getPopup("PopShop");
  EXPECT_EQ(shop->pivotX, 240);
  EXPECT_EQ(shop->pivotY, 400);
  EXPECT_EQ(shop->x, 240);
  EXPECT_EQ(shop->y, 400);
  EXPECT_EQ(game->getPopup("PopHeart")->y, 350);
  EXPECT_EQ(game->getLayer("Bgmask_H")->y, 800 - 64);
}

TEST_F(GameTest, TheBannerMaskFollowsTheBuildAndTheScreenMeasure) {
  struct Case {
    bool debug, adFlag;
    const char* platform;
    int dp, height;
  };
  const Case cases[] = {{false, true, "android", 300, 44}, {false, true, "android", 400, 44},
                        {false, true, "android", 0, 64},   {false, true, "android", 401, 64},
                        {false, true, "ios", 300, 64},     {true, true, "android", 300, 0},
                        {false, false, "android", 300, 0}};
  for (const Case& c : cases) {
    Main::debug = c.debug;
    Main::adFlag = c.adFlag;
    Main::PLATFORM = c.platform;
    deviceService.dp = c.dp;
    EXPECT_EQ(Game().bannerMaskHeight(), c.height) << c.platform << " dp " << c.dp << " debug " << c.debug;
  }
}

TEST_F(GameTest, AChangeCoversLeavesAndEntersOnTheClockAndTheTitleIsGoneAfter) {
  game->init();
  Screen* intro = game->getScreen("intro");
  ASSERT_TRUE(intro && intro->visible);
  const std::size_t titleMusic = musicPlays(SoundMgr::BGM0);  // the title starts music 0 itself
  change("introToGame");
  EXPECT_TRUE(game->interloadShown());
  EXPECT_FALSE(sounds->playsOf("SOUND_LOADING").empty());
  advance(0.15);
  const auto* picture = game->getLayer("interLoad").get();
  EXPECT_FLOAT_EQ(picture->alpha, 1);
  advance(0.2);  // 0.35 s: the old screen is still current
  EXPECT_EQ(game->getNowScreen(), "Intro");
  advance(0.1);  // 0.45 s
  EXPECT_EQ(game->getNowScreen(), "Game");
  EXPECT_TRUE(game->getScreen("game")->visible);
  EXPECT_EQ(game->getScreen("intro"), nullptr);  // removed and disposed for good
  EXPECT_EQ(musicPlays(SoundMgr::BGM0), titleMusic + 1);
  EXPECT_EQ(log.of("screen"), std::vector<std::string>{"introToGame"});
  advance(0.7);  // 1.15 s: not yet fading
  EXPECT_FLOAT_EQ(picture->alpha, 1);
  EXPECT_TRUE(ads.fullBanners.empty());
  advance(0.1);                                        // 1.25 s: the ad chance ran, the picture fades
  EXPECT_EQ(ads.fullBanners, std::vector<double>{1});  // the first arrival: certainty
  EXPECT_LT(picture->alpha, 1);
  advance(0.1);
  EXPECT_FALSE(game->interloadShown());
}

// Pickups fly over the screens and under every popup and its dim; those still on show when a screen
// is left arrive under the cover, so none is left lying on the next screen.
TEST_F(GameTest, ThePickupsFlyUnderThePopupsAndLeaveWithTheirScreen) {
  game->init();
  change("introToGame");
  advance(0.5);
  game->makeScreen("interface");
  game->showCustomPopup("topInter");
  auto* bar = dynamic_cast<TopInter*>(game->getPopupObj("topInter").get());
  ASSERT_TRUE(bar && bar->meter());
  HeartBtn& meter = *bar->meter();
  ASSERT_EQ(meter.piecesLayer()->parent(), game->getLayer("Pickups").get());
  const auto& layers = game->layerNames();
  const auto at = [&](const char* name) {
    return std::find(layers.begin(), layers.end(), name) - layers.begin();
  };
  EXPECT_LT(at("Intro"), at("Pickups"));
  EXPECT_LT(at("Pickups"), at("PopRank"));

  const int gold = DataMgr::getInstance().getGold();
  HeartMgr::getInstance().makeGold(240, 400, 300, 5);
  advance(0.2);
  ASSERT_FALSE(meter.activePieces().empty());
  change("gameToEat");
  advance(0.5);  // the screen is left under the cover
  EXPECT_TRUE(meter.activePieces().empty());
  EXPECT_TRUE(meter.activeLabels(HeartObj::GOLD).empty());
  for (const auto& piece : meter.piecesLayer()->children()) EXPECT_FALSE(piece->visible);
  EXPECT_EQ(DataMgr::getInstance().getGold(), gold + 300);  // nothing lost on the way
}

TEST_F(GameTest, EachScreenStartsItsMusicAndTheFriendsKitchenItsOwn) {
  changeFully("introToGame");
  // The friend's kitchen opens the kitchen it was handed.
  dynamic_cast<InFriend&>(*game->getScreen("friend"))
      .setFriendData(FriendData(5, "f1", "Anna", "", 3), false);
  // The washing screen stays only while a dirty dish waits; with none it goes straight back.
  FoodMgr::getInstance().incDishNum();
  const std::pair<const char*, int> rows[] = {{"Cook", SoundMgr::BGM1},  {"Eat", SoundMgr::BGM1},
                                              {"Deco", SoundMgr::BGM2},  {"Zelu", SoundMgr::BGM2},
                                              {"Wash", SoundMgr::BGM2},  {"Board", SoundMgr::BGM0},
                                              {"Friend", SoundMgr::BGM0}};  // started by the kitchen itself
  for (const auto& [screen, music] : rows) {
    SCOPED_TRACE(screen);
    std::string lower = screen;
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    const std::size_t before[3] = {musicPlays(0), musicPlays(1), musicPlays(2)};
    changeFully(std::string("gameTo") + screen);
    EXPECT_EQ(game->getNowScreen(), screen);
    EXPECT_TRUE(game->getScreen(lower)->visible);
    EXPECT_FALSE(game->getScreen("game")->visible);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(musicPlays(m) - before[m], m == music ? 1u : 0u) << "music " << m;
    changeFully(lower + "ToGame");
    EXPECT_FALSE(game->getScreen(lower)->visible);
    EXPECT_EQ(game->getNowScreen(), "Game");
  }
}

TEST_F(GameTest, AChangeAskedWhileOneRunsIsIgnored) {
  changeFully("introToGame");
  change("gameToCook");
  advance(0.1);
  change("gameToEat");  // a double tap on two buttons
  advance(0.5);
  EXPECT_EQ(game->getNowScreen(), "Cook");
  EXPECT_FALSE(game->getScreen("eat")->visible);
  advance(1);
  change("cookToGame");
  advance(0.2);
  change("cookToGame");  // the same button twice
  advance(1.3);
  EXPECT_EQ(game->getNowScreen(), "Game");
  const auto screens = log.of("screen");
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "cookToGame"), 1);
}

TEST_F(GameTest, TheAdChanceSkipsCookingAndTheFriendsKitchenAndOtherwiseUsesTheServersChance) {
  changeFully("introToGame");
  ads.fullBanners.clear();
  for (const char* screen : {"Cook", "Friend"}) {
    std::string lower = screen;
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    changeFully(std::string("gameTo") + screen);
    EXPECT_TRUE(ads.fullBanners.empty()) << screen;
    changeFully(lower + "ToGame");
    ASSERT_EQ(ads.fullBanners.size(), 1u) << "back at the hub";
    EXPECT_EQ(ads.fullBanners[0], -1);
    ads.fullBanners.clear();
  }
  for (const char* screen : {"Board", "Deco", "Eat", "Zelu", "Wash"}) {
    changeFully(std::string("gameTo") + screen);
    EXPECT_EQ(ads.fullBanners, std::vector<double>{-1}) << screen;
    ads.fullBanners.clear();
    std::string lower = screen;
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    changeFully(lower + "ToGame");
    ads.fullBanners.clear();
  }
}

TEST_F(GameTest, WithoutAnInterstitialTheDrawOpensTheRandomVoteOrTheRatePrompt) {
  struct Case {
    double r;
    const char* screen;
    Game::Chance chance;
  };
  const Case cases[] = {{0.05, "Game", Game::Chance::RANDVOTE}, {0.05, "Board", Game::Chance::RATE},
                        {0.08, "Game", Game::Chance::RATE},     {0.299, "Eat", Game::Chance::RATE},
                        {0.3, "Game", Game::Chance::NOTHING},   {0.9, "Board", Game::Chance::NOTHING}};
  for (const Case& c : cases) EXPECT_EQ(Game::drawOutcome(c.r, c.screen), c.chance) << c.r << " " << c.screen;
}

TEST_F(GameTest, TheFirstArrivalNeverOpensTheRandomVoteOrTheRatePrompt) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    rt::seedRandom(seed);
    Instances::resetAll();
    AdService::Link::install(&ads);
    build();
    changeFully("introToGame");
    EXPECT_EQ(openings("PopRandVote"), 0) << seed;
    EXPECT_EQ(device->alert().current(), nullptr) << seed;
  }
}

TEST_F(GameTest, PopupKeysOpenTheirPopupAndHeartWaitsForTheTitleToBeLeft) {
  struct Case {
    const char* key;
    const char* popup;
  };
  const Case cases[] = {
      {"shop", "PopShop"},           {"help", "PopHelp"},       {"collection", "PopCollection"},
      {"award", "PopAwards"},        {"newgame", "PopNewGame"}, {"randvote", "PopRandVote"},
      {"notice_img", "PopImgNotice"}};
  game->showCustomPopup("notice_img_data", std::string("n.png"), std::string("shop"));  // one to show
  for (const Case& c : cases) {
    const int before = openings(c.popup);
    game->showCustomPopup(c.key);
    EXPECT_EQ(openings(c.popup), before + 1) << c.key;
  }
  // The winner opens with the winner's record only.
  game->showCustomPopup("king");
  EXPECT_EQ(openings("PopKing"), 0);
  game->showCustomPopup("king", BoardData(1, "w", "Winner", "k.jpg", 0, ""));
  EXPECT_EQ(openings("PopKing"), 1);
  game->showCustomPopup("heart", nlohmann::json::array({true}));
  EXPECT_EQ(openings("PopHeart"), 0);  // refused on the title
  game->showCustomPopup("no_such_key");
  changeFully("introToGame");
  game->showCustomPopup("heart", nlohmann::json::array({true}));
  EXPECT_EQ(openings("PopHeart"), 1);
  advance(0.1);  // the level-up view's level save has the shared request object until it ends

  // The rankings open only once their data is in: the first ask sends the request.
  game->showCustomPopup("rank");
  EXPECT_EQ(openings("PopRank"), 0);
  EXPECT_EQ(sentActions(*web, "get_rank").size(), 1u);
  game->showCustomPopup("rank");
  EXPECT_EQ(openings("PopRank"), 1);

  game->makeScreen("interface");
  auto* bar = dynamic_cast<TopInter*>(game->getPopupObj("topInter").get());
  ASSERT_TRUE(bar && bar->drawn());
  game->showCustomPopup("topInter");
  EXPECT_TRUE(bar->visible);
  bar->controlSetup(true);
  game->showCustomPopup("shop");  // closes the pull-down first
  EXPECT_FALSE(bar->isOpen());
  EXPECT_EQ(game->getPopupObj("king").get(), game->getPopup("PopKing"));
  EXPECT_EQ(game->getPopupObj("shop"), nullptr);

  game->showCustomPopup("alarm", nlohmann::json::array({"newMenu", 2}));
  auto* alarm = dynamic_cast<PopAlarm*>(game->getLayer("PopAlarm").get());
  ASSERT_TRUE(alarm);
  EXPECT_TRUE(alarm->img() && alarm->img()->visible);
  const auto popups = log.of("popup");
  EXPECT_EQ(std::count(popups.begin(), popups.end(), "heart"), 2);
  EXPECT_NE(std::find(popups.begin(), popups.end(), "no_such_key"), popups.end());
}

TEST_F(GameTest, TheSpinnerIsOneStateAndItsDimTakesEveryTouch) {
  changeFully("introToGame");
  auto* hub = dynamic_cast<InGame*>(game->getScreen("game"));
  ASSERT_TRUE(hub);
  advance(0.35);
  auto tapBack = [&] { Finger(*app).tapOn(*hub->cookBtn()); };
  game->showMk();
  game->showMk();
  EXPECT_TRUE(game->spinnerShown());
  const float turned = game->getLayer("spinnerArrow")->rotation;
  advance(0.5);
  EXPECT_NEAR(game->getLayer("spinnerArrow")->rotation - turned, -0.2f * 30,
              0.5f);  // one step a frame, not two
  tapBack();
  advance(0.5);
  EXPECT_EQ(game->getNowScreen(), "Game");  // the dim took the tap
  game->hideMk();
  EXPECT_FALSE(game->spinnerShown());
  tapBack();
  advance(0.5);
  EXPECT_EQ(log.of("screen").back(), "gameToCook");  // the hub's cook button answered
}

TEST_F(GameTest, AFriendVisitChangesScreenOnceAndThenReopensTheKitchen) {
  changeFully("introToGame");
  game->visitFriend(FriendData(5, "f1", "Anna", "", 3), false);
  advance(1.4);
  EXPECT_EQ(game->getNowScreen(), "Friend");
  auto* kitchen = dynamic_cast<InFriend*>(game->getScreen("friend"));
  ASSERT_TRUE(kitchen && kitchen->friendData());
  EXPECT_EQ(kitchen->friendData()->id(), "f1");
  log.clear();
  game->visitFriend(FriendData(6, "f2", "Bo", "", 1), true);
  EXPECT_TRUE(game->interloadShown());
  EXPECT_EQ(kitchen->friendData()->id(), "f2");
  EXPECT_TRUE(kitchen->fromRanking());
  advance(0.45);
  const auto opened = [&] {
    const auto lines = log.of("friend");
    return std::find(lines.begin(), lines.end(), "kitchen 6 opened") != lines.end();
  };
  EXPECT_FALSE(opened());
  advance(0.1);  // 0.5 s: entered again, without a change of screen
  EXPECT_EQ(game->getNowScreen(), "Friend");
  EXPECT_TRUE(log.of("screen").empty());
  EXPECT_TRUE(opened());
}

TEST_F(GameTest, TheRatePromptActsOnTheButtonsMeaningInEveryLanguage) {
  struct Case {
    const char* lang;
    int yes, no;
    const char* title;
  };
  const Case cases[] = {{"ko", 0, 1, "평가하기"}, {"ja", 0, 1, "評価"}, {"en", 1, 0, "Rate & review"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    std::filesystem::remove(marker());
    Main::LANG = c.lang;
    game->linkScorePop();
    ASSERT_TRUE(device->alert().current());
    EXPECT_EQ(device->alert().current()->title, c.title);
    device->alert().answer(c.no);
    advance(0.05);
    EXPECT_FALSE(std::filesystem::exists(marker()));  // no: asked again at a later chance
    const std::size_t opened = device->openedUrls().size();
    game->linkScorePop();
    device->alert().answer(c.yes);
    advance(0.05);
    auto bytes = storage->readBytes(marker());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes.value(), (std::vector<std::uint8_t>{0x00, 0x01, 0x31}));
    ASSERT_EQ(device->openedUrls().size(), opened + 1);
    EXPECT_EQ(device->openedUrls().back(), "market://details?id=com.tez.mozelu");
    game->linkScorePop();  // the marker is there: never again
    EXPECT_EQ(device->alert().current(), nullptr);
  }
  std::filesystem::remove(marker());
  for (auto build : {+[] { Main::debug = true; }, +[] { Main::PLATFORM = "ios"; }}) {
    Main::resetSettings();
    build();
    game->linkScorePop();
    EXPECT_EQ(device->alert().current(), nullptr);
  }
}

}  // namespace
}  // namespace game::testing
