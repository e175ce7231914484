// The dicing and chopping cutters: the meat and the onion diced, the peppers and the cucumber
// sliced and chopped.

#include <gtest/gtest.h>

#include "game/cook/cut/ChopCutters.h"
#include "game/cook/cut/PeelCutters.h"
#include "tests/game/cut/ChopGestures.h"
#include "tests/game/cut/CutFixture.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class ChopCutTest : public CutFixture {
 protected:
  template <class T>
  std::shared_ptr<T> showCutter(int id) {
    step = driver({id});
    auto obj = std::dynamic_pointer_cast<T>(step->cutter(id));
    EXPECT_TRUE(obj);
    step->showFood(id);
    return obj;
  }
  void tap(float x = 20, float y = 780) { finger.tap(x, y); }
  /// One fresh touch over the line; the mean x of the pieces it dropped, or -1.
  float cutAndSpawnX() {
    const int before = pieces();
    press(C::line->x, C::line->y - 10);
    app->touches().touchMoved(1, C::line->x, C::line->y);
    app->frame(0);  // the pieces near their spawn point, pushing each other apart
    finger.fx = C::line->x, finger.fy = C::line->y;
    float sum = 0;
    for (int i = before; i < pieces(); ++i) sum += CutTemplete::phisics->getChildAt(i)->x;
    const float px = pieces() > before ? sum / static_cast<float>(pieces() - before) : -1;
    release();
    return px;
  }
  static void expectSpawnedAt(float got, int want) {
    EXPECT_GE(got, static_cast<float>(want) - 12);
    EXPECT_LE(got, static_cast<float>(want) + 13);
  }
  void done() {
    step->destroyObj();
    step->removeFromParent();
  }
  const ProgressObj& bar() const { return *CookObj::progressObj; }
  std::shared_ptr<CountingStep> step;
};

TEST_F(ChopCutTest, MeatAndOnionAreDicedByTheMangosRule) {
  struct Row {
    int id;
    int taps;
    float scoreLineY;
    std::vector<float> lineXs;  // where each cut's line stands
    int turnAfter;              // the cut after which the fruit turns
    int pieces;
    std::vector<int> firstPieceX;  // spawn x of each cross cut's pieces
    const char* sound;
  };
  const Row rows[] = {
      {C::MEAT_CHOP,
       0,
       515,
       {270, 245, 220, 195, 170, 270, 240, 210, 180, 150},
       5,
       25,
       {320, 290, 260, 230, 200},
       "SOUND_CUT_MEAT"},
      {C::ONION_CHOP,
       4,
       545,
       {280, 255, 230, 205, 180, 265, 230, 195, 160},
       9,
       4,
       {315, 285, 255, 225},
       "SOUND_CUT_VEGETABLE"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const int done0 = bar().done();
    const size_t sounds0 = plays(r.sound);
    auto obj = showCutter<DiceObj>(r.id);
    EXPECT_EQ(bar().total(), r.id == C::MEAT_CHOP ? 10 : 13);
    if (r.id == C::MEAT_CHOP) {
      EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -obj->windowStart() - 10);  // 10 px further left
    }
    frames(20);
    if (r.taps > 0) {
      // The skin comes off with taps anywhere on the stage.
      EXPECT_TRUE(C::touchGuide->visible);
      EXPECT_FLOAT_EQ(C::touchGuide->x, 240);
      EXPECT_FLOAT_EQ(C::touchGuide->y, 385);
      for (int i = 1; i <= r.taps; ++i) {
        tap(40.f * static_cast<float>(i), 100);
        EXPECT_EQ(obj->skin()->currentFrame(), i);
      }
      EXPECT_FALSE(C::touchGuide->visible);
      EXPECT_FALSE(C::line->visible);  // 0.5 s with no guide
      frames(31);
      EXPECT_FLOAT_EQ(C::dirArrow->x, 80);
      EXPECT_FLOAT_EQ(C::dirArrow->y, 510);
    } else {
      EXPECT_FLOAT_EQ(C::dirArrow->x, 300);
      EXPECT_FLOAT_EQ(C::dirArrow->y, 515);
      tap(C::line->x, C::line->y);  // a touch's beginning alone never cuts
      EXPECT_EQ(obj->cutCnt(), 0);
    }
    tap();  // taps no longer count
    EXPECT_EQ(obj->cutCnt(), r.taps);
    EXPECT_FLOAT_EQ(C::line->y, r.scoreLineY);
    strokeTo(C::line->x + 30, C::line->y, 0, 10), release();  // beside the line
    EXPECT_EQ(obj->cutCnt(), r.taps);

    size_t cross = 0;
    for (size_t k = 0; k < r.lineXs.size(); ++k) {
      const int n = r.taps + static_cast<int>(k) + 1;
      SCOPED_TRACE(n);
      if (!C::line->visible) frames(31);  // the turn
      EXPECT_FLOAT_EQ(C::line->x, r.lineXs[k]);
      EXPECT_FLOAT_EQ(C::line->y, n > r.turnAfter ? 515 : r.scoreLineY);
      const float spawned = cutAndSpawnX();
      EXPECT_EQ(obj->cutCnt(), n);
      if (n <= r.turnAfter) {
        EXPECT_EQ(spawned, -1);
        EXPECT_EQ(obj->cLine()->currentFrame(), n - r.taps - 1);
        EXPECT_EQ(C::line->visible, n < r.turnAfter);
      } else {
        expectSpawnedAt(spawned, r.firstPieceX[cross++]);
      }
    }
    EXPECT_NEAR(degrees(obj->bodySp()->rotation), -90, 1e-3);
    EXPECT_EQ(pieces(), r.pieces);  // the meat's 25 cubes: the layer's 25 bodies exactly
    EXPECT_EQ(plays(r.sound) - sounds0, r.lineXs.size());
    EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -1000);
    EXPECT_EQ(C::line->x, C::PARKED_X);
    EXPECT_EQ(bar().done(), done0 + 1);
    EXPECT_FALSE(obj->listening());
    frames(31);
    EXPECT_EQ(step->calls.size(), 1u);
    done();
  }
}

