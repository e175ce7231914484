/*
 * Draws cooking progress as a masked bar, a done and target score in two digits each, and a food
 * name. The calls that change progress only set fields, and show() then copies all of them to the
 * display. Because show() returns until build() has run, values set earlier appear with the show()
 * that ends build(). The bar count and the score are separate, and each reports when it reaches
 * its goal.
 */
#include "game/objects/cookCommon/ProgressObj.h"

#include <algorithm>
#include <cmath>

#include "game/Assets.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/util/Lang.h"
#include "runtime/events/Event.h"

namespace game {

ProgressObj::ProgressObj(Session* session) : _session(session) {
  buildOnce();
}

void ProgressObj::build() {
  auto atlas = Assets::getAtlasCook();
  _back = Assets::image(*atlas, "progressBg0000");
  addChild(_back);
  _maskBox = std::make_shared<rt::Sprite>();
  _maskBox->x = 10, _maskBox->y = 9;
  _maskBox->touchable = false;
  // The mask stays still while the bar slides under it, so the part left of the box is cut off.
  _maskBox->mask = std::make_shared<rt::Image>(atlas->getTexture("progressBar0000"));
  addChild(_maskBox);
  _bar = Assets::clip(*atlas, "progressBar");
  _maskBox->addChild(_bar);
  _slash = Assets::image(*atlas, "slush0000", {.x = 232, .y = 15});
  addChild(_slash);
  auto digits = atlas->getTextures("numObjWS");
  // Leading zeros are on, so a score of 7 shows as "07".
  _doneNum = std::make_shared<CustomNumObj>(2, digits, true);
  _doneNum->x = 190, _doneNum->y = 15;
  _doneNum->touchable = false;
  addChild(_doneNum);
  _targetNum = std::make_shared<CustomNumObj>(2, digits, true);
  _targetNum->x = 252, _targetNum->y = 15;
  _targetNum->touchable = false;
  addChild(_targetNum);
  _foodTxt = Assets::clip(*atlas, "foodTxt", {.x = std::floor(_back->width() / 2), .y = 15});
  // A pivot at half its own width centres the name on the middle of the background.
  _foodTxt->pivotX = _foodTxt->width() / 2;
  addChild(_foodTxt);
  _gloss = Assets::image(*atlas, "progressGloss0000", {.x = 14, .y = 11});
  addChild(_gloss);
  _successHolder = std::make_shared<rt::Sprite>();
  _successHolder->y = -200;
  _successHolder->touchable = false;
  addChild(_successHolder);
  _successAni = std::make_shared<SuccessAni>();
  _successAni->touchable = false;
  _successHolder->addChild(_successAni);
  show();
}

// A target of 1 or less hides the score here, while initScore() shows it for any target. The
// redraw comes from initBar(), so the score fields must be set before it.
void ProgressObj::init(int total, int scoreTarget) {
  _foodFrame = -1;
  _scoreShown = scoreTarget > 1;
  _done = 0;
  _target = scoreTarget;
  initBar(total);
}

void ProgressObj::initBar(int total) {
  _foodFrame = -1;
  _barFrame = 0;
  _barShare = 0;
  _cnt = 0;
  _total = total;
  show();
}

bool ProgressObj::incBar() {
  ++_cnt;
  setBar(_cnt);
  // True just on the step that lands on the total; a step beyond it gives false again.
  return _cnt == _total;
}

void ProgressObj::setBar(int n) {
  // 3 of 12 gives 0.25. Counts outside the range are held to its ends, and a total of 0 gives an
  // empty bar instead of a division by zero.
  _barShare = _total > 0 ? static_cast<float>(std::clamp(n, 0, _total)) / static_cast<float>(_total) : 0.f;
  show();
}

// With a session the effect is the session's alone; without one, this object plays its own
// animation and then calls ownSuccess if it is set.
void ProgressObj::clearEff() {
  if (_session) {
    _session->showClear(CLEAR_MAT);
    return;
  }
  if (_successAni) _successAni->init(SuccessAni::CLEAR_MAT);
  if (ownSuccess) ownSuccess(CLEAR_MAT);
}

void ProgressObj::initScore(int target) {
  _foodFrame = -1;
  _scoreShown = true;
  _done = 0;
  _target = target;
  show();
}

bool ProgressObj::incScore(bool effect) {
  ++_done;
  show();
  if (effect) clearEff();
  return _done == _target;
}

void ProgressObj::showFoodName(int dish) {
  // Each dish has three frames in a row, picked by language: dish 2 with language frame 1 gives
  // frame 7. The bar is shown full behind the name, in its second picture.
  _foodFrame = dish * 3 + Lang::frame();
  _barFrame = 1;
  _barShare = 1;
  show();
}

void ProgressObj::show() {
  if (!_back) return;
  _bar->setCurrentFrame(_barFrame);
  // The bar is moved, not scaled: at a share of 0.25 and a width of 400 it stands at -300, leaving
  // its last 100 in view.
  _bar->x = -_bar->width() * (1 - _barShare);
  _foodTxt->visible = _foodFrame >= 0;
  if (_foodFrame >= 0) _foodTxt->setCurrentFrame(_foodFrame);
  _slash->visible = _doneNum->visible = _targetNum->visible = _scoreShown;
  _doneNum->num(_done);
  _targetNum->num(_target);
}

}  // namespace game
