/*
 * Shows another player's kitchen, where the visitor can wash dishes, give a like and open a box.
 * setFriendData has to come before initialize, which draws the kitchen and opens the record
 * _visit. Likes and washes first ask that record, and only when it accepts do the display and the
 * rewards follow; _visitOpen shuts both off between visits. reportVisit passes the record on to
 * ConnectMgr when the visitor goes back or another kitchen takes over. The objects are built once
 * and kept, so leaving only resets them and takes off the listeners.
 */
#include "game/screens/InFriend.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/custom/InGameConst.h"
#include "game/manager/AniMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/objects/NickObj.h"
#include "game/objects/NumObj.h"
#include "game/objects/WashDishAni.h"
#include "game/util/Lang.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

void playSound(const char* name) {
  SoundMgr::getInstance().playSound(name);
}

std::string frame(const std::string& prefix, int n) {
  return Lang::frameName(prefix, n);
}

std::shared_ptr<rt::Button> button(const std::shared_ptr<rt::Texture>& up, float x, float y) {
  auto b = std::make_shared<rt::Button>(up);
  b->x = x, b->y = y;
  return b;
}

rt::Juggler& juggler() {
  return platform().app->juggler();
}

// The description is lowered first, so "software" is found in any letter case.
bool particlesAllowed() {
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

// Returns null when the configuration is missing or cannot be parsed, so callers test the result.
// The caller adds the system to the display tree, and listen adds it to the juggler.
std::shared_ptr<rt::ParticleSystem> particles(const char* config,
                                              const std::shared_ptr<rt::TextureAtlas>& atlas,
                                              const char* texture, float x, float y) {
  const std::string xml = Assets::getXml(config);
  if (xml.empty()) {
    rt::trace("asset", std::string("no particle configuration ") + config);
    return nullptr;
  }
  try {
    auto ps = rt::ParticleSystem::fromXml(xml, config, atlas->getTexture(texture));
    ps->setEmitterX(x);
    ps->setEmitterY(y);
    ps->touchable = false;
    return ps;
  } catch (const rt::ParticleConfigError& err) {
    rt::trace("asset", err.what());
    return nullptr;
  }
}

}  // namespace

InFriend::InFriend(Game& game) : game::Screen(game) {}

// The screen may go while a visit is on show, when the juggler still runs these systems. Both are
// null where particles are not drawn.
InFriend::~InFriend() {
  if (_boxPs) juggler().remove(_boxPs.get());
  if (_washPs) juggler().remove(_washPs.get());
}

// Only stores which kitchen comes next; the screen keeps showing the old one until initialize
// runs.
void InFriend::setFriendData(const FriendData& data, bool fromRanking) {
  // The visit on screen ends here when another kitchen takes its place (a ranking row, the next
  // kitchen): its record is what the report needs.
  if (_visitOpen) {
    reportVisit();
    _visitOpen = false;  // until the next initialize, nothing more counts for the visit reported
  }
  _data = data;
  _fromRanking = fromRanking;
}

void InFriend::build() {
  _built = true;
  auto main = Assets::getAtlas();
  auto adfree = Assets::getAdfree();
  const int lang = Lang::frame();
  _dish = std::make_shared<WashDishAni>();
  _dish->x = PILE_X, _dish->y = PILE_Y;
  _dish->visible = false;
  addChild(_dish);
  _boxBtn = button(adfree->getTexture("evtBox0000"), 0, 0);
  // No shrinking while pressed: onBox sets and animates the scale itself.
  _boxBtn->scaleWhenDown = 1;
  // The pivot in the middle lets the box swell around its centre in onBox; the position set next
  // is therefore that of the centre.
  _boxBtn->pivotX = _boxBtn->width() / 2, _boxBtn->pivotY = _boxBtn->height() / 2;
  _boxBtn->x = 400, _boxBtn->y = 411;
  addChild(_boxBtn);
  const bool withParticles = particlesAllowed();
  if (withParticles) {
    _boxPs = particles("AdfreeeConfig1", adfree, "evtPs0000", 390, 471);
    if (_boxPs) addChild(_boxPs);
  }
  _backBtn = button(main->getTexture("backBtn0000"), 1, 616);
  addChild(_backBtn);
  _friBtn = button(main->getTexture(frame("friBtn", lang)), 2, 78);
  addChild(_friBtn);
  _rankBtn = button(main->getTexture(frame("houseRankBtn", lang)), 395, 77);
  addChild(_rankBtn);
  _likeBg = std::make_shared<rt::Image>(main->getTexture("likeBg0000"));
  _likeBg->x = 339, _likeBg->y = 607;
  addChild(_likeBg);
  _likeNum = std::make_shared<NumObj>(6, NumObj::FYB, false, NumObj::RIGNT);
  _likeNum->x = 355, _likeNum->y = 619;
  _likeNum->touchable = false;
  addChild(_likeNum);
  _likeBtn = button(main->getTexture(frame("likeBtnS", lang)), 345, 649);
  addChild(_likeBtn);
  _nick = std::make_shared<NickObj>();
  _nick->x = 137, _nick->y = 108;
  addChild(_nick);
  if (withParticles) {
    _washPs = particles("ParticleConfigUnlock", Assets::getAtlasPng(), "unlockPs0000", WASH_X, WASH_Y);
    if (_washPs) addChild(_washPs);
  }
  _popBox = std::make_shared<PopBox>(*this);
  _popBox->x = 240, _popBox->y = 400;
  // Added last, so the box's popup lies over everything built here.
  addChild(_popBox);
}

