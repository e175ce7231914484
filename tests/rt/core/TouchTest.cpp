/*
 * Feeds raw input to the touch processor of a real App and checks which display objects hear about
 * it. Calls such as touchBegan only queue input; the next frame works through the queue in order
 * and sends TOUCH events to the objects concerned. A test therefore queues input, calls step and
 * then looks at what the listeners noted. The fixture offers quads at known places and a recorder
 * for the touches of one object. The button tests at the end build on the same path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"

using namespace rt;

namespace {

// Values copied out of a touch during its event, so that earlier phases can still be compared
// after later ones.
struct Seen {
  int id;
  TouchPhase phase;
  Point local;
};

class TouchFixture : public ::testing::Test {
 protected:
  App app;
  // Refers into app, so it must be declared after it.
  TouchProcessor& tp = app.touches();

  std::shared_ptr<Quad> addQuad(float x, float y, float w = 100, float h = 100) {
    auto q = std::make_shared<Quad>(w, h);
    q->x = x, q->y = y;
    app.stage().addChild(q);
    return q;
  }
  // Records the touches that belong to `obj`, in obj's space.
  std::shared_ptr<std::vector<Seen>> record(const std::shared_ptr<DisplayObject>& obj) {
    // The list is shared between the listener and the test. The object itself is captured as a raw
    // pointer, since a shared one inside its own listener would keep it alive forever.
    auto seen = std::make_shared<std::vector<Seen>>();
    DisplayObject* raw = obj.get();
    obj->addEventListener(Event::TOUCH, seen.get(), [seen, raw](Event& e) {
      for (Touch* t : static_cast<TouchEvent&>(e).getTouches(raw))
        seen->push_back({t->id(), t->phase(), t->getLocation(raw)});
    });
    return seen;
  }
  void step() { app.frame(App::FRAME_TIME); }
};

}  // namespace

// A touch stays with the object it began on. The move and the end reach a in one frame but as
// separate events, although the finger is over b by then. With a now at 300, a global x of 250 is
// -50 in its space.
TEST_F(TouchFixture, TouchBelongsToWhereItBeganEvenWhenTargetMoves) {
  auto a = addQuad(0, 0);
  auto b = addQuad(200, 0);
  auto seenA = record(a), seenB = record(b);
  tp.touchBegan(1, 50, 50);
  step();
  a->x = 300;                 // the object moves away under the finger
  tp.touchMoved(1, 250, 50);  // and the finger goes over b
  tp.touchEnded(1, 250, 60);
  step();
  ASSERT_EQ(seenA->size(), 3u);
  EXPECT_EQ((*seenA)[0].phase, TouchPhase::BEGAN);
  EXPECT_EQ((*seenA)[1].phase, TouchPhase::MOVED);
  EXPECT_FLOAT_EQ((*seenA)[1].local.x, -50);  // in a's moved space
  EXPECT_EQ((*seenA)[2].phase, TouchPhase::ENDED);
  EXPECT_TRUE(seenB->empty());
  EXPECT_TRUE(tp.touches().empty());
}

// Three inputs make three rounds, and each round reports every held touch. Object a therefore
// hears touch 1 as stationary while touch 2 begins and moves. Object b hears nothing in the first
// round, as touch 2 does not exist yet.
TEST_F(TouchFixture, MultiTouchByIdWithStationaryOthers) {
  auto a = addQuad(0, 0);
  auto b = addQuad(200, 0);
  auto seenA = record(a), seenB = record(b);
  tp.touchBegan(1, 10, 10);
  tp.touchBegan(2, 210, 10);
  tp.touchMoved(2, 220, 20);
  step();
  std::vector<TouchPhase> phasesA, phasesB;
  for (auto& s : *seenA) phasesA.push_back(s.phase);
  for (auto& s : *seenB) phasesB.push_back(s.phase);
  EXPECT_EQ(phasesA,
            (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::STATIONARY, TouchPhase::STATIONARY}));
  EXPECT_EQ(phasesB, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::MOVED}));
}

TEST_F(TouchFixture, StageListenerSeesEveryTouchAndPositionsInAnySpace) {
  auto a = addQuad(100, 100);
  // With a at 100, 100 and doubled in size, the global point 120, 140 is 10, 20 in its space, and
  // a global move of 10, 20 is a movement of 5, 10.
  a->setScale(2);
  std::vector<Point> global, inA, movement, start;
  app.stage().addEventListener(Event::TOUCH, this, [&](Event& e) {
    Touch* t = static_cast<TouchEvent&>(e).getTouch(&app.stage());
    ASSERT_NE(t, nullptr);
    // A null space asks for global coordinates.
    global.push_back(t->getLocation(nullptr));
    inA.push_back(t->getLocation(a.get()));
    movement.push_back(t->getMovement(a.get()));
    start.push_back(t->getStartLocation(a.get()));
  });
  tp.touchBegan(1, 120, 140);  // on a
  tp.touchMoved(1, 130, 160);
  tp.touchBegan(2, 5, 5);  // on the bare stage
  step();
  // The stage hears one event per round, so three inputs give three entries even though two
  // touches are held in the last round.
  ASSERT_EQ(global.size(), 3u);
  EXPECT_EQ(inA[0], (Point{10, 20}));
  EXPECT_EQ(movement[1], (Point{5, 10}));
  EXPECT_EQ(start[1], (Point{10, 20}));
  EXPECT_EQ(global[2], (Point{120 + 10, 160}));  // touch 1 still first, held still
}

TEST_F(TouchFixture, InputWaitsForTheFrameAndUntouchableIsSkipped) {
  auto a = addQuad(0, 0);
  // Added later, so it lies in front of a at the same place. Being untouchable, it must let the
  // touch through instead of swallowing it.
  auto top = addQuad(0, 0);
  top->touchable = false;
  auto seen = record(a);
  tp.touchBegan(1, 10, 10);
  EXPECT_TRUE(seen->empty());
  EXPECT_EQ(tp.queued(), 1u);
  step();
  EXPECT_EQ(seen->size(), 1u);
}

// Taking an object off the stage cuts its touch for good. Adding it back before the next input
// does not restore the link, so a has seen nothing but the beginning.
TEST_F(TouchFixture, LeavingTheStageLetsGoOfTouches) {
  auto a = addQuad(0, 0);
  auto seen = record(a);
  tp.touchBegan(1, 10, 10);
  step();
  a->removeFromParent();
  app.stage().addChild(a);  // back again, but the touch is gone for it
  tp.touchMoved(1, 20, 20);
  tp.touchEnded(1, 20, 20);
  step();
  EXPECT_EQ(seen->size(), 1u);
  EXPECT_TRUE(tp.touches().empty());
}

// A cancelled touch still arrives as ENDED, with a flag that tells it from a real release. This
// holds even if press and cancel fall into the same frame.
TEST_F(TouchFixture, CancelEndsHeldTouchesAsCancelled) {
  auto a = addQuad(0, 0);
  std::vector<bool> cancelled;
  a->addEventListener(Event::TOUCH, this, [&](Event& e) {
    if (Touch* t = static_cast<TouchEvent&>(e).getTouch(a.get(), TouchPhase::ENDED))
      cancelled.push_back(t->cancelled());
  });
  tp.touchBegan(1, 10, 10);
  tp.cancelAll();
  step();
  EXPECT_EQ(cancelled, std::vector<bool>{true});
  EXPECT_TRUE(tp.touches().empty());

  cancelled.clear();
  tp.touchBegan(1, 10, 10);
  // A second beginning with a held id first ends the old touch as cancelled, then starts a new
  // one. That is why one touch is left, now on the bare stage.
  tp.touchBegan(1, 500, 500);  // the end of the first went missing
  step();
  EXPECT_EQ(cancelled, std::vector<bool>{true});
  EXPECT_EQ(tp.touches().size(), 1u);
}

TEST_F(TouchFixture, HoverTellsTheOldTargetWhenTheMouseLeaves) {
  auto a = addQuad(0, 0);
  std::vector<bool> over;
  a->addEventListener(Event::TOUCH, this, [&](Event& e) {
    // The second event carries no touch for a any more. It has to be sent all the same, or a could
    // not drop its hover look.
    over.push_back(static_cast<TouchEvent&>(e).getTouch(a.get()) != nullptr);
  });
  tp.hover(0, 10, 10);
  tp.hover(0, 300, 300);
  step();
  EXPECT_EQ(over, (std::vector<bool>{true, false}));
}

// The button covers 100 by 40 from the origin. A release at x 130, 30 past its edge, still counts,
// while a move to 300 calls the press off and coming back does not revive it. In no case may the
// button stay pressed.
TEST_F(TouchFixture, ButtonTriggersOnlyForACompletedPress) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, Point>> input;  // b(egan) m(oved) e(nded) c(ancel)
    int triggered;
  };
  const Case cases[] = {
      {"tap", {{'b', {10, 10}}, {'e', {12, 12}}}, 1},
      {"slight slip off still counts", {{'b', {10, 10}}, {'m', {130, 10}}, {'e', {130, 10}}}, 1},
      {"dragged far away cancels", {{'b', {10, 10}}, {'m', {300, 10}}, {'m', {10, 10}}, {'e', {10, 10}}}, 0},
      {"cancelled by background", {{'b', {10, 10}}, {'c', {}}}, 0},
      {"began elsewhere", {{'b', {300, 300}}, {'m', {10, 10}}, {'e', {10, 10}}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    App local;
    auto btn = std::make_shared<Button>(nullptr);
    auto bg =
        std::make_shared<Quad>(100, 40);  // the button's size comes from its picture; stand in with a child
    btn->addChild(bg);
    local.stage().addChild(btn);
    int triggered = 0;
    // Listening on the stage also shows that TRIGGERED bubbles up from the button.
    local.stage().addEventListener(Event::TRIGGERED, &triggered, [&](Event&) { ++triggered; });
    for (auto [k, p] : c.input) {
      if (k == 'b') local.touches().touchBegan(1, p.x, p.y);
      if (k == 'm') local.touches().touchMoved(1, p.x, p.y);
      if (k == 'e') local.touches().touchEnded(1, p.x, p.y);
      if (k == 'c') local.touches().cancelAll();
    }
    local.frame(App::FRAME_TIME);
    EXPECT_EQ(triggered, c.triggered);
    EXPECT_FALSE(btn->isPressed());
  }
}

TEST_F(TouchFixture, ButtonShrinksWhilePressedAndReleasesWhenRemoved) {
  auto btn = std::make_shared<Button>(nullptr);
  btn->addChild(std::make_shared<Quad>(100, 40));
  app.stage().addChild(btn);
  tp.touchBegan(1, 50, 20);
  step();
  EXPECT_TRUE(btn->isPressed());
  EXPECT_LT(btn->getChildAt(0)->scaleX, 1);
  // Removal must undo the press and the shrinking at once, without waiting for a frame.
  btn->removeFromParent();
  EXPECT_FALSE(btn->isPressed());
  EXPECT_FLOAT_EQ(btn->getChildAt(0)->scaleX, 1);
  btn->setEnabled(false);
  app.stage().addChild(btn);
  // Touch 1 was never ended, so the second press uses another id and is not taken for a repeated
  // beginning.
  tp.touchBegan(2, 50, 20);
  step();
  EXPECT_FALSE(btn->isPressed());
}
