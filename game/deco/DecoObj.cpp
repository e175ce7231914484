/*
 * Carries out what the palette sells: a table or dish changes the frame of a standing picture,
 * while a topping or ornament becomes a new picture that can be dragged. Purchases arrive through
 * setDeco, and onPicture then handles each placed picture until it is dropped on the bin. init
 * must come first, since it fetches the screen's table and bin.
 */
#include "game/deco/DecoObj.h"

#include <algorithm>
#include <cmath>

#include "game/Assets.h"
#include "game/deco/DecoBoardObj.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/screens/InDeco.h"
#include "game/util/Lang.h"
#include "runtime/app/Random.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// A missing clip or a number without a frame leaves the display as it is.
void showFrame(rt::MovieClip* clip, int frame) {
  if (clip && frame >= 0 && frame < clip->numFrames()) clip->setCurrentFrame(frame);
}

}  // namespace

DecoObj::DecoObj(InDeco& screen) : _screen(screen) {
  visible = false;
  buildOnce();
}

void DecoObj::build() {
  std::vector<std::shared_ptr<rt::Texture>> frames;
  for (int i = 0; i < DecoBoardObj::DISH_NUM; ++i)
    frames.push_back(Assets::getAtlasDeco2()->getTexture(Lang::frameName("dish", i)));
  _dish = std::make_shared<rt::MovieClip>(frames);
  _dish->stop();
  _dish->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _dish->x = DISH_X, _dish->y = DISH_Y;
  // The dish takes no touch, and the layer added after it holds the draggable pictures.
  _dish->touchable = false;
  addChild(_dish);
  _layer = std::make_shared<rt::Sprite>();
  addChild(_layer);
}

void DecoObj::init() {
  ensureBuilt();
  visible = true;
  // The table and the bin belong to the screen; only plain pointers are kept here, and destroy
  // clears them.
  _table = _screen.getTable().get();
  _bin = _screen.getDustbin().get();
  showFrame(_table, FoodMgr::getInstance().getMyTable());
  showFrame(_dish.get(), FoodMgr::getInstance().getMyContainer());
}

void DecoObj::destroy() {
  visible = false;
  // The placed pictures go, but the dish and the empty layer stay for the next init.
  if (_layer) _layer->removeChildren(0, -1, true);
  _table = nullptr;
  _bin = nullptr;
}

void DecoObj::setDeco(int type, int cate, int frm) {
  if (type == InDeco::MAT) {
    // The picture name is the number followed by four zeros: topping 7 is mat70000.
    place("mat" + std::to_string(frm) + "0000");
  } else if (cate == 0) {
    showFrame(_table, frm);
  } else if (cate == 1) {
    showFrame(_dish.get(), frm);
  } else {
    place("deco" + std::to_string(frm) + "0000");
  }
}

void DecoObj::place(const std::string& pictureName) {
  auto texture = Assets::getAtlasDeco2()->getTexture(pictureName);
  if (!texture) {
    rt::trace("asset", "DecoObj: no picture " + pictureName);
    return;
  }
  auto picture = std::make_shared<rt::Image>(texture);
  picture->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  // A random spot within the drop area keeps pictures bought one after another from covering each
  // other exactly.
  picture->x = DROP_X + DROP_W * static_cast<float>(rt::random());
  picture->y = DROP_Y + DROP_H * static_cast<float>(rt::random());
  _layer->addChild(picture);
  picture->addEventListener(rt::Event::TOUCH, this, &DecoObj::onPicture);
}

void DecoObj::onPicture(rt::TouchEvent& e) {
  auto* picture = dynamic_cast<rt::Image*>(e.currentTarget());
  // A picture already taken off the layer is ignored.
  if (!picture || picture->parent() != _layer.get()) return;
  if (e.getTouch(picture, rt::TouchPhase::BEGAN)) {
    // The touched picture moves to the last child index, in front of the others.
    _layer->setChildIndex(picture, _layer->numChildren() - 1);
  } else if (rt::Touch* t = e.getTouch(picture, rt::TouchPhase::MOVED)) {
    const rt::Point d = t->getMovement(this);
    // The movement is added to the clamped position, so pushing past the edge does not add up over
    // several moves.
    const float nx = picture->x + d.x, ny = picture->y + d.y;
    picture->x = std::clamp(nx, MIN_X, MAX_X);
    picture->y = std::clamp(ny, MIN_Y, MAX_Y);
    // The bin is tested with the position before the clamp, read as a stage point.
    const bool overBin = _bin && _bin->getBounds(nullptr).contains({nx, ny});
    picture->alpha = overBin ? OVER_BIN_ALPHA : 1.f;
  } else if (e.getTouch(picture, rt::TouchPhase::ENDED)) {
    // The alpha left by the last move serves as the over-bin flag, so the place where the touch
    // ends is not tested again. A picture that was not moved keeps its alpha and stays.
    if (picture->alpha == OVER_BIN_ALPHA) {
      picture->removeFromParent(true);
      SoundMgr::getInstance().playSound("SOUND_UNSET");
    }
  }
}

}  // namespace game
