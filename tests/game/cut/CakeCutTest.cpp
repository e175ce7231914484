// The cake fruit cutters, the factory and the fruit-preparation step.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/cook/cut/ActCut.h"
#include "game/cook/cut/FruitCutters.h"
#include "game/cook/cut/SliceObj.h"
#include "runtime/trace/Trace.h"
#include "tests/game/cut/CutFixture.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class CakeCutTest : public CutFixture {
 protected:
  void cutDown() {
    strokeTo(C::line->x, C::line->y, 0, 10);
    release();
  }
  void pluck() {
    press(400, 700);  // anywhere on the screen
    move(10, 0);
    move(10, 0);  // held on: no second pluck
    release();
  }
};

TEST_F(CakeCutTest, StrawberryTapLiftsTheTopThenOneCut) {
  auto step = driver({C::STRAWBERRY});
  auto obj = std::dynamic_pointer_cast<Strawberry>(step->cutter(C::STRAWBERRY));
  step->showFood(C::STRAWBERRY);
  frames(20);
  EXPECT_TRUE(C::touchGuide->visible);
  EXPECT_FLOAT_EQ(C::touchGuide->x, 245);
  EXPECT_FLOAT_EQ(C::touchGuide->y, 428);
  finger.tap(20, 780);  // far from the fruit
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_EQ(obj->gesture(), C::DIR_DOWN);
  EXPECT_FLOAT_EQ(obj->scaleX, 1);  // the tap neither slashes nor squashes
  EXPECT_EQ(plays("SOUND_TOUCH_MAT"), 1u);
  strokeTo(240, 515, 0, 10);  // the line is out of reach for 0.5 s
  release();
  EXPECT_EQ(obj->cutCnt(), 1);
  frames(30);
  EXPECT_FLOAT_EQ(C::line->x, 240);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 280);
  EXPECT_NEAR(obj->cover()->alpha, 0, 1e-3);
  EXPECT_FLOAT_EQ(obj->cover()->y, -68);
  strokeTo(240, 515, 0, 5);  // not more than 5 px
  release();
  EXPECT_EQ(obj->cutCnt(), 1);
  cutDown();
  EXPECT_EQ(obj->cutCnt(), 2);
  EXPECT_FALSE(obj->body0()->visible);
  EXPECT_TRUE(obj->body1()->visible);
  EXPECT_EQ(plays("SOUND_CUT_FRUITS"), 1u);
  EXPECT_EQ(C::line->x, C::PARKED_X);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  frames(27);
  EXPECT_TRUE(step->calls.empty());
  frames(4);
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(CakeCutTest, CherryIsOneTapAnywhere) {
  auto step = driver({C::CHERRY});
  auto obj = std::dynamic_pointer_cast<CherryObj>(step->cutter(C::CHERRY));
  step->showFood(C::CHERRY);
  frames(20);
  EXPECT_FLOAT_EQ(C::touchGuide->x, 230);
  EXPECT_FLOAT_EQ(C::touchGuide->y, 410);
  finger.tap(460, 60);
  EXPECT_EQ(obj->body()->currentFrame(), 1);
  EXPECT_FALSE(obj->listening());
  EXPECT_FALSE(C::cutAni->visible);
  EXPECT_GT(obj->scaleX, 1);  // squashed without a slash
  finger.tap(460, 60);
  EXPECT_EQ(obj->cutCnt(), 1);
  frames(31);
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(CakeCutTest, BerriesArePluckedOneARightwardDrag) {
  struct Case {
    int id;
    int total;
    float arrowX, arrowY;
    std::vector<int> radius;  // hexagon radius of each piece, from its picture's texture
    std::vector<int> texture;
  };
  const Case cases[] = {
      {C::RASPBERRY, 8, 260, 520, {}, {1, 1, 1, 1, 1, 1, 1, 1}},
      {C::BLUEBERRY, 4, 210, 455, {}, {2, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(C::className(c.id));
    CookObj::progressObj->init();
    auto step = driver({c.id});
    auto obj = std::dynamic_pointer_cast<PluckObj>(step->cutter(c.id));
    const CutTextures textures = CutPictures::of(c.id);
    step->showFood(c.id);
    frames(20);
    EXPECT_TRUE(C::dirArrow->visible);
    EXPECT_FLOAT_EQ(C::dirArrow->x, c.arrowX);
    EXPECT_FLOAT_EQ(C::dirArrow->y, c.arrowY);
    // Leftward, upward and 5 px drags pluck nothing.
    press(200, 300);
    move(-10, 0);
    move(0, -10);
    move(5, 0);
    release();
    EXPECT_EQ(obj->cutCnt(), 0);
    for (int n = 1; n <= c.total; ++n) {
      pluck();
      ASSERT_EQ(obj->cutCnt(), n);
      EXPECT_EQ(obj->body()->currentFrame(), n);
      EXPECT_EQ(pieces(), n);
      EXPECT_EQ(newestPiece()->texture(), textures[static_cast<size_t>(c.texture[n - 1])].front());
      if (n == 1) {
        EXPECT_FALSE(C::dirArrow->visible);
      }
    }
    EXPECT_FALSE(obj->listening());
    frames(31);
    EXPECT_EQ(step->calls.size(), 1u);
    step->removeFromParent();
  }
}

TEST_F(CakeCutTest, MangoIsScoredTurnedAndDicedIntoSixteenCubes) {
  auto step = driver({C::MANGO_CHOP});
  auto obj = std::dynamic_pointer_cast<MangoChopObj>(step->cutter(C::MANGO_CHOP));
  step->showFood(C::MANGO_CHOP);
  const float p = obj->windowStart();
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -p);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->y, -p);
  frames(20);
  EXPECT_FLOAT_EQ(C::touchGuide->x, 245);
  EXPECT_FLOAT_EQ(C::touchGuide->y, 345);
  finger.tap(10, 10);
  EXPECT_EQ(obj->body()->currentFrame(), 1);
  frames(30);
  const float scoring[] = {273, 233, 193};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(C::line->x, scoring[i]) << i;
    strokeTo(C::line->x, C::line->y, 0, 5);  // 5 px: nothing
    release();
    cutDown();
    EXPECT_EQ(obj->cutCnt(), 2 + i);
    EXPECT_TRUE(obj->cLine()->visible);
    EXPECT_EQ(obj->cLine()->currentFrame(), i);
    EXPECT_NEAR(C::cutAni->x, scoring[i], 0.01);
  }
  // The turn: the line is out of reach for 0.5 s.
  EXPECT_EQ(C::line->x, C::PARKED_X);
  strokeTo(193, 515, 0, 10);
  release();
  EXPECT_EQ(obj->cutCnt(), 4);
  frames(28);
  EXPECT_NEAR(obj->bodySp()->rotation, -M_PI / 2, 1e-4);
  EXPECT_FLOAT_EQ(C::line->x, 275);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 315);
  const float cross[] = {275, 235, 195, 155};
  for (int i = 0; i < 4; ++i) {
    cutDown();
    EXPECT_EQ(obj->cutCnt(), 5 + i);
    EXPECT_EQ(C::dirArrow->visible, i == 0);  // the arrow stays for the first cross cut
    EXPECT_EQ(pieces(), 4 * (i + 1));
    if (i < 3) {
      EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, cross[i] - 480 - 240);
    }
  }
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -1000);
  EXPECT_EQ(pieces(), 16);
  frames(31);
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(CakeCutTest, FactoryPlacesRefusesAndListsTheFamiliesToCome) {
  std::vector<std::string> traced;
  rt::setTraceSink([&](std::string_view cat, std::string_view msg) {
    if (cat == "cut") traced.emplace_back(msg);
  });
  auto step = std::make_shared<CountingStep>();
  app->stage().addChild(step);
  std::vector<int> notBuilt;
  for (int id = 0; id < C::ID_COUNT; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(C::staysTouchable(id), id == 27 || id == 31 || id == 54 || id == 59);
    if (!C::isBuilt(id)) {
      notBuilt.push_back(id);
      traced.clear();
      EXPECT_FALSE(step->addObj(id, {}));
      ASSERT_EQ(traced.size(), 1u);
      EXPECT_NE(traced[0].find(C::className(id)), std::string::npos);
      EXPECT_FALSE(step->cutter(id));
      continue;
    }
    CutTextures textures = CutPictures::of(id);
    ASSERT_GE(static_cast<int>(textures.size()), C::texturesNeeded(id));
    // One entry short is refused with a line in the trace, nothing added.
    CutTextures shortList(textures.begin(), textures.begin() + (C::texturesNeeded(id) - 1));
    const int before = step->numChildren();
    traced.clear();
    EXPECT_FALSE(step->addObj(id, shortList));
    EXPECT_EQ(traced.size(), 1u);
    EXPECT_EQ(step->numChildren(), before);
    ASSERT_TRUE(step->addObj(id, textures));
    auto obj = step->cutter(id);
    EXPECT_EQ(obj->name, C::className(id));
    EXPECT_EQ(step->getChildAt(step->numChildren() - 1), obj);
    EXPECT_FALSE(obj->visible);
    EXPECT_FALSE(obj->touchable);
    EXPECT_EQ((rt::Point{obj->x, obj->y}), C::placeOf(id));
  }
  // Every id has its cutter.
  EXPECT_EQ(notBuilt, std::vector<int>{});

  // Places of a few rows, as the table gives them.
  EXPECT_EQ(C::placeOf(C::SWEETPOTATO), (rt::Point{90, 470}));
  EXPECT_EQ(C::placeOf(C::MANGO_CHOP), (rt::Point{240, 520}));
  EXPECT_EQ(C::placeOf(C::CHICKENB), (rt::Point{65, 365}));
  EXPECT_EQ(C::placeOf(C::BREAD), (rt::Point{157, 538}));
  EXPECT_STREQ(C::className(C::GPAPRIKA_CHOP), "PaprikaChopObj");

  for (int id : {-1, 80, 1000}) {
    traced.clear();
    const int before = step->numChildren();
    EXPECT_FALSE(step->addObj(id, CutPictures::of(C::SWEETPOTATO)));
    EXPECT_EQ(step->numChildren(), before);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("0 to 79"), std::string::npos);
  }
  // Frame clips shorter than the cutter needs are refused too.
  CutTextures berry = CutPictures::of(C::RASPBERRY);
  berry[0].resize(8);
  EXPECT_FALSE(step->addObj(C::RASPBERRY, berry));
  // A second call for an id replaces its entry; the completion reaches the step.
  auto first = step->cutter(C::CHERRY);
  ASSERT_TRUE(step->addObj(C::CHERRY, CutPictures::of(C::CHERRY)));
  EXPECT_NE(step->cutter(C::CHERRY), first);
  rt::setTraceSink({});
}

