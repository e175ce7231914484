// The decoration screen as a player reaches it: `zelu` headless against the local game service, a
// player who has served a cake goes from the hub to the decoration screen, buys toppings, takes a
// photo, saves it and enters it in the contest; the service holds the entry and the game shows the
// board. Screenshots of each step are kept in <build>/e2e/deco/ for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/manager/BoardMgr.h"
#include "tests/e2e/CookScript.h"
#include "tests/e2e/Session.h"

namespace e2e {
namespace {

class DecoPhotoTest : public Session {
 protected:
  DecoPhotoTest() {
    shots = fs::path(ZELU_EXECUTABLE).parent_path() / "e2e" / "deco";
    fs::create_directories(shots);
    // No interstitial after a screen change or a cooking step: the script's taps stay on the game.
    settings.versionPatch["full_banner_prob"] = 0;
    settings.versionPatch["full_banner_prob2"] = 0;
  }
  std::string shot(const std::string& name) const { return "shot " + (shots / name).string() + "\n"; }

  fs::path shots;
};

// The chocolate cake (no cutting step) for the first customer, cooked with the sessions' gestures;
// then the exit. Back on the hub the screen change may draw the random vote (how the draws fall depends
// on when the service answers): with no entry yet it says so, so OK, then the vote's close button at a
// point where the hub has nothing to tap. The decoration button opens with the first cake made.
std::string serveACake() {
  return "tap 47 655\nwait 5\n" + cakeOf(1) +
         "tap 425 650\nwait 6\ntap 233 465\nwait 1\ntap 400 60\nwait 1\n";
}

TEST_F(DecoPhotoTest, APlayerDecoratesPhotographsAndEntersTheDishInTheContest) {
  const std::string decorate =
      // The decoration button.
      "tap 240 655\nwait 3\n"
      // Three green hearts (topping 1, opened by the chocolate cake) for 20 gold each; one is moved.
      "tap 33 203\nwait 0.3\ntap 33 203\nwait 0.3\ntap 33 203\nwait 0.5\ndrag 240 435 150 520 0.4\nwait "
      "0.5\n" +
      shot("deco_toppings.png") +
      // The decorations page, then back to the toppings.
      "tap 140 300\nwait 0.5\n" + shot("deco_decorations.png") + "tap 60 300\nwait 0.5\n" +
      // The photo: the blink, then the framed photo with its buttons.
      "tap 430 665\nwait 0.3\n" + shot("photo_blink.png") + "wait 1.7\n" + shot("photo_popup.png") +
      // Save, then enter it in the contest; the success message's Yes leads to the board.
      "tap 240 600\nwait 0.5\ntap 80 605\nwait 1\n" + shot("photo_uploaded.png") + "tap 166 465\nwait 3\n" +
      shot("board.png");
  rateAnswered();
  ASSERT_EQ(play(std::string(TITLE_TO_HUB) + serveACake() + decorate), 0) << trace;

  ASSERT_TRUE(traced("[cook] reward: gold 300, hearts 30, cake 1")) << trace;
  const std::size_t open = at("[deco] open"), taken = at("[deco] photo taken"),
                    sent = at("[deco] photo sent to the contest"), succ = at("[message] contest_upload_succ"),
                    board = at("[screen] decoToBoard");
  ASSERT_NE(open, std::string::npos) << trace;
  EXPECT_LT(open, taken);
  EXPECT_LT(taken, sent);
  EXPECT_LT(sent, succ);
  EXPECT_LT(succ, board) << trace;
  // The board opens on the newest entries, the player's own first among them.
  const std::size_t list = trace.find("[board] list ", board);
  ASSERT_NE(list, std::string::npos) << trace;
  const std::string newest = "[board] list " + std::to_string(game::BoardMgr::ORDER_TIME) + " page 1: 1 of 1";
  EXPECT_EQ(trace.substr(list, newest.size()), newest);
  EXPECT_NE(requests.find("POST /android/vz/contest_upload.php upload 200"), std::string::npos) << requests;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;  // every picture asked for is there
  EXPECT_EQ(trace.find("[message] not_enough_gold"), std::string::npos) << trace;

  int saved = 0;
  for (const auto& entry : fs::directory_iterator(folder / "player" / "sdcard" / "VOPA_ZELU"))
    saved += entry.path().filename().string().starts_with("FOOD_");
  EXPECT_EQ(saved, 1);
  for (const char* name : {"deco_toppings.png", "deco_decorations.png", "photo_blink.png", "photo_popup.png",
                           "photo_uploaded.png", "board.png"})
    EXPECT_TRUE(fs::exists(shots / name)) << name;
}

}  // namespace
}  // namespace e2e
