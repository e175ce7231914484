/*
 * Runs the hub: drawGame builds the controls once and leaves them hidden, then initialize sets
 * them for the state of the moment (locks, dish pile, mailbox, video offer) and attaches the
 * listeners. The activity buttons and the dish pile leave through changeScreen, which dispatches a
 * navigation event; the mailbox, ranking and video handlers stay on the hub and open popups or
 * messages. The same controls serve the next entry, so disposeTemporarily has to detach what
 * initialize attached, or a tap would be bound to its handler again.
 */
#include "game/screens/InGame.h"

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/objects/NickObj.h"
#include "game/objects/WashDishAni.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopupRoot.h"
#include "game/util/Lang.h"
#include "runtime/display/Button.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

constexpr float ACTIVITY_Y = 608;

std::shared_ptr<rt::Button> hubButton(const std::string& picture, float x, float y) {
  auto b = std::make_shared<rt::Button>(Assets::getAtlas()->getTexture(picture));
  b->x = x, b->y = y;
  return b;
}

std::shared_ptr<rt::Button> langButton(const char* base, float x, float y) {
  return hubButton(Lang::langFrameName(base), x, y);
}

// Both states get the same picture, so pressing the button does not swap its face. A locked button
// takes the picture langFrameName gives for 3, an open one the picture for 0.
void setFace(rt::Button& button, const char* base, bool locked) {
  auto face = Assets::getAtlas()->getTexture(Lang::langFrameName(base, locked ? 3 : 0));
  button.setUpState(face);
  button.setDownState(face);
}

}  // namespace

InGame::InGame(Game& game) : Screen(game) {}

InGame::~InGame() = default;

void InGame::drawGame() {
  if (_isDraw) return;

  _washDishAni = std::make_shared<WashDishAni>();
  _washDishAni->x = DISH_X, _washDishAni->y = DISH_Y;
  addChild(_washDishAni);

  // The first call makes the one heroine; she is added at each entry.
  _char = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());

  _cookBtn = langButton("cookBtn", 1, ACTIVITY_Y);
  addChild(_cookBtn);
  _eatBtn = langButton("eatBtn", 97, ACTIVITY_Y);
  addChild(_eatBtn);
  _decoBtn = langButton("decoBtn", 193, ACTIVITY_Y);
  addChild(_decoBtn);
  _boardBtn = langButton("boardBtn", 289, ACTIVITY_Y);
  addChild(_boardBtn);
  _zeluBtn = langButton("zeluBtn", 385, 606);
  addChild(_zeluBtn);
  _friBtn = langButton("friBtn", 2, 78);
  addChild(_friBtn);
  _postBtn = hubButton("postBtn0000", 2, 151);
  addChild(_postBtn);
  _rankBtn = langButton("houseRankBtn", 395, 77);
  addChild(_rankBtn);
  _videoBtn = langButton("videoBtn", VIDEO_X, VIDEO_Y);
  addChild(_videoBtn);

  _nickObj = std::make_shared<NickObj>();
  _nickObj->x = NICK_X, _nickObj->y = NICK_Y;
  addChild(_nickObj);

  if (Main::android()) {
    _adtezHolder = std::make_shared<rt::Sprite>();
    _adtezHolder->x = ADTEZ_X, _adtezHolder->y = ADTEZ_Y;
    addChild(_adtezHolder);
    AdService::get().setAdfreeBtn(*_adtezHolder);
  }

  _isDraw = true;
  // Hidden until initialize has set locks, pile and mailbox; otherwise the controls would show in
  // their raw state.
  visible = false;
}

void InGame::initialize() {
  if (!_isDraw) drawGame();
  if (Main::android()) AdService::get().isAdtez();

  if (const auto& bg = _game.getBgObj()) {
    bg->initBg(std::nullopt, false);
    bg->setY(0);
  }
  _game.showCustomPopup("topInter");

  if (_char) {
    // The index follows the order of addChild in drawGame: the pile, the cook button and the eat
    // button come first, so she stands over those three and behind the controls added later.
    addChildAt(_char, 3);
    _char->x = CHAR_X, _char->y = CHAR_Y;
    _char->init(CharAni::SCENE_DEFAULT, _game.shared());
  } else {
    // The heroine is fetched in drawGame alone, which runs once, so a null here stays null on
    // later entries.
    rt::trace("asset", "InGame: no heroine to show");
  }

  _nickObj->init();

  applyLocks();
  // disposeTemporarily left these five at alpha 0.
  for (auto* b : {_cookBtn.get(), _eatBtn.get(), _decoBtn.get(), _boardBtn.get(), _zeluBtn.get()})
    b->alpha = 1;
  _cookBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onCook);
  _eatBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onEat);
  _decoBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onDeco);
  _boardBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onBoard);
  _zeluBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onZelu);

  FoodMgr& food = FoodMgr::getInstance();
  DataMgr& data = DataMgr::getInstance();
  // On the first entry the friends' washes are still on the count: the bonus message takes them off.
  const int dishes = food.getDishNum() - (_isFirst ? data.getFriWash() : 0);
  // With 4 dishes on the count and 3 of them washed by friends, the first entry shows 1; with 3
  // and 3 nothing is left, so the pile is hidden and gets no touch listener.
  if (dishes > 0) {
    _washDishAni->init(dishes, food.isFlyTime());
    _washDishAni->addEventListener(rt::Event::TOUCH, this, &InGame::onDishTouch);
  } else {
    _washDishAni->visible = false;
  }

  // The flag remembers whether the mailbox listener is attached, because onPost may detach it long
  // before the hub is left.
  _postListening = data.getEvtDataNum() > 0;
  _postBtn->visible = _postListening;
  if (_postListening) _postBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onPost);

  _videoBtn->visible = AdService::get().hasVideoAd();
  // The mailbox sits at the same place as VIDEO_Y (151), so the video button moves down to 221
  // while the mailbox shows.
  _videoBtn->y = _postBtn->visible ? VIDEO_LOW_Y : VIDEO_Y;

  _friBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onFriend);
  _rankBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onRank);
  _videoBtn->addEventListener(rt::Event::TRIGGERED, this, &InGame::onVideo);

  // Cleared only after the dish count above has read it. From the second entry on, the count is
  // taken as it is and the arrival sequence is skipped.
  if (_isFirst) {
    _isFirst = false;
    firstArrival();
  }
  collectionCheck();
  visible = true;
}