TEST_F(CakeCutTest, GuidesSlashAndLineTest) {
  auto step = driver({});
  step->showArrow(C::DIR_DOWN);
  EXPECT_TRUE(C::dirArrow->visible);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 80);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 510);
  step->showArrow(C::DIR_RIGHT, 260, 520);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 260);
  EXPECT_NEAR(C::dirArrow->rotation, -M_PI / 2, 1e-5);
  step->showArrow(C::DIR_LEFT, 0, 300);  // a position with a 0 is ignored
  EXPECT_FLOAT_EQ(C::dirArrow->x, 260);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 520);
  EXPECT_NEAR(C::dirArrow->rotation, M_PI / 2, 1e-5);
  step->hideArrow();
  EXPECT_FALSE(C::dirArrow->visible);

  // Hidden lines are parked out of reach; a shown line counts although it is untouchable.
  EXPECT_EQ(C::line->x, C::PARKED_X);
  EXPECT_EQ(C::lineB->x, C::PARKED_X);
  EXPECT_FALSE(C::onLine(*C::line, {240, 515}));
  step->showLine(C::DIR_DOWN, 240, 515);
  EXPECT_FALSE(C::line->touchable);
  EXPECT_TRUE(C::onLine(*C::line, {240, 515}));
  EXPECT_TRUE(C::onLine(*C::line, {240, 640}));
  EXPECT_FALSE(C::onLine(*C::line, {260, 515}));
  C::line->visible = false;  // the test is geometric
  EXPECT_TRUE(C::onLine(*C::line, {240, 515}));
  step->showLine(C::DIR_LEFT, 240, 515);  // lying
  EXPECT_TRUE(C::onLine(*C::line, {360, 515}));
  step->hideLine();
  EXPECT_FALSE(C::onLine(*C::line, {240, 515}));

  // A slash for a direction outside the table shows nothing but still squashes.
  step->showCutAni(C::DIR_TOUCH, 100, 100, step.get());
  EXPECT_FALSE(C::cutAni->visible);
  EXPECT_FLOAT_EQ(step->scaleX, 1.05f);
  EXPECT_FLOAT_EQ(step->scaleY, 0.95f);
  frames(31);
  EXPECT_NEAR(step->scaleX, 1, 1e-3);
  step->showCutAni(C::DIR_LEFT_DOWN, 100, 120);
  EXPECT_TRUE(C::cutAni->visible);
  EXPECT_NEAR(C::cutAni->rotation, M_PI / 4, 1e-5);
  frames(30);
  EXPECT_TRUE(C::cutAni->visible);  // rests on its last frame
  EXPECT_EQ(C::cutAni->currentFrame(), C::cutAni->numFrames() - 1);
}

