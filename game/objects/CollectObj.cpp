/*
 * Draws one card from stacked atlas pictures and switches its look by visibility alone, so a
 * change of state rebuilds nothing. build ends by running init with the stored flag; since init
 * also hides the new mark, setNew has to come after it.
 */
#include "game/objects/CollectObj.h"

#include "game/Assets.h"
#include "game/util/Lang.h"
#include "runtime/events/Event.h"

namespace game {

CollectObj::CollectObj(int menu) : _idx(menu) {
  buildOnce();
}

// Menu 4 with a language offset of 1 gives 4 * 3 + 1 = 13.
int CollectObj::nameFrame(int menu) {
  return menu * 3 + Lang::frame();
}

void CollectObj::build() {
  auto atlas = Assets::getPopup();
  bg = std::make_shared<rt::Image>(atlas->getTexture("collectionBg0000"));
  addChild(bg);
  const float w = bg->width(), h = bg->height();
  img = std::make_shared<rt::Image>(atlas->getTexture(Lang::frameName("collectionImg", _idx)));
  img->x = (w - img->width()) / 2, img->y = 12;
  addChild(img);
  txt = std::make_shared<rt::Image>(atlas->getTexture(Lang::frameName("collectionTxt", nameFrame(_idx))));
  txt->x = (w - txt->width()) / 2, txt->y = h - txt->height() - 8;
  addChild(txt);
  newMark = std::make_shared<rt::Image>(atlas->getTexture("cNewMark0000"));
  newMark->x = -6, newMark->y = -6;
  addChild(newMark);
  init(_cooked);
}

void CollectObj::init(bool cooked) {
  ensureBuilt();
  _cooked = cooked;
  newMark->visible = false;
  bg->visible = !cooked;
  img->visible = cooked;
  txt->visible = cooked;
}

void CollectObj::setNew() {
  ensureBuilt();
  newMark->visible = true;
}

}  // namespace game
