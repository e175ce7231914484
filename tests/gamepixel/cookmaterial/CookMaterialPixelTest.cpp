// Each ingredient of the cooking steps mid-gesture over the kitchen, drawn on the offscreen display
// and written to <build>/gamepixel/cookmaterial_*.png for a reviewer: the room as the cooking screen
// shows it (80 px higher), the table, the session's bar, and the ingredient at its step's place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/material/ButterAni.h"
#include "game/cook/material/ChocoObj.h"
#include "game/cook/material/EggAni.h"
#include "game/cook/material/KettleObj.h"
#include "game/cook/material/LiquidObj.h"
#include "game/cook/material/PowderObj.h"
#include "game/cook/material/PowderSObj.h"
#include "game/cook/material/SauceObj.h"
#include "game/cook/material/SieveObj.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"
#include "tests/support/game/CookKitchen.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

// Shoots the empty kitchen once, then takes each ingredient of a table through the same steps:
// build it, place it, start it, play a finger gesture and shoot the frame while the gesture is
// still in effect. An ingredient passes when more than 1000 pixels within its bounds differ from
// the empty kitchen. All entries share one stage, one CookObj and one finger, so each has to be
// cleared away before the next begins. Time is counted in frames of a sixtieth of a second.
class CookMaterialPixelTest : public GameHarness {
 protected:
  // The 60.0 keeps this from being an integer division, in which 40 frames would come to 0
  // seconds. They are about 0.67 s.
  void frames(int n) { advance(n / 60.0); }
  void press(float x, float y) { finger.down(x, y); }
  // Relative to where the finger is, so moves add up within a gesture.
  void move(float dx, float dy) { finger.moveBy(dx, dy); }
  void release() { finger.up(); }
  Finger finger{*app};
};

// The functions run in the order make, arm, gesture, with the object placed and put on the stage
// between the first two. arm casts back to the type that make built, and static_cast does not
// check it, so the two must be changed together.
struct Shot {
  const char* name;
  float x, y;  // where the step places it
  std::function<std::shared_ptr<rt::DisplayObject>(CookObj*)> make;
  std::function<void(rt::DisplayObject&)> arm;
  std::function<void()> gesture;
};

