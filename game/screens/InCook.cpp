#include "game/screens/InCook.h"

#include "game/Assets.h"
#include "game/Game.h"
#include "game/cook/CookObj.h"
#include "game/cook/cut/CutTemplete.h"
#include "game/manager/AniMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "runtime/trace/Trace.h"

namespace game {

void InCook::drawGame() {
  if (_cookObj) return;
  _cookObj = std::make_shared<CookObj>(&_game);
  addChild(_cookObj);
}

void InCook::initialize() {
  drawGame();
  if (const auto& bg = _game.getBgObj()) {
    bg->initBg(std::nullopt, false);
    bg->setY(-80);
  }
  auto heroine = AniMgr::getInstance().getChar();
  if (auto* ch = dynamic_cast<CharAni*>(heroine.get())) {
    addChildAt(heroine, 0);
    ch->x = 240, ch->y = 390;
    ch->init(CharAni::SCENE_COOK);
  } else {
    rt::trace("cook", "no heroine to show: " + AniMgr::getInstance().lastError());
  }
  _cookObj->init();
  visible = true;
}

void InCook::disposeTemporarily() {
  visible = false;
  if (_cookObj) {
    _cookObj->destroy();
    _cookObj->removeFromParent(true);
    _cookObj.reset();
  }
  // The two cooking atlases are the largest of the game and nothing else draws them while the hub
  // or another screen shows (the washing screen builds the first again for its bar): the shared bar
  // and the cutting tools let go of their pictures with the controller, then both families go.
  CookObj::progressObj.reset();
  CutTemplete::releaseTools();
  Assets::removeTextureAtlas("cook");
}

}  // namespace game
