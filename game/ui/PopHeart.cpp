/*
 * Shows the player's level in one of two views built from the same parts: a new level, or the
 * progress inside the current one. init fills the parts for the wanted view and opens the popup.
 * Once the opening time has passed, arm connects the buttons and, for a new level, starts the
 * heart animation, its sound and the particles. The button handlers go through close, which
 * cancels what is still pending and disconnects the buttons before the popup shrinks away. Delayed
 * calls are registered under this object, so a single removal drops them all; init starts with
 * that removal too.
 */
#include "game/ui/PopHeart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/adtez/OfferwallService.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BarObj.h"
#include "game/objects/NumObj.h"
#include "game/ui/HeartAni.h"
#include "game/ui/PopShop.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// Heights in the normal view. The level-up view lifts caption and bar by 30, to 278 and 304, which
// leaves room for the gold plate at 346; the hearts rise by only 10.
constexpr float NORMAL_CAPTION_Y = 308, NORMAL_BAR_Y = 334, NORMAL_HEARTS_Y = 212;
constexpr float LEVELUP_SHIFT = 30, LEVELUP_HEARTS_SHIFT = 10;
constexpr float HEARTS_X = 60;
constexpr float BAR_SCALE = 0.64f;
constexpr double HEART_GET_DELAY = 1.4;
constexpr double PARTICLE_DELAY = 1.6;
constexpr double PARTICLE_SECONDS = 1;

// Looks for "software" in the driver's description, lowercased first so that its spelling there
// does not matter. The particles are left out when it is found.
bool hardwareRendering() {
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

/// A charge row: its background and, on its right, its button, both at the row scale.
std::shared_ptr<rt::Sprite> chargeRow(const std::string& name, std::shared_ptr<rt::Button>& button) {
  auto atlas = Assets::getPopup2();
  auto row = std::make_shared<rt::Sprite>();
  auto bg = Assets::image(*atlas, Lang::langFrameName(name + "Bg"));
  bg->setScale(1.12f);
  row->addChild(bg);
  button = std::make_shared<rt::Button>(atlas->getTexture(Lang::langFrameName(name + "Btn")));
  button->setScale(1.12f);
  // The background is scaled before it is measured, so the button lands 12 units from the right
  // edge as drawn and is centred in height.
  button->x = bg->width() - button->width() - 12;
  button->y = (bg->height() - button->height()) / 2;
  row->addChild(button);
  return row;
}

}  // namespace

// The renderer is asked once, here; build relies on the stored answer.
PopHeart::PopHeart(Game* game) : Popup(game), _hardware(hardwareRendering()) {}

// build gave the particle system to the juggler, which would go on advancing it after the popup is
// gone. The app may already be missing at shutdown, hence the check.
PopHeart::~PopHeart() {
  if (_ps && platform().app) platform().app->juggler().remove(_ps.get());
}

const char* PopHeart::congratulations() {
  return Lang::pick("축하합니다! 아래의 아이템이 잠금해제 되었습니다.",
                    "おめでとうございます!以下のアイテムのロックが解除されました.",
                    "Congratulations! The following items have been unlocked.");
}

const char* PopHeart::askForHearts() {
  return Lang::pick("하트를 획득하여 아래의 아이템을 잠금해제 하세요.",
                    "ハートを獲得して,以下の項目のロックを解除してください.",
                    "Please unlock the items below to obtain your heart.");
}

