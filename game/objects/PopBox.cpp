/*
 * Runs a popup that draws a prize as it opens. init resets any closing still under way, starts the
 * opening tween, draws the prize, launches its gold and only then listens to the buttons. Closing
 * by button shrinks the popup and hides it after a delay, while chkHide cuts everything short.
 * Tweens and delayed calls are registered under the popup itself, which is how init and chkHide
 * can cancel them.
 */
#include "game/objects/PopBox.h"

#include <string>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

namespace game {
namespace {

int langIndex() {
  return Lang::frame();
}

std::string frameName(const char* prefix, int frame) {
  return Lang::frameName(prefix, frame);
}

void playSound(const char* name) {
  SoundMgr::getInstance().playSound(name);
}

std::shared_ptr<rt::Button> button(const std::shared_ptr<rt::Texture>& up, float x, float y) {
  auto b = std::make_shared<rt::Button>(up);
  b->x = x, b->y = y;
  return b;
}

}  // namespace

PopBox::PopBox(Screen& screen) : _screen(screen) {
  // Summing the weights in doubles lands a hair off the decimal thresholds (0.0004 + 0.004 + 0.011 +
  // 0.024 > 0.0394), which would move the boundaries; the exact sums are kept instead.
  for (int i = 0; i < PRIZE_COUNT; ++i) _thresholds[i] = PRIZES[i].threshold;
  buildOnce();
}

void PopBox::build() {
  const int lang = langIndex();
  auto atlas = Assets::getPopup();
  // Twice the 480 x 800 stage and centred on the origin, so at the opening scale of 0.5 it still
  // measures 480 x 800.
  _dim = std::make_shared<rt::Quad>(960, 1600, 0x000000);
  _dim->x = -480, _dim->y = -800;
  _dim->alpha = 0.7f;
  addChild(_dim);
  auto bg = std::make_shared<rt::Image>(atlas->getTexture("presentBg0000"));
  bg->pivotX = bg->width() / 2, bg->pivotY = bg->height() / 2;
  addChild(bg);
  _xBtn = button(atlas->getTexture("xBtn0000"), 180, -310);
  addChild(_xBtn);
  auto title = std::make_shared<rt::Image>(atlas->getTexture(frameName("presentTitle", lang)));
  title->x = -title->width() / 2 - 10, title->y = -325;
  addChild(title);
  _img = std::make_shared<rt::MovieClip>(atlas->getTextures("presentImg"));
  _img->x = -87, _img->y = -254;
  _img->touchable = false;
  addChild(_img);
  _likeUp = atlas->getTexture(frameName("likeBtn", lang));
  // The "given" pictures follow the three normal ones in the same language order: language 1 uses
  // frame 1 before the like and frame 4 after it.
  _likeDoneUp = atlas->getTexture(frameName("likeBtn", 3 + lang));
  _likeBtn = button(_likeUp, -150, 215);
  addChild(_likeBtn);
  _nextBtn = button(atlas->getTexture(frameName("nextBtn", lang)), 10, 215);
  addChild(_nextBtn);
  static constexpr const char* TEXTS[] = {"다음 아이템을 획득할 수 있습니다.",
                                          "You can obtain the following items",
                                          "次のアイテムを獲得することができます."};
  static constexpr const char* FONTS[] = {"Verdana", "Verdana", "null"};
  static constexpr float SIZES[] = {20, 18, 16};
  _txt = std::make_shared<rt::TextField>(300, 26, TEXTS[lang], FONTS[lang], SIZES[lang], 0x4F1A17, true);
  _txt->x = -150, _txt->y = -55;
  _txt->touchable = false;
  addChild(_txt);
  visible = false;
}

// Returns the first prize whose threshold is strictly above r, which relies on the thresholds
// rising. A draw of 0.01 passes 0.0004 and 0.0044 and stops at 0.0154, prize 2 with 500 gold;
// exactly 0.0004 already falls to prize 1. From 0.5594 up there is no prize.
int PopBox::prizeFor(double r) const {
  for (int i = 0; i < PRIZE_COUNT; ++i)
    if (_thresholds[i] > r) return i;
  return -1;
}

void PopBox::init() {
  ensureBuilt();
  rt::Juggler& juggler = platform().app->juggler();
  // Reopening during the closing animation would otherwise leave the old shrink tween running and
  // let its delayed call hide the new popup.
  juggler.removeTweens(this);
  juggler.removeDelayedCalls(this);
  visible = true;
  scaleX = scaleY = 0.5f;
  rt::TweenOptions options;
  options.transition = rt::Transitions::easeOutBack;
  juggler.tween(*this, OPEN_SECONDS, {{"scale", 1.f}}, options);
  playSound("SOUND_POP_OPEN");
  // The flag is inverted: the screen reports that a like may still be given, while setLike wants
  // to know whether it is done.
  setLike(!_screen.likeFlag());

  _lastPrize = prizeFor(rt::random());
  if (_lastPrize < 0) {
    // Prize indexes 0 to 5 double as picture frames, and the "nothing" pictures follow them by
    // language, so language 1 shows frame 7.
    if (_img) _img->setCurrentFrame(NOTHING_FRAME + langIndex());
    playSound("SOUND_BOX_BAD");
  } else {
    if (_img) _img->setCurrentFrame(_lastPrize);
    const Prize& prize = PRIZES[_lastPrize];
    HeartMgr::getInstance().makeGold(GOLD_X, GOLD_Y, prize.gold, prize.pieces);
    playSound("SOUND_BOX_GOOD");
  }
  listen(true);
}

void PopBox::chkHide() {
  listen(false);
  rt::Juggler& juggler = platform().app->juggler();
  juggler.removeTweens(this);
  juggler.removeDelayedCalls(this);
  visible = false;
}

void PopBox::listen(bool on) {
  // Does nothing when the state is unchanged, so repeated calls neither add a listener twice nor
  // remove one that is not there. Before building there are no buttons to attach to.
  if (on == _listening || !_xBtn) return;
  _listening = on;
  if (on) {
    _xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopBox::onClose);
    _likeBtn->addEventListener(rt::Event::TRIGGERED, this, &PopBox::onLike);
    _nextBtn->addEventListener(rt::Event::TRIGGERED, this, &PopBox::onNext);
  } else {
    _xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopBox::onClose);
    _likeBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopBox::onLike);
    _nextBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopBox::onNext);
  }
}

void PopBox::setLike(bool done) {
  _likeDone = done;
  if (_likeBtn) _likeBtn->setUpState(done ? _likeDoneUp : _likeUp);
}

void PopBox::onClose() {
  playSound("SOUND_POP_CLOSE");
  // The buttons go deaf before the animation starts, so a second tap cannot begin another closing
  // or act on a shrinking popup.
  listen(false);
  rt::Juggler& juggler = platform().app->juggler();
  rt::TweenOptions options;
  options.transition = rt::Transitions::easeInBack;
  juggler.tween(*this, OPEN_SECONDS, {{"scale", 0.5f}}, options);
  // Lasts as long as the tween, so the popup stays visible while it shrinks and disappears at the
  // end.
  juggler.delayedCall(this, OPEN_SECONDS, [this] { visible = false; });
}

void PopBox::onLike() {
  if (_likeDone) return;  // given already: the screen would answer false anyway
  // The button changes only when the screen confirms the like; after a refusal it can be tried
  // again.
  if (_screen.actLike(150, 660)) setLike(true);
}

void PopBox::onNext() {
  playSound("SOUND_BTN_CLICK");
  _screen.nextRandFriend();
}

}  // namespace game