// Locked means that no food has been made yet. The cook button is left out of the list, since it
// is the way to the first food. Listeners are attached to locked buttons as well; it is touchable
// that keeps them from firing, so this has to run again at each entry to open them.
void InGame::applyLocks() {
  const bool locked = FoodMgr::getInstance().getMakeFoodArr().empty();
  const std::pair<rt::Button*, const char*> lockable[] = {{_eatBtn.get(), "eatBtn"},
                                                          {_decoBtn.get(), "decoBtn"},
                                                          {_boardBtn.get(), "boardBtn"},
                                                          {_zeluBtn.get(), "zeluBtn"}};
  for (const auto& [button, base] : lockable) {
    setFace(*button, base, locked);
    button->touchable = !locked;
  }
}

void InGame::disposeTemporarily() {
  visible = false;
  // Nothing to let go of before Play has drawn the hub.
  if (!_isDraw) return;
  AdService::get().removeAdtezBtn();
  _nickObj->destroy();
  // Skipped when onPost has already detached the listener after the last message, or when the
  // mailbox was empty on entry.
  if (_postListening) _postBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onPost);
  _postListening = false;
  _friBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onFriend);
  _rankBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onRank);
  _videoBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onVideo);
  _washDishAni->destroy();
  // Done without a check, although initialize attaches this one only when there are dishes to
  // show.
  _washDishAni->removeEventListener(rt::Event::TOUCH, this, &InGame::onDishTouch);
  for (auto* b : {_cookBtn.get(), _eatBtn.get(), _decoBtn.get(), _boardBtn.get(), _zeluBtn.get()})
    b->alpha = 0;
  _cookBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onCook);
  _eatBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onEat);
  _decoBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onDeco);
  _boardBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onBoard);
  _zeluBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onZelu);
}

void InGame::changeScreen(const char* id) {
  NavigationEvent event(NavigationEvent::CHANGE_SCREEN, {id, true}, true);
  dispatchEvent(event);
  // After the dispatch: the transition stops every sound first, and the click is heard over it.
  SoundMgr::getInstance().playSound("SOUND_MAIN_BTN_CLICK");
}

void InGame::onCook() {
  changeScreen("gameToCook");
}
void InGame::onEat() {
  changeScreen("gameToEat");
}
void InGame::onDeco() {
  changeScreen("gameToDeco");
}
void InGame::onBoard() {
  changeScreen("gameToBoard");
}
void InGame::onZelu() {
  changeScreen("gameToZelu");
}

// Reacts as soon as the finger goes down on the pile, while the buttons wait for their triggered
// event.
void InGame::onDishTouch(rt::TouchEvent& e) {
  if (e.getTouch(_washDishAni.get(), rt::TouchPhase::BEGAN)) changeScreen("gameToWash");
}

// Each tap asks DataMgr for one event. Only the type "king" opens a popup, and its day is saved
// before the popup shows; other types pass without a sound or a popup.
void InGame::onPost() {
  DataMgr& data = DataMgr::getInstance();
  if (std::optional<EvtData> evt = data.getEvtData()) {
    if (evt->type == "king") {
      SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
      data.saveDayKingData(evt->dat.idx());
      PopupRoot::get().showCustomPopup("king", evt->dat);
    }
  }
  // While events remain, the button and its listener stay for the next tap. With none left both
  // go, and the cleared flag tells disposeTemporarily that nothing is attached. The video button
  // keeps its lower place until the next entry works it out again.
  if (data.getEvtDataNum() > 0) return;
  _postBtn->visible = false;
  _postBtn->removeEventListener(rt::Event::TRIGGERED, this, &InGame::onPost);
  _postListening = false;
}

// No changeScreen here: FriendMgr is asked for a kitchen and takes it from there.
void InGame::onFriend() {
  FriendMgr::getInstance().goRandFriend();
}

void InGame::onRank() {
  _game.showCustomPopup("houserank");
}

void InGame::onVideo() {
  // Hidden at once so that the offer cannot be tapped twice; the next entry asks AdService again
  // whether to show it.
  _videoBtn->visible = false;
  PopMsg::getInstance().init("ready_video");
}

}  // namespace game
