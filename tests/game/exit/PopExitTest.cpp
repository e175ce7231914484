// The exit dialog: its icons from the version reply (at most eight, four shown per opening, shuffled),
// the reloads of a picture that fails, the click log and store page of an icon, both layouts, the
// quit, and the back key toggling it over a running game whose touches it holds off.

#include <gtest/gtest.h>

#include <set>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/PopExit.h"
#include "runtime/backend/null/ScriptedHttpBackend.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {
namespace {

using Answer = rt::ScriptedHttpBackend::Answer;

// Drives the exit dialog in the device's overlay, outside the game's stage, with icon lists made
// here and pictures answered by the scripted web. loadIcon fills the slots and starts the
// downloads; init then opens the dialog, or closes it when it is open, so calls to it come in
// pairs unless a button does the closing. Because the dialog is a single shared instance, some
// tests reset all instances to start afresh, while the web's record of requests runs on and has to
// be allowed for in the counts.
class PopExitTest : public GameHarness {
 protected:
  PopExitTest() {
    AdService::Link::install(&ads);
    SoundMgr::getInstance().init();
    // The dialog's origin is put at 240, 400, and its buttons and icons are placed relative to it,
    // which is why many expected positions are negative.
    dialog().x = 240, dialog().y = 400;
    device->overlay().content()->addChild(dialog().shared());
  }
  static PopExit& dialog() { return PopExit::getInstance(); }

  static nlohmann::json icons(int n) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
      list.push_back({{"thumbnail", "/icon/" + std::to_string(i) + ".png"},
                      {"code", "G" + std::to_string(i)},
                      {"url", "market://details?id=game" + std::to_string(i)}});
    return list;
  }
  int sentTo(const std::string& prefix) const { return static_cast<int>(web->sentTo(prefix).size()); }
  // Press and release each get a frame of their own, so the dialog sees a full tap and not both
  // ends at once.
  void overlayTap(float x, float y) {
    rt::Overlay& o = device->overlay();
    o.touchBegan(1, x, y);
    app->runFrames(1);
    o.touchEnded(1, x, y);
    app->runFrames(1);
  }
  void tapPart(const rt::DisplayObject& part) {
    // Taps the centre of the part's bounds as they are now, so the tap follows the part when the
    // layout or an icon's place changes.
    const rt::Rect r = part.getBounds(nullptr);
    overlayTap(r.x + r.width / 2, r.y + r.height / 2);
  }

  ScreenAds ads;
};

std::vector<std::uint8_t> pngOf(int w, int h) {
  rt::Bitmap b(w, h);
  return rt::encodePng(b);
}

TEST_F(PopExitTest, SlotsFollowTheListAndEachOpeningShowsFourShuffled) {
  web->answerPrefix("http://portal.test/icon/", Answer::reply(pngOf(100, 100)));
  struct Case {
    int listed, slots, shown;
  };
  for (const Case& c : {Case{3, 3, 3}, Case{10, 8, 4}}) {
    // The second case needs a dialog without the first one's slots. The new instance has to be
    // linked to the ads and put into the overlay again.
    Instances::resetAll();
    AdService::Link::install(&ads);
    device->overlay().content()->addChild(dialog().shared());
    // The requests of the first case stay in the record, so only the difference counts: 3 for the
    // first list and 8 for the list of ten.
    const int before = sentTo("http://portal.test/icon/");
    dialog().loadIcon(icons(c.listed));
    advance(0.1);
    ASSERT_EQ(static_cast<int>(dialog().slots().size()), c.slots);
    EXPECT_EQ(sentTo("http://portal.test/icon/") - before, c.slots);
    std::set<std::string> seen;
    for (int opening = 0; opening < 6; ++opening) {
      dialog().init();
      int shown = 0;
      for (std::size_t i = 0; i < dialog().slots().size(); ++i) {
        const auto& slot = dialog().slots()[i];
        if (!slot.ld->visible) continue;
        ++shown;
        // The place follows the index in the slot list: indexes 0 to 3 give -204, -98, 8 and 114.
        EXPECT_FLOAT_EQ(slot.ld->x, -204 + 106.f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(slot.ld->y, -313);
        EXPECT_TRUE(slot.loaded);
        seen.insert(slot.code);
      }
      EXPECT_EQ(shown, c.shown);
      // Closes the dialog again, so the init at the top of the next round is an opening with a new
      // draw.
      dialog().init();
    }
    if (c.listed == 10) {
      EXPECT_EQ(seen.count("G8") + seen.count("G9"), 0u);  // only the first eight are used
      EXPECT_GT(seen.size(), 4u);                          // the shuffle shows others at other openings
    }
  }
}

TEST_F(PopExitTest, AFailingPictureIsTriedSixTimesThreeSecondsApart) {
  web->answerPrefix("http://portal.test/icon/", Answer::failure());
  dialog().loadIcon(icons(1));
  const std::string url = "http://portal.test/icon/0.png";
  std::vector<int> attempts;
  for (int second = 0; second <= 30; ++second) {
    // Noted before the clock moves, so entry s holds the requests sent by second s; entry 0 is the
    // first try alone.
    attempts.push_back(sentTo(url));
    advance(1);
  }
  EXPECT_EQ(attempts[0], 1);
  EXPECT_EQ(attempts[2], 1);
  EXPECT_EQ(attempts[4], 2);   // about 3 s after the first failure
  // Five waits of about 3 s end near second 15, so by 16 all six tries are out.
  EXPECT_EQ(attempts[16], 6);  // five reloads
  EXPECT_EQ(attempts[30], 6);  // and no more
  EXPECT_FALSE(dialog().slots()[0].loaded);

  // A reply that is not a picture counts as a failure too.
  Instances::resetAll();
  AdService::Link::install(&ads);
  web->answerPrefix("http://portal.test/icon/", Answer::reply("<html>busy</html>"));
  dialog().loadIcon(icons(1));
  advance(4);
  // The record still holds the six tries from above; the 2 are the new load and its first reload,
  // about 3 s later within the 4 s.
  EXPECT_EQ(sentTo(url), 6 + 2);
}

TEST_F(PopExitTest, AnIconTapLogsItsCodeAndOpensItsPageAndTheDialogStays) {
  web->answerPrefix("http://portal.test/icon/", Answer::reply(pngOf(100, 100)));
  web->answerPrefix("http://portal.test/minigame/", Answer::reply("ok"));
  dialog().loadIcon(icons(1));
  advance(0.1);
  dialog().init();
  tapPart(*dialog().slots()[0].ld);
  // The match stops at ran=, so the value that follows it is left open.
  const auto logs = web->sentTo("http://portal.test/minigame/house_icon_log.php?gid=G0&c_type=icon&ran=");
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"market://details?id=game0"});
  EXPECT_TRUE(dialog().isOpen());
  EXPECT_EQ(sounds->plays().back().sound, "SOUND_BTN_CLICK");
}

