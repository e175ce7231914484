/*
 * Keeps a full and a remaining score and shows the remainder as a number and as a bar slid left
 * behind a fixed mask. init sets both scores, and later changes pass through setProgress, which
 * redraws number and bar together.
 */
#include "game/eat/ProgressEObj.h"

#include "game/Assets.h"
#include "game/objects/cookCommon/CustomNumObj.h"
#include "game/util/Lang.h"
#include "runtime/events/Event.h"

namespace game {
ProgressEObj::ProgressEObj() {
  buildOnce();
}

void ProgressEObj::build() {
  auto atlas = Assets::getAtlasEat();
  _back = Assets::image(*atlas, "eatProgressBg0000");
  addChild(_back);
  _maskBox = std::make_shared<rt::Sprite>();
  _maskBox->x = 9, _maskBox->y = 10;
  _maskBox->touchable = false;
  _maskBox->mask = std::make_shared<rt::Image>(atlas->getTexture("eatProgressBar0000"));
  _bar = Assets::image(*atlas, "eatProgressBar0000");
  _maskBox->addChild(_bar);
  addChild(_maskBox);
  _num = std::make_shared<CustomNumObj>(8, atlas->getTextures("numObjWS"), false, CustomNumObj::ALIGN_RIGHT);
  _num->x = 300, _num->y = 15;
  _num->touchable = false;
  addChild(_num);
  _name = Assets::clip(*atlas, "foodTxt", {.x = 15, .y = 15});
  _name->stop();
  addChild(_name);
  _gloss = Assets::image(*atlas, "progressGloss0000", {.x = 14, .y = 11});
  addChild(_gloss);
  setProgress(_cScore);
}

void ProgressEObj::init(int menu, int points) {
  ensureBuilt();
  // The total must be set before setProgress, which divides by it.
  _tScore = _cScore = points;
  // Each food has three name frames, one per language: menu 2 in language 1 gives frame 7. A frame
  // out of range leaves the earlier name showing.
  const int frame = menu * 3 + Lang::frame();
  if (_name && frame >= 0 && frame < _name->numFrames()) _name->setCurrentFrame(frame);
  setProgress(points);
}

void ProgressEObj::setProgress(int value) {
  _cScore = value < 0 ? 0 : value;
  if (_num) _num->num(_cScore);
  if (_bar) {
    const double part = _tScore > 0 ? static_cast<double>(_cScore) / _tScore : 0;
    // With 20 of 50 points left and a bar 200 wide, part is 0.4 and x is -120, leaving 80 visible.
    // A total of 0 counts as empty.
    _bar->x = -static_cast<float>(_bar->width() * (1 - part));
  }
}

void ProgressEObj::progress(int bite) {
  setProgress(_cScore - bite);
}

void ProgressEObj::destroy() {
  // The bar is not listed because it is a child of the mask box and leaves with it.
  for (auto* o :
       std::initializer_list<rt::DisplayObject*>{_back.get(), _maskBox.get(), _name.get(), _gloss.get()})
    if (o) o->removeFromParent(true);
  if (_num) {
    _num->destroy();
    _num->removeFromParent(true);
  }
  _back.reset(), _bar.reset(), _maskBox.reset(), _name.reset(), _gloss.reset(), _num.reset();
}

}  // namespace game
