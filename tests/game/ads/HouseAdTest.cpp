// House ads: the kept list and its weights, the banner's picture and display time, its links and
// logs, the install alert, and `hide` while the picture is still on its way.

#include <string>
#include <vector>

#include "game/manager/HouseAdMgr.h"
#include "runtime/display/Image.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/UrlRequest.h"
#include "tests/game/ads/AdFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Answer = rt::ScriptedHttpBackend::Answer;

// Runs the house-ad layer on the real stage with scripted web answers, from the list it is given
// to the picture, the tap and the log request. A row's score becomes a weight, a random draw picks
// the entry, its picture is fetched or read from the cache, and only then does the display time
// run. The layer is a single instance, so `fresh` has to replace it on the stage whenever a test
// wants a new run. Storage and the web log survive that, which is how caching is checked and why
// the log is cleared between runs.
json houseRow(const std::string& code, double score, const std::string& url = "market://details?id=x") {
  return {{"code", code},           {"url", url},    {"img", code + ".png"}, {"title", "제목 " + code},
          {"title_e", "T " + code}, {"score", score}};
}

// A real encoded picture, so that loading includes decoding; its width of 480 is checked later.
// Building the string from two iterators keeps zero bytes, which a plain C string would cut at.
std::string png() {
  auto bytes = rt::encodePng(rt::Bitmap(480, 100));
  return std::string(bytes.begin(), bytes.end());
}

class HouseAdTest : public AdFixture {
 protected:
  HouseAdTest() {
    web->answerPrefix("http://pics.test/", Answer::reply(png()));
    web->answerPrefix("http://portal.test/minigame/house_icon_log.php", Answer::reply("ok"));
    fresh();
  }
  /// A new run's house-ad layer on the stage (the old one let go first).
  void fresh() {
    // The old layer leaves the stage and the fixture gives up its reference before the reset;
    // otherwise two layers would be on the stage. On the first call there is none to remove.
    if (house) house->removeFromParent();
    house.reset();
    resetGame();
    // Takes the instance's own shared pointer, so the stage and the fixture share ownership with
    // the game and do not start a second count.
    house = std::static_pointer_cast<HouseAdMgr>(HouseAdMgr::getInstance().shared());
    app->stage().addChild(house);
  }
  std::vector<std::string> logs() {
    std::vector<std::string> out;
    for (const auto& r : web->sentTo("http://portal.test/minigame/house_icon_log.php")) {
      // Keeps the query up to the changing part: "...php?gid=A&c_type=banner&ran=7" becomes
      // "gid=A&c_type=banner". Without "&ran=" the whole query is kept.
      std::string q = r.url.substr(r.url.find('?') + 1);
      out.push_back(q.substr(0, q.find("&ran=")));
    }
    return out;
  }
  std::shared_ptr<HouseAdMgr> house;
};

TEST_F(HouseAdTest, TheOwnGameIsDroppedAndTheScoresOfTheRestBecomeWeights) {
  house->init(json::array({houseRow("M0184", 50), houseRow("A", 30), houseRow("B", 10)}), "http://pics.test/",
              5);
  ASSERT_EQ(house->entries().size(), 2u);
  double a = 0, b = 0;
  // Matched by code because the list is shuffled. The weights are 30/40 and 10/40; the dropped
  // row's 50 must not count in the sum, or A would get 30/90.
  for (const auto& e : house->entries()) (e.code == "A" ? a : b) = e.weight;
  EXPECT_DOUBLE_EQ(a, 0.75);
  EXPECT_DOUBLE_EQ(b, 0.25);
  EXPECT_EQ(house->entries()[0].title.rfind("제목", 0), 0u) << "Korean titles in Korean";

  setLang("ja");
  fresh();
  // Forgets the first run's requests, so the check below speaks for the empty list alone.
  web->clearSent();
  auto own = house;
  // The fourth argument is also given in the install-alert test, where the alert opens; with no
  // entry left it must stay shut.
  own->init(json::array({houseRow("M0184", 50)}), "http://pics.test/", 5, 1);
  EXPECT_TRUE(own->entries().empty());
  EXPECT_FALSE(own->visible);
  EXPECT_TRUE(web->sentTo("http://pics.test/").empty());
  EXPECT_FALSE(device->alert().isOpen()) << "no alert for an empty list";
}

TEST_F(HouseAdTest, TheDrawPicksByRunningSum) {
  // With a draw of about 0.5 the first entry is shown when its weight is 0.75,
  // else the second; the seed is chosen to give that draw.
  for (double firstWeightScore : {30.0, 10.0}) {
    // Comes before the seeding, so that numbers drawn during the reset cannot shift the sequence.
    fresh();
    auto h = house;
    // Tries seeds until the ninth draw lies between 0.45 and 0.55. The eight skipped draws must
    // match what `init` uses up in its shuffles; if that changes, the number has to change with
    // it.
    for (std::uint64_t s = 1;; ++s) {
      rt::seedRandom(s);
      // Skip what init draws before show: the list is 2 long, two shuffles of 2 swaps of 2 draws.
      for (int i = 0; i < 8; ++i) rt::random();
      double r = rt::random();
      if (r > 0.45 && r < 0.55) {
        // Seeds again, since the search has used up the very draws that `init` is about to make.
        rt::seedRandom(s);
        break;
      }
    }
    h->init(json::array({houseRow("A", firstWeightScore), houseRow("B", 40 - firstWeightScore)}),
            "http://pics.test/", 5);
    const auto& list = h->entries();
    // Read from the list, as the shuffle may put either row first. A draw near 0.5 is below 0.75
    // and picks index 0; with 0.25 first it passes on to index 1. Comparing exactly works because
    // 30/40 has an exact double value.
    const int expected = list[0].weight == 0.75 ? 0 : 1;
    EXPECT_EQ(h->shownIndex(), expected) << "first weight " << list[0].weight;
  }
}

