/*
 * Runs the overlay, alerts, toasts and text fields on an App and a Device, with touches and keys
 * fed in by hand. Host offers each touch to the overlay and hands it to the stage only when the
 * overlay refuses it. Touches take effect as frames run, so the tests alternate input with
 * runFrames or advance. They then read the outcome from recorded phases, status codes, button
 * answers and field text.
 */
#include <gtest/gtest.h>

#include "runtime/app/App.h"
#include "runtime/device/Device.h"
#include "runtime/device/DeviceViews.h"
#include "runtime/device/TextInput.h"
#include "runtime/device/standin/AdBridgeStandIn.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"

namespace {

// The host's routing: every touch is offered to the overlay first.
struct Host {
  // The device is attached to the app and declared after it, so it is destroyed first, while the
  // app still exists.
  rt::App app;
  rt::Device device;
  Host() { device.attach(app); }
  void down(int id, float x, float y) {
    if (!device.overlay().touchBegan(id, x, y)) app.touches().touchBegan(id, x, y);
  }
  void up(int id, float x, float y) {
    if (!device.overlay().touchEnded(id, x, y)) app.touches().touchEnded(id, x, y);
  }
  // Gives each phase a frame of its own, so a tap that lands on a target is recorded as BEGAN and
  // then ENDED.
  void tap(float x, float y) {
    down(1, x, y);
    app.runFrames(1);
    up(1, x, y);
    app.runFrames(1);
  }
  // The bounds are used directly as a touch position, so they must come back in the coordinates
  // that touches use.
  void tapCentreOf(rt::DisplayObject& o) {
    rt::Rect b = o.getBounds(nullptr);
    tap(b.x + b.width / 2, b.y + b.height / 2);
  }
};

// Counts the touch phases that reach `target`.
std::shared_ptr<std::vector<rt::TouchPhase>> recordTouches(rt::DisplayObject& target) {
  auto phases = std::make_shared<std::vector<rt::TouchPhase>>();
  target.addEventListener(rt::Event::TOUCH, phases.get(), [phases, &target](rt::Event& e) {
    if (auto* t = static_cast<rt::TouchEvent&>(e).getTouch(&target)) phases->push_back(t->phase());
  });
  return phases;
}

TEST(Overlay, TakesTheTouchesThatBeginOnItSoTheStageDoesNot) {
  Host host;
  auto game = std::make_shared<rt::Quad>(480, 800);
  host.app.stage().addChild(game);
  auto dialog = std::make_shared<rt::Quad>(100, 100);
  dialog->x = 50;
  host.device.overlay().content()->addChild(dialog);
  auto onGame = recordTouches(*game);
  auto onDialog = recordTouches(*dialog);

  // The dialog spans x 50 to 150 and the game quad also covers this point, so only the routing
  // order decides who gets the touch.
  host.down(1, 60, 10);
  host.app.runFrames(1);
  host.device.overlay().touchMoved(1, 300, 400);  // leaves the dialog: still the overlay's touch
  host.up(1, 300, 400);
  host.app.runFrames(1);
  // The move and the release were both sent before one frame ran, yet each arrives as a phase of
  // its own.
  EXPECT_EQ(*onDialog, (std::vector{rt::TouchPhase::BEGAN, rt::TouchPhase::MOVED, rt::TouchPhase::ENDED}));
  EXPECT_TRUE(onGame->empty());

  dialog->visible = false;  // a hidden part of the overlay takes nothing
  host.tap(60, 10);
  host.tap(300, 400);
  // Two taps with two phases each make 4.
  EXPECT_EQ(onGame->size(), 4u);

  host.device.overlay().touchableGame(false);
  host.tap(300, 400);
  EXPECT_EQ(onGame->size(), 4u);
  host.device.overlay().setVisibleGame(false);
  EXPECT_FALSE(host.app.stage().visible);
}

TEST(Overlay, StandInInterstitialShowsAPlaceholderThatItsCloseButtonCloses) {
  Host host;
  auto* bridge = host.device.extensions().find(rt::AdBridgeStandIn::kId);
  ASSERT_NE(bridge, nullptr);
  std::vector<std::string> codes;
  bridge->addStatusListener([&](const rt::ExtensionStatus& s) { codes.push_back(s.code); });
  bridge->call("cacheInterstitial", {"unit"});
  host.app.advance(1);
  bridge->call("showInterstitial");
  host.app.runFrames(2);
  auto* system = host.device.overlay().system().get();
  // The advert lies two levels down, inside the first sprite of the system layer. The static_cast
  // is unchecked; the dynamic_cast gives null for another type, which the assert catches.
  auto* advert = dynamic_cast<rt::PlaceholderAdvert*>(
      static_cast<rt::Sprite&>(*system->getChildAt(0)).getChildAt(0).get());
  ASSERT_NE(advert, nullptr);
  EXPECT_TRUE(host.device.overlay().takesTouch(10, 790));  // full screen
  host.tapCentreOf(*advert->closeButton());
  host.app.runFrames(1);
  EXPECT_EQ(codes.back(), "INTERSTITIAL_CLOSED");
  // Same point as before the close: the closed advert no longer takes touches.
  EXPECT_FALSE(host.device.overlay().takesTouch(10, 790));
}

TEST(Overlay, AlertIsDrawnAndAnsweredByItsButtons) {
  Host host;
  std::vector<int> answers;
  host.device.alert().show("Title", "Text", {"NO", "YES"}, [&](int b) { answers.push_back(b); });
  // This alert waits behind the first. Its callback adds 10, so its button 0 is recorded as 10 and
  // can't be confused with an answer to the first alert.
  host.device.alert().show("Next", "Text", {"OK"}, [&](int b) { answers.push_back(10 + b); });
  host.app.runFrames(1);
  auto buttons = host.device.views()->alertButtons();
  ASSERT_EQ(buttons.size(), 2u);
  host.tapCentreOf(*buttons[1]);
  EXPECT_EQ(answers, std::vector<int>{1});
  ASSERT_EQ(host.device.views()->alertButtons().size(), 1u);
  host.tapCentreOf(*host.device.views()->alertButtons()[0]);
  EXPECT_EQ(answers, (std::vector<int>{1, 10}));
  EXPECT_TRUE(host.device.views()->alertButtons().empty());
}

TEST(Overlay, ToastGoesAfterItsTime) {
  Host host;
  host.device.extensions().call("com.tez.ContactMgr", "ToastMsg", {"File saved! "});
  ASSERT_NE(host.device.views()->toast(), nullptr);
  EXPECT_EQ(host.device.views()->toast()->text(), "File saved! ");
  // Checked at 1.9 s and again at 2.1 s, which brackets the moment the toast goes.
  host.app.advance(1.9);
  EXPECT_NE(host.device.views()->toast(), nullptr);
  host.app.advance(0.2);
  EXPECT_EQ(host.device.views()->toast(), nullptr);
}

TEST(TextInput, TypedTextKeepsToItsLimitInCharacters) {
  rt::Keyboard keyboard;
  auto input = std::make_shared<rt::TextInput>(keyboard, 160, 26);
  input->setMaxChars(12);
  input->assignFocus();
  keyboard.typeText("보파젤루");       // 4 characters, 12 bytes
  keyboard.typeText("line\nbreak\t");  // control characters are not text
  // The 4 Korean characters and the 9 letters of "linebreak" make 13, one over the limit of 12, so
  // the last k is dropped.
  EXPECT_EQ(input->text(), "보파젤루linebrea");
  keyboard.typeText("k");
  EXPECT_EQ(input->text(), "보파젤루linebrea");
  keyboard.backspace();
  // With the one above, 9 deletions: 8 take "linebrea" and the ninth takes a whole three-byte
  // character.
  for (int i = 0; i < 8; ++i) keyboard.backspace();
  EXPECT_EQ(input->text(), "보파젤");
  input->setText("123456789012345");
  EXPECT_EQ(input->text(), "123456789012");
  // The literal is split because a hex escape takes in every hex digit after it, and 'a' is one.
  EXPECT_EQ(rt::TextInput::characterCount("\xff\xfe"
                                          "a"),
            3u);  // malformed bytes count one each
}

TEST(TextInput, FocusComesWithATouchAndGoesWithEnterOrATouchElsewhere) {
  Host host;
  auto input = std::make_shared<rt::TextInput>(host.device.keyboard(), 160, 26);
  // The field covers x 159 to 319 and y 123 to 149, so (200, 130) hits it and (300, 600) doesn't.
  input->x = 159, input->y = 123;
  host.device.overlay().content()->addChild(input);
  int outs = 0;
  input->addEventListener(rt::TextInput::FOCUS_OUT, &outs, [&outs](rt::Event&) { ++outs; });

  host.tap(200, 130);
  EXPECT_TRUE(input->hasFocus());
  host.device.keyboard().typeText("Zelu");
  host.device.keyboard().pressEnter();
  EXPECT_EQ(outs, 1);
  host.tap(200, 130);
  host.tap(300, 600);  // on the GPU stage: the field gives up the focus all the same
  EXPECT_EQ(outs, 2);
  EXPECT_FALSE(input->hasFocus());
  EXPECT_EQ(input->text(), "Zelu");
}

}  // namespace
