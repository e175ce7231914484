/*
 * Shows a step count as a bar slid left behind a fixed mask. init picks the colour frame and
 * starts empty or full, and progress moves the count through setProgress.
 */
#include "game/eat/ProgressFObj.h"

#include "game/Assets.h"
#include "runtime/events/Event.h"

namespace game {

ProgressFObj::ProgressFObj() {
  buildOnce();
}

void ProgressFObj::build() {
  auto atlas = Assets::getAtlasEat();
  _back = std::make_shared<rt::Image>(atlas->getTexture("feverProgressBg0000"));
  _back->touchable = false;
  addChild(_back);
  _maskBox = std::make_shared<rt::Sprite>();
  _maskBox->x = 5, _maskBox->y = 4;
  _maskBox->touchable = false;
  _maskBox->mask = std::make_shared<rt::Image>(atlas->getTexture("feverProgressBar0000"));
  _bar = std::make_shared<rt::MovieClip>(atlas->getTextures("feverProgressBar"));
  _bar->stop();
  _maskBox->addChild(_bar);
  addChild(_maskBox);
  setProgress(_cScore);
}

void ProgressFObj::init(int steps, bool fever) {
  ensureBuilt();
  _tScore = steps;
  if (_bar && _bar->numFrames() > 1) _bar->setCurrentFrame(fever ? 1 : 0);
  setProgress(fever ? steps : 0);
}

void ProgressFObj::setProgress(double value) {
  // The fraction is dropped at every call and so never adds up: from 5, an increment of 0.5 stays
  // at 5, while -0.5 gives 4. The count itself may go below 0; only the bar stops there.
  _cScore = static_cast<int>(value);
  if (!_bar) return;
  const double part = _tScore > 0 ? static_cast<double>(_cScore) / _tScore : 0;
  // With 3 of 12 steps, part is 0.25 and the bar sits three quarters of its width to the left.
  _bar->x = -static_cast<float>(_bar->width() * (1 - part));
  // Nothing below 0: the bar is simply out of its mask.
  if (part <= 0) _bar->x = -_bar->width();
}

void ProgressFObj::progress(double increment) {
  setProgress(_cScore + increment);
}

void ProgressFObj::destroy() {
  if (_back) _back->removeFromParent(true);
  if (_maskBox) {
    // The mask is not added as a child, so it is disposed by hand.
    if (_maskBox->mask) _maskBox->mask->dispose();
    _maskBox->removeFromParent(true);
  }
  _back.reset(), _maskBox.reset(), _bar.reset();
}

}  // namespace game
