/*
 * Runs the title screen from entry to the change that follows Play. initialize starts the tile
 * drift and hooks up the buttons, after delays or at once in debug; a touch on Play unhooks them,
 * asks for the game info and soon makes the next screens. chkAndGoGame then repeats itself until
 * it may go on to nextScreen. Delayed calls are registered under this object, so
 * disposeTemporarily can cancel them before it takes the content apart.
 */
#include "game/screens/Intro.h"

#include <charconv>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/adtez/HouseAdService.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/PlayAni.h"
#include "game/objects/TitleAni.h"
#include "game/ui/PopMsg.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// Both bounds are inclusive in drawScreen: columns start at 0, 160, 320 and 480, which makes 4,
// and rows at 0, 224, 448, 672 and 896, which makes 5.
constexpr float FIELD_RIGHT = 480, FIELD_BOTTOM = 1000;
constexpr float SIDE_BTN_Y = Intro::PLAY_Y - 30;
constexpr float MORE_X = 16, SHOP_X = 480 - 16 - 92;
constexpr float SOUND_X = 480 - 70, SOUND_Y = 6;
constexpr float FOOTER_Y = 800 - 60;
constexpr float VERSION_W = 120, VERSION_H = 20, VERSION_X = 480 - VERSION_W - 4,
                VERSION_Y = 800 - VERSION_H - 4;

rt::Juggler& juggler() {
  return platform().app->juggler();
}

std::shared_ptr<rt::Button> introButton(const char* name, float x, float y) {
  auto b = std::make_shared<rt::Button>(Assets::getIntro()->getTexture(name));
  b->x = x, b->y = y;
  return b;
}

/// The shortest decimal text that reads back as `value` ("1.13", "2").
std::string shortest(double value) {
  // 32 characters hold the shortest form of any double, so the error code is not checked. to_chars
  // writes no terminator, hence the end pointer.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

// Starts from the alpha the target has now, so initialize sets 0 beforehand.
void fadeIn(rt::DisplayObject& target) {
  juggler().tween(target, Intro::FADE_SECONDS, {{"alpha", 1.f}});
}

}  // namespace

Intro::Intro(Game& game) : Screen(game) {
  buildOnce();
}

Intro::~Intro() = default;

// Children are added back to front, the tiles lowest. _columns and _rows are kept because onFrame
// wraps by them.
void Intro::drawScreen() {
  _patternField = std::make_shared<rt::Sprite>();
  auto tile = Assets::getIntro()->getTexture("bgPattern0000");
  _columns = _rows = 0;
  for (float px = 0; px <= FIELD_RIGHT; px += PATTERN_WIDTH) ++_columns;
  for (float py = 0; py <= FIELD_BOTTOM; py += PATTERN_HEIGHT) ++_rows;
  for (int c = 0; c < _columns; ++c) {
    for (int r = 0; r < _rows; ++r) {
      auto image = std::make_shared<rt::Image>(tile);
      image->x = c * PATTERN_WIDTH, image->y = r * PATTERN_HEIGHT;
      image->touchable = false;
      _patterns.push_back(image);
      _patternField->addChild(image);
    }
  }
  _patternField->x = 0;
  // With 5 rows this is 800 - 1120 = -320: the last row ends at the stage bottom and the surplus
  // lies above the top edge.
  _patternField->y = 800 - _rows * PATTERN_HEIGHT;
  _patternField->touchable = false;
  addChild(_patternField);

  _titleAni = std::make_shared<TitleAni>();
  addChild(_titleAni);
  _playAni = std::make_shared<PlayAni>();
  _playAni->x = PLAY_X, _playAni->y = PLAY_Y;
  addChild(_playAni);

  _moreBtn = introButton("moregameBtn0000", MORE_X, SIDE_BTN_Y);
  addChild(_moreBtn);
  _shopBtn = introButton("shopBtn0000", SHOP_X, SIDE_BTN_Y);
  addChild(_shopBtn);
  _soundBtn = introButton("soundBtn0000", SOUND_X, SOUND_Y);
  addChild(_soundBtn);

  _footer = std::make_shared<rt::Image>(Assets::getIntro()->getTexture("footer0000"));
  _footer->y = FOOTER_Y;
  _footer->touchable = false;
  addChild(_footer);

  _versionTxt = std::make_shared<rt::TextField>(
      VERSION_W, VERSION_H, "Ver. " + std::string(Main::GAME_PUB) + shortest(Main::GAME_VERSION), "Verdana",
      14, 0x000000);
  _versionTxt->x = VERSION_X, _versionTxt->y = VERSION_Y;
  _versionTxt->touchable = false;
  addChild(_versionTxt);
}