TEST_F(CakeCutTest, PeelSoundIsTrackedAndEndedChannelsDropped) {
  auto step = driver({});
  step->setSoundEffect(C::SND_PEEL, 1);
  step->setSoundEffect(C::SND_PEEL, 1);
  EXPECT_EQ(plays("SOUND_PEEL_MAT"), 1u);
  EXPECT_EQ(step->trackedChannels(), 1u);
  step->stopSound();
  EXPECT_TRUE(sounds->playsOf("SOUND_PEEL_MAT").back().stopped);
  EXPECT_EQ(step->trackedChannels(), 0u);
  step->setSoundEffect(C::SND_PEEL, 1);
  EXPECT_EQ(plays("SOUND_PEEL_MAT"), 2u);
  // A play that ends by itself leaves the list and the sound may start again.
  frames(600);
  EXPECT_EQ(step->trackedChannels(), 0u);
  EXPECT_EQ(step->trackedSound(), "");
  step->setSoundEffect(C::SND_PEEL, 99);
  step->setSoundEffect(C::SND_RUB);
  step->stopSound(true);
  EXPECT_TRUE(sounds->playsOf("SOUND_PEEL_MAT").back().stopped);
  EXPECT_EQ(step->trackedChannels(), 0u);
}

// --- The fruit-preparation step.

