/*
 * Shows a nickname and, in own mode, lets the player edit it in place. A touch on the label or
 * button swaps the label for the text input and stops the touch listeners; losing focus stores and
 * saves the text, swaps back and schedules the listeners again after a short delay. _listening and
 * _relisten track that cycle, and stopTouches ends it from either state. The input lives outside
 * the plate's own display tree, so it has to be positioned, hidden and released separately.
 */
#include "game/objects/NickObj.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/device/Device.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {
namespace {

constexpr float LABEL_X = 22, LABEL_Y = 15, LABEL_W = 160, LABEL_H = 26, FONT_SIZE = 20;

void playNickSound() {
  SoundMgr::getInstance().playSound("SOUND_NICK");
}

}  // namespace

NickObj::NickObj() {
  buildOnce();
}

// The overlay also holds a reference to the input, so dropping the plate's pointer would not
// remove it; it would stay there with a listener bound to a destroyed plate.
NickObj::~NickObj() {
  releaseInput();
}

void NickObj::build() {
  auto atlas = Assets::getAtlas();
  _friNickBg = Assets::image(*atlas, "friNickBg0000", {.x = -25, .y = 6});
  addChild(_friNickBg);
  _nickBg = Assets::image(*atlas, "nickBg0000");
  addChild(_nickBg);
  _nickBtn = Assets::image(*atlas, "nickBtn0000", {.x = 157, .y = 1, .touchable = true});
  addChild(_nickBtn);
  _winMarkS = Assets::image(*atlas, "winMarkS0000", {.x = -35, .y = -5});
  addChild(_winMarkS);
  _nickTxt = std::make_shared<rt::TextField>(LABEL_W, LABEL_H, "", "Verdana", FONT_SIZE, 0x000000, true);
  _nickTxt->x = LABEL_X, _nickTxt->y = LABEL_Y;
  _nickTxt->setAutoScale(true);
  addChild(_nickTxt);

  rt::Device& device = *platform().device;
  _nickInputTxt = std::make_shared<rt::TextInput>(device.keyboard(), LABEL_W, LABEL_H, "Verdana", FONT_SIZE,
                                                  0x000000, true);
  _nickInputTxt->setMaxChars(MAX_CHARS);
  _nickInputTxt->visible = false;
  // Being a child of the overlay and not of the plate, the input does not follow the plate's
  // position or visibility.
  device.overlay().content()->addChild(_nickInputTxt);
}

void NickObj::init(std::optional<std::string> friendNick) {
  ensureBuilt();
  if (!_nickInputTxt) return;  // disposed
  if (friendNick) {
    _friNickBg->visible = true;
    _nickBg->visible = false;
    _nickTxt->setText(*friendNick);
    _nickInputTxt->visible = false;
    _nickBtn->visible = false;
    _winMarkS->visible = false;
    return;
  }
  _nickBg->visible = true;
  _friNickBg->visible = false;
  // The position is copied once: a plate at (100, 40) puts the input at (122, 55). If the plate
  // moves afterwards, init must run again.
  _nickInputTxt->x = x + LABEL_X;
  _nickInputTxt->y = y + LABEL_Y;
  const std::string& nick = DataMgr::getInstance().getNick();
  _nickTxt->setText(nick);
  _nickInputTxt->setText(nick);
  _nickInputTxt->addEventListener(rt::TextInput::FOCUS_OUT, this, &NickObj::onFocusOut);
  listenTouches();
  _nickBtn->visible = true;
  const auto& king = DataMgr::getInstance().getDayKing();
  _winMarkS->visible = king && king->id() == Main::DEVICE_ID;
}

void NickObj::listenTouches() {
  // Reached from init or from the delayed call; in the second case the id is spent and must not be
  // cancelled later.
  _relisten = 0;
  if (!_nickTxt) return;
  _nickTxt->addEventListener(rt::Event::TOUCH, this, &NickObj::onTouch);
  _nickBtn->addEventListener(rt::Event::TOUCH, this, &NickObj::onTouch);
  _listening = true;
}

void NickObj::stopTouches() {
  // A pending delayed call would switch the listeners back on after the plate was told to stop, so
  // it is cancelled along with them.
  if (_relisten) platform().app->juggler().cancel(_relisten);
  _relisten = 0;
  _listening = false;
  if (!_nickTxt) return;
  _nickTxt->removeEventListener(rt::Event::TOUCH, this, &NickObj::onTouch);
  _nickBtn->removeEventListener(rt::Event::TOUCH, this, &NickObj::onTouch);
}

void NickObj::onTouch(rt::TouchEvent& event) {
  // Ignores a touch event that still arrives after listening was switched off.
  if (!_listening) return;
  if (!event.getTouch(_nickTxt.get(), rt::TouchPhase::BEGAN) &&
      !event.getTouch(_nickBtn.get(), rt::TouchPhase::BEGAN))
    return;
  playNickSound();
  _nickInputTxt->visible = true;
  _nickTxt->visible = false;
  _nickInputTxt->assignFocus();
  stopTouches();
}

void NickObj::onFocusOut() {
  // The default is written into the input before the text is read, so the label, the player data
  // and the save all get the same non-empty name. Only a truly empty entry is replaced; spaces
  // count as text.
  if (_nickInputTxt->text().empty())
    _nickInputTxt->setText(Lang::pick<std::string>(DEFAULT_NICK_KO, DEFAULT_NICK));
  const std::string& nick = _nickInputTxt->text();
  _nickTxt->setText(nick);
  DataMgr& data = DataMgr::getInstance();
  data.setNick(nick);
  data.saveLocal();
  playNickSound();
  _nickTxt->visible = true;
  _nickInputTxt->visible = false;
  // Cancelling first keeps a single restart pending if focus is lost again within the delay.
  if (_relisten) platform().app->juggler().cancel(_relisten);
  _relisten = platform().app->juggler().delayedCall(this, RELISTEN_SECONDS, [this] { listenTouches(); });
}

// Keeps the parts and the input, so a later init can put the plate back to work; dispose is the
// step that gives them up.
void NickObj::destroy() {
  stopTouches();
  if (!_nickInputTxt) return;
  _nickInputTxt->visible = false;
  _nickInputTxt->removeEventListener(rt::TextInput::FOCUS_OUT, this, &NickObj::onFocusOut);
}

void NickObj::releaseInput() {
  if (!_nickInputTxt) return;
  _nickInputTxt->removeEventListener(rt::TextInput::FOCUS_OUT, this, &NickObj::onFocusOut);
  _nickInputTxt->removeFromParent(true);
  _nickInputTxt.reset();
}

// destroy runs first because it still needs the input that releaseInput drops. The null checks let
// this code run on a plate that was never built or is already released; init later takes the null
// input as the sign of disposal.
void NickObj::dispose() {
  destroy();
  releaseInput();
  for (auto* p : {&_friNickBg, &_nickBg, &_nickBtn, &_winMarkS}) {
    if (*p) (*p)->removeFromParent(true);
    p->reset();
  }
  if (_nickTxt) _nickTxt->removeFromParent(true);
  _nickTxt.reset();
  rt::Sprite::dispose();
}

}  // namespace game