TEST_F(ChopCutTest, MeatTurnsAfterFiveScoringCutsWhateverItsLinesLength) {
  step = driver({});
  CutTextures textures = CutPictures::of(C::MEAT_CHOP);
  textures[1].push_back(textures[1].front());
  textures[1].push_back(textures[1].front());  // seven frames of scoring lines
  ASSERT_TRUE(step->addObj(C::MEAT_CHOP, textures));
  step->showFood(C::MEAT_CHOP);
  auto obj = std::dynamic_pointer_cast<DiceObj>(step->cutter(C::MEAT_CHOP));
  frames(20);
  for (int n = 1; n <= 5; ++n) cutAndSpawnX();
  EXPECT_EQ(obj->cLine()->currentFrame(), 4);
  EXPECT_FALSE(C::line->visible);
  frames(31);
  EXPECT_NEAR(degrees(obj->bodySp()->rotation), -90, 1e-3);
  EXPECT_FLOAT_EQ(C::line->x, 270);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 300);

  // The two peppers are two cutters of one class at one place.
  ASSERT_TRUE(step->addObj(C::RPAPRIKA_CHOP, CutPictures::of(C::RPAPRIKA_CHOP)));
  ASSERT_TRUE(step->addObj(C::GPAPRIKA_CHOP, CutPictures::of(C::GPAPRIKA_CHOP)));
  auto red = step->cutter(C::RPAPRIKA_CHOP), green = step->cutter(C::GPAPRIKA_CHOP);
  EXPECT_NE(red, green);
  EXPECT_TRUE(std::dynamic_pointer_cast<PaprikaChopObj>(green));
  EXPECT_EQ((rt::Point{green->x, green->y}), (rt::Point{100, 450}));
  EXPECT_EQ((rt::Point{red->x, red->y}), (rt::Point{100, 450}));

  // Short lists are refused: the onion's skin and the meat's lines.
  CutTextures onion = CutPictures::of(C::ONION_CHOP);
  onion[2].pop_back();
  EXPECT_FALSE(step->addObj(C::ONION_CHOP, onion));
  CutTextures meat = CutPictures::of(C::MEAT_CHOP);
  meat[1].pop_back();
  EXPECT_FALSE(step->addObj(C::MEAT_CHOP, meat));
}

