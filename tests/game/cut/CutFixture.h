#pragma once
// A drawn cooking controller (the session's bar), a driving step that builds the shared tools and
// any cutters asked for from the cooking atlas and counts the completion calls, and the finger of
// MaterialFixture.

#include <memory>
#include <vector>

#include "game/cook/ani/GuideAni.h"
#include "game/cook/cut/CutPictures.h"
#include "game/cook/cut/CutTemplete.h"
#include "game/cook/cut/PhisicsCut.h"
#include "runtime/app/Random.h"
#include "tests/game/cookmaterial/MaterialFixture.h"

namespace game::testing {

class CountingStep : public CutTemplete {
 public:
  void nextAct() override { calls.push_back(platform().app->juggler().elapsedTime()); }
  std::vector<double> calls;
  // The framework's guides, for tests.
  using CutTemplete::hideArrow;
  using CutTemplete::hideLine;
  using CutTemplete::setSoundEffect;
  using CutTemplete::showArrow;
  using CutTemplete::showCutAni;
  using CutTemplete::showLine;
  using CutTemplete::stopSound;
};

class CutFixture : public MaterialFixture {
 public:
  /// The finger of `f`, for the gesture scripts written outside a test body.
  friend Finger& fingerOf(CutFixture& f) { return f.finger; }

 protected:
  CutFixture() { rt::seedRandom(3); }

  /// A driving step on the stage with the tools and the cutters of `ids`, in the step's order.
  std::shared_ptr<CountingStep> driver(const std::vector<int>& ids) {
    auto s = std::make_shared<CountingStep>();
    app->stage().addChild(s);
    s->addTool(CutTemplete::TOOL_BOARD, CutPictures::tool(CutTemplete::TOOL_BOARD));
    for (int id : ids) EXPECT_TRUE(s->addObj(id, CutPictures::of(id))) << id;
    s->addTool(CutTemplete::CUT_ANI, CutPictures::tool(CutTemplete::CUT_ANI));
    s->addTool(CutTemplete::CUT_GUIDE, CutPictures::tool(CutTemplete::CUT_GUIDE));
    return s;
  }
  int pieces() const { return CutTemplete::phisics ? CutTemplete::phisics->numChildren() : 0; }
  /// The newest piece's picture.
  std::shared_ptr<rt::Image> newestPiece() const {
    return std::dynamic_pointer_cast<rt::Image>(CutTemplete::phisics->getChildAt(pieces() - 1));
  }
  /// A stroke that ends on (x, y) after one move of (dx, dy), finger left down.
  void strokeTo(float x, float y, float dx, float dy) {
    press(x - dx, y - dy);
    move(dx, dy);
  }
};

}  // namespace game::testing
