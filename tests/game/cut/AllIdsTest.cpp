// Every factory id, finished twice by its family's gesture script: exactly one callback each time,
// at most 25 pieces on the board, nothing of the cutter left listening or pending, no picture
// missing from the catalogue, and a clean restart on the second show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cook/cut/FramePeelCutters.h"
#include "game/cook/cut/MultiLineObj.h"
#include "game/cook/cut/PeelCutters.h"
#include "game/cook/cut/SingleCutObj.h"
#include "game/cook/cut/SliceObj.h"
#include "runtime/display/Stage.h"
#include "runtime/trace/Trace.h"
#include "tests/game/cut/ChopGestures.h"
#include "tests/game/cut/HandGestures.h"
#include "tests/game/cut/PeelGestures.h"
#include "tests/game/cut/SawGestures.h"
#include "tests/game/cut/StageGestures.h"

namespace game::testing {
namespace {

using C = CutTemplete;
namespace g = stagegestures;

/// The cutter the driving step on the stage shows now.
std::shared_ptr<CutTemplete> shownCutter() {
  // The search covers the stage's direct children only and the first match wins, so the scripts
  // rely on one driving step being on the stage at a time. A negative nowType() means the step has
  // shown nothing yet, and such a step is passed over.
  rt::Stage& stage = g::app().stage();
  for (int i = 0; i < stage.numChildren(); ++i) {
    auto step = std::dynamic_pointer_cast<CutTemplete>(stage.getChildAt(i));
    if (step && step->nowType() >= 0) return step->cutter(step->nowType());
  }
  return nullptr;
}
template <class T>
std::shared_ptr<T> shown() {
  // The cast gives null when the shown cutter is of another class. The scripts use the result
  // unchecked, so a row may name a script built on shown<T>() only for ids whose cutter is a T.
  return std::dynamic_pointer_cast<T>(shownCutter());
}
void awaitListening(const CutTemplete& obj) {
  // Polling the cutter's own state spares the scripts from knowing how many frames each entrance
  // takes.
  g::waitUntil([&] { return obj.listening(); });
}
constexpr rt::Point ANYWHERE{400, 700};

// --- The scripts of the families on this branch; each takes a shown cutter to its callback.

void finishStrawberry(CutFixture&) {
  g::tapWhenHinted();
  // Ten pixels down is past the 5 px that the cutter still ignores, so this single stroke counts
  // as the cut.
  g::swipeOver(C::line.get(), 0, 10);
  g::awaitCallback();
}

void finishCherry(CutFixture&) {
  g::tapWhenHinted();
  g::awaitCallback();
}

/// The plucked berries: a rightward drag anywhere per berry.
void finishPluck(CutFixture&) {
  auto obj = shownCutter();
  awaitListening(*obj);
  // The cutter ends the loop by ceasing to listen, after 8 drags for the raspberry and 4 for the
  // blueberry. The cap of 20 only keeps a cutter that never finishes from hanging the test.
  for (int i = 0; i < 20 && obj->listening(); ++i) g::swipeTo(ANYWHERE, 10, 0);
  g::awaitCallback();
}

void finishMangoChop(CutFixture&) {
  auto obj = shownCutter();
  g::tapWhenHinted();
  // After the tap come three scoring cuts and four cross cuts, 7 in all, so the cap of 12 leaves
  // room to spare.
  for (int i = 0; i < 12 && obj->listening(); ++i) g::swipeOver(C::line.get(), 0, 10);
  g::awaitCallback();
}

/// The slice members: downward swipes over the guide (down and left over the diagonal one).
void finishSlice(CutFixture&) {
  auto obj = shown<SliceObj>();
  awaitListening(*obj);
  const bool diagonal = obj->row().dir == C::DIR_LEFT_DOWN;
  // A cutter with a guide of its own is cut along that one, otherwise along the shared line. The
  // cast gives both arms of the conditional a common pointer type.
  const rt::DisplayObject* guide =
      obj->lineS() ? static_cast<rt::DisplayObject*>(obj->lineS().get()) : C::line.get();
  for (int i = 0; i < 30 && obj->listening(); ++i) g::swipeOver(guide, diagonal ? -10 : 0, 10);
  g::awaitCallback();
}

/// The one-cut members: the one stroke their rule asks for.
void finishSingleCut(CutFixture&) {
  auto obj = shown<SingleCutObj>();
  awaitListening(*obj);
  // The row's rule picks both the place and the direction of the stroke; a stroke that matches
  // only one of them is not what the rule asks for.
  switch (obj->row().rule) {
    case SingleCutRow::DOWN_ON_LINE:
      g::swipeOver(C::line.get(), 0, 10);
      break;
    case SingleCutRow::DOWN_ANYWHERE:
      g::swipeTo(ANYWHERE, 0, 10);
      break;
    case SingleCutRow::LYING_LINE:
    case SingleCutRow::LEFT_ON_LINE:
      g::swipeOver(C::line.get(), -10, 0);
      break;
  }
  g::awaitCallback();
}

void finishHardRoll2(CutFixture&) {
  auto obj = shownCutter();
  awaitListening(*obj);
  g::swipeTo(ANYWHERE, 0, 10);
  // Waiting again before the leftward stroke covers any pause in listening after the downward one;
  // if there is no pause, it returns at once.
  awaitListening(*obj);
  g::swipeTo(ANYWHERE, -10, 0);
  g::awaitCallback();
}

/// The three-guide members: each guide cut once, left to right.
void finishMultiLine(CutFixture&) {
  auto obj = shown<MultiLineObj>();
  awaitListening(*obj);
  // The drag is one pixel longer than the row's own swipe value, so a value of 5 gives a 6 px
  // stroke. This follows the table if a row's value changes.
  for (const auto& guide : obj->guides()) g::swipeOver(guide.get(), 0, obj->row().swipe + 1);
  g::awaitCallback();
}

void finishBananaSkin(CutFixture&) {
  auto obj = shownCutter();
  awaitListening(*obj);
  // The three strokes follow each other without a wait, so the cutter has to keep listening
  // between them.
  for (int i = 0; i < 3; ++i) g::swipeTo(ANYWHERE, 0, 6);
  g::waitUntil([] { return C::dirArrow->visible; });  // the skin is open: now upward
  g::swipeTo(ANYWHERE, 0, -6);
  g::awaitCallback();
}

void finishBanana(CutFixture&) {
  auto obj = shown<BananaObj>();
  awaitListening(*obj);
  for (int i = 0; i < 5; ++i) g::swipeTo({100, 100}, 6, 0);
  // Progress is judged by passes() and not by listening(), which may drop between passes without
  // the work being over. Each round therefore waits until slicing is on, the cutter listens and
  // the line is back on the board, since a hidden line is parked out of reach.
  for (int i = 0; i < 40 && obj->passes() < BananaObj::PASSES; ++i) {
    g::waitUntil([&] { return obj->slicing() && obj->listening() && g::onBoard(C::line.get()); });
    g::swipeOver(C::line.get(), 0, 10);
  }
  g::awaitCallback();
}

void finishOnion(CutFixture&) {
  auto obj = shownCutter();
  awaitListening(*obj);
  // Four taps come first; the downward cuts then repeat until the cutter stops listening, ten at
  // most.
  for (int i = 0; i < 4; ++i) g::tap();
  for (int i = 0; i < 10 && obj->listening(); ++i) g::swipeOver(C::line.get(), 0, 10);
  g::awaitCallback();
}

struct Row {
  int id;
  // A plain function pointer carries no state, so each script looks up its cutter on the stage.
  // The fixture parameter gives all scripts one signature, even those that ignore it.
  void (*finish)(CutFixture&);
};

// One row per id whose family is built; the rest are listed below.
const Row ROWS[] = {
    {C::BREAD, finishMultiLine},
    {C::SAUSAGE, finishSlice},
    {C::CHEESE, finishSlice},
    {C::STRAWBERRY, finishStrawberry},
    {C::SQUID, finishSlice},
    {C::MEAT, finishSlice},
    {C::GARLIC, finishSlice},
    {C::POTATO, finishSlice},
    {C::BACON, finishMultiLine},
    {C::PINEAPPLE, finishPineappleObj},
    {C::MUSHROOM, finishSlice},
    {C::RPAPRIKA, finishSlice},
    {C::HOTPEPPER, finishSlice},
    {C::CHERRY, finishCherry},
    {C::KIWI, finishSlice},
    {C::LEMON, finishSlice},
    {C::BANANA, finishBanana},
    {C::BLUEBERRY, finishPluck},
    {C::ORANGE, finishSlice},
    {C::TOMATOS, finishSingleCut},
    {C::ASPARAGUS, finishSingleCut},
    {C::CUCUMBER, finishSlice},
    {C::ONION, finishOnion},
    {C::CHICKEN, finishSlice},
    {C::BROCCOLI, finishSingleCut},
    {C::SHRIMPH, finishSingleCut},
    {C::OCTOPUS, finishSlice},
    {C::TUNA, finishSlice},
    {C::AVOCADO, finishAvocadoObj},
    {C::CRABSTICK, finishSingleCut},
    {C::EGGROLL, finishSlice},
    {C::EGG, finishEggObj},
    {C::LEEK, finishSlice},
    {C::BEANSPROUTS, finishSingleCut},
    {C::FISHCAKE_FLOWER, finishSlice},
    {C::CABBAGE_WINTER, finishSlice},
    {C::PORK, finishSlice},
    {C::ENOKITAKE, finishSingleCut},
    {C::SAUSAGEL, finishSlice},
    {C::FISHCAKE, finishSlice},
    {C::SAUSAGES, finishSlice},
    {C::LETTUCE_CHOP, finishSlice},
    {C::KIMCHI, finishSlice},
    {C::CUCUMBER_HALF, finishCucumberHObj},
    {C::MANGO, finishSlice},
    {C::PUMPKIN, finishPumpkinObj},
    {C::CARROT, finishCarrotObj},
    {C::PEA, finishPeaObj},
    {C::CUCUMBER_DIAGNOL, finishSlice},
    {C::PICKLE, finishSlice},
    {C::TOMATO, finishTomatoObj},
    {C::PORKBELLY, finishSlice},
    {C::TOFU, finishSlice},
    {C::CHICKENB, finishSlice},
    {C::MACKEREL, finishSlice},
    {C::MANGO_CHOP, finishMangoChop},
    {C::CAKEPIECE, finishCakePieceObj},
    {C::RASPBERRY, finishPluck},
    {C::RICECAKE, finishSingleCut},
    {C::BANANASKIN, finishBananaSkin},
    {C::ROLLCAKE, finishSlice},
    {C::HARDROLL2, finishHardRoll2},
    {C::SWEETPOTATO, finishSlice},
    {C::SHRIMPS, finishShrimpS},
    {C::GRAPE, finishGrape},
    {C::LETTUCE, finishLettuce},
    {C::BAGUETTE, finishBaguette},
    {C::MUSSEL, finishMussel},
    {C::SHRIMPB, finishShrimpB},
    {C::MACBREAD, finishMacBread},
    {C::ROLLBREAD, finishRollBread},
    {C::HARDROLL, finishHardRoll},
    {C::KIWI_SKIN, finishKiwiSkin},
    {C::POTATO_SKIN, finishPotatoSkin},
    {C::PINEAPPLE_SKIN, finishPineappleSkin},
    {C::MEAT_CHOP, finishMeatChop},
    {C::ONION_CHOP, finishOnionChop},
    {C::RPAPRIKA_CHOP, finishPaprikaChop},
    {C::GPAPRIKA_CHOP, finishPaprikaChop},
    {C::CUCUMBER_CHOP, finishCucumberChop},
};

class AllIdsTest : public CutFixture {};

TEST_F(AllIdsTest, EveryIdFinishesByItsScriptOnceAndStartsAgainCleanly) {
  std::vector<std::string> missing;
  rt::setTraceSink([&](std::string_view cat, std::string_view msg) {
    // Only messages of the "cut" category that report a missing picture are kept; other trace
    // output is dropped.
    if (cat == "cut" && msg.find("no picture") != std::string_view::npos) missing.emplace_back(msg);
  });
  std::vector<int> covered;
  for (const Row& r : ROWS) covered.push_back(r.id);
  std::sort(covered.begin(), covered.end());
  std::vector<int> all(C::ID_COUNT);
  for (int id = 0; id < C::ID_COUNT; ++id) all[static_cast<size_t>(id)] = id;
  // Comparing the sorted ids with 0 to ID_COUNT - 1 catches both kinds of slip: a repeated id
  // makes the list too long or displaces another, and an omitted one leaves a gap.
  ASSERT_EQ(covered, all) << "every id has a row, once";

  for (const Row& r : ROWS) {
    SCOPED_TRACE(C::className(r.id));
    ASSERT_TRUE(C::isBuilt(r.id));
    // Resetting progress per id lets done() be compared with round + 1 below, whatever the earlier
    // rows added.
    CookObj::progressObj->init();
    auto step = driver({r.id});
    auto obj = step->cutter(r.id);
    ASSERT_TRUE(obj);
    frames(2);
    // The baseline is taken after two frames and before the first show, so whatever the juggler
    // runs at rest is not counted against the cutter.
    const size_t idle = app->juggler().size();
    // Both rounds use the same cutter object, so anything the first show leaves behind surfaces in
    // the second. The cut count, progress count and pieces must restart at zero, while calls and
    // done() keep adding up.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      EXPECT_FALSE(obj->listening());  // nothing heard before the show (the roll breads arm at once)
      step->showFood(r.id);
      EXPECT_EQ(obj->cutCnt(), 0);
      EXPECT_EQ(CookObj::progressObj->count(), 0);
      EXPECT_EQ(pieces(), 0);
      r.finish(*this);
      // These extra frames give a second, unwanted callback time to arrive before the calls are
      // counted.
      frames(30);
      EXPECT_EQ(step->calls.size(), static_cast<size_t>(round + 1));
      EXPECT_EQ(CookObj::progressObj->done(), round + 1);
      EXPECT_LE(pieces(), 25);
      EXPECT_FALSE(obj->listening());
      // Peel cutters have a separate peeler listener that obj->listening() does not report; for
      // other classes the cast is null and the check is skipped.
      if (auto peel = std::dynamic_pointer_cast<SkinPeelObj>(obj)) {
        EXPECT_FALSE(peel->peelerListening());
      }
      // Nothing of the cutter still scheduled: its tweens, delayed calls and squash have run out.
      frames(60);
      // This comes before destroyObj() on purpose: the cutter's animations must have ended by
      // themselves, not through the cleanup.
      EXPECT_EQ(app->juggler().size(), idle);
      EXPECT_EQ(step->calls.size(), static_cast<size_t>(round + 1));
      step->destroyObj();
    }
    // shownCutter() takes the first step it finds, so a finished one left on the stage could be
    // picked instead of the next row's.
    step->removeFromParent();
  }
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(missing.empty()) << missing.front();
  rt::setTraceSink({});
}

}  // namespace
}  // namespace game::testing
