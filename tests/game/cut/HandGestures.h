#pragma once
// One gesture script per ingredient prepared by hand: from the moment its step shows it to just past
// its completion callback, with nothing but the fixture's finger and clock. Each assumes the cutter
// stands at its factory place.

#include "tests/game/cut/CutFixture.h"
#include "tests/game/cut/SawGestures.h"

namespace game::testing {

/// Six leaves, torn right and left in turn, one touch each.
inline void finishLettuce(CutFixture& f) {
  fingerOf(f).frames(20);
  for (int leaf = 0; leaf < 6; ++leaf) {
    fingerOf(f).down(240, 300);
    fingerOf(f).moveBy(leaf % 2 ? -45.f : 45.f, 0);
    fingerOf(f).up();
  }
  fingerOf(f).frames(40);
}

/// 31 small drags straight below the tail's pivot (244, 528): the last one twists the tail off.
inline void finishShrimpS(CutFixture& f) {
  fingerOf(f).frames(20);
  fingerOf(f).down(244, 640);
  for (int i = 0; i < 31; ++i) fingerOf(f).moveBy(i % 2 ? -4.f : 4.f, 0);
  fingerOf(f).up();
  fingerOf(f).frames(70);  // past the callback (0.7 s) and the tail's fade (1 s)
}

/// 60 wiggles, then the legs down and the shell right, each on a new touch.
inline void finishShrimpB(CutFixture& f) {
  fingerOf(f).frames(20);
  fingerOf(f).down(240, 300);
  for (int i = 0; i < 60; ++i) fingerOf(f).moveBy(0, i % 2 ? -5.f : 5.f);
  fingerOf(f).up();
  fingerOf(f).frames(25);
  fingerOf(f).down(240, 300);
  fingerOf(f).moveBy(0, 10);
  fingerOf(f).up();
  fingerOf(f).frames(25);
  fingerOf(f).down(240, 300);
  fingerOf(f).moveBy(10, 0);
  fingerOf(f).up();
  fingerOf(f).frames(40);
}

/// The sponge (centred at (350, 420)) dragged onto the dirt and rubbed there 100 times.
inline void finishMussel(CutFixture& f) {
  fingerOf(f).frames(20);
  fingerOf(f).down(350, 420);
  fingerOf(f).moveBy(-110, 40);
  for (int i = 1; i < 100; ++i) fingerOf(f).moveBy(i % 2 ? 10.f : -10.f, 0);
  fingerOf(f).up();
  fingerOf(f).frames(40);
}

/// Seven rightward plucks anywhere, one touch each.
inline void finishGrape(CutFixture& f) {
  fingerOf(f).frames(20);
  for (int i = 0; i < 7; ++i) {
    fingerOf(f).down(100, 300);
    fingerOf(f).moveBy(10, 0);
    fingerOf(f).up();
  }
  fingerOf(f).frames(40);
}

}  // namespace game::testing
