/*
 * Shows a freshly taken photo in a frame and lets the player save, share or upload it. init()
 * resets the parts to invisible, then init2() takes the bitmap and schedules a white flash, the
 * drop of the frame and the arrival of the buttons. showBtn() makes the buttons live and hide()
 * disconnects them before the closing animation. The steps are delayed calls owned by the popup,
 * so they can be cancelled together when it is reopened, destroyed or closed without animation.
 */
#include "game/ui/PopPhoto.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/deco/UploadBtn.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/PhotoFolder.h"
#include "game/manager/SaveMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/anim/Juggler.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/events/Event.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// Null when there is no app. Callers then skip the timed steps and go straight to the end state.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

constexpr double BLINK_FADE = 0.5, DIM_FADE = 0.3, DROP_TIME = 0.5, BUTTON_FADE = 0.3, FALL_TIME = 0.4;
constexpr double BLINK_OUT_AT = 0.2, BLINK_OUT = 0.3;
constexpr float BLINK_LOW = 0.1f, DIM_ALPHA = 0.6f, DROP_SCALE = 1.2f, FALL_TURN = 0.5f;

}  // namespace

PopPhoto::PopPhoto(Game* game) : Popup(game) {}

PopPhoto::~PopPhoto() {
  // The delayed calls hold a bare pointer to this popup and must not run after it is gone.
  if (rt::Juggler* j = juggler()) j->removeDelayedCalls(this);
}

void PopPhoto::build() {
  // One quad serves twice: as the white camera flash and, recoloured black by init2(), as the
  // dimmed backdrop behind the frame.
  _blink = std::make_shared<rt::Quad>(480.f, 800.f, 0xFFFFFF);
  addChild(_blink);
  _frame = std::make_shared<rt::Sprite>();
  _framePicture = std::make_shared<rt::Image>(Assets::getAtlasDeco()->getTexture("photoFrame0000"));
  _frame->addChild(_framePicture);
  _frame->x = FRAME_X, _frame->y = FRAME_Y;
  addChild(_frame);
  _closeBtn = std::make_shared<rt::Button>(Assets::getAtlasDeco()->getTexture("xBtn0000"));
  _closeBtn->x = CLOSE_X, _closeBtn->y = CLOSE_Y;
  addChild(_closeBtn);
  _uploadBtn = std::make_shared<UploadBtn>(*this);
  _uploadBtn->x = UPLOAD_X, _uploadBtn->y = UPLOAD_Y;
  addChild(_uploadBtn);
  _saveBtn = std::make_shared<rt::Button>(Assets::getAtlasDeco()->getTexture(Lang::langFrameName("saveBtn")));
  _saveBtn->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _saveBtn->x = SAVE_X, _saveBtn->y = BUTTON_Y;
  addChild(_saveBtn);
  _shareBtn =
      std::make_shared<rt::Button>(Assets::getAtlasDeco()->getTexture(Lang::langFrameName("shareBtn")));
  _shareBtn->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _shareBtn->x = SHARE_X, _shareBtn->y = BUTTON_Y;
  addChild(_shareBtn);
}

void PopPhoto::init() {
  ensureBuilt();
  // A closing animation may still have its last step pending, which sets visible to false; left in
  // place, it would hide the popup just reopened.
  if (rt::Juggler* j = juggler()) j->removeDelayedCalls(this);
  visible = true;
  _live = false;
  _blink->setColor(0xFFFFFF);
  _blink->alpha = 0;
  _frame->alpha = 0;
  // Undoes the turn that the frame was given as it fell away in hide().
  _frame->rotation = 0;
  for (rt::DisplayObject* b : std::initializer_list<rt::DisplayObject*>{_closeBtn.get(), _saveBtn.get(),
                                                                        _shareBtn.get(), _uploadBtn.get()})
    b->alpha = 0;
  _uploadBtn->init1();
}

