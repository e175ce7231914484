/*
 * Draws the two-state upload button and turns one tap per arming into an upload or a message.
 * init1 arms it and refreshes the counters, init2 attaches the touch handler and hide detaches it.
 * A press runs from BEGAN through MOVED to ENDED in onTouch, and a release that still counts as
 * pressed goes to act. After act, further taps still animate the button but do nothing until init1
 * runs again.
 */
#include "game/deco/UploadBtn.h"

#include <cmath>

#include "game/Assets.h"
#include "game/manager/BoardMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/cookCommon/CustomNumObj.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopPhoto.h"
#include "game/util/Lang.h"
#include "runtime/display/Image.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

UploadBtn::UploadBtn(PopPhoto& popup) : _popup(popup) {
  buildOnce();
}

void UploadBtn::build() {
  const auto atlas = Assets::getAtlasDeco();
  // Each language has a pair: ready, then used.
  const int first = 2 * Lang::frame();
  // Language frame 1 gives first = 2, so the ready picture is 2 and the used one 3.
  _on = std::make_shared<rt::Image>(atlas->getTexture(Lang::frameName("uploadBtn", first)));
  addChild(_on);
  _off = std::make_shared<rt::Image>(atlas->getTexture(Lang::frameName("uploadBtn", first + 1)));
  _off->visible = false;
  addChild(_off);
  std::vector<std::shared_ptr<rt::Texture>> digits;
  for (int i = 0; i < 10; ++i) digits.push_back(atlas->getTexture(Lang::frameName("numObjWS", i)));
  _leftNum = std::make_shared<CustomNumObj>(2, digits, false, CustomNumObj::ALIGN_RIGHT);
  _leftNum->x = LEFT_X, _leftNum->y = NUM_Y;
  _leftNum->touchable = false;
  addChild(_leftNum);
  _maxNum = std::make_shared<CustomNumObj>(2, digits, false, CustomNumObj::ALIGN_RIGHT);
  _maxNum->x = MAX_X, _maxNum->y = NUM_Y;
  _maxNum->touchable = false;
  addChild(_maxNum);
  // The pivot is the middle, so the pressed scale shrinks the button in place; it needs the size
  // of _on, hence last.
  pivotX = std::floor(_on->width() / 2), pivotY = std::floor(_on->height() / 2);
}

void UploadBtn::init1() {
  // The pictures and counters exist only after build, and the lines below use them unchecked.
  ensureBuilt();
  _on->visible = true;
  _off->visible = false;
  _leftNum->visible = _maxNum->visible = true;
  _leftNum->num(BoardMgr::getInstance().leftUploadNum());
  _maxNum->num(BoardMgr::MAX_UPLOAD_NUM);
  _pressed = false;
  _ready = true;
  setScale(1);
}

void UploadBtn::init2() {
  addEventListener(rt::Event::TOUCH, this, &UploadBtn::onTouch);
}

void UploadBtn::hide() {
  // A press under way gets no ENDED once the listener is gone, so the pressed state and scale are
  // reset here.
  removeEventListener(rt::Event::TOUCH, this, &UploadBtn::onTouch);
  _pressed = false;
  setScale(1);
}

void UploadBtn::onTouch(rt::TouchEvent& e) {
  if (e.getTouch(this, rt::TouchPhase::BEGAN)) {
    setScale(PRESSED_SCALE);
    _pressed = true;
  } else if (rt::Touch* moved = e.getTouch(this, rt::TouchPhase::MOVED)) {
    // Bounds and finger are both taken in the popup's coordinates. Sliding off cancels the press
    // for good: only BEGAN sets _pressed, so sliding back does not revive it.
    if (_pressed && !getBounds(&_popup).contains(moved->getLocation(&_popup))) {
      setScale(1);
      _pressed = false;
    }
  } else if (e.getTouch(this, rt::TouchPhase::ENDED)) {
    if (!_pressed) return;
    _pressed = false;
    setScale(1);
    act();
  }
}

void UploadBtn::act() {
  if (!_ready) return;
  // Used up before the quota is looked at, so a tap with no upload left also spends the button.
  _ready = false;
  _on->visible = false;
  _off->visible = true;
  _leftNum->visible = _maxNum->visible = false;
  if (BoardMgr::getInstance().leftUploadNum() > 0) {
    rt::trace("deco", "photo sent to the contest");
    // The hearts come with the server's yes, once per decoration; a refused or failed upload pays none.
    ConnectMgr::getInstance().uploadData(_popup.getJpg(), _popup.uploadReward());
  } else {
    PopMsg::getInstance().init("contest_upload_max");
  }
}

}  // namespace game