TEST_F(ChopCutTest, PeppersAndCucumberAreSlicedThenChoppedByEveryQuickTap) {
  struct Row {
    int id;
    int strokes;                // slicing strokes
    std::vector<int> barAfter;  // the bar's count after each stroke
    std::vector<float> lineXs;
    int pictures;                // slice pictures shown at the end of the slicing
    std::vector<float> strikes;  // the knife's x at each chop
    float strikeY;
    int pieces;
    bool knifeFades;
  };
  const Row rows[] = {
      {C::RPAPRIKA_CHOP, 4, {1, 2, 3, 4}, {250, 211, 172, 133}, 4, {200, 160, 120, 80}, 45, 12, true},
      {C::GPAPRIKA_CHOP, 4, {1, 2, 3, 4}, {250, 211, 172, 133}, 4, {200, 160, 120, 80}, 45, 12, true},
      {C::CUCUMBER_CHOP,
       7,
       {1, 2, 3, 4, 5, 6, 7},
       {235, 250, 225, 200, 175, 150, 125},
       12,
       {260, 225, 190, 155, 120},
       65,
       5,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const int done0 = bar().done();
    const size_t chops0 = plays("SOUND_CHOP_MAT");
    auto obj = showCutter<ChopObj>(r.id);
    const bool cucumber = r.id == C::CUCUMBER_CHOP;
    EXPECT_EQ(bar().total(), cucumber ? 8 : 4);
    frames(20);
    if (cucumber) {
      EXPECT_FLOAT_EQ(C::dirArrow->x, 265);
    } else {
      EXPECT_FLOAT_EQ(C::dirArrow->x, 80);
      EXPECT_FLOAT_EQ(C::dirArrow->y, 510);
    }
    const size_t bursts0 = bursts();
    for (int k = 1; k <= r.strokes; ++k) {
      SCOPED_TRACE(k);
      if (!C::line->visible) frames(49);  // the cucumber's halves laid out
      EXPECT_FLOAT_EQ(C::line->x, r.lineXs[static_cast<size_t>(k - 1)]);
      // One touch slices once, however far it goes.
      press(C::line->x, C::line->y - 10);
      move(0, 10);
      move(0, 10);
      release();
      EXPECT_EQ(bar().count(), r.barAfter[static_cast<size_t>(k - 1)]);
      EXPECT_FALSE(C::dirArrow->visible);
      if (cucumber && k == 1) {
        EXPECT_EQ(obj->body()->currentFrame(), 1);
        EXPECT_EQ(obj->cutCnt(), 0);  // on the bar, not a slice
        frames(43);                   // 46 frames after the cut
        EXPECT_EQ(obj->body()->currentFrame(), 1);
        frames(4);
        EXPECT_EQ(obj->body()->currentFrame(), 2);
        EXPECT_FLOAT_EQ(C::dirArrow->x, 290);
      }
    }
    EXPECT_EQ(pieces(), 0);  // the slices are pictures, not pieces
    int shown = 0;
    for (const auto& pic : obj->slicePictures()) shown += pic->visible ? 1 : 0;
    EXPECT_EQ(shown, r.pictures);
    EXPECT_EQ(bursts() - bursts0, cucumber ? 0u : 1u);  // the pepper's full bar: burst, no score
    EXPECT_EQ(bar().done(), done0);
    EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, cucumber ? -1000 : 0);
    EXPECT_EQ(C::line->x, C::PARKED_X);

    tap();  // before the knife: nothing
    EXPECT_EQ(obj->cutCnt(), cucumber ? 6 : 4);
    frames(30);
    EXPECT_EQ(obj->gesture(), C::DIR_TOUCH);
    EXPECT_EQ(bar().total(), cucumber ? 5 : 4);
    EXPECT_TRUE(C::touchGuide->visible);
    EXPECT_TRUE(obj->knife()->visible);
    // Taps on consecutive frames, the first one during the knife's slide-in: each chops, the
    // knife at its strike place at once.
    for (size_t n = 1; n <= r.strikes.size(); ++n) {
      SCOPED_TRACE(n);
      app->touches().touchBegan(1, 400, 100);
      app->touches().touchEnded(1, 400, 100);
      frames(1);
      EXPECT_EQ(obj->cutCnt(), static_cast<int>(n));
      EXPECT_FLOAT_EQ(obj->knife()->x, r.strikes[n - 1]);
      EXPECT_FLOAT_EQ(obj->knife()->y, r.strikeY);
      if (n < r.strikes.size()) {
        EXPECT_FLOAT_EQ(obj->chopWindow()->clipRect->x, r.strikes[n - 1] - 480);
      }
    }
    EXPECT_FALSE(C::touchGuide->visible);
    EXPECT_EQ(plays("SOUND_CHOP_MAT") - chops0, r.strikes.size());
    EXPECT_EQ(pieces(), r.pieces);
    EXPECT_EQ(bar().done(), done0 + 1);
    EXPECT_FLOAT_EQ(obj->chopWindow()->clipRect->x, -1000);
    EXPECT_FALSE(obj->listening());
    frames(31);
    EXPECT_EQ(step->calls.size(), 1u);
    EXPECT_FLOAT_EQ(obj->knife()->alpha, r.knifeFades ? 0 : 1);
    EXPECT_TRUE(obj->knife()->visible);
    done();
  }
}

