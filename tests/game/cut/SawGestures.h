#pragma once
// One gesture script per sawn bread: from the moment its step shows it to just past its completion
// callback, with nothing but the fixture's finger and clock. Each assumes the cutter stands at its
// factory place.

#include "tests/game/cut/CutFixture.h"

namespace game::testing {

/// One saw of a knife-animation bread: a counted move starts the knife, the finger rests until the
/// knife's one-second clip has ended, then it is lifted.
inline void sawOnce(CutFixture& f) {
  fingerOf(f).down(240, 700);
  fingerOf(f).moveBy(0, 10);
  fingerOf(f).frames(70);
  fingerOf(f).up();
}

inline void finishMacBread(CutFixture& f) {
  fingerOf(f).frames(20);
  sawOnce(f);
  fingerOf(f).frames(40);
}

/// Two saws, each followed by a drag of the sawn layer well past the set-aside line.
inline void finishRollBread(CutFixture& f) {
  for (int layer = 0; layer < 2; ++layer) {
    sawOnce(f);
    fingerOf(f).frames(35);
    fingerOf(f).down(300, 700);
    fingerOf(f).moveBy(-60, 0);
    fingerOf(f).moveBy(-60, 0);
    fingerOf(f).up();
    fingerOf(f).frames(35);
  }
  fingerOf(f).frames(40);
}

inline void finishHardRoll(CutFixture& f) {
  sawOnce(f);
  fingerOf(f).frames(35);
  for (int i = 0; i < 3; ++i) fingerOf(f).tap(20, 760);
  fingerOf(f).frames(40);
}

/// Four slices of 51 counted knife strokes each, every slice on a new touch of the knife, which
/// stands 60 px further left after each.
inline void finishBaguette(CutFixture& f) {
  fingerOf(f).frames(55);
  for (int slice = 0; slice < 4; ++slice) {
    fingerOf(f).down(300 - 60.f * static_cast<float>(slice), 495);
    for (int i = 0; i < 51; ++i) fingerOf(f).moveBy(0, i % 2 ? -10 : 10);
    fingerOf(f).up();
    fingerOf(f).frames(15);
  }
  fingerOf(f).frames(30);
}

}  // namespace game::testing