TEST_F(HouseAdTest, TheBannerStaysItsTimeFromThePicturesArrivalAndIsCachedOnAndroid) {
  house->init(json::array({houseRow("A", 1)}), "http://pics.test/", 3);
  EXPECT_TRUE(house->visible);
  EXPECT_EQ(house->banner(), nullptr) << "empty until the picture arrives";
  advance(0.1);
  ASSERT_NE(house->banner(), nullptr);
  EXPECT_FLOAT_EQ(house->banner()->width(), 480) << "unscaled";
  EXPECT_TRUE(storage->exists(storage->sdcardDir() / "Android/data/com.tez.housead/.img/A.png"));
  // At 2.9 s in total the three seconds cannot be over. The next step makes 3.1 s, which is past
  // the end even if the picture came as late as 0.1 s.
  advance(2.8);
  EXPECT_TRUE(house->visible);
  advance(0.2);
  EXPECT_FALSE(house->visible);
  EXPECT_EQ(house->banner(), nullptr);

  // A second run finds the picture in the cache folder.
  fresh();
  web->clearSent();
  auto again = house;
  again->init(json::array({houseRow("A", 1)}), "http://pics.test/", 3);
  advance(0.1);
  EXPECT_NE(again->banner(), nullptr);
  // No request although the banner is there: the file written by the first run was used.
  EXPECT_TRUE(web->sentTo("http://pics.test/").empty());
}

TEST_F(HouseAdTest, HideWhileThePictureLoadsCancelsIt) {
  house->init(json::array({houseRow("A", 1)}), "http://pics.test/", 3);
  // Hiding proves something only if the load is still under way.
  ASSERT_TRUE(house->loading());
  house->hide();
  // Long enough for a late picture to arrive; the missing cache file then shows that its bytes
  // were dropped, not just hidden.
  advance(5);
  EXPECT_FALSE(house->visible);
  EXPECT_EQ(house->banner(), nullptr);
  EXPECT_FALSE(storage->exists(storage->sdcardDir() / "Android/data/com.tez.housead/.img/A.png"));
}

TEST_F(HouseAdTest, APictureNameThatLeavesTheCacheFolderIsRefusedAndOthersAreEncoded) {
  // Parent steps, a double dot inside a name, a backslash and a slash are refused alike, even
  // where the path would stay inside the folder. Neither a request nor a banner may result.
  for (const char* name : {"../../../evil.png", "a..png", "sub\\A.png", "sub/A.png"}) {
    SCOPED_TRACE(name);
    fresh();
    json bad = houseRow("A", 1);
    bad["img"] = name;
    house->init(json::array({bad}), "http://pics.test/", 3);
    advance(0.5);
    EXPECT_EQ(house->banner(), nullptr);
    EXPECT_TRUE(web->sentTo("http://pics.test/").empty());
  }
  fresh();
  json odd = houseRow("A", 1);
  // The space must become %20 and the question mark %3F; left as it is, the latter would end the
  // path and start a query.
  odd["img"] = "A b?.png";
  house->init(json::array({odd}), "http://pics.test/", 3);
  advance(0.5);
  const auto sent = web->sentTo("http://pics.test/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "http://pics.test/A%20b%3F.png");
}

TEST_F(HouseAdTest, StoreLinksLogAndOpenWebAddressesGetTheLanguageOthersAreRefused) {
  struct Case {
    std::string lang, url;
    std::vector<std::string> opened, logs;
  };
  // Only the store link is logged, and it opens unchanged. An https address gets LANG added and no
  // log, while plain http and script addresses open nothing.
  const std::vector<Case> cases{
      {"ko", "market://details?id=com.tez.a", {"market://details?id=com.tez.a"}, {"gid=A&c_type=banner"}},
      {"ja", "https://tez.test/a", {"https://tez.test/a?LANG=ja"}, {}},
      {"en", "javascript:alert(1)", {}, {}},
      {"en", "http://tez.test/a", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    fresh();
    web->clearSent();
    setLang(c.lang);
    auto h = house;
    h->init(json::array({houseRow("A", 1, c.url)}), "http://pics.test/", 30);
    advance(0.1);
    // The device's list of opened addresses grows over the cases, so only entries past this count
    // belong to the present tap.
    const size_t before = device->openedUrls().size();
    tap(10, 10);
    std::vector<std::string> opened(device->openedUrls().begin() + before, device->openedUrls().end());
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(logs(), c.logs);
  }
}

TEST_F(HouseAdTest, TheInstallAlertOffersTheFirstEntryInThePlayersLanguage) {
  setLang("ja");
  // Set before `init`, which opens the alert. Index 1 is the second button, "はい".
  device->alert().scriptAnswers({1});
  house->init(json::array({houseRow("A", 1, "https://tez.test/a")}), "http://pics.test/", 30, 1.0);
  ASSERT_TRUE(device->alert().isOpen());
  EXPECT_EQ(device->alert().current()->title, "T A");
  EXPECT_EQ(device->alert().current()->buttons, (std::vector<std::string>{"いいえ", "はい"}));
  advance(0.1);
  EXPECT_EQ(logs(), std::vector<std::string>{"gid=A&c_type=alert"});
  // The alert opens the address as given, where a banner tap would add LANG; it also logs an https
  // link, which the banner does not.
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"https://tez.test/a"}) << "unchanged, no LANG";
}

}  // namespace
}  // namespace game::testing
