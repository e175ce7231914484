/*
 * Draws a progress bar by sliding a clip window over a full-size fill picture, with two numbers on
 * top. The setters store their value first and touch the display objects once these exist; build()
 * ends by showing whatever was stored.
 */
#include "game/objects/BarObj.h"

#include <algorithm>

#include "game/Assets.h"
#include "runtime/events/Event.h"

namespace game {

BarObj::BarObj() {
  buildOnce();
}

void BarObj::build() {
  auto atlas = Assets::getPopup();
  _back = std::make_shared<rt::Image>(atlas->getTexture("progressBar0001"));
  _back->touchable = false;
  addChild(_back);
  _fill = std::make_shared<rt::Image>(atlas->getTexture("progressBar0000"));
  _fill->touchable = false;
  _fillBox = std::make_shared<rt::Sprite>();
  _fillBox->addChild(_fill);
  addChild(_fillBox);
  _hNum = std::make_shared<NumObj>(4, NumObj::PWM, false, NumObj::RIGNT);
  _hNum->x = 90, _hNum->y = 12;
  addChild(_hNum);
  _hMaxNum = std::make_shared<NumObj>(4, NumObj::PWM, false, NumObj::LEFT);
  _hMaxNum->x = 170, _hMaxNum->y = 12;
  addChild(_hMaxNum);
  _hNum->num(_h);
  _hMaxNum->num(_hMax);
  showFraction();
}

void BarObj::progress(double fraction) {
  _fraction = std::clamp(fraction, 0.0, 1.0);
  showFraction();
}

void BarObj::setHNum(int value) {
  _h = value;
  if (_hNum) _hNum->num(value);
}

void BarObj::setHMaxNum(int value) {
  _hMax = value;
  if (_hMaxNum) _hMaxNum->num(value);
}

void BarObj::showFraction() {
  if (!_fill) return;
  const rt::Rect own = _fill->localBounds();
  const float w = own.width;
  // The window keeps the full width and slides in from the left: with w 200 and fraction 0.25 it
  // spans -150 to 50, so the first 50 units of the fill show.
  _fillBox->clipRect = rt::Rect{-w + w * static_cast<float>(_fraction), own.y, w, own.height};
}

}  // namespace game
