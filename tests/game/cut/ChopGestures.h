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
  fingerOf(f).down(20, 780);
  fingerOf(f).up();
}

/// Slices `strokes` times, then chops with a tap a frame until the cutter stops listening.
inline void sliceThenChop(CutFixture& f, int strokes) {
  CutTemplete* obj = PeelChopStrokes::shown();
  if (!obj) return;
  fingerOf(f).frames(20);
  for (int i = 0; i < strokes; ++i) PeelChopStrokes::strokeLine(f);
  fingerOf(f).frames(31);  // the knife comes in
  for (int i = 0; i < 10 && obj->listening(); ++i) tap(f);
  fingerOf(f).frames(31);
}

}  // namespace chopscript

inline void finishMeatChop(CutFixture& f) {
  CutTemplete* obj = PeelChopStrokes::shown();
  if (!obj) return;
  fingerOf(f).frames(20);
  PeelChopStrokes::strokeUntilDone(f, *obj);
  fingerOf(f).frames(31);
}

inline void finishOnionChop(CutFixture& f) {
  CutTemplete* obj = PeelChopStrokes::shown();
  if (!obj) return;
  fingerOf(f).frames(20);
  for (int i = 0; i < 4; ++i) chopscript::tap(f);
  PeelChopStrokes::strokeUntilDone(f, *obj);
  fingerOf(f).frames(31);
}

/// Both peppers (RPAPRIKA_CHOP and GPAPRIKA_CHOP).
inline void finishPaprikaChop(CutFixture& f) {
  chopscript::sliceThenChop(f, 4);
}

inline void finishCucumberChop(CutFixture& f) {
  chopscript::sliceThenChop(f, 7);  // the halving cut and six slices
}

}  // namespace game::testing