class ActCutTest : public CutFixture {
 protected:
  ActCutTest() {
    act = std::make_shared<ActCut>(cook.get());
    cook->addChild(act);
  }
  /// Works the cutter shown now to its end.
  void work(int id) {
    switch (id) {
      case C::STRAWBERRY:
        press(20, 780), release();
        frames(31);
        strokeTo(C::line->x, C::line->y, 0, 10), release();
        break;
      case C::CHERRY:
        press(20, 780), release();
        break;
      case C::RASPBERRY:
      case C::BLUEBERRY:
        for (int i = 0; i < (id == C::RASPBERRY ? 8 : 4); ++i) press(100, 100), move(10, 0), release();
        break;
      case C::MANGO_CHOP:
        press(20, 780), release();
        frames(31);
        for (int i = 0; i < 7; ++i) {
          strokeTo(C::line->x, C::line->y, 0, 10), release();
          if (i == 2) frames(31);
        }
        break;
      case C::SWEETPOTATO:
        for (int i = 0; i < 5; ++i) strokeTo(C::line->x, C::line->y, 0, 10), release();
        break;
    }
  }
  std::shared_ptr<ActCut> act;
};

TEST_F(ActCutTest, BuildsItsToolsAndCuttersBottomToTop) {
  EXPECT_FALSE(act->visible);
  ASSERT_TRUE(act->board());
  EXPECT_EQ(act->getChildAt(0), act->board());
  EXPECT_EQ(act->getChildAt(1), C::phisics);
  const int order[] = {C::STRAWBERRY, C::MANGO_CHOP, C::SWEETPOTATO, C::CHERRY, C::RASPBERRY, C::BLUEBERRY};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(act->getChildAt(2 + i), act->cutter(order[i])) << i;
  EXPECT_EQ(act->getChildAt(8), C::cutAni);
  EXPECT_EQ(act->getChildAt(9), C::line);
}

