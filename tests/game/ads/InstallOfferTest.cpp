// The install offer: which row the once-per-run scan offers or pays at once, the popup's picture and
// links, and a payout that happens once per package, across runs.

#include <string>
#include <vector>

#include "game/manager/AdTezImage.h"
#include "game/util/Instances.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/UrlRequest.h"
#include "runtime/storage/Storage.h"
#include "tests/game/ads/AdFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Answer = rt::ScriptedHttpBackend::Answer;

// Follows an install offer from the version reply to the payout. `run` hands the manager a holder
// and a list of rows; the first `isAdtez` call then scans the list and either offers a row or pays
// one at once. The popup opens a link, later activations test whether the package is installed,
// and the payout shows up as gold and heart launches plus a log request. Paid packages are kept in
// a file, which outlives a reset of the game, so tests either remove it or rely on it.
json row(const std::string& package, const std::string& enActive = "Y", const std::string& imgEn = "b_en.png",
         const std::string& link = "") {
  // One reward is a text and the other a number, so both forms have to be read; they return later
  // as 30 hearts and 500 gold.
  return {{"install_reward", "Y"},     {"enActiveYN", enActive},  {"package_name", package},
          {"img_vz", "b_" + package},  {"img_vz_en", imgEn},      {"install_link", link},
          {"install_reward_c1", "30"}, {"install_reward_c2", 500}};
}

std::string picturePng() {
  rt::Bitmap b(200, 150);
  auto png = rt::encodePng(b);
  return std::string(png.begin(), png.end());
}

class InstallOfferTest : public AdFixture {
 protected:
  InstallOfferTest() {
    web->answerPrefix("http://portal.test/upload/ad_tez/", Answer::reply(picturePng()));
    web->answerPrefix("http://portal.test/minigame/adtez_action.php", Answer::reply("{}"));
  }
  /// A run: the root's holder and the hub's, the version reply's offers.
  void run(const json& list, const std::string& click = "") {
    holder = std::make_shared<rt::Sprite>();
    // The rewards are launched from this point, so the same 400 and 411 appear in the expected
    // launches.
    holder->x = 400, holder->y = 411;
    app->stage().addChild(holder);
    ads().setAdfreeBtn(*holder);
    // A null list is stored as a null field, which is what the "no list" case feeds in.
    json result{{"install_applist", list}};
    // Without a click the field is left out altogether, not sent as an empty text.
    if (!click.empty()) result["install_click"] = click;
    ads().init(result, nullptr, nullptr);
  }
  std::vector<std::string> logged(const std::string& flag) {
    std::vector<std::string> out;
    for (const auto& r : web->sentTo("http://portal.test/minigame/adtez_action.php")) {
      // The log request carries its data as JSON in the first form variable, with the details
      // under "info". Only the package is kept, and only for the flag asked for.
      json info = json::parse(r.variables.at(0).second)["info"];
      if (info["flag"] == flag) out.push_back(info["reward_app"]);
    }
    return out;
  }
  std::shared_ptr<rt::Sprite> holder;
};

