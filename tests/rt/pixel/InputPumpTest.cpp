// SDL's events through the one input pump, on the headless display: resizes, pointers, focus, quit.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "runtime/app/App.h"
#include "runtime/backend/input/InputPump.h"
#include "runtime/backend/render/Display.h"
#include "runtime/device/Device.h"
#include "runtime/display/Quad.h"
#include "runtime/events/TouchEvent.h"

namespace rt {
namespace {

class InputPumpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }
  void SetUp() override {
    display = Display::open({.headless = true});
    device = std::make_unique<Device>();
    device->attach(app);
    device->overlay().setScreenSize(480, 800);
    pump = std::make_unique<InputPump>(app, *display, *device);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    pump.reset();
    device.reset();
    display.reset();
  }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    push(e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    push(e);
  }
  /// Counts the touches that begin on `obj`.
  static std::shared_ptr<int> countBegins(DisplayObject& obj) {
    auto n = std::make_shared<int>(0);
    obj.addEventListener(Event::TOUCH, &obj, [n, o = &obj](Event& e) {
      if (static_cast<TouchEvent&>(e).getTouch(o, TouchPhase::BEGAN)) ++*n;
    });
    return n;
  }

  App app;
  std::unique_ptr<Display> display;
  std::unique_ptr<Device> device;
  std::unique_ptr<InputPump> pump;
};

// The overlay lives in stage coordinates whatever the window's size: a resize leaves its screen the
// stage's, and a pointer reaches an advert at the window point where the stage shows it.
TEST_F(InputPumpTest, ResizeKeepsTheOverlayInStageCoordinates) {
  auto advert = std::make_shared<Quad>(100, 100);
  advert->x = 380, advert->y = 700;
  device->overlay().system()->addChild(advert);
  auto onAdvert = countBegins(*advert);
  auto onStage = countBegins(app.stage());

  window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 960);
  pump->poll();
  EXPECT_EQ(device->overlay().screenWidth(), 480);
  EXPECT_EQ(device->overlay().screenHeight(), 800);

  const float s = display->stageScale();
  const Point at{display->stageOffset().x + 430 * s, display->stageOffset().y + 750 * s};
  mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
  mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
  pump->poll();
  app.runFrames(1);
  EXPECT_EQ(*onAdvert, 1);
  EXPECT_EQ(*onStage, 0);
}

// A pointer goes to the overlay when it begins on it and stays there; any other goes to the stage.
TEST_F(InputPumpTest, PointerGoesToTheOverlayFirstThenTheStage) {
  auto button = std::make_shared<Quad>(100, 100);
  device->overlay().system()->addChild(button);
  auto onButton = countBegins(*button);
  auto target = std::make_shared<Quad>(100, 100);
  target->x = 200, target->y = 200;
  app.stage().addChild(target);
  auto onTarget = countBegins(*target);
  int moves = 0;
  target->addEventListener(Event::TOUCH, &moves, [&](Event& e) {
    if (static_cast<TouchEvent&>(e).getTouch(target.get(), TouchPhase::MOVED)) ++moves;
  });

  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  mouse(SDL_MOUSEMOTION, 250, 250);  // dragged off the overlay: still the overlay's touch
  mouse(SDL_MOUSEBUTTONUP, 250, 250);
  pump->poll();
  app.runFrames(1);
  EXPECT_EQ(*onButton, 1);
  EXPECT_EQ(*onTarget, 0);
  EXPECT_EQ(moves, 0);

  mouse(SDL_MOUSEBUTTONDOWN, 250, 250);
  pump->poll();
  app.runFrames(1);
  mouse(SDL_MOUSEMOTION, 260, 260);
  mouse(SDL_MOUSEBUTTONUP, 260, 260);
  pump->poll();
  app.runFrames(1);
  EXPECT_EQ(*onTarget, 1);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(*onButton, 1);
}

// Focus reaches the device (it was dropped by the windowed script loop once), coming back gives the
// next frame no game time, and closing the window is seen.
TEST_F(InputPumpTest, FocusReachesTheDeviceAndQuitIsSeen) {
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  pump->poll();
  EXPECT_FALSE(device->isActive());
  app.runFrames(1);
  double before = app.juggler().elapsedTime();
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  pump->poll();
  EXPECT_TRUE(device->isActive());
  app.frame(0.2);
  EXPECT_DOUBLE_EQ(app.juggler().elapsedTime(), before);

  EXPECT_FALSE(pump->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  pump->poll();
  EXPECT_TRUE(pump->quitRequested());
}

// A paused window's loop sleeps in waitForEvents: an event that comes is routed like a polled one, an
// uncovered window is reported once (its last frame is shown again), and with nothing queued it returns.
TEST_F(InputPumpTest, AWaitingWindowRoutesWhatComesAndSeesItUncovered) {
  EXPECT_FALSE(pump->waitForEvents(0));
  window(SDL_WINDOWEVENT_EXPOSED);
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(pump->waitForEvents(1000));
  EXPECT_FALSE(device->isActive());  // the event behind the first was routed too
  EXPECT_TRUE(pump->takeExposed());
  EXPECT_FALSE(pump->takeExposed());
}

}  // namespace
}  // namespace rt