// Children are added from back to front, so the order of the addChild calls is the drawing order:
// the dim and the light lie behind the background, the particles above everything.
void PopHeart::build() {
  auto atlas = Assets::getPopup();

  _dim = makeDimBox(0.7f, 240, 400);
  addChild(_dim);
  _light = Assets::image(*atlas, "lightBgEff0000");
  // The pivot goes to the middle of the unscaled picture, so the light turns on the spot at 240,
  // 400 instead of swinging round its corner.
  _light->pivotX = _light->localBounds().width / 2, _light->pivotY = _light->localBounds().height / 2;
  _light->setScale(2.5f);
  _light->x = 240, _light->y = 400;
  _light->blendMode = rt::BlendMode::ADD;
  _light->visible = false;
  addChild(_light);
  _bg = Assets::image(*atlas, "popBgM0000");
  _bg->x = 240 - _bg->width() / 2, _bg->y = 400 - _bg->height() / 2;
  addChild(_bg);
  _xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  _xBtn->x = _bg->x + _bg->width() - _xBtn->width() - 10, _xBtn->y = _bg->y + 8;
  addChild(_xBtn);
  _title = std::make_shared<rt::MovieClip>(atlas->getTextures("hPopTitle"));
  _title->x = 240 - _title->width() / 2, _title->y = _bg->y + 14;
  _title->touchable = false;
  addChild(_title);

  _caption = Assets::image(*atlas, Lang::langFrameName("hPopCaption"));
  _caption->x = 240 - _caption->width() / 2;
  addChild(_caption);
  _bar = std::make_shared<BarObj>();
  _bar->setScale(BAR_SCALE);
  addChild(_bar);
  _bar->x = 240 - _bar->width() / 2;

  _heartsRow = std::make_shared<rt::Sprite>();
  _heartsRow->addChild(Assets::image(*atlas, "hPopHeart0000"));
  _hearts2 = std::make_shared<rt::MovieClip>(atlas->getTextures("hPopHeart2"));
  _hearts2->touchable = false;
  _heartsRow->addChild(_hearts2);
  _heartsRow->x = HEARTS_X;
  addChild(_heartsRow);

  _goldPlate = std::make_shared<rt::Sprite>();
  auto plate = Assets::image(*atlas, "goldBg0000");
  _goldPlate->addChild(plate);
  _goldNum = std::make_shared<NumObj>(6, NumObj::PYM, false, NumObj::CENTER);
  _goldNum->setScale(1.1f);
  _goldNum->x = (plate->width() - _goldNum->width()) / 2 + 16;
  _goldNum->y = (plate->height() - _goldNum->height()) / 2;
  _goldPlate->addChild(_goldNum);
  _goldPlate->touchable = false;
  _goldPlate->x = 240 - plate->width() / 2, _goldPlate->y = 346;
  addChild(_goldPlate);

  const bool ja = Lang::ja();
  _msg = std::make_shared<rt::TextField>(350, 24, "", ja ? "" : "Verdana", ja ? 12.f : 14.f, 0x4a2c14, ja);
  _msg->setAutoScale(true);
  _msg->x = 240 - 175, _msg->y = 402;
  _msg->touchable = false;
  addChild(_msg);

  _strip = std::make_shared<ScrollSprite>();
  _strip->x = STRIP_X, _strip->y = STRIP_Y;
  addChild(_strip);
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  // Each slot is a clip holding all the item pictures, so showItems can turn any slot into any
  // item by choosing a frame, without making new objects.
  const auto frames = atlas->getTextures("itemImg");
  for (auto& slot : _slots) {
    slot = std::make_shared<rt::MovieClip>(frames);
    slot->setScale(1.12f);
    items.push_back(slot);
  }
  _strip->initData(items, rt::Rect{0, 0, STRIP_W, STRIP_H}, ScrollSprite::ROW, 0);

  _wallRow = chargeRow("sHeart1", _wallBtn);
  _videoRow = chargeRow("sHeart0", _videoBtn);
  // Both rows stand in the same place, so they must not be visible together; init picks at most
  // one at each opening.
  for (auto* row : {&_wallRow, &_videoRow}) {
    (*row)->x = 240 - (*row)->width() / 2, (*row)->y = 560;
    addChild(*row);
  }
  if (Main::ios()) _wallRow->visible = _videoRow->visible = false;

  if (_hardware) {
    const std::string xml = Assets::getXml("ParticleConfigHeartB");
    // A missing or unreadable particle file only costs the effect: _ps stays null, and the code
    // that uses it checks for that.
    try {
      if (!xml.empty())
        _ps = rt::ParticleSystem::fromXml(xml, "ParticleConfigHeartB", atlas->getTexture("heartPS0000"));
    } catch (const std::exception& err) {
      rt::trace("asset", err.what());
    }
    if (_ps) {
      _ps->touchable = false;
      addChild(_ps);
      platform().app->juggler().add(_ps);
    }
  }
  visible = false;
}