TEST_F(InstallOfferTest, TheScanOffersTheFirstRowNotInstalledOrPaysAClickedOneAtOnce) {
  struct Case {
    const char* name;
    std::string lang;
    json list;
    std::vector<std::string> installed;
    std::string click;
    bool offered;
    std::string package;  // offered, or paid at once
    std::string picture;
    bool paid;
  };
  // The scan goes in list order and stops at the first row that decides. With "a" installed and
  // "TRUE" it pays "a"; with "true" it passes over "a" and offers "b". With only "b" installed it
  // offers "a" and never gets to pay "b".
  const std::vector<Case> cases{
      {"no list", "ko", nullptr, {}, "", false, "", "", false},
      {"first row not installed", "ko", json::array({row("a"), row("b")}), {}, "", true, "a", "b_a", false},
      {"installed row skipped", "ko", json::array({row("a"), row("b")}), {"a"}, "", true, "b", "b_b", false},
      {"installed and clicked pays at once",
       "ko",
       json::array({row("a"), row("b")}),
       {"a"},
       "TRUE",
       false,
       "a",
       "",
       true},
      {"clicked flag is exact",
       "ko",
       json::array({row("a"), row("b")}),
       {"a"},
       "true",
       true,
       "b",
       "b_b",
       false},
      {"not installed first, clicked later row not paid",
       "ko",
       json::array({row("a"), row("b")}),
       {"b"},
       "TRUE",
       true,
       "a",
       "b_a",
       false},
      {"english skips rows not active abroad",
       "en",
       json::array({row("a", "N"), row("b")}),
       {},
       "",
       true,
       "b",
       "b_en.png",
       false},
      {"english with no english picture",
       "en",
       json::array({row("a", "Y", "")}),
       {},
       "",
       true,
       "a",
       "b_a",
       false},
      {"japanese gets the english picture",
       "ja",
       json::array({row("a")}),
       {},
       "",
       true,
       "a",
       "b_en.png",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetGame();
    launches.clear();
    // A reset does not touch storage, so a payout from an earlier case would otherwise block the
    // same package here.
    storage->remove(storage->applicationDir() / AdMgr::PAID_FILE);  // each case a fresh device
    setLang(c.lang);
    contact().installed = {c.installed.begin(), c.installed.end()};
    run(c.list, c.click);
    // This first call does the scan, so it must come before the checks on the button, the popup
    // and the payout.
    EXPECT_EQ(ads().isAdtez(), c.offered);
    EXPECT_EQ(ads().adtezBtn()->visible, c.offered);
    if (c.offered) {
      EXPECT_EQ(ads().adTezImage()->packageName(), c.package);
      // The file name is the row's picture: Korean takes `img_vz`, other languages take
      // `img_vz_en` and fall back to `img_vz` when that is empty.
      EXPECT_EQ(ads().adTezImage()->fileName(), c.picture);
    }
    EXPECT_EQ(ads().getAdFreeFlag(), c.paid);
    // A payout is two launches, one of gold and one of hearts.
    EXPECT_EQ(launches.size(), c.paid ? 2u : 0u);
    // Asked a second time, the answer is false even if a row was offered, so callers cannot use
    // this as a lasting state.
    EXPECT_FALSE(ads().isAdtez()) << "once per run";
    EXPECT_FALSE(ads().adtezBtn()->visible && !c.offered);
  }
}

TEST_F(InstallOfferTest, TheOfferedGameInstalledPaysOnceAcrossARestart) {
  run(json::array({row("com.tez.other")}));
  // Runs the scan, which fills the popup and starts loading its picture; the steps below depend on
  // it.
  ASSERT_TRUE(ads().isAdtez());
  advance(0.1);  // the picture arrives
  ads().adtezBtn()->dispatchEventWith(rt::Event::TRIGGERED);
  AdTezImage& popup = *ads().adTezImage();
  EXPECT_TRUE(popup.visible);
  EXPECT_FALSE(ads().adtezBtn()->visible);
  ASSERT_NE(popup.picture(), nullptr);
  EXPECT_EQ(logged("adtez_view"), std::vector<std::string>{"com.tez.other"});

  // The picture is touched: the store opens and the install is tested at each activation.
  rt::Point p = popup.picture()->localToGlobal({60, 75});
  // The point is (60, 75) inside the 200 by 150 picture, turned into stage coordinates, and it
  // keeps clear of the close button in the top right corner.
  tap(p.x, p.y);
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"market://details?id=com.tez.other"});
  EXPECT_EQ(logged("install_click"), std::vector<std::string>{"com.tez.other"});
  // The check stays pending when the game is not there yet, so a later activation can still pay.
  ads().activeAdTez();
  EXPECT_FALSE(ads().getAdFreeFlag()) << "not installed yet";

  contact().installed = {"com.tez.other"};
  ads().activeAdTez();
  // A repeated activation must not pay again: the log and the launches below hold a single payout.
  ads().activeAdTez();
  advance(0.1);
  EXPECT_TRUE(ads().getAdFreeFlag());
  EXPECT_FALSE(popup.visible);
  EXPECT_EQ(logged("install_reward"), std::vector<std::string>{"com.tez.other"});
  // Gold is launched before the hearts, both from the holder's position.
  EXPECT_EQ(launches, (std::vector<Launch>{{"gold", 400, 411, 500, -1}, {"heart", 400, 411, 30, -1}}));
  // The payout makes the run free of ads, so a full banner is refused.
  EXPECT_FALSE(ads().showFullBanner(1));

  // A new run whose reply says the link was clicked, with the game installed: no second payout.
  resetGame();
  // The launch record belongs to the fixture and is not emptied by the reset.
  launches.clear();
  // The same row was paid at once in the table above; here the paid file is left in place and must
  // stop it.
  run(json::array({row("com.tez.other")}), "TRUE");
  EXPECT_FALSE(ads().isAdtez());
  EXPECT_FALSE(ads().getAdFreeFlag());
  EXPECT_TRUE(launches.empty());
  // The web log still holds the first run's request, so one in total means that this run added
  // none.
  EXPECT_EQ(logged("install_reward").size(), 1u);
  EXPECT_EQ(ads().paidPackages(), std::vector<std::string>{"com.tez.other"});
}