void PopPhoto::init2(const rt::Bitmap& bitmap) {
  ensureBuilt();
  // Kept for later, since getJpg(), saving and sharing all work from this bitmap.
  _bitmap = bitmap;
  _blink->setColor(0xFFFFFF);
  _blink->alpha = 1;
  // Every photo gets a texture of its own, so no later photo shows a texture released with another.
  auto texture = rt::textureFromBitmap(_bitmap, "photo");
  if (!_photo) {
    _photo = std::make_shared<rt::Image>(texture);
    _photo->x = PHOTO_X, _photo->y = PHOTO_Y;
    _frame->addChild(_photo);
    // Measured once, with the first photo inside and the frame not yet scaled or turned. The
    // centre pivot makes the drop's scaling and the fall's turn go round the middle of the frame.
    _frame->pivotX = _frame->width() / 2, _frame->pivotY = _frame->height() / 2;
  } else {
    _photo->setTexture(texture);
    // A new photo may differ in size from the last one; without this it would be stretched to the
    // old size.
    _photo->readjustSize();
  }
  SoundMgr::getInstance().playSound("SOUND_CAMERA");
  rt::Juggler* j = juggler();
  if (!j) {
    showBtn();
    return;
  }
  j->delayedCall(this, BLINK_AT, [this] {
    // The juggler needs no null check inside these callbacks, because it is the juggler that runs
    // them.
    juggler()->tween(*_blink, BLINK_FADE, {{"alpha", BLINK_LOW}},
                     {.transition = rt::Transitions::easeOutCirc, .owner = this});
  });
  j->delayedCall(this, DROP_AT, [this] {
    _blink->setColor(0x000000);
    juggler()->tween(*_blink, DIM_FADE, {{"alpha", DIM_ALPHA}}, {.owner = this});
    // The frame starts at 1.2 times its size from FRAME_FROM_Y and lands at FRAME_Y at normal
    // size, fading in on the way.
    _frame->setScale(DROP_SCALE);
    _frame->x = FRAME_X, _frame->y = FRAME_FROM_Y;
    juggler()->tween(*_frame, DROP_TIME, {{"scale", 1.f}, {"y", FRAME_Y}, {"alpha", 1.f}},
                     {.transition = rt::Transitions::easeOutBounce, .owner = this});
    SoundMgr::getInstance().playSound("SOUND_PHOTO_OPEN");
  });
  j->delayedCall(this, BUTTONS_AT, [this] { showBtn(); });
}

// The listeners are added here and not in build(), so presses during the flash and the drop do
// nothing. hide() removes the same three, which keeps one of each per opening.
void PopPhoto::showBtn() {
  _live = true;
  for (rt::DisplayObject* b : std::initializer_list<rt::DisplayObject*>{_closeBtn.get(), _saveBtn.get(),
                                                                        _shareBtn.get(), _uploadBtn.get()}) {
    if (rt::Juggler* j = juggler())
      j->tween(*b, BUTTON_FADE, {{"alpha", 1.f}}, {.owner = this});
    else
      b->alpha = 1;
  }
  _closeBtn->addEventListener(rt::Event::TRIGGERED, this, &PopPhoto::onClose);
  _saveBtn->addEventListener(rt::Event::TRIGGERED, this, &PopPhoto::onSave);
  _shareBtn->addEventListener(rt::Event::TRIGGERED, this, &PopPhoto::onShare);
  _uploadBtn->init2();
}

void PopPhoto::onClose(rt::Event&) {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  hide(true);
}

