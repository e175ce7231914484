/*
 * Draws a page button from a two-frame clip and a number label, both made at once in the
 * constructor. The clip's current frame is itself the record of whether the page is active, so
 * isActive() needs no separate flag.
 */
#include "game/objects/board/PagingObj.h"

#include <string>

#include "game/Assets.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

PagingObj::PagingObj(int index) : _index(index) {
  _picture = std::make_shared<rt::MovieClip>(Assets::getBoard()->getTextures("pagingBtn"));
  addChild(_picture);
  _label = std::make_shared<rt::TextField>(24.f, 20.f, std::to_string(index + 1), "Verdana", 14, 0xFFFFFF);
  _label->x = 7, _label->y = 11;
  _label->setHAlign(rt::HAlign::CENTER);
  // Touches on the number pass to the picture beneath it.
  _label->touchable = false;
  addChild(_label);
}

void PagingObj::active(bool current) {
  _picture->setCurrentFrame(current ? 1 : 0);
}

bool PagingObj::isActive() const {
  return _picture->currentFrame() == 1;
}

}  // namespace game