void PopHeart::init(bool levelUp) {
  ensureBuilt();
  rt::Juggler& juggler = platform().app->juggler();
  // A call left from an earlier opening could arm the buttons too soon, and buttons still
  // connected would get their listeners twice. Both are cleared before anything is filled in.
  juggler.removeDelayedCalls(this);
  disarm();
  _levelup = levelUp;
  DataMgr& data = DataMgr::getInstance();
  const int level = std::clamp(data.getLevel(), 0, DataMgr::MAX_LEVEL);
  int group = 0;
  float shift = 0, heartsShift = 0;
  if (_levelup) {
    if (!_heartAni) {
      _heartAni = std::make_shared<HeartAni>();
      // Made at the first level-up and placed just under the particles, so that they fly over the
      // heart; without particles it goes on top.
      addChildAt(_heartAni, _ps ? getChildIndex(_ps.get()) : numChildren());
    }
    _heartAni->visible = false;
    // The places are indexed from level 1. Level 3 takes entry 2, which is 239.65, 239 with no
    // turn; the clamp keeps other levels inside the five entries.
    const HeartPlace place = HEART_PLACES[static_cast<size_t>(std::clamp(level - 1, 0, 4))];
    _heartAni->x = place.x, _heartAni->y = place.y;
    _heartAni->rotation = place.degrees * std::numbers::pi_v<float> / 180;
    if (_ps) _ps->setEmitterX(place.x), _ps->setEmitterY(place.y);
    // One heart fewer than the level reached, because the animation fills in the new one. At level
    // 3 the row shows frame 2, while the normal view shows frame 3.
    _hearts2->setCurrentFrame(std::max(level - 1, 0));
    _light->visible = true;
    // The flag keeps the frame listener from being added twice when a level-up view opens while
    // the light is still turning.
    if (!_turning) {
      _turning = true;
      addEventListener(rt::Event::ENTER_FRAME, this, &PopHeart::onFrame);
    }
    SoundMgr::getInstance().playSound("SOUND_HEART_BIG");
    HeartMgr::getInstance().levelUpShown();
    // The level just finished is shown as complete: a full bar, with that level's whole span as
    // both numbers.
    const int span = DataMgr::getMaxExp(level - 1);
    _bar->progress(1);
    _bar->setHNum(span);
    _bar->setHMaxNum(span);
    _title->setCurrentFrame(0);
    const int bonus = DataMgr::getLevelupBonusGold(level);
    _goldPlate->visible = true;
    _goldNum->num(bonus);
    // The bonus was paid, saved and the level sent to the server when the level was reached; the
    // counter takes it into view now, with the view that shows it.
    data.showGold(false);
    shift = LEVELUP_SHIFT, heartsShift = LEVELUP_HEARTS_SHIFT;
    _msg->setText(congratulations());
    // The items just unlocked: level 3 shows group 2. The normal view shows group 3 at that level,
    // the one still to be earned.
    group = level - 1;
  } else {
    if (_heartAni) _heartAni->visible = false;
    _hearts2->setCurrentFrame(level);
    _bar->progress(data.getExpPer());
    // At the top level there is nothing left to gain, so both numbers are the maximum. Below it
    // the first is the experience gained inside the level.
    _bar->setHNum(level >= DataMgr::MAX_LEVEL ? DataMgr::getMaxExp(level) : data.getDisExp());
    _bar->setHMaxNum(DataMgr::getMaxExp(level));
    // Frame 0 belongs to the level-up title, so the titles of the normal view start one later:
    // level 0 uses frame 1.
    _title->setCurrentFrame(level + 1);
    _goldPlate->visible = false;
    _msg->setText(level >= DataMgr::MAX_LEVEL ? congratulations() : askForHearts());
    group = level < DataMgr::MAX_LEVEL ? level : DataMgr::MAX_LEVEL - 1;
  }
  _caption->y = NORMAL_CAPTION_Y - shift;
  _bar->y = NORMAL_BAR_Y - shift;
  _heartsRow->y = NORMAL_HEARTS_Y - heartsShift;
  showItems(std::max(group, 0));

  // A video comes first when one is ready; the offerwall takes its place only on Android.
  const bool video = AdService::get().hasVideoAd();
  _videoRow->visible = video;
  _wallRow->visible = !video && Main::android();

  openPop("SOUND_POP_OPEN");
  _strip->init(true);
  // The buttons wait for the opening to finish. Closing earlier cancels this call, so they cannot
  // come alive on a closed popup.
  juggler.delayedCall(this, OPEN_TIME, [this] { arm(); });
}