void InFriend::initialize() {
  // Without data there is nothing to draw, and the screen stays as it was.
  if (!_data) {
    rt::trace("friend", "no kitchen to visit");
    return;
  }
  // The objects outlive a visit, so whatever the last one changed has to be set again below.
  if (!_built) build();
  rt::trace("friend", "kitchen " + std::to_string(_data->idx()) + " opened");
  const FriendLook look = _data->look();
  BgObj& bg = *_game.getBgObj();
  bg.initBg(look.house, true);
  bg.setY(0);
  _game.showCustomPopup("topInter");

  auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  if (heroine) {
    // Fourth from the bottom: over the pile, the box and its particles (or the back button).
    addChildAt(heroine, std::min<int>(3, numChildren()));
    heroine->x = CHAR_X, heroine->y = CHAR_Y;
    heroine->init(CharAni::SCENE_DEFAULT, _game.keepAlive());
    // The heroine is shared with other screens and wears the friend's clothes here;
    // disposeTemporarily dresses her again with changeAllFashion.
    heroine->changeAllFriendFashion(look.fashion);
  } else {
    rt::trace("friend", "no heroine: " + AniMgr::getInstance().lastError());
  }
  _nick->init(_data->nick());
  _likeNum->num(_data->like());

  // The box button is kept between visits, so each visit starts with it shut again.
  _boxOpened = false;
  _boxBtn->setUpState(Assets::getAdfree()->getTexture("evtBox0000"));
  if (_boxPs) _boxPs->start();
  _friBtn->visible = !_fromRanking;

  const double r = rt::random();
  // Has to come before the like button and the pile are set, since both are read from the record
  // opened here.
  _visit.open(_data->idx(), _fromRanking, InFriendVisit::dishesFor(r));
  _visitOpen = true;
  // The flag is true while a like can still be given, so the button shows its opposite.
  setLike(!_visit.likeFlag());
  if (_visit.dishesLeft() == 0) {
    _dish->visible = false;
  } else {
    _dish->init(_visit.dishesLeft(), false);
  }
  _popBox->chkHide();
  // Another kitchen can open without the screen being left, and the listeners are then still in
  // place; adding them again would run each handler twice per press.
  if (!_listening) listen(true);

  SoundMgr::getInstance().playMusic(SoundMgr::BGM0);
  AdService::get().showFullBanner();
  visible = true;
}

// Adds or removes the whole set from one list, so the two directions cannot drift apart.
// _listening records which state holds.
void InFriend::listen(bool on) {
  _listening = on;
  auto hook = [this, on](const std::shared_ptr<rt::Button>& b, std::function<void()> fn) {
    if (on)
      b->addEventListener(rt::Event::TRIGGERED, this, [fn = std::move(fn)](rt::Event&) { fn(); });
    else
      b->removeEventListener(rt::Event::TRIGGERED, this);
  };
  hook(_backBtn, [this] { onBack(); });
  hook(_friBtn, [this] { nextRandFriend(); });
  hook(_rankBtn, [this] { _game.showCustomPopup("houserank"); });
  hook(_likeBtn, [this] { actLike(LIKE_X, LIKE_Y); });
  hook(_boxBtn, [this] { onBox(); });
  if (on) {
    // The systems join the juggler together with the listeners but are taken out in
    // disposeTemporarily, not in the branch below.
    if (_boxPs) juggler().add(_boxPs);
    if (_washPs) juggler().add(_washPs);
    _dish->addEventListener(rt::TouchEvent::TOUCH, this, &InFriend::onPile);
  } else {
    _dish->removeEventListener(rt::TouchEvent::TOUCH, this, &InFriend::onPile);
  }
}