void Intro::initialize() {
  ensureBuilt();
  visible = true;
  rt::trace("title", "open");
  // Keeps the frame listener to one registration if the screen is entered again without a leave.
  if (!_scrolling) {
    addEventListener(rt::Event::ENTER_FRAME, this, &Intro::onFrame);
    _scrolling = true;
  }
  showSoundState();

  if (Main::debug) {
    _titleAni->init();
    _playAni->init();
    initEvent(false);
  } else {
    juggler().delayedCall(this, ANI_DELAY, [this] {
      _titleAni->init();
      _playAni->init();
    });
    // Hidden until initEvent fades them in: 3 s of delay and 0.3 s of fade show them fully at
    // about 3.3 s.
    for (rt::DisplayObject* o : buttons()) o->alpha = 0;
    juggler().delayedCall(this, LIVE_DELAY, [this] { initEvent(true); });
  }

  SoundMgr::getInstance().playMusic(0);
  DataMgr::getInstance().init(&_game);
  FoodMgr::getInstance().init();
  _chkAndGoCnt = 0;
  AdService::get().visibleAd(true);
}

std::array<rt::DisplayObject*, 4> Intro::buttons() const {
  return {_playAni.get(), _moreBtn.get(), _shopBtn.get(), _soundBtn.get()};
}

// Serves both the first opening and playAgain. A stopEvents must come between two calls, so that
// no handler is registered twice.
void Intro::initEvent(bool fade) {
  if (fade) {
    for (rt::DisplayObject* o : buttons()) fadeIn(*o);
  } else {
    for (rt::DisplayObject* o : buttons()) o->alpha = 1;
  }
  _playAni->ani("a1");
  _shopBtn->addEventListener(rt::Event::TRIGGERED, this, &Intro::onShop);
  _moreBtn->addEventListener(rt::Event::TRIGGERED, this, &Intro::onMore);
  _soundBtn->addEventListener(rt::Event::TRIGGERED, this, &Intro::onSound);
  _playAni->addEventListener(rt::Event::TOUCH, this, &Intro::onPlayTouch);
  _live = true;
  rt::trace("title", "live");
}

// Mirrors initEvent: a listener added there needs its removal here. On the usual way out this runs
// at the Play touch and again on leaving.
void Intro::stopEvents() {
  _shopBtn->removeEventListener(rt::Event::TRIGGERED, this, &Intro::onShop);
  _moreBtn->removeEventListener(rt::Event::TRIGGERED, this, &Intro::onMore);
  _soundBtn->removeEventListener(rt::Event::TRIGGERED, this, &Intro::onSound);
  _playAni->removeEventListener(rt::Event::TOUCH, this, &Intro::onPlayTouch);
  _live = false;
}

void Intro::onFrame() {
  const float fieldHeight = 800 - _patternField->y;
  for (const auto& tile : _patterns) {
    tile->x += PATTERN_SX;
    tile->y += PATTERN_SY;
    // A tile at x -161 moves by 4 * 160 to 479, right behind the last column at 319. Shifting by
    // the whole span keeps the spacing exact.
    if (tile->x < -PATTERN_WIDTH) tile->x += _columns * PATTERN_WIDTH;
    // Likewise y 1121 becomes 1, which is still above the stage's top edge, so the jump is not
    // seen.
    if (tile->y > fieldHeight) tile->y -= _rows * PATTERN_HEIGHT;
  }
}

