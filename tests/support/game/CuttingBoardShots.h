#pragma once
// For the cutters' pictures: the offscreen display, the finger, and the cutting board's gestures (a
// cut over the guide line, a tap beside the board), each shot written under <build>/gamepixel/.

#include <memory>
#include <string>

#include "game/cook/cut/CutTemplete.h"
#include "runtime/backend/render/Display.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {

class CuttingBoardShots : public GameHarness {
 protected:
  void write(const std::string& name) { shoot(*display, app->stage(), name); }
  void frames(int n) { finger.frames(n); }
  /// A stroke down onto the guide line, from 10 px above it and `dx` px to its left.
  void cut(float dx = 0) { finger.swipeTo(CutTemplete::line->x, CutTemplete::line->y, dx, 10); }
  /// A tap beside the board, far from every ingredient.
  void tap() { finger.tap(20, 780); }

  std::unique_ptr<rt::Display> display;
  /// Whether every frame is drawn, so a render texture's queued stamps are carried out as in the game.
  bool drawEachFrame = false;
  Finger finger{*app, [this] {
                  advance(1 / 60.0);
                  if (drawEachFrame) display->renderFrame(app->stage());
                }};
};

}  // namespace game::testing
