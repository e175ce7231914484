// The dress-up and house shop as a player meets it, in each of the game's languages: `zelu` headless
// against the local game service, a player with the gold of a first session goes from the hub into
// the shop, buys and wears earrings, buys and lays out a carpet, goes back to the hub, quits, starts
// again and finds both. Screenshots are kept in <build>/e2e/shop/LOCALE/ (and vote/) for a look.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ContactSheet.h"
#include "tests/e2e/ContestSeed.h"
#include "tests/e2e/SaveSeed.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/ShopScript.h"
#include "tests/e2e/ShownTexts.h"
#include "tests/support/game/GameHarness.h"

namespace e2e {
namespace {

// About what six cakes, eating and washing leave a first session's player with, at level 1.
constexpr int SEEDED_GOLD = 2400;
constexpr int SEEDED_EXP = 150;

class ShopSession : public game::testing::GameHarness, public Headless {
 protected:
  /// Screenshots go to <build>/e2e/shop/SHOTS/.
  ShopSession(const char* locale, const std::string& shotFolder) {
    // No interstitial may cover the shop or the hub the script taps.
    settings.versionPatch["full_banner_prob"] = 0;
    settings.versionPatch["full_banner_prob2"] = 0;
    run.locale = locale;
    shots = fs::path(ZELU_EXECUTABLE).parent_path() / "e2e" / "shop" / shotFolder;
    fs::remove_all(shots);
    fs::create_directories(shots);
    // A player who has cooked (the dress-up button is open) and kept the gold of a first session.
    writeAmfFile(
        stored("com.tez.mozelu.data2", run),
        {{"nick", "Shopper"}, {"gold", SEEDED_GOLD}, {"exp", SEEDED_EXP}, {"food", {{"makeFoodArr", {1}}}}});
    rateAnswered(run);
  }
  ~ShopSession() override { writeContactSheet(shots); }
  std::string shot(const std::string& name) const { return "shot " + (shots / name).string() + "\n"; }

  Player run;
  fs::path shots;
};

class ShopInEveryLanguage : public ShopSession, public ::testing::WithParamInterface<const char*> {
 protected:
  ShopInEveryLanguage() : ShopSession(GetParam(), GetParam()) {}
};

TEST_P(ShopInEveryLanguage, ClothesAndFurnitureBoughtWithGoldAreWornPlacedAndKept) {
  const std::string session =
      std::string(TITLE_TO_HUB) + shopScript("dress", shots) + shopScript("furnish", shots) + shot("hub.png");
  ASSERT_EQ(play(session, run), 0) << trace;
  const std::string shopTrace = trace;

  EXPECT_TRUE(traced("[screen] gameToZelu")) << trace;
  EXPECT_TRUE(traced("[screen] zeluToGame")) << trace;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;  // every picture asked for is there
  EXPECT_EQ(trace.find("[placeholder]"), std::string::npos) << trace;
  expectShownTextsRead(trace, run.locale.substr(0, 2));  // every text drawn, fitting, in the language
  // The earrings first, from the seeded gold, then the carpet from what they left.
  EXPECT_NE(trace.find(boughtLine(DRESS_ITEM, SEEDED_GOLD - DRESS_ITEM.price())), std::string::npos) << trace;
  const int left = SEEDED_GOLD - DRESS_ITEM.price() - FURNISH_ITEM.price();
  EXPECT_NE(trace.find(boughtLine(FURNISH_ITEM, left)), std::string::npos) << trace;
  // The look went to the server after each purchase and again from each back button.
  int uploads = 0;
  const std::string upload = "POST /android/vz/zelu_upload.php save 200";
  for (std::size_t at = requests.find(upload); at != std::string::npos; at = requests.find(upload, at + 1))
    ++uploads;
  EXPECT_EQ(uploads, 4) << requests;

  // Quit, start again: the hub shows the new look and the new carpet.
  ASSERT_EQ(play(std::string(TITLE_TO_HUB) + "wait 2\n" + shot("restart_hub.png"), run), 0) << trace;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;
  expectShownTextsRead(trace, run.locale.substr(0, 2));
  expectShopKept(shopTrace, stored("", run), GameHarness::folder / "storage", left);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopInEveryLanguage, ::testing::Values("ko_KR", "ja_JP", "en_US"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

class ShopWithContestEntries : public ShopSession {
 protected:
  ShopWithContestEntries() : ShopSession("en_US", "vote") {
    // This seed draws the random vote on at least one of the four screen changes (the test says so
    // when a change in the game's draws makes it miss them: then choose another).
    run.seed = 21;
    service = std::make_unique<gameservice::GameService>(settings);
    service->start();
    uploadEntry(*service, "other-1", "Baker", dishPhoto(230, 120, 140));
    uploadEntry(*service, "other-2", "Pastry", dishPhoto(120, 180, 230));
  }
};

// With entries to vote on, a vote drawn on a screen change shows two of them; the fragments close it
// with its X and shop on.
TEST_F(ShopWithContestEntries, AVoteDrawnOnTheWayIsClosedAndTheShoppingGoesOn) {
  const std::string session =
      std::string(TITLE_TO_HUB) + shopScript("dress", shots) + shopScript("furnish", shots) + shot("hub.png");
  ASSERT_EQ(play(session, run), 0) << trace;
  ASSERT_NE(trace.find("[randvote] entries "), std::string::npos) << "no vote drawn with this seed\n"
                                                                  << trace;
  EXPECT_EQ(trace.find("[message] select_no_data"), std::string::npos) << trace;
  // Every vote opened was closed, and nothing was liked on the way.
  std::size_t opened = 0, closed = 0;
  for (std::size_t at = trace.find("[randvote] open"); at != std::string::npos;
       at = trace.find("[randvote] open", at + 1))
    ++opened;
  for (std::size_t at = trace.find("[randvote] close"); at != std::string::npos;
       at = trace.find("[randvote] close", at + 1))
    ++closed;
  EXPECT_EQ(opened, closed) << trace;
  EXPECT_TRUE(requested("select_rand")) << requests;
  EXPECT_FALSE(requested("rand_vote")) << requests;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;
  expectShownTextsRead(trace, "en");
  const int left = SEEDED_GOLD - DRESS_ITEM.price() - FURNISH_ITEM.price();
  expectShopKept(trace, stored("", run), GameHarness::folder / "storage", left);
}

}  // namespace
}  // namespace e2e
