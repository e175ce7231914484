#pragma once
// Gesture scripts that take a shown multi-stage cutter to its completion callback as a player would:
// taps anywhere, swipes ending on wherever the guide stands. Each starts right after showFood, runs
// whole frames of the game's clock, lifts the finger after every gesture and returns once the
// callback is due (it may already have come).

#include <functional>

#include "game/Platform.h"
#include "game/cook/cut/CutTemplete.h"
#include "runtime/app/App.h"
#include "tests/game/cut/CutFixture.h"
#include "tests/support/game/Finger.h"

namespace game::testing {

namespace stagegestures {

using C = CutTemplete;

inline rt::App& app() {
  return *platform().app;
}
inline void frames(int n) {
  app().advance(n / 60.0);
}
/// Frames until `done` holds, at most `limit`.
inline void waitUntil(const std::function<bool()>& done, int limit = 120) {
  for (int n = 0; n < limit && !done(); ++n) frames(1);
}
/// Whether a shared guide stands on the board (not parked, not sent away).
inline bool onBoard(const rt::DisplayObject* guide) {
  return guide && guide->visible && guide->x > -500 && guide->x < C::PARKED_X;
}
inline rt::Point stagePointOf(const rt::DisplayObject& guide) {
  return guide.parent() ? guide.parent()->localToGlobal({guide.x, guide.y}) : rt::Point{guide.x, guide.y};
}
/// A touch that begins and ends at once, far from every ingredient.
inline void tap(float x = 440, float y = 770) {
  Finger(app()).tap(x, y);
}
/// One move of (dx, dy) ending on (x, y), then the finger lifted.
inline void swipeTo(rt::Point end, float dx, float dy) {
  Finger(app()).swipeTo(end.x, end.y, dx, dy);
}
/// Waits for `guide` on the board, then swipes over its centre by (dx, dy).
inline void swipeOver(const rt::DisplayObject* guide, float dx, float dy) {
  waitUntil([guide] { return onBoard(guide); });
  if (guide) swipeTo(stagePointOf(*guide), dx, dy);
}
/// Waits for the tap hint, then taps.
inline void tapWhenHinted() {
  waitUntil([] { return C::touchGuide && C::touchGuide->visible; });
  tap();
}
/// The completion callback comes 0.5 s after the last stage.
inline void awaitCallback() {
  frames(32);
}

}  // namespace stagegestures

inline void finishTomatoObj(CutFixture&) {
  namespace g = stagegestures;
  g::tapWhenHinted();
  g::swipeOver(g::C::line.get(), 0, 6);
  g::awaitCallback();
}

inline void finishAvocadoObj(CutFixture&) {
  namespace g = stagegestures;
  g::tapWhenHinted();
  g::swipeOver(g::C::line.get(), 0, 4);
  g::tapWhenHinted();
  g::awaitCallback();
}

inline void finishEggObj(CutFixture&) {
  namespace g = stagegestures;
  g::tapWhenHinted();
  g::tap();
  g::tap();
  g::swipeOver(g::C::line.get(), 0, 6);
  g::awaitCallback();
}

inline void finishPeaObj(CutFixture&) {
  namespace g = stagegestures;
  g::swipeOver(g::C::line.get(), 0, 6);
  for (int i = 0; i < 6; ++i) g::tap();
  g::awaitCallback();
}

inline void finishCucumberHObj(CutFixture&) {
  namespace g = stagegestures;
  for (int i = 0; i < 6; ++i) g::swipeOver(g::C::line.get(), 0, 6);
  g::awaitCallback();
}

/// The carrot and the pumpkin: a leftward cut along the second guide, then `slices` slices.
inline void finishLengthwiseThenSliced(int slices) {
  namespace g = stagegestures;
  g::swipeOver(g::C::lineB.get(), -6, 0);
  for (int i = 0; i < slices; ++i) g::swipeOver(g::C::line.get(), 0, 6);
  g::awaitCallback();
}
inline void finishCarrotObj(CutFixture&) {
  finishLengthwiseThenSliced(5);
}
inline void finishPumpkinObj(CutFixture&) {
  finishLengthwiseThenSliced(6);
}

inline void finishCakePieceObj(CutFixture&) {
  namespace g = stagegestures;
  g::waitUntil([] { return g::onBoard(g::C::line.get()); });  // the slanted guides
  g::tap();
  for (int i = 0; i < 5; ++i) g::swipeOver(g::C::line.get(), 0, 6);
  g::awaitCallback();
}

inline void finishPineappleObj(CutFixture&) {
  namespace g = stagegestures;
  g::swipeOver(g::C::line.get(), 3, 0);
  for (int i = 0; i < 6; ++i) g::swipeOver(g::C::line.get(), 0, 3);
  g::awaitCallback();
}

}  // namespace game::testing
