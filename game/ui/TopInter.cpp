/*
 * Draws the top bar and keeps its counter in step with the player state. The constructor registers
 * the bar with DataMgr, drawGame builds the parts once, and init arms and shows them. Gold totals
 * arrive through showGoldTotal, where shownGold takes off what is still flying before showGold
 * counts to the number or sets it. The popup buttons pass a key to the root, while the settings
 * and sound buttons act on the bar and SoundMgr directly. dispose undoes the registrations and
 * stops the tweens.
 */
#include "game/ui/TopInter.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

std::shared_ptr<rt::Texture> gameTexture(const char* prefix, int frame) {
  return Assets::getAtlas()->getTexture(Lang::frameName(prefix, frame));
}

std::shared_ptr<rt::Button> makeButton(std::shared_ptr<rt::Texture> up, float x, float y) {
  auto b = std::make_shared<rt::Button>(std::move(up));
  b->x = x, b->y = y;
  return b;
}

}  // namespace

// A total that arrives before drawGame is dropped by showGold; init reads the gold again, so
// nothing is lost by registering this early.
TopInter::TopInter(PopMsgRoot* root) : _root(root) {
  DataMgr::getInstance().setTopInter(this);
}

TopInter::~TopInter() {
  unregister();
}

void TopInter::unregister() {
  // A reset of the single instances may have let the player state go first; a later bar may have
  // taken its place.
  if (DataMgr::hasInstance() && DataMgr::getInstance().getTopInter() == this)
    DataMgr::getInstance().setTopInter(nullptr);
}

void TopInter::showGoldTotal(int total, bool animate) {
  showGold(shownGold(total), animate);
}

void TopInter::drawGame() {
  if (_drawn) return;

  _goldPlate = std::make_shared<rt::Sprite>();
  auto plate = std::make_shared<rt::Image>(Assets::getAtlas()->getTexture("goldPlate0000"));
  _goldPlate->addChild(plate);
  const rt::Rect b = plate->localBounds();
  // With the turning point in the middle, GOLD_X and GOLD_Y place the plate's centre and the pulse
  // grows evenly to all sides. The number inside is still placed from the plate's corner.
  _goldPlate->pivotX = b.width / 2, _goldPlate->pivotY = b.height / 2;
  _goldPlate->x = GOLD_X, _goldPlate->y = GOLD_Y;
  _goldNum = std::make_shared<NumObj>(GOLD_DIGITS, NumObj::WM, false, NumObj::RIGNT);
  _goldNum->x = GOLD_NUM_DX, _goldNum->y = GOLD_NUM_DY;
  _goldPlate->addChild(_goldNum);
  _goldNum->touchable = false;
  _goldPlate->touchable = false;
  addChild(_goldPlate);

  const int lang = Lang::frame();
  _shopBtn = makeButton(gameTexture("shopBtn", lang), SHOP_X, SHOP_Y);
  addChild(_shopBtn);

  // The panel lies under the settings button and the pull-down's buttons, which are the bar's own.
  _setupPanel = std::make_shared<rt::Image>(gameTexture("setupBg", 0));
  _setupPanel->x = PANEL_X;
  addChild(_setupPanel);
  const std::array<std::shared_ptr<rt::Texture>, 4> faces{
      gameTexture("collectionBtn", lang), gameTexture("awardBtn", lang), gameTexture("soundBtn", lang * 2),
      gameTexture("helpBtn", lang)};
  for (std::size_t i = 0; i < _pullDown.size(); ++i) {
    _pullDown[i] = makeButton(faces[i], PULL_DOWN_PLACES[i].x, PULL_DOWN_PLACES[i].y);
    addChild(_pullDown[i]);
  }
  _setupBtn = makeButton(gameTexture("setupBtn", 0), SETUP_X, SETUP_Y);
  addChild(_setupBtn);
  _badge = std::make_shared<rt::Image>(Assets::getPopup()->getTexture("cNewMark0000"));
  _badge->x = BADGE_X;
  _badge->touchable = false;
  addChild(_badge);
  // Last, so pieces fly over the plate and the buttons.
  _meter = std::make_shared<HeartBtn>(_root);
  // A layer set before the meter existed was kept in _pickupLayer and reaches the meter here.
  _meter->setPickupLayer(_pickupLayer);
  addChild(_meter);
  // HeartMgr receives a bare pointer, so dispose has to take it back.
  HeartMgr::getInstance().init(_meter.get());

  // Must be set before controlSetup, which returns at once on a bar not yet drawn.
  _drawn = true;
  controlSetup(false);
  visible = false;
}

void TopInter::setPickupLayer(const std::shared_ptr<rt::Sprite>& layer) {
  _pickupLayer = layer;
  if (_meter) _meter->setPickupLayer(layer);
}

void TopInter::settlePickups() {
  if (_meter) _meter->settleAll();
}

