// The device's views in a real window (X display only: scripts/test runs it under xvfb-run): after the
// window is resized to 800 x 1000, the banner, a text input and the exit dialog with its medium advert
// are drawn inside the letterboxed stage, at the stage's scale, and the dialog's buttons answer where
// they show.
// Writes <build>/gamepixel/window-banner.png and window-exit.png (the whole window, bars included).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/Main.h"
#include "game/adtez/AdService.h"
#include "game/ui/PopExit.h"
#include "runtime/backend/input/InputPump.h"
#include "runtime/backend/render/Display.h"
#include "runtime/device/TextInput.h"
#include "runtime/display/Image.h"
#include "runtime/render/FontRegistry.h"
#include "tests/support/game/CatalogueFonts.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom exclusive
  bool empty() const { return right < 0; }
};

/// The box of the pixels `pick` says yes to.
template <class Pick>
Box boxWhere(const rt::Bitmap& frame, Pick pick) {
  Box box;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!pick(frame.at(x, y))) continue;
      box.left = std::min(box.left, x), box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

/// The box of the pixels within a few steps of `rgb` (0xRRGGBB): a placeholder advert's colour.
Box boxOf(const rt::Bitmap& frame, std::uint32_t rgb) {
  return boxWhere(frame, [rgb](const std::uint8_t* p) {
    return std::abs(p[0] - static_cast<int>(rgb >> 16 & 0xff)) <= 6 &&
           std::abs(p[1] - static_cast<int>(rgb >> 8 & 0xff)) <= 6 &&
           std::abs(p[2] - static_cast<int>(rgb & 0xff)) <= 6;
  });
}

/// Pixels outside the stage's area that are not black.
int litInTheBars(const rt::Bitmap& frame, const Box& stage) {
  int lit = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (x >= stage.left && x < stage.right && y >= stage.top && y < stage.bottom) continue;
      const std::uint8_t* p = frame.at(x, y);
      lit += (p[0] | p[1] | p[2]) != 0;
    }
  }
  return lit;
}

class WindowLayoutTest : public GameHarness {
 protected:
  CatalogueFonts fonts;
  /// Draws the stage and the overlay as the host does and reads the whole window back.
  rt::Bitmap draw(rt::Display& display) {
    display.renderFrame(app->stage(), device->overlay().root().get());
    rt::Bitmap frame = display.readWindow();
    display.present();
    return frame;
  }
  /// Window pixels of a stage point.
  static rt::Point toWindow(const rt::Display& display, float x, float y) {
    const rt::Point o = display.stageOffset();
    return {o.x + x * display.stageScale(), o.y + y * display.stageScale()};
  }
};

TEST_F(WindowLayoutTest, BannerAndExitDialogStayInsideTheLetterboxedStageAfterAResize) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
  auto display = rt::Display::open({.headless = false});
  rt::InputPump pump(*app, *display, *device);

  // The game as it starts: the entry object places the exit dialog, the title shows the banner; a
  // text input where a nickname plate would put one (white, over the dark room).
  auto main = std::make_shared<Main>();
  device->overlay().content()->addChild(main);
  advance(1);
  AdService::get().visibleAd(true);
  auto input = std::make_shared<rt::TextInput>(device->keyboard(), 160, 26, "Verdana", 20, 0xffffff, true);
  input->x = 22, input->y = 15;
  input->setText("ZELU");
  device->overlay().content()->addChild(input);
  advance(0.1);
  draw(*display);

  display->setWindowSize(800, 1000);
  for (int i = 0; i < 100 && display->stageScale() != 1.25f; ++i) pump.waitForEvents(20);
  ASSERT_FLOAT_EQ(display->stageScale(), 1.25f);  // 600 x 1000 in the middle of 800 x 1000
  const Box stage{100, 0, 700, 1000};

  rt::Bitmap banner = draw(*display);
  writeShot(banner, "window-banner.png");
  EXPECT_EQ(litInTheBars(banner, stage), 0);
  // The smart banner spans the stage's width at its foot, at the stage's scale.
  const Box bar = boxOf(banner, 0x3a6ea5);
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar.left, 100);
  EXPECT_EQ(bar.right, 700);
  EXPECT_EQ(bar.bottom, 1000);
  EXPECT_NEAR(bar.bottom - bar.top, 50 * 1.25, 2);
  // The input's letters lie in its box at the stage's scale.
  rt::Bitmap corner(200, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) std::copy_n(banner.at(100 + x, y), 4, corner.at(x, y));
  const Box letters = boxWhere(corner, [](const std::uint8_t* p) {
    return std::min({p[0], p[1], p[2]}) > 200;
  });
  ASSERT_FALSE(letters.empty());
  EXPECT_GE(letters.left, 22 * 1.25 - 1);
  EXPECT_GE(letters.top, 15 * 1.25 - 1);
  EXPECT_LE(letters.bottom, (15 + 26) * 1.25 + 1);
  input->removeFromParent();

  // The dialog over the dimmed game; the banner is taken away so that all that is bright is the
  // dialog's portrait picture (460 x 720 around the stage's centre) and the medium advert in it.
  AdService::get().visibleAd(false);
  device->backKey();
  advance(0.1);
  ASSERT_TRUE(PopExit::getInstance().visible);
  rt::Bitmap exit = draw(*display);
  writeShot(exit, "window-exit.png");
  EXPECT_EQ(litInTheBars(exit, stage), 0);
  const Box dialog = boxWhere(exit, [](const std::uint8_t* p) { return std::max({p[0], p[1], p[2]}) > 120; });
  ASSERT_FALSE(dialog.empty());
  EXPECT_NEAR(dialog.left, 100 + 10 * 1.25, 2);
  EXPECT_NEAR(dialog.right, 100 + 470 * 1.25, 2);
  EXPECT_NEAR(dialog.top, 40 * 1.25, 2);
  EXPECT_NEAR(dialog.bottom, 760 * 1.25, 2);
  const Box medium = boxOf(exit, 0x5a8f3c);
  ASSERT_FALSE(medium.empty());
  EXPECT_NEAR((medium.left + medium.right) / 2.0, 400, 2);
  EXPECT_NEAR((medium.top + medium.bottom) / 2.0, 500, 2);
  EXPECT_NEAR(medium.right - medium.left, 300 * 1.25, 2);

  // Cancel answers at the window point where it shows.
  const rt::Rect cancel = PopExit::getInstance().cancelBtn()->getBounds(nullptr);
  const rt::Point at = toWindow(*display, cancel.x + cancel.width / 2, cancel.y + cancel.height / 2);
  pump.pointerDown(at.x, at.y);
  advance(0.05);
  pump.pointerUp(at.x, at.y);
  advance(0.05);
  EXPECT_FALSE(PopExit::getInstance().visible);
}

}  // namespace
}  // namespace game::testing
