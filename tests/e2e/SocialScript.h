#pragma once
// The social side of a player's session, for headless runs: other players' kitchens, both rankings,
// the top bar's popups and the exit dialog. The gestures are script fragments in
// tests/e2e/scripts/social/ (their README says where each starts and ends); `makeFriends` makes the
// players whose kitchens are visited, by earlier runs of the game against the same service.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/CookScript.h"
#include "tests/e2e/SaveSeed.h"
#include "tests/e2e/Session.h"

namespace e2e {

/// A fragment of tests/e2e/scripts/social/ by name ("friends", "rankings", "topbar", "exit-cancel",
/// "exit-quit"). Its "#shot NAME.png" lines become screenshots into `shots`, or stay comments when
/// `shots` is empty.
inline std::string socialFragment(const std::string& name, const fs::path& shots = {}) {
  const fs::path file = fs::path(ZELU_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "social" / (name + ".txt");
  EXPECT_TRUE(fs::exists(file)) << file;
  std::string out;
  std::istringstream in(slurp(file));
  const std::string mark = "#shot ";
  for (std::string line; std::getline(in, line);) {
    if (!shots.empty() && line.starts_with(mark))
      out += "shot " + (shots / line.substr(mark.size())).string() + "\n";
    else
      out += line + "\n";
  }
  return out;
}

/// The chocolate cake (no cutting) for the first customer, then back to the hub; the screen change may
/// draw the random vote, which both taps close (its X first, then the OK of "no entries yet").
inline std::string serveChocolateCake() {
  return "tap 47 655\nwait 5\n" + cakeOf(1) +
         "tap 425 650\nwait 6\ntap 400 60\nwait 1\ntap 233 465\nwait 1\n";
}

/// The fragments that start and end on the hub, in the order a session plays them; "exit-quit" ends it.
constexpr std::array<const char*, 4> SOCIAL_FRAGMENTS = {"friends", "rankings", "topbar", "exit-cancel"};

/// From the hub to the eating screen, where the upgrade popup's entry button, Yes and the outcome's OK
/// enter the eaten count in the eating ranking; then back to the hub. Each change may draw the random
/// vote: its X, its message's OK (one bite of food on the eating screen when there is none), its X.
constexpr const char* EATING_SCORE_ENTRY =
    "tap 143 670\nwait 4\ntap 400 60\nwait 1\ntap 233 465\nwait 1\ntap 400 60\nwait 1.5\n"
    "tap 360 660\nwait 0.6\ntap 353 604\nwait 0.6\ntap 166 469\nwait 3\ntap 233 469\nwait 1\n"
    "tap 40 648\nwait 3.5\ntap 233 465\nwait 1\ntap 400 60\nwait 1.5\n";

/// The nicknames of the two players `makeFriends` makes.
constexpr const char* FRIEND_NICKS[] = {"Mina", "Yuki"};

/// Two other players, "friend1" and "friend2" in `locale`, called "Mina" and "Yuki", each with a phone
/// of its own (device id "<name>-device"): each plays from the title into the hub and serves one cake, so its
/// kitchen has a dirty dish that a visitor's wash can take off when the friend starts again. Call it before
/// the visiting player's run; the service keeps them. Returns the two players.
inline std::vector<Player> makeFriends(Headless& h, const std::string& locale, int seed = 11) {
  std::vector<Player> friends;
  for (int i = 0; i < 2; ++i) {
    const std::string name = "friend" + std::to_string(i + 1);
    const Player run{name, locale, seed, ""};
    h.rateAnswered(run);
    writeAmfFile(h.stored("com.tez.vz.data1", run), {{"id", name + "-device"}});
    // The first friend has eaten 25 foods and enters the score in the eating ranking.
    writeAmfFile(h.stored("com.tez.mozelu.data2", run),
                 {{"nick", FRIEND_NICKS[i]}, {"food", {{"totalFood", i == 0 ? 25 : 0}, {"isNewRecord", 1}}}});
    EXPECT_EQ(
        h.play(std::string(TITLE_TO_HUB) + serveChocolateCake() + (i == 0 ? EATING_SCORE_ENTRY : ""), run), 0)
        << h.trace;
    EXPECT_NE(h.trace.find("[cook] reward: gold 300, hearts 30, cake 1"), std::string::npos)
        << name << " served no cake:\n"
        << h.trace;
    if (i == 0) {
      EXPECT_NE(h.trace.find("[message] reg_rank_succ"), std::string::npos) << name << " entered no score:\n"
                                                                            << h.trace;
    }
    friends.push_back(run);
  }
  return friends;
}

}  // namespace e2e