void Intro::onPlayTouch(rt::TouchEvent& e) {
  if (!e.getTouch(_playAni.get(), rt::TouchPhase::BEGAN)) return;
  // Unhooked first, so that a further touch cannot send a second request.
  stopEvents();
  _played = true;
  rt::trace("title", "play");
  _playAni->ani("a2");
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  ConnectMgr::getInstance().getGameInfo();
  juggler().delayedCall(this, MAKE_SCREEN_DELAY, [this] { makeScreen(); });
}

void Intro::playAgain() {
  // Nothing to give back without content, without a Play touch, or while the buttons are live.
  // Clearing _played makes a repeated call stop here too.
  if (!isBuilt() || !_played || _live) return;
  _played = false;
  initEvent(false);
}

void Intro::makeScreen() {
  // Drawn once: a second Play after a failed game info must not load the sets again.
  if (_screensMade) return;
  _screensMade = true;
  AniMgr& ani = AniMgr::getInstance();
  ani.initData(AniMgr::CHAR);
  ani.initData(AniMgr::ETC);
  _game.makeScreen("interface");
  _game.makeScreen("game");
}

// The first call counts as a check. With no advert ready the checks fall at 0, 0.5 and so on to 3
// s, where the seventh passes, and nextScreen follows at 3.5 s. With Main::adFlag off the first
// check passes.
void Intro::chkAndGoGame() {
  ++_chkAndGoCnt;
  if (AdService::get().havePreload() || _chkAndGoCnt >= MAX_CHECKS || !Main::adFlag) {
    HouseAdService::get().hide();
    if (_playAni) _playAni->ani("a3");
    juggler().delayedCall(this, NEXT_DELAY, [this] { nextScreen(); });
  } else {
    juggler().delayedCall(this, CHECK_SECONDS, [this] { chkAndGoGame(); });
  }
}

void Intro::nextScreen() {
  PopMsg::getInstance().hideLoading();
  SoundMgr::getInstance().stopAll();
  NavigationEvent event(NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
  dispatchEvent(event);
}

void Intro::onMore() {
  ConnectMgr::getInstance().linkMoreGames();
  SoundMgr::getInstance().playSound("SOUND_MAIN_BTN_CLICK");
}

void Intro::onShop() {
  PopMsg::getInstance().showCustomPopup("shop");
  SoundMgr::getInstance().playSound("SOUND_MAIN_BTN_CLICK");
}

void Intro::onSound() {
  SoundMgr& sound = SoundMgr::getInstance();
  // Any volume other than exactly 1 counts as off and goes to 1. The click is played after the
  // switch, under the new volume.
  sound.volume(sound.volume() == 1 ? 0 : 1);
  showSoundState();
  sound.playSound("SOUND_BTN_CLICK");
}

void Intro::showSoundState() {
  auto face =
      Assets::getIntro()->getTexture(SoundMgr::getInstance().volume() == 1 ? "soundBtn0000" : "soundBtn0001");
  // One face for both states, so that pressing the button does not change its picture.
  _soundBtn->setUpState(face);
  _soundBtn->setDownState(face);
}

// Pending calls and the frame listener go first, because their handlers use the animations and
// _patternField, which is null after the reset. The atlas goes last, once the images drawn from it
// have left the stage. The content must have been built.
void Intro::disposeTemporarily() {
  visible = false;
  juggler().removeDelayedCalls(this);
  if (_scrolling) {
    removeEventListener(rt::Event::ENTER_FRAME, this, &Intro::onFrame);
    _scrolling = false;
  }
  stopEvents();
  for (auto& tile : _patterns) tile->removeFromParent(true);
  _patterns.clear();
  if (_patternField) _patternField->removeFromParent(true);
  _patternField.reset();
  _titleAni->destroy();
  _playAni->destroy();
  for (auto* o : std::initializer_list<rt::DisplayObject*>{_titleAni.get(), _playAni.get(), _moreBtn.get(),
                                                           _shopBtn.get(), _soundBtn.get(), _footer.get(),
                                                           _versionTxt.get()})
    o->removeFromParent(true);
  AniMgr::getInstance().destroyIntro();
  Assets::removeTextureAtlas("intro");
}

}  // namespace game