TEST_F(ChopCutTest, ChopReturnsBetweenSlowTapsAndShownAgainStartsWhole) {
  auto obj = showCutter<ChopObj>(C::CUCUMBER_CHOP);
  finishCucumberChop(*this);
  ASSERT_EQ(step->calls.size(), 1u);
  step->destroyObj();
  step->showFood(C::CUCUMBER_CHOP);
  EXPECT_EQ(obj->body()->currentFrame(), 0);
  EXPECT_FALSE(obj->knife()->visible);
  EXPECT_FLOAT_EQ(obj->knife()->alpha, 1);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, 0);
  EXPECT_FLOAT_EQ(obj->chopWindow()->clipRect->x, 0);
  for (const auto& pic : obj->slicePictures()) EXPECT_FALSE(pic->visible);
  EXPECT_EQ(obj->gesture(), C::DIR_DOWN);
  EXPECT_EQ(obj->cutCnt(), 0);

  // Slow taps: the knife rises and waits 10 px left of the next strike.
  frames(20);
  for (int i = 0; i < 7; ++i) PeelChopStrokes::strokeLine(*this);
  frames(31);
  tap(400, 100);
  frames(35);
  EXPECT_FLOAT_EQ(obj->knife()->x, 215);
  EXPECT_FLOAT_EQ(obj->knife()->y, 30);

  // Ended with the halving's layout and the chops pending: nothing comes.
  step->destroyObj();
  step->showFood(C::CUCUMBER_CHOP);
  frames(20);
  PeelChopStrokes::strokeLine(*this);
  step->destroyObj();
  frames(120);
  EXPECT_EQ(obj->body()->currentFrame(), 1);
  EXPECT_FALSE(C::line->visible);
  EXPECT_FALSE(obj->listening());
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(ChopCutTest, EveryPeelAndChopIdFinishesByItsScriptTwice) {
  const std::pair<int, void (*)(CutFixture&)> scripts[] = {
      {C::KIWI_SKIN, &finishKiwiSkin},           {C::POTATO_SKIN, &finishPotatoSkin},
      {C::PINEAPPLE_SKIN, &finishPineappleSkin}, {C::MEAT_CHOP, &finishMeatChop},
      {C::ONION_CHOP, &finishOnionChop},         {C::RPAPRIKA_CHOP, &finishPaprikaChop},
      {C::GPAPRIKA_CHOP, &finishPaprikaChop},    {C::CUCUMBER_CHOP, &finishCucumberChop},
  };
  std::vector<int> ids;
  for (const auto& [id, script] : scripts) ids.push_back(id);
  step = driver(ids);
  size_t calls = 0;
  for (const auto& [id, script] : scripts) {
    SCOPED_TRACE(id);
    for (int round = 0; round < 2; ++round) {
      step->showFood(id);
      script(*this);
      EXPECT_EQ(step->calls.size(), ++calls);
      EXPECT_LE(pieces(), 25);
      auto obj = step->cutter(id);
      EXPECT_FALSE(obj->listening());
      if (auto peel = std::dynamic_pointer_cast<SkinPeelObj>(obj)) {
        EXPECT_FALSE(peel->peelerListening());
      }
      frames(120);
      EXPECT_EQ(step->calls.size(), calls);  // nothing more comes
      step->destroyObj();
    }
  }
}

}  // namespace
}  // namespace game::testing