void PopPhoto::hide(bool animated) {
  _live = false;
  // Disconnected before the animation starts, so a second press while the popup is closing cannot
  // close, save or share again.
  _closeBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopPhoto::onClose);
  _saveBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopPhoto::onSave);
  _shareBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopPhoto::onShare);
  _uploadBtn->hide();
  rt::Juggler* j = juggler();
  if (!animated || !j) {
    // Closing at once also drops opening steps still to come, which would otherwise bring the
    // buttons back to life on a hidden popup.
    if (j) j->removeDelayedCalls(this);
    visible = false;
    return;
  }
  for (rt::DisplayObject* b : std::initializer_list<rt::DisplayObject*>{_closeBtn.get(), _saveBtn.get(),
                                                                        _shareBtn.get(), _uploadBtn.get()})
    j->tween(*b, BUTTON_FADE, {{"alpha", 0.f}}, {.owner = this});
  // Asked for only in the animated closing; the immediate one has already returned.
  AdService::get().showFullBanner();
  j->tween(*_frame, FALL_TIME, {{"y", FRAME_FALL_Y}, {"rotation", FALL_TURN}},
           {.transition = rt::Transitions::easeInCirc, .owner = this});
  SoundMgr::getInstance().playSound("SOUND_PHOTO_CLOSE");
  j->delayedCall(this, BLINK_OUT_AT, [this] {
    juggler()->tween(*_blink, BLINK_OUT, {{"alpha", 0.f}}, {.owner = this});
  });
  // The popup stays visible until the animation is over. The fall ends at 0.4 and the backdrop
  // fades from 0.2 to 0.5, so a CLOSE_TIME under 0.5 would cut the fade short.
  j->delayedCall(this, CLOSE_TIME, [this] { visible = false; });
}

void PopPhoto::destroy() {
  if (rt::Juggler* j = juggler()) j->removeDelayedCalls(this);
  _live = false;
  // The button exists only once build() has run, and destroy() may come earlier.
  if (_uploadBtn) _uploadBtn->hide();
  visible = false;
}

std::vector<std::uint8_t> PopPhoto::getJpg() const {
  // Encodes the kept bitmap afresh on each call; nothing is read back from the screen.
  return rt::encodeJpeg(_bitmap, 90);
}

std::string PopPhoto::newPhotoPath() {
  std::int64_t ms = platform().app ? platform().app->dateMs() : 0;
  rt::Storage* storage = platform().storage;
  // Steps the time forward until the name is free: if files for 1000 and 1001 exist, the path for
  // 1002 is returned. When there is no storage or no resolved file, nothing can be checked and the
  // first path is used.
  for (;;) {
    const std::string path = PhotoFolder::filePath(PhotoFolder::FOOD, ms);
    const auto file = storage ? storage->sdcardFile(path) : std::nullopt;
    if (!file || !storage->exists(*file)) return path;
    ++ms;
  }
}

std::function<void()> PopPhoto::uploadReward() const {
  // The callback captures the pointer to the flag, not the popup. Callbacks made from the same
  // pointer share one flag, so only the first to run pays. The flag is cleared before the hearts
  // are made.
  return [due = _uploadReward] {
    if (!*due) return;
    *due = false;
    HeartMgr::getInstance().makeHeart(REWARD_X, REWARD_Y, HeartMgr::CONTEST_UPLOAD);
  };
}

void PopPhoto::onSave(rt::Event&) {
  SoundMgr::getInstance().playSound("SOUND_SAVE");
  // Saving and sharing have separate flags, so each can pay its own hearts once; later presses
  // still save but pay nothing.
  if (_saveReward) {
    _saveReward = false;
    HeartMgr::getInstance().makeHeart(REWARD_X, REWARD_Y, HeartMgr::PHOTO_SAVE_HEART);
  }
  SaveMgr::getInstance().saveFileImage(_bitmap, newPhotoPath());
}

void PopPhoto::onShare(rt::Event&) {
  SoundMgr::getInstance().playSound("SOUND_SAVE");
  if (_shareReward) {
    _shareReward = false;
    HeartMgr::getInstance().makeHeart(REWARD_X, REWARD_Y, HeartMgr::PHOTO_SHARE_HEART);
  }
  SaveMgr::getInstance().shareImage(_bitmap, newPhotoPath());
}

}  // namespace game