TEST_F(InstallOfferTest, OnlyStoreAndHttpsLinksOpen) {
  struct Case {
    std::string link;
    std::string opened;  // "" for none
  };
  for (const Case& c : std::vector<Case>{{"", "market://details?id=p"},
                                         {"https://example.test/get", "https://example.test/get"},
                                         {"http://example.test/get", ""},
                                         {"javascript:alert(1)", ""},
                                         {"file:///etc/passwd", ""}}) {
    SCOPED_TRACE(c.link);
    auto popup = std::make_shared<AdTezImage>("xBtnA0000");
    // The picture is centred on the popup, so at 200 by 150 it covers x from 140 to 340 and y from
    // 325 to 475. The tap at (200, 420) lands on it.
    popup->x = 240, popup->y = 400;
    app->stage().addChild(popup);
    // An empty link is replaced by a store link made from the package name "p"; a link that is
    // present but not allowed gets no such replacement.
    popup->initData("p.png", "p", AdTezImage::TYPE_INSTALL, c.link, 1);
    advance(0.1);
    popup->init();
    ASSERT_NE(popup->picture(), nullptr);
    const size_t before = device->openedUrls().size();
    tap(200, 420);
    std::vector<std::string> opened(device->openedUrls().begin() + before, device->openedUrls().end());
    EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    // The install check is armed only if a link was really opened, so a refused link leaves
    // nothing waiting.
    EXPECT_EQ(ads().installCheckPending(), !c.opened.empty());
    // The pending flag lives in the manager and not in the popup, so it would carry over into the
    // next case.
    ads().adTezChkInstallFlag(false);
    popup->removeFromParent(true);
  }
}

TEST_F(InstallOfferTest, ThePictureIsCachedUnderItsNameAndABadNameLoadsNothing) {
  auto popup = std::make_shared<AdTezImage>("xBtnA0000");
  popup->initData("offer.png", "p", AdTezImage::TYPE_INSTALL);
  advance(0.1);
  ASSERT_NE(popup->picture(), nullptr);
  EXPECT_TRUE(storage->exists(storage->applicationDir() / "com.tez.adtez.offer.png"));
  // Half of 200 and minus half of 150: with the picture centred on the origin, the button sits in
  // its top right corner.
  EXPECT_FLOAT_EQ(popup->closeButton()->x + popup->closeButton()->width(), 100) << "right edges meet";
  EXPECT_FLOAT_EQ(popup->closeButton()->y, -75) << "tops meet";

  web->clearSent();
  // A new popup holds no picture of its own, so one that appears without a request must come from
  // the file.
  auto again = std::make_shared<AdTezImage>("xBtnA0000");
  again->initData("offer.png", "p", AdTezImage::TYPE_INSTALL);
  advance(0.1);
  EXPECT_NE(again->picture(), nullptr);
  EXPECT_TRUE(web->sentTo("http://portal.test/upload/").empty()) << "read from the cache";

  auto bad = std::make_shared<AdTezImage>("xBtnA0000");
  bad->initData("../../escape.png", "p", AdTezImage::TYPE_INSTALL);
  advance(0.1);
  EXPECT_EQ(bad->picture(), nullptr);
  // The log has not been cleared since the cached load, so this covers both popups; the bad name
  // is turned away before a request is made.
  EXPECT_TRUE(web->sentTo("http://portal.test/upload/").empty());
}

}  // namespace
}  // namespace game::testing
