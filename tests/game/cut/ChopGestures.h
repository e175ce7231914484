#pragma once
// Gesture scripts that take a dicing or chopping cutter, just shown by its driving step (showFood),
// to its completion callback: taps where the cutter wants them, one fresh downward stroke over the
// guide line per cut, and a tap per chop.

#include "game/cook/cut/ChopCutters.h"
#include "tests/game/cut/CutFixture.h"
#include "tests/game/cut/PeelGestures.h"

namespace game::testing {

namespace chopscript {

/// A tap far from every ingredient.
inline void tap(CutFixture& f) {
  PeelChopFinger::down(f, 20, 780);
  PeelChopFinger::up(f);
}

/// Slices `strokes` times, then chops with a tap a frame until the cutter stops listening.
inline void sliceThenChop(CutFixture& f, int strokes) {
  CutTemplete* obj = PeelChopFinger::shown();
  if (!obj) return;
  PeelChopFinger::wait(f, 20);
  for (int i = 0; i < strokes; ++i) PeelChopFinger::strokeLine(f);
  PeelChopFinger::wait(f, 31);  // the knife comes in
  for (int i = 0; i < 10 && obj->listening(); ++i) tap(f);
  PeelChopFinger::wait(f, 31);
}

}  // namespace chopscript

inline void finishMeatChop(CutFixture& f) {
  CutTemplete* obj = PeelChopFinger::shown();
  if (!obj) return;
  PeelChopFinger::wait(f, 20);
  PeelChopFinger::strokeUntilDone(f, *obj);
  PeelChopFinger::wait(f, 31);
}

inline void finishOnionChop(CutFixture& f) {
  CutTemplete* obj = PeelChopFinger::shown();
  if (!obj) return;
  PeelChopFinger::wait(f, 20);
  for (int i = 0; i < 4; ++i) chopscript::tap(f);
  PeelChopFinger::strokeUntilDone(f, *obj);
  PeelChopFinger::wait(f, 31);
}

/// Both peppers (RPAPRIKA_CHOP and GPAPRIKA_CHOP).
inline void finishPaprikaChop(CutFixture& f) {
  chopscript::sliceThenChop(f, 4);
}

inline void finishCucumberChop(CutFixture& f) {
  chopscript::sliceThenChop(f, 7);  // the halving cut and six slices
}

}  // namespace game::testing