void InFriend::disposeTemporarily() {
  visible = false;
  // Closes the record without reporting it; onBack has done so before it changes the screen.
  _visitOpen = false;
  BgObj& bg = *_game.getBgObj();
  bg.initBg(std::nullopt, true);
  bg.setY(0);
  if (auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar()))
    heroine->changeAllFashion();
  // The background and the heroine's clothes are put back even when the screen was never built;
  // the rest needs the built objects.
  if (!_built) return;
  _nick->destroy();
  _dish->destroy();
  if (_listening) listen(false);
  for (const auto& ps : {_boxPs, _washPs}) {
    if (!ps) continue;
    ps->stop(true);
    juggler().remove(ps.get());
  }
}

// The finished look lies three frames after the open one in the same language: language frame 1
// shows 1 while open and 4 when done. It only draws; the record is changed in actLike.
void InFriend::setLike(bool done) {
  _likeDone = done;
  _likeBtn->setUpState(Assets::getAtlas()->getTexture(frame("likeBtnS", Lang::frame() + (done ? 3 : 0))));
}

// Returns whether the like counted. On a closed visit the record is not even asked, and a refusal
// leaves display and rewards untouched.
bool InFriend::actLike(float atX, float atY) {
  if (!_visitOpen || !_visit.like()) return false;
  setLike(true);
  playSound("SOUND_LIKE");
  // Adds the visitor's like to the number on show only; _data keeps the count it came with.
  _likeNum->num(_data->like() + 1);
  HeartMgr::getInstance().makeHeart(atX, atY, HeartMgr::BOARD_VOTE_EXP);
  return true;
}

void InFriend::reportVisit() {
  if (!_data) return;
  // An empty result sends nothing. After nextRandFriend the visit is still open, so setFriendData
  // asks the record once more, and takeReport decides whether anything is left to send.
  if (auto report = _visit.takeReport())
    ConnectMgr::getInstance().saveFriLike(report->idx, report->wash, report->like);
}

void InFriend::nextRandFriend() {
  // Reported before the next kitchen is asked for, while the record still belongs to this one.
  reportVisit();
  FriendMgr::getInstance().goRandFriend();
}

void InFriend::onBack() {
  reportVisit();
  changeScreen("friendToGame");
  playSound("SOUND_BTN_CLICK");
}

void InFriend::onBox() {
  // One opening per visit; initialize clears the flag.
  if (_boxOpened) return;
  _boxOpened = true;
  playSound("SOUND_BOX_OPEN");
  _boxBtn->setUpState(Assets::getAdfree()->getTexture("evtBox0001"));
  // A tween still running would work against the scale set next. The box jumps to 1.3 and springs
  // back to 1 in 0.3 s.
  juggler().removeTweens(_boxBtn.get());
  _boxBtn->scaleX = _boxBtn->scaleY = 1.3f;
  rt::TweenOptions options;
  options.transition = rt::Transitions::easeOutElastic;
  juggler().tween(*_boxBtn, 0.3, {{"scale", 1.0f}}, options);
  _popBox->init();
}

void InFriend::onPile(rt::TouchEvent& e) {
  // Only the start of a press counts, so holding or dragging washes no further dishes.
  if (e.getTouch(_dish.get(), rt::TouchPhase::BEGAN)) washDish();
}

void InFriend::washDish() {
  if (!_visitOpen || !_visit.wash()) return;
  // Read after wash has been counted, so it is the number that remains: with two left the pile
  // plays "c2", and with none it is hidden.
  if (_visit.dishesLeft() > 0) {
    _dish->ani("c" + std::to_string(_visit.dishesLeft()));
    juggler().removeTweens(_dish.get());
    _dish->scaleX = _dish->scaleY = 1.1f;
    rt::TweenOptions options;
    options.transition = rt::Transitions::easeOutElastic;
    juggler().tween(*_dish, 0.2, {{"scale", 1.0f}}, options);
  } else {
    _dish->visible = false;
  }
  if (_washPs) {
    _washPs->setEmitterX(WASH_X);
    _washPs->setEmitterY(WASH_Y);
    _washPs->start(0.1);
  }
  // Reached for every wash the record accepts, the last dish included, so each one pays.
  HeartMgr::getInstance().makeGold(WASH_X, WASH_Y, HeartMgr::FRI_WASH_GOLD, 2);
  playSound("SOUND_BUY_ITEM");
}

}  // namespace game