// The icon's address comes from the server: only a store page or an https page may open.
TEST_F(PopExitTest, AnIconOpensOnlyAStoreOrHttpsAddress) {
  web->answerPrefix("http://portal.test/icon/", Answer::reply(pngOf(100, 100)));
  web->answerPrefix("http://portal.test/minigame/", Answer::reply("ok"));
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme must stand at the very start: a leading space is enough to refuse an https address,
  // and plain http is refused as well.
  for (const Case& c : {Case{"https://tez.example/game", true}, Case{"market://details?id=x", true},
                        Case{"http://tez.example/game", false}, Case{"file:///sdcard/VOPA_ZELU", false},
                        Case{"javascript:alert(1)", false}, Case{"", false}, Case{" https://x", false},
                        Case{"intent://scan#Intent;end", false}}) {
    SCOPED_TRACE(c.url);
    nlohmann::json list = icons(1);
    list[0]["url"] = c.url;
    dialog().loadIcon(list);
    advance(0.1);
    // The dialog stays open after a tap, and another init would close it, so it is called for the
    // first case only.
    if (!dialog().isOpen()) dialog().init();
    // Opened addresses pile up over the cases, so each is judged by what its own tap adds.
    const size_t opened = device->openedUrls().size();
    tapPart(*dialog().slots()[0].ld);
    EXPECT_EQ(device->openedUrls().size() - opened, c.opens ? 1u : 0u);
    EXPECT_TRUE(dialog().isOpen());
  }
}

TEST_F(PopExitTest, LayoutAndScaleFollowTheScreen) {
  struct Case {
    int w, h;
    bool portrait;
    float okX, okY, iconY;
    double scale;
  };
  for (const Case& c :
       {Case{720, 1280, true, -150, 280, -313, 1.5}, Case{1280, 720, false, -320, 0, 143, 1.5}}) {
    device->overlay().setScreenSize(c.w, c.h);
    // The layout is chosen on opening, so the screen size has to be set before this call.
    dialog().init();
    EXPECT_EQ(dialog().portrait(), c.portrait);
    EXPECT_FLOAT_EQ(dialog().okBtn()->x, c.okX);
    EXPECT_FLOAT_EQ(dialog().okBtn()->y, c.okY);
    // Cancel mirrors ok about the dialog's middle: -150 gives 150, and -320 gives 320.
    EXPECT_FLOAT_EQ(dialog().cancelBtn()->x, -c.okX);
    // Both cases give 720 / 480 = 1.5, whichever way the screen is turned.
    EXPECT_DOUBLE_EQ(dialog().dScale(), c.scale);
    EXPECT_EQ(dialog().bg()->texture(), Assets::getTexture(c.portrait ? "exitBg5" : "exitBg6"));
    dialog().init();
  }
}

TEST_F(PopExitTest, TheButtonsSpeakKoreanOrEnglishAndOkQuits) {
  // Korean has a button picture of its own; Japanese shares the English one. The language is set
  // before init, as the picture is picked on opening.
  for (auto [lang, ok] : {std::pair{"ko", "exitOk1"}, {"ja", "exitOk2"}, {"en", "exitOk2"}}) {
    Main::LANG = lang;
    dialog().init();
    EXPECT_EQ(dialog().okBtn()->texture(), Assets::getTexture(ok)) << lang;
    dialog().init();
  }
  EXPECT_FALSE(device->exitRequested());
  dialog().init();
  // Cancel closes the dialog itself, so the next init opens it again for the ok tap.
  tapPart(*dialog().cancelBtn());
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_FALSE(device->exitRequested());
  dialog().init();
  tapPart(*dialog().okBtn());
  EXPECT_TRUE(device->exitRequested());
}

TEST_F(PopExitTest, QuitWorksWithoutEverOpening) {
  // Called with no icons loaded and no init before it, so quitting must not depend on anything an
  // opening sets up.
  dialog().exitFunc();
  EXPECT_TRUE(device->exitRequested());
}

}  // namespace
}  // namespace game::testing
