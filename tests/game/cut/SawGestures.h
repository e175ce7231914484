#pragma once
// One gesture script per sawn bread: from the moment its step shows it to just past its completion
// callback, with nothing but the fixture's finger and clock. Each assumes the cutter stands at its
// factory place.

#include "tests/game/cut/CutFixture.h"

namespace game::testing {

/// The fixture's finger for free gesture scripts (a pointer to a protected member may be formed by a
/// class derived from the fixture and applied to any fixture).
struct GestureFinger : CutFixture {
  static void down(CutFixture& f, float x, float y) {
    auto fn = &GestureFinger::press;
    (f.*fn)(x, y);
  }
  static void by(CutFixture& f, float dx, float dy) {
    auto fn = &GestureFinger::move;
    (f.*fn)(dx, dy);
  }
  static void up(CutFixture& f) {
    auto fn = &GestureFinger::release;
    (f.*fn)();
  }
  static void wait(CutFixture& f, int n) {
    auto fn = &GestureFinger::frames;
    (f.*fn)(n);
  }
  /// A tap anywhere.
  static void tap(CutFixture& f, float x = 20, float y = 760) {
    down(f, x, y);
    up(f);
  }
};

/// One saw of a knife-animation bread: a counted move starts the knife, the finger rests until the
/// knife's one-second clip has ended, then it is lifted.
inline void sawOnce(CutFixture& f) {
  GestureFinger::down(f, 240, 700);
  GestureFinger::by(f, 0, 10);
  GestureFinger::wait(f, 70);
  GestureFinger::up(f);
}

inline void finishMacBread(CutFixture& f) {
  GestureFinger::wait(f, 20);
  sawOnce(f);
  GestureFinger::wait(f, 40);
}

/// Two saws, each followed by a drag of the sawn layer well past the set-aside line.
inline void finishRollBread(CutFixture& f) {
  for (int layer = 0; layer < 2; ++layer) {
    sawOnce(f);
    GestureFinger::wait(f, 35);
    GestureFinger::down(f, 300, 700);
    GestureFinger::by(f, -60, 0);
    GestureFinger::by(f, -60, 0);
    GestureFinger::up(f);
    GestureFinger::wait(f, 35);
  }
  GestureFinger::wait(f, 40);
}

inline void finishHardRoll(CutFixture& f) {
  sawOnce(f);
  GestureFinger::wait(f, 35);
  for (int i = 0; i < 3; ++i) GestureFinger::tap(f);
  GestureFinger::wait(f, 40);
}

/// Four slices of 51 counted knife strokes each, every slice on a new touch of the knife, which
/// stands 60 px further left after each.
inline void finishBaguette(CutFixture& f) {
  GestureFinger::wait(f, 55);
  for (int slice = 0; slice < 4; ++slice) {
    GestureFinger::down(f, 300 - 60.f * static_cast<float>(slice), 495);
    for (int i = 0; i < 51; ++i) GestureFinger::by(f, 0, i % 2 ? -10 : 10);
    GestureFinger::up(f);
    GestureFinger::wait(f, 15);
  }
  GestureFinger::wait(f, 30);
}

}  // namespace game::testing