TEST_F(ActCutTest, EveryCakeRunsItsCuttersToClearScene) {
  for (int dish : {0, 2, 3, 4, 5}) {
    SCOPED_TRACE(dish);
    const ActCut::DishPlan& plan = ActCut::planOf(dish);
    const size_t scenesBefore = plays("SOUND_SCENE_CHANGE");
    act->init(dish);
    EXPECT_TRUE(act->visible);
    EXPECT_EQ(CookObj::progressObj->target(), plan.targets[0]);
    EXPECT_EQ(CookObj::progressObj->done(), 0);
    frames(29);
    EXPECT_FALSE(act->cutter(plan.ids[0])->visible);
    frames(2);  // 0.5 s: the first cutter drops in
    ASSERT_EQ(act->nowType(), plan.ids[0]);
    auto first = act->cutter(plan.ids[0]);
    EXPECT_TRUE(first->visible);
    EXPECT_LT(first->y, C::placeOf(plan.ids[0]).y);  // falling in from above
    frames(18);
    EXPECT_FLOAT_EQ(first->y, C::placeOf(plan.ids[0]).y);
    for (size_t k = 0; k < plan.ids.size(); ++k) {
      SCOPED_TRACE(k);
      const int id = plan.ids[k];
      ASSERT_EQ(act->nowType(), id);
      work(id);
      EXPECT_EQ(CookObj::progressObj->done(), dish == 0 ? static_cast<int>(k) + 1 : 1);
      frames(31);  // the cutter's callback at 0.5 s
      if (k + 1 < plan.ids.size()) {
        frames(29);
        frames(2);  // 0.5 s: the finished cutter ended, the board empty
        EXPECT_EQ(pieces(), 0);
        EXPECT_EQ(act->nowType(), id);
        frames(12);  // 0.7 s: the next one, with its target
        EXPECT_EQ(act->nowType(), plan.ids[k + 1]);
        if (dish == 4) {
          EXPECT_EQ(CookObj::progressObj->done(), 0);
          EXPECT_EQ(CookObj::progressObj->target(), 1);
        } else {
          EXPECT_EQ(CookObj::progressObj->done(), 1);  // dish 0: one target for both
          EXPECT_EQ(CookObj::progressObj->target(), 2);
        }
        frames(20);
      }
    }
    frames(26);
    EXPECT_EQ(plays("SOUND_SCENE_CHANGE"), scenesBefore);
    frames(6);  // clearScene 0.5 s after the last callback
    EXPECT_EQ(plays("SOUND_SCENE_CHANGE"), scenesBefore + 1);
    act->destroy();
    EXPECT_FALSE(act->visible);
    EXPECT_EQ(pieces(), 0);
  }
}

TEST_F(ActCutTest, DishWithoutListsIsIgnoredAndDestroyCancelsEverything) {
  act->init(1);
  EXPECT_FALSE(act->visible);
  act->init(9);
  EXPECT_FALSE(act->visible);
  frames(60);
  EXPECT_EQ(act->nowType(), -1);

  // Left mid-way: nothing of the step or its cutter acts afterwards, and its line is out of reach.
  act->init(3);
  frames(55);
  strokeTo(C::line->x, C::line->y, 0, 10), release();
  auto potato = act->cutter(C::SWEETPOTATO);
  ASSERT_EQ(potato->cutCnt(), 1);
  act->destroy();
  EXPECT_FALSE(act->visible);
  EXPECT_FALSE(potato->visible);
  EXPECT_FALSE(potato->listening());
  EXPECT_EQ(C::line->x, C::PARKED_X);
  const size_t scenes = plays("SOUND_SCENE_CHANGE");
  frames(300);
  EXPECT_EQ(plays("SOUND_SCENE_CHANGE"), scenes);

  // A cutter ended without the step's destroy leaves its line standing; the next init parks it,
  // so no move can reach it before the next cutter places its own.
  act->init(3);
  frames(55);
  act->destroyObj();
  ASSERT_NE(C::line->x, C::PARKED_X);
  act->init(3);
  EXPECT_EQ(C::line->x, C::PARKED_X);
  EXPECT_FALSE(C::line->visible);
  act->destroy();

  // Destroyed while the next cutter is pending: it never comes.
  act->init(4);
  frames(50);
  work(C::CHERRY);
  frames(35);
  act->destroy();
  frames(120);
  EXPECT_FALSE(act->cutter(C::RASPBERRY)->visible);
  EXPECT_EQ(act->nowType(), C::CHERRY);
}

TEST(ActCutText, BubbleLineByLanguage) {
  EXPECT_STREQ(ActCut::bubbleText("ko"), "재료를\n다듬자.");
  EXPECT_STREQ(ActCut::bubbleText("en"), "Let's prepare\n the ingredients for cooking.");
  EXPECT_STREQ(ActCut::bubbleText("ja"), "材料を整えてみよう.");
}

}  // namespace
}  // namespace game::testing