void TopInter::init() {
  if (!_drawn) return;
  _meter->init();
  // Registering the same method again is a no-op, so every showing may arm the buttons.
  _setupBtn->addEventListener(rt::Event::TRIGGERED, this, &TopInter::onSetup);
  _pullDown[COLLECTION]->addEventListener(rt::Event::TRIGGERED, this, &TopInter::onCollection);
  _pullDown[AWARD]->addEventListener(rt::Event::TRIGGERED, this, &TopInter::onAward);
  _pullDown[SOUND]->addEventListener(rt::Event::TRIGGERED, this, &TopInter::onSound);
  _pullDown[HELP]->addEventListener(rt::Event::TRIGGERED, this, &TopInter::onHelp);
  _shopBtn->addEventListener(rt::Event::TRIGGERED, this, &TopInter::onShop);
  showGold(shownGold(DataMgr::getInstance().getGold()), false);
  rt::trace("topbar", "gold " + std::to_string(_goldNum->num()) + ", hearts " +
                          std::to_string(_meter->shownExp()) + " (level " +
                          std::to_string(_meter->levelDigit()->currentFrame()) + ")");
  showSoundState();
  controlSetup(false);
  visible = true;
}

// Sets the parts from `open` rather than flipping them, so a call with the present state just
// refreshes the badge. The badge shows while FoodMgr's list of new entries is not empty.
void TopInter::controlSetup(bool open) {
  if (!_drawn) return;
  _badge->visible = !FoodMgr::getInstance().getCNewArr().empty();
  _badge->y = open ? BADGE_OPEN_Y : BADGE_CLOSED_Y;
  _setupBtn->setUpState(gameTexture("setupBtn", open ? 1 : 0));
  for (auto& b : _pullDown) b->visible = open;
  _setupPanel->y = open ? PANEL_OPEN_Y : PANEL_CLOSED_Y;
  _isOpen = open;
}

void TopInter::showGold(int value, bool animate) {
  if (!_drawn) return;
  auto& juggler = platform().app->juggler();
  if (!animate) {
    // A count still running would otherwise overwrite the total shown here.
    juggler.removeTweens(_goldNum.get());
    _goldNum->num(value);
    return;
  }
  _goldNum->countTo(value, COUNT_SECONDS);
  // An earlier pulse would go on scaling the plate beside the new one, so it is dropped and the
  // plate starts again from PULSE_SCALE.
  juggler.cancel(_pulse);
  _goldPlate->setScale(PULSE_SCALE);
  _pulse = juggler.tween(*_goldPlate, PULSE_SECONDS, {{"scale", 1.0f}});
}

int TopInter::shownGold(int total) const {
  // Gold still flying to the counter is credited already; it comes into view as it lands.
  const long long shown = static_cast<long long>(total) - (_meter ? _meter->pendingGold() : 0);
  // A total of 500 with 30 still in flight shows 470. The subtraction is done in long long and
  // held at the smallest int, so a very low result still fits the return type.
  return static_cast<int>(std::max<long long>(shown, std::numeric_limits<int>::min()));
}

void TopInter::showSoundState() {
  const bool on = SoundMgr::getInstance().volume() == 1;
  // The sound pictures lie in pairs per language: language frame 1 gives frame 2 for on and frame
  // 3 for off.
  _pullDown[SOUND]->setUpState(gameTexture("soundBtn", Lang::frame() * 2 + (on ? 0 : 1)));
}

void TopInter::openPopup(const char* key) {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  if (_root) _root->showCustomPopup(key, {}, {});
}

void TopInter::onSetup() {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  controlSetup(!_isOpen);
}

void TopInter::onCollection() {
  openPopup("collection");
}
void TopInter::onAward() {
  openPopup("award");
}
void TopInter::onHelp() {
  openPopup("help");
}

// Has its own click sound, so it does not go through openPopup.
void TopInter::onShop() {
  SoundMgr::getInstance().playSound("SOUND_MAIN_BTN_CLICK");
  if (_root) _root->showCustomPopup("shop", {}, {});
}

void TopInter::onSound() {
  SoundMgr& sound = SoundMgr::getInstance();
  // A volume other than exactly 1 counts as off, so the tap raises it to 1; showSoundState uses
  // the same test, which keeps the picture in step.
  sound.volume(sound.volume() == 1 ? 0 : 1);
  showSoundState();
}

void TopInter::dispose() {
  // The destructor calls this again; by then the bar is no longer the registered one, and the
  // second call changes nothing.
  unregister();
  if (_drawn) {
    auto& juggler = platform().app->juggler();
    juggler.cancel(_pulse);
    juggler.removeTweens(_goldPlate.get());
    juggler.removeTweens(_goldNum.get());
  }
  // A bar that was never drawn gave HeartMgr no meter, so it leaves the one there alone.
  if (_meter) HeartMgr::getInstance().init(nullptr);
  rt::Sprite::dispose();
}

}  // namespace game
