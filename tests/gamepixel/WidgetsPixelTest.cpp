// The digit displays and bars drawn on the offscreen display: one frame written to
// <build>/gamepixel/widgets.png for a reviewer to look at, and a few probes where a fault shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/objects/BarObj.h"
#include "game/objects/NumObj.h"
#include "game/objects/cookCommon/CustomNumObj.h"
#include "game/objects/cookCommon/ProgressObj.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class WidgetsPixelTest : public GameHarness {
 protected:
  template <class T>
  std::shared_ptr<T> put(std::shared_ptr<T> obj, float x, float y) {
    obj->x = x, obj->y = y;
    app->stage().addChild(obj);
    return obj;
  }
};

// Pixels of a frame are compared alpha included.
constexpr auto RGBA = Channels::RGBA;

TEST_F(WidgetsPixelTest, DigitsAndBarsOnOneFrame) {
  auto display = rt::Display::open({.headless = true});
  put(std::make_shared<NumObj>(9, NumObj::WM, false), 20, 20)->num(1234567);
  put(std::make_shared<NumObj>(4, NumObj::PYM, true), 20, 60)->num(25);
  put(std::make_shared<NumObj>(4, NumObj::PYB, false, NumObj::CENTER), 200, 60)->num(7);
  auto bar = put(std::make_shared<BarObj>(), 20, 120);
  bar->progress(0.6);
  bar->setHNum(60);
  bar->setHMaxNum(100);
  auto score = put(std::make_shared<CustomNumObj>(3, Assets::getAtlasCook()->getTextures("numObjWS"), false,
                                                  CustomNumObj::ALIGN_LEFT),
                   300, 20);
  score->num(42);
  auto working = put(std::make_shared<ProgressObj>(), -1, 297);
  working->init(4, 3);
  working->incBar();
  working->incScore(false);
  auto served = put(std::make_shared<ProgressObj>(), -1, 420);
  served->initBar(6);
  served->showFoodName(2);

  rt::Bitmap frame = drawnFrame(*display, app->stage());
  ASSERT_EQ(frame.width, 480);
  ASSERT_EQ(frame.height, 800);
  writeShot(frame, "widgets.png");

  // The popup bar's fill ends at 60% of its width: inside it the fill shows, past it the back.
  const rt::Rect fill = bar->fill()->getBounds(nullptr);
  const int row = static_cast<int>(fill.y + fill.height / 2);
  EXPECT_FALSE(sameColour(frame.at(static_cast<int>(fill.x + fill.width * 0.3f), row),
                          frame.at(static_cast<int>(fill.x + fill.width * 0.9f), row), 0, RGBA));

  // The cooking bars with what lies over the fill hidden: a quarter of the working bar shows through
  // its mask, the served bar is full.
  for (auto* p : {working.get(), served.get()}) p->gloss()->visible = p->foodTxt()->visible = false;
  frame = drawnFrame(*display, app->stage());
  const float left = working->x + working->maskBox()->x;  // the mask's left edge
  const float w = working->bar()->width();
  const int at10 = static_cast<int>(left + 0.1f * w), at80 = static_cast<int>(left + 0.8f * w);
  const int workRow = static_cast<int>(working->y + working->maskBox()->y + 1);  // the fill's top edge
  const int servedRow = static_cast<int>(served->y + served->maskBox()->y + 1);
  EXPECT_FALSE(sameColour(frame.at(at10, workRow), frame.at(at80, workRow), 0, RGBA));
  // The served bar shows the full bar's own picture: the same along its whole width.
  EXPECT_TRUE(sameColour(frame.at(at10, servedRow), frame.at(at80, servedRow), 0, RGBA));
  EXPECT_FALSE(sameColour(frame.at(at80, servedRow), frame.at(at80, workRow), 0, RGBA));
}

}  // namespace
}  // namespace game::testing
