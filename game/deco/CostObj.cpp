/*
 * Shows a price on a plate and keeps the number itself, apart from the pictures. A number set
 * before the build, or kept through destroy, is therefore put back when build runs.
 */
#include "game/deco/CostObj.h"

#include <cmath>

#include "game/objects/cookCommon/CustomNumObj.h"
#include "runtime/display/Image.h"
#include "runtime/events/Event.h"

namespace game {

CostObj::CostObj(std::shared_ptr<rt::Texture> plate, std::vector<std::shared_ptr<rt::Texture>> digits)
    : _plateTexture(std::move(plate)), _digitTextures(std::move(digits)) {
  visible = false;
  touchable = false;
  buildOnce();
}

void CostObj::build() {
  // Without a plate picture there is no number picture either, but num() still answers.
  if (!_plateTexture) return;
  _plate = std::make_shared<rt::Image>(_plateTexture);
  _plate->pivotX = std::floor(_plate->width() / 2), _plate->pivotY = std::floor(_plate->height() / 2);
  addChild(_plate);
  _numObj = std::make_shared<CustomNumObj>(DIGITS, _digitTextures, false, CustomNumObj::ALIGN_RIGHT);
  addChild(_numObj);
  _numObj->num(_num);
  // The three-digit field is laid out around a point 10 px right of the plate's centre.
  const float digitW = _digitTextures.empty() ? 0 : _digitTextures.front()->width();
  const float digitH = _digitTextures.empty() ? 0 : _digitTextures.front()->height();
  // Half the field's width is taken off to centre it: digits 9 px wide give 10 - floor(13.5) = -3.
  _numObj->x = NUM_X - std::floor(digitW * DIGITS / 2);
  _numObj->y = -std::floor(digitH / 2);
}

void CostObj::init(int n) {
  visible = true;
  num(n);
}

void CostObj::num(int n) {
  _num = n;
  // Before the build only _num changes.
  if (_numObj) _numObj->num(n);
}

void CostObj::destroy() {
  visible = false;
  removeChildren(0, -1, true);
  _plate.reset();
  _numObj.reset();
  rebuildWhenAdded();
}

}  // namespace game
