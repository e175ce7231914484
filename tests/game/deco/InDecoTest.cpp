// The decoration screen through the root: what each entry builds, the dish with its placed pictures
// moved by finger, clamped and thrown into the bin, the photo's hiding and showing around the capture,
// and leaving.

#include <gtest/gtest.h>

#include "game/Assets.h"
#include "game/objects/BgObj.h"
#include "runtime/display/Quad.h"
#include "tests/game/deco/DecoFixture.h"

namespace game::testing {
namespace {

class InDecoTest : public DecoFixture {
 protected:
  /// Places a topping through the screen (as the palette does after charging) and returns it.
  std::shared_ptr<rt::Image> placeOne(int topping = 0) {
    deco().setDeco(InDeco::MAT, 0, topping);
    return placed().back();
  }
};

TEST_F(InDecoTest, EachEntryShowsAnEmptyDishOnTheSavedTableAndDish) {
  FoodMgr::getInstance().setMyTable(3);
  FoodMgr::getInstance().setMyContainer(5);
  enter();
  EXPECT_TRUE(deco().visible);
  EXPECT_EQ(deco().getTable()->currentFrame(), 3);
  EXPECT_EQ(dish().dish()->currentFrame(), 5);
  EXPECT_EQ(room().y, -80) << "the kitchen is drawn 80 higher";
  EXPECT_FALSE(deco().title()->visible);
  EXPECT_EQ(deco().getChildIndex(deco().popPhoto().get()), deco().numChildren() - 1)
      << "the popup lies on top";
  deco().setDeco(InDeco::MAT, 0, 4);
  deco().setDeco(InDeco::DECO, 2, 7);
  deco().setDeco(InDeco::DECO, 0, 6);
  deco().setDeco(InDeco::DECO, 1, 2);
  ASSERT_EQ(placed().size(), 2u);
  EXPECT_EQ(placed()[0]->texture()->name(), "mat40000");
  EXPECT_EQ(placed()[1]->texture()->name(), "deco70000");
  EXPECT_EQ(deco().getTable()->currentFrame(), 6) << "a table or dish only changes the pictures";
  EXPECT_EQ(dish().dish()->currentFrame(), 2);
  // A photo left open when the screen is left: the next entry has one popup again, closed.
  takePhoto();
  leave();
  EXPECT_FALSE(deco().visible);
  EXPECT_FALSE(deco().dish()) << "everything built at entry goes";
  EXPECT_FALSE(Assets::isBuilt("getAtlasDeco"));
  EXPECT_FALSE(Assets::isBuilt("getAtlasDeco2"));

  enter();
  EXPECT_TRUE(placed().empty());
  EXPECT_EQ(deco().getTable()->currentFrame(), 3) << "the palette's choice only, never a placed change";
  EXPECT_EQ(dish().dish()->currentFrame(), 5);
  int popups = 0;
  for (int i = 0; i < deco().numChildren(); ++i)
    popups += dynamic_cast<PopPhoto*>(deco().getChildAt(i).get()) != nullptr;
  EXPECT_EQ(popups, 1);
  EXPECT_FALSE(photo().visible);
}

TEST_F(InDecoTest, NewPicturesLandAroundTheDishMiddleAndTheLastTouchedIsOnTop) {
  enter();
  for (int i = 0; i < 12; ++i) {
    auto p = placeOne(i);
    EXPECT_GE(p->x, 220);
    EXPECT_LT(p->x, 260);
    EXPECT_GE(p->y, 420);
    EXPECT_LT(p->y, 450);
    EXPECT_EQ(p->pivotX, 32) << "centred on its middle";
    EXPECT_EQ(dish().layer()->getChildIndex(p.get()), i) << "each new one on top";
  }
  auto first = placed().front();
  first->x = 100, first->y = 520;
  tapAt(100, 520);
  EXPECT_EQ(dish().layer()->getChildIndex(first.get()), 11);
}

TEST_F(InDecoTest, DraggedPicturesAreClampedAndThrownAwayOverTheBin) {
  enter();
  // The bin covers stage x 390..470, y 270..350. The picture starts at `from`, the finger goes down at
  // `grab` (on the picture) and moves to `to`, so the picture moves by to - grab.
  struct Case {
    const char* what;
    rt::Point from, grab, to;
    rt::Point at;  // where the picture stays
    float alpha;   // while held there
    bool thrown;   // when released there
  } cases[] = {
      {"past the left edge", {100, 500}, {130, 500}, {0, 500}, {0, 500}, 1, false},
      {"past the right edge", {400, 500}, {370, 500}, {480, 500}, {480, 500}, 1, false},
      {"past the bottom", {240, 640}, {240, 610}, {240, 799}, {240, 650}, 1, false},
      {"past the top", {240, 330}, {240, 360}, {240, 200}, {240, 300}, 1, false},
      {"over the bin", {240, 435}, {240, 435}, {430, 320}, {430, 320}, 0.7f, true},
      // Before the clamp it lies above the bin; the clamp puts it inside, but it is not thrown away.
      {"above the bin", {430, 330}, {430, 355}, {430, 245}, {430, 300}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = placeOne();
    p->x = c.from.x, p->y = c.from.y;
    down(c.grab.x, c.grab.y);
    moveTo(c.to.x, c.to.y);
    EXPECT_FLOAT_EQ(p->x, c.at.x);
    EXPECT_FLOAT_EQ(p->y, c.at.y);
    EXPECT_FLOAT_EQ(p->alpha, c.alpha);
    const int unsets = played("SOUND_UNSET");
    up(c.to.x, c.to.y);
    EXPECT_EQ(p->parent() == nullptr, c.thrown);
    EXPECT_EQ(played("SOUND_UNSET") - unsets, c.thrown ? 1 : 0);
    if (p->parent()) p->removeFromParent(true);
  }
}

TEST_F(InDecoTest, APictureMovedOffTheBinAgainStaysAtFullOpacity) {
  enter();
  auto p = placeOne();
  down(p->x, p->y);
  moveTo(430, 320);
  EXPECT_FLOAT_EQ(p->alpha, 0.7f);
  moveTo(300, 500);
  EXPECT_FLOAT_EQ(p->alpha, 1);
  up(300, 500);
  EXPECT_EQ(p->parent(), dish().layer().get());
  EXPECT_EQ(played("SOUND_UNSET"), 0);
}

TEST_F(InDecoTest, ThePaletteAndButtonsGoForTheCaptureAndAreBackTheSameFrame) {
  enter();
  tapOn(*deco().photoBtn());
  EXPECT_TRUE(photo().visible) << "the popup opens at once, transparent";
  EXPECT_FLOAT_EQ(photo().blink()->alpha, 0);
  EXPECT_EQ(played("SOUND_BTN_CLICK"), 1);
  std::vector<std::string> during;
  deco().addEventListener(rt::Event::ENTER_FRAME, this, [&](rt::Event&) {
    during.push_back(deco().palette()->visible ? "palette" : "no palette");
  });
  advance(0.12);
  EXPECT_EQ(deco().lastPhoto().width, 400);
  EXPECT_EQ(deco().lastPhoto().height, 354);
  for (const auto& seen : during) EXPECT_EQ(seen, "palette") << "no frame ever shows the palette gone";
  EXPECT_TRUE(deco().backBtn()->visible && deco().photoBtn()->visible && deco().getDustbin()->visible);
  EXPECT_FALSE(deco().title()->visible);
  EXPECT_FLOAT_EQ(photo().blink()->alpha, 1) << "the blink starts with the photo";
  EXPECT_EQ(played("SOUND_CAMERA"), 1);
}

TEST_F(InDecoTest, TheBackButtonGoesToTheHub) {
  enter();
  tapOn(*deco().backBtn());
  EXPECT_EQ(changes, std::vector<std::string>{"decoToGame"});
  EXPECT_EQ(played("SOUND_BTN_CLICK"), 1);
}

}  // namespace
}  // namespace game::testing
