/*
 * Shows one palette item and holds its state for the board: price, lock and marks. The pictures
 * are laid over one another at build, and the setters mostly switch their visibility. The lock
 * state and the price are kept as values, which the board reads back through lock() and num() to
 * decide what a tap does.
 */
#include "game/deco/DecoIconObj.h"

#include "game/Assets.h"
#include "game/deco/CostObj.h"
#include "game/util/Lang.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

namespace {

std::vector<std::shared_ptr<rt::Texture>> digitFrames(const char* prefix) {
  std::vector<std::shared_ptr<rt::Texture>> out;
  for (int i = 0; i < 10; ++i) out.push_back(Assets::getAtlasDeco()->getTexture(Lang::frameName(prefix, i)));
  return out;
}

std::shared_ptr<rt::MovieClip> clipOf(const std::vector<std::shared_ptr<rt::Texture>>& frames) {
  auto clip = std::make_shared<rt::MovieClip>(frames);
  // The frames are a choice of pictures, not an animation, so the clip must stand still.
  clip->stop();
  return clip;
}

}  // namespace

DecoIconObj::DecoIconObj(std::vector<std::shared_ptr<rt::Texture>> pictures,
                         std::vector<std::shared_ptr<rt::Texture>> dark)
    : _pictures(std::move(pictures)), _darkPictures(std::move(dark)) {
  visible = false;
  buildOnce();
}

void DecoIconObj::build() {
  _picture = clipOf(_pictures);
  addChild(_picture);
  // Without dark frames _dark stays empty, and the methods that use it test for that.
  if (!_darkPictures.empty()) {
    _dark = clipOf(_darkPictures);
    _dark->visible = false;
    addChild(_dark);
  }
  _cost =
      std::make_shared<CostObj>(Assets::getAtlasDeco()->getTexture("costBg0000"), digitFrames("numObjYS"));
  _cost->x = COST_X, _cost->y = COST_Y;
  addChild(_cost);
  _new = std::make_shared<rt::Image>(Assets::getAtlasDeco()->getTexture("newTxt0000"));
  _new->touchable = false;
  _new->visible = false;
  addChild(_new);
  // The lock label's language is chosen once, when the icon is built.
  _lock = clipOf(Assets::getAtlasDeco()->getTextures("unlockBtn"));
  _lock->setCurrentFrame(Lang::frame());
  _lock->x = LOCK_X, _lock->y = LOCK_Y;
  _lock->touchable = false;
  // Takes over a lock state that was set before the label existed.
  _lock->visible = _locked;
  addChild(_lock);
  _chk = std::make_shared<rt::Image>(Assets::getAtlasDeco()->getTexture("chk0000"));
  _chk->x = CHK_X, _chk->y = CHK_Y;
  _chk->touchable = false;
  _chk->visible = false;
  addChild(_chk);
  // Shows the frame of a number given before the build; at -1 it changes nothing.
  idx(_idx);
}

void DecoIconObj::idx(int i) {
  _idx = i;
  // The number is kept even when it has no frame. With 40 frames, idx 40 leaves the picture as it
  // was.
  if (i <= -1) return;
  if (_picture && i < _picture->numFrames()) _picture->setCurrentFrame(i);
  if (_dark && i < _dark->numFrames()) _dark->setCurrentFrame(i);
}

void DecoIconObj::init(int price) {
  ensureBuilt();  // an icon of a page not shown yet is not on the stage, but it holds its price already
  visible = true;
  // A price of 0 leaves the label untouched: on a fresh icon it stays hidden and num() gives 0, so
  // a tap costs nothing.
  if (price > 0 && _cost) _cost->init(price);
  setNew(false);
  lock(false);
  setChk(false);
  inActive(false);
}

void DecoIconObj::setNew(bool on) {
  if (_new) _new->visible = on;
}

void DecoIconObj::setChk(bool on) {
  if (_chk) _chk->visible = on;
}

bool DecoIconObj::lock() const {
  return _locked;
}

// Only the label follows the state here; the dark copy needs its own call to inActive.
void DecoIconObj::lock(bool on) {
  _locked = on;
  if (_lock) _lock->visible = on;
}

void DecoIconObj::inActive(bool on) {
  if (_dark) _dark->visible = on;
}

// Reads the number from the label itself, so there is no second copy of the price to keep in step.
int DecoIconObj::num() const {
  return _cost ? _cost->num() : 0;
}

bool DecoIconObj::newShown() const {
  return _new && _new->visible;
}
bool DecoIconObj::chkShown() const {
  return _chk && _chk->visible;
}
bool DecoIconObj::darkShown() const {
  return _dark && _dark->visible;
}

void DecoIconObj::destroy() {
  // Each pointer is tested because icons without dark frames have no _dark, and before the build
  // all four are empty.
  for (auto* o :
       std::initializer_list<rt::DisplayObject*>{_picture.get(), _dark.get(), _chk.get(), _lock.get()})
    if (o) o->removeFromParent(true);
  if (_cost) _cost->destroy();
  _picture.reset(), _dark.reset(), _chk.reset(), _lock.reset();
  rebuildWhenAdded();
}

}  // namespace game