TEST_F(CookMaterialPixelTest, EachIngredientMidGestureOverTheKitchen) {
  auto display = rt::Display::open({.headless = true});
  // The reviewer's shots show the streams as a phone with a GPU draws them.
  rt::Renderer::setDriverDescriptionOverride("Adreno (TM) 640");
  // The animation data and the sounds are set up before any cooking object is built.
  AniMgr::getInstance().initData(AniMgr::COOK);
  SoundMgr::getInstance().init();

  // The room goes on the stage before the cooking layer, and the ingredients come after both, so
  // each lies over the kitchen.
  stageCookKitchen(app->stage());
  auto cook = std::make_shared<CookObj>();
  app->stage().addChild(cook);
  cook->visible = true;
  frames(2);
  // The one picture all ingredients are compared with. Anything an entry leaves on the stage would
  // count as a difference in the entries after it.
  const rt::Bitmap empty = shoot(*display, app->stage(), "cookmaterial_kitchen.png");

  // Stands in for the cooking step that would receive the ingredient's progress. Nothing here
  // depends on what it is told.
  auto noop = [](int, double) {};
  const std::vector<Shot> shots = {
      {"milk", 350, 420, [&](CookObj* c) { return std::make_shared<LiquidObj>(c, noop, LiquidObj::MILK); },
       [](rt::DisplayObject& o) { static_cast<LiquidObj&>(o).init(); },
       [&] {
         // The press lands on the very point where the entry is placed, so the finger takes hold
         // of the carton. The drag then lifts it 40 px, to y 380, and the 40 frames let the stream
         // run before the shot.
         press(350, 420);
         move(0, -40);
         frames(40);
       }},
      {"kettle", 350, 400, [&](CookObj* c) { return std::make_shared<KettleObj>(c, noop); },
       [](rt::DisplayObject& o) { static_cast<KettleObj&>(o).init(KettleObj::PINK); },
       [&] {
         press(350, 400);
         move(0, -22);
         frames(40);
       }},
      {"powder", 350, 370,
       [&](CookObj* c) { return std::make_shared<PowderObj>(c, noop, PowderObj::POWDER); },
       [](rt::DisplayObject& o) { static_cast<PowderObj&>(o).init(); },
       [&] {
         press(350, 370);
         move(0, -40);
         frames(70);
       }},
      {"bowl_sauce", 385, 390,
       [&](CookObj* c) {
         // Scaled when it is built, so it already has its larger size when it is placed and
         // started.
         auto bowl = std::make_shared<LiquidObj>(c, noop, LiquidObj::BOWL_SAUCE);
         bowl->setScale(1.2f);
         return bowl;
       },
       [](rt::DisplayObject& o) {
         static_cast<LiquidObj&>(o).init(false, LiquidObj::Rgba{1, 1, 0.9f, 1});
       },
       [&] {
         press(385, 390);
         move(0, -60);
         frames(50);
       }},
      {"chocolate", 367, 375, [&](CookObj*) { return std::make_shared<ChocoObj>(noop); },
       [](rt::DisplayObject& o) { static_cast<ChocoObj&>(o).init(4); },
       [&] {
         press(367, 375);
         move(0, -30);
         frames(40);
       }},
      {"sauce", 360, 450,
       [&](CookObj*) {
         return std::make_shared<SauceObj>(SauceObj::TYPE_TUBE, SauceObj::COLOR_PINK, "syrupR", noop);
       },
       [](rt::DisplayObject& o) { static_cast<SauceObj&>(o).init(); },
       [&] {
         // The finger goes from (360, 450) to (280, 410), rests for 12 frames, then dips 8 px and
         // comes back 2, ending at (280, 416). Only 3 frames follow, so the shot catches what the
         // last movement set off.
         press(360, 450);
         move(-80, -40);
         frames(12);
         move(0, 8);
         move(0, -2);
         frames(3);
       }},
      {"sugar", 410, 370, [&](CookObj*) { return std::make_shared<PowderSObj>(PowderSObj::SUGAR, noop); },
       [](rt::DisplayObject& o) { static_cast<PowderSObj&>(o).init(); },
       [&] {
         // The same pattern as the sauce with a longer swing: from (410, 370) to (260, 390), and
         // after the dip to (260, 396).
         press(410, 370);
         move(-150, 20);
         frames(12);
         move(0, 8);
         move(0, -2);
         frames(3);
       }},
      {"sesame", 410, 370, [&](CookObj*) { return std::make_shared<PowderSObj>(PowderSObj::SESAME, noop); },
       [](rt::DisplayObject& o) { static_cast<PowderSObj&>(o).init(); },
       [&] {
         press(410, 370);
         move(-150, 20);
         frames(12);
         move(0, 8);
         move(0, -2);
         frames(3);
       }},
      {"sieve", 300, 440, [&](CookObj*) { return std::make_shared<SieveObj>(); },
       [noop](rt::DisplayObject& o) { static_cast<SieveObj&>(o).init(noop, 0); },
       [&] {
         // A small sideways push is enough here, with no lifting.
         press(300, 440);
         move(10, 0);
         frames(25);
       }},
      {"butter", 345, 465, [&](CookObj*) { return std::make_shared<ButterAni>(noop); },
       [](rt::DisplayObject& o) { static_cast<ButterAni&>(o).init(); },
       [&] {
         // Together with the 20 frames after the start, the butter has a full second before the
         // finger comes down.
         frames(40);
         press(345, 465);
         move(0, 10);
         frames(20);
       }},
      {"egg", 240, 440, [&](CookObj* c) { return std::make_shared<EggAni>(c, noop); },
       [](rt::DisplayObject& o) { static_cast<EggAni&>(o).init(); },
       [&] {
         // A gesture gets no argument, so the egg is found as the last child of the stage, where
         // the loop has just added it. Another object added after it would make the cast below
         // wrong.
         frames(40);
         // Dropped on the bowl by the step, then waiting for the first tap: the tap hint shows.
         static_cast<EggAni*>(app->stage().getChildAt(app->stage().numChildren() - 1).get())->ani();
         frames(70);
       }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    auto obj = s.make(cook.get());
    // Position first, then the stage, then arm: the object starts up already in its place.
    obj->x = s.x, obj->y = s.y;
    app->stage().addChild(obj);
    s.arm(*obj);
    // Gives the ingredient a third of a second to settle before it is touched.
    frames(20);
    s.gesture();
    // Taken before the finger lifts, since letting go would end the gesture that the picture is
    // meant to show.
    const rt::Bitmap frame = shoot(*display, app->stage(), std::string("cookmaterial_") + s.name + ".png");
    // The ingredient shows where the finger holds it: the frame differs from the empty kitchen there.
    EXPECT_GT(differing(empty, frame, PixelArea::of(obj->getBounds(&app->stage()))), 1000);
    // The egg is never pressed, so for it this comes with no finger down.
    release();
    app->stage().removeChild(obj);
    // The tap hint is hidden through the cooking layer and does not go with the ingredient. Left
    // showing, it could appear in the next picture.
    cook->hideTouchGuide();
    frames(2);
  }
  // The description is set for the renderer as a whole and not for this display, so it is changed
  // back before other tests draw.
  rt::Renderer::setDriverDescriptionOverride("");
}

}  // namespace
}  // namespace game::testing