// Group g covers the items from entry g of the list up to, but not including, entry g + 1. Group 2
// is items 24 to 47: 24 slots are shown and 16 hidden. The largest group, 76 to 115, uses all 40
// slots. The start value of -1 matches no group, so the first call lays the strip out.
void PopHeart::showItems(int group) {
  if (group == _nowShowLv) return;
  _nowShowLv = group;
  int item = LEVEL_ITEM_LIST[static_cast<size_t>(group)];
  const int end = LEVEL_ITEM_LIST[static_cast<size_t>(group) + 1];
  for (size_t i = 0; i < _slots.size(); ++i) {
    auto& slot = *_slots[i];
    if (item < end) {
      slot.setCurrentFrame(item++);
      slot.x = static_cast<float>(i) * slot.width();
      slot.visible = true;
    } else {
      slot.visible = false;
      slot.x = 0;
    }
  }
  _strip->update();
}

// Runs at the end of the opening, so the delays below count from then: the sound after 1.4 s and
// the particles after 1.6 s, for one second. They are dropped if the popup closes first.
void PopHeart::arm() {
  _armed = true;
  _xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopHeart::onCloseButton);
  _videoBtn->addEventListener(rt::Event::TRIGGERED, this, &PopHeart::onVideo);
  _wallBtn->addEventListener(rt::Event::TRIGGERED, this, &PopHeart::onOfferwall);
  if (!_levelup) return;
  rt::Juggler& juggler = platform().app->juggler();
  if (_heartAni) _heartAni->init();
  juggler.delayedCall(this, HEART_GET_DELAY, [] { SoundMgr::getInstance().playSound("SOUND_HEART_GET"); });
  juggler.delayedCall(this, PARTICLE_DELAY, [this] {
    if (_ps) _ps->start(PARTICLE_SECONDS);
  });
}

void PopHeart::disarm() {
  _armed = false;
  _xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopHeart::onCloseButton);
  _videoBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopHeart::onVideo);
  _wallBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopHeart::onOfferwall);
}

void PopHeart::onFrame() {
  // The step is per frame, not per second, so the speed follows the frame rate; a full turn takes
  // about 209 frames.
  _light->rotation += LIGHT_TURN;
}

void PopHeart::onCloseButton() {
  close();
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
}

void PopHeart::close() {
  platform().app->juggler().removeDelayedCalls(this);
  SoundMgr::getInstance().playSound("SOUND_POP_CLOSE");
  disarm();
  _strip->destroy();
  // The light and the heart are kept until the closing has ended, so they shrink with the popup
  // instead of vanishing at its start.
  closePop(0.5f, [this] {
    if (_heartAni) _heartAni->destroy();
    if (_turning) {
      _turning = false;
      removeEventListener(rt::Event::ENTER_FRAME, this, &PopHeart::onFrame);
    }
    _light->visible = false;
  });
}

void PopHeart::onVideo() {
  close();
  AdService::get().showVideoAd("rand_heart", {});
}

// The shop opens first and the offerwall after it, so the player comes back to the shop. Without a
// game the shop is skipped and the offerwall still opens.
void PopHeart::onOfferwall() {
  close();
  if (_game) _game->showCustomPopup("shop");
  PopShop::heartsByAdpop() ? OfferwallService::get().showAdpop() : OfferwallService::get().showTNK();
}

}  // namespace game
