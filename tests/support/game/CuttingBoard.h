#pragma once
// The cutting step as the cooking screen shows it, for the cutters' pictures: the cooking kitchen, a
// drawn controller and the cutting step with its board and tools.

#include <functional>
#include <memory>

#include "game/cook/CookObj.h"
#include "game/cook/cut/ActCut.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/display/Stage.h"
#include "tests/support/game/CookKitchen.h"

namespace game::testing {

struct CuttingBoard {
  std::shared_ptr<CookObj> cook;
  std::shared_ptr<ActCut> act;
};

/// Stages the kitchen, the controller and the cutting step. With `empty`, the step has built its board
/// and tools (the mango cake's step run 50 frames by `advance`, then ended) and shows no cutter, ready
/// for addObj and showFood; without, it is only added.
inline CuttingBoard stageCuttingBoard(rt::Stage& stage, const std::function<void(double)>& advance,
                                      bool empty = true) {
  AniMgr::getInstance().initData(AniMgr::COOK);
  SoundMgr::getInstance().init();
  stageCookKitchen(stage);
  CuttingBoard board{std::make_shared<CookObj>(), nullptr};
  stage.addChild(board.cook);
  board.cook->visible = true;
  board.act = std::make_shared<ActCut>(board.cook.get());
  board.cook->addChildAt(board.act, 1);
  if (empty) {
    board.act->init(2);
    advance(50 / 60.0);
    board.act->destroy();
    board.act->visible = true;
  }
  return board;
}

}  // namespace game::testing
