#pragma once
// Gesture scripts that take a peeling cutter, just shown by its driving step (showFood), to its
// completion callback: the peeler dragged down over the fruit column by column until the peel ends,
// then one fresh downward stroke over the guide line per cut.

#include <algorithm>

#include "game/cook/cut/PeelCutters.h"
#include "game/cook/cut/PhisicsCut.h"
#include "tests/game/cut/CutFixture.h"

namespace game::testing {

/// The guide line and the cutter shown, for scripts written outside a test body.
struct PeelChopStrokes {
  /// The cutter its driving step (the owner of the board) shows now, or null.
  static CutTemplete* shown() {
    if (!CutTemplete::phisics) return nullptr;
    auto* step = dynamic_cast<CutTemplete*>(CutTemplete::phisics->parent());
    return step ? step->cutter(step->nowType()).get() : nullptr;
  }
  /// Waits up to `limit` frames for the guide line to show.
  static void waitForLine(CutFixture& f, int limit = 60) {
    for (int i = 0; i < limit && !(CutTemplete::line && CutTemplete::line->visible); ++i)
      fingerOf(f).frames(1);
  }
  /// One fresh touch that crosses the guide line downward in one 10 px move.
  static void strokeLine(CutFixture& f) {
    waitForLine(f);
    fingerOf(f).down(CutTemplete::line->x, CutTemplete::line->y - 10);
    fingerOf(f).moveBy(0, 10);
    fingerOf(f).up();
  }
  /// Strokes over the line until the cutter stops listening (at most `limit`).
  static void strokeUntilDone(CutFixture& f, const CutTemplete& obj, int limit = 30) {
    for (int i = 0; i < limit && obj.listening(); ++i) strokeLine(f);
  }
};

namespace peelscript {

/// Drags the peeler's tip from where it is to (tx, ty) of the stage in one move.
inline void tipTo(CutFixture& f, rt::Point& tip, float tx, float ty) {
  fingerOf(f).moveBy(tx - tip.x, ty - tip.y);
  tip = {tx, ty};
}

/// Peels the whole fruit: columns 60 px apart, each from above its top to below its bottom in
/// downward moves of 10 px (upward and sideways moves in between erase nothing).
inline void peelAll(CutFixture& f, SkinPeelObj& obj) {
  fingerOf(f).frames(40);  // the peeler has slid in
  rt::Point tip = obj.localToGlobal({obj.peeler()->x, obj.peeler()->y});
  fingerOf(f).down(tip.x, tip.y + 4);  // on the blade, just below its tip
  const rt::Rect first = obj.cells().cellRect(0), last = obj.cells().cellRect(CoverGrid::COUNT - 1);
  const rt::Point topLeft = obj.container()->localToGlobal({first.x, first.y});
  const rt::Point bottomRight = obj.container()->localToGlobal({last.x + last.width, last.y + last.height});
  for (float cx = topLeft.x + 20; cx < bottomRight.x + 40 && !obj.peeled(); cx += 60) {
    tipTo(f, tip, std::min(cx, bottomRight.x - 20), topLeft.y - 20);
    for (float cy = topLeft.y - 10; cy <= bottomRight.y + 10 && !obj.peeled(); cy += 10)
      tipTo(f, tip, tip.x, cy);
  }
  fingerOf(f).up();
}

inline void finishSkin(CutFixture& f) {
  auto* obj = dynamic_cast<SkinPeelObj*>(PeelChopStrokes::shown());
  if (!obj) return;
  peelAll(f, *obj);
  fingerOf(f).frames(31);  // the end of the peel: the turn or the pause
  PeelChopStrokes::strokeUntilDone(f, *obj);
  fingerOf(f).frames(31);  // the callback
}

}  // namespace peelscript

inline void finishKiwiSkin(CutFixture& f) {
  peelscript::finishSkin(f);
}
inline void finishPotatoSkin(CutFixture& f) {
  peelscript::finishSkin(f);
}
inline void finishPineappleSkin(CutFixture& f) {
  peelscript::finishSkin(f);
}

}  // namespace game::testing
