/*
 * Draws the upgrade popup of the eating screen and passes its taps on to the player state. build
 * creates the pictures and buttons, init opens the popup and arms the buttons, and setButton
 * copies levels and prices from DataMgr into the rows. A tap goes through onUpgrade to buy; when
 * that succeeds, the rows are drawn again and the eating screen updates its power. close disarms
 * the buttons before the closing animation and drops the grey filter once it ends.
 */
#include "game/ui/PopUpgrade.h"

#include <cmath>

#include "game/Assets.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/NumObj.h"
#include "game/screens/InEat.h"
#include "game/ui/PopMsg.h"
#include "game/util/Lang.h"
#include "runtime/display/Button.h"
#include "runtime/display/Filter.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/events/Event.h"

namespace game {
namespace {

constexpr float TXT_X = -90, TXT_LAST_X = -92;
constexpr float TXT_Y[5] = {-225, -126, -30, 67, 163};
constexpr float PRICE_X = -55;
constexpr float PRICE_Y[PopUpgrade::ROWS] = {-195, -96, 4, 103};
constexpr float BTN_X = 67;
constexpr float BTN_Y[PopUpgrade::ROWS] = {-222, -123, -24, 75};
constexpr float LV_X = 50, LV_Y = 12;
constexpr float PRESSED_SCALE = 0.98f;

/// The row's level (0-19) and the price of its next level, from the player state.
std::pair<int, int> levelAndPrice(int row) {
  const DataMgr& data = DataMgr::getInstance();
  switch (row) {
    case PopUpgrade::MANY: {
      const auto v = data.getEatManyLevel();
      return {v.level, v.price};
    }
    case PopUpgrade::TOUCH: {
      const auto v = data.getEatTouchLevel();
      return {v.level, v.price};
    }
    case PopUpgrade::AUTO: {
      const auto v = data.getEatAutoLevel();
      return {v.level, v.price};
    }
    // FEVER lands here, and so would a number outside the enum; the callers in this popup pass 0
    // to ROWS - 1.
    default: {
      const auto v = data.getEatFeverLevel();
      return {v.level, v.price};
    }
  }
}

// Asks the player state to raise the row's level. On false, onUpgrade leaves the rows, the power
// and the sound alone.
bool buy(int row) {
  DataMgr& data = DataMgr::getInstance();
  switch (row) {
    case PopUpgrade::MANY:
      return data.upgradeEatManyLevel();
    case PopUpgrade::TOUCH:
      return data.upgradeEatTouchLevel();
    case PopUpgrade::AUTO:
      return data.upgradeEatAutoLevel();
    default:
      return data.upgradeEatFeverLevel();
  }
}

/// The upgrade button's picture: the one that buys, or the top-level one, in the player's language.
std::shared_ptr<rt::Texture> upgradePicture(bool top) {
  // The frames lie in pairs, one pair per language: language frame 1 gives frame 2 for buying and
  // frame 3 for the top level.
  return Assets::getAtlasEat()->getTexture(Lang::frameName("upgradeBtn", Lang::frame() * 2 + (top ? 1 : 0)));
}

}  // namespace

PopUpgrade::PopUpgrade(InEat& inEat) : Popup(&inEat.getGame()), _inEat(inEat) {}

void PopUpgrade::build() {
  auto atlas = Assets::getAtlasEat();
  addChild(makeDimBox(0.7f));
  auto panel = std::make_shared<rt::Image>(atlas->getTexture("upgradePop0000"));
  // Halves are rounded down to whole pixels: a width of 401 gives a turning point at 200. The
  // panel is thus centred on the popup's origin.
  panel->pivotX = std::floor(panel->width() / 2), panel->pivotY = std::floor(panel->height() / 2);
  panel->touchable = false;
  addChild(panel);
  title = Assets::clip(*Assets::getAtlasEat(), "upgradeTitle", {.x = -110, .y = -300, .playing = false});
  addChild(title);
  static constexpr const char* TXT[5] = {"upgradeTxt0", "upgradeTxt1", "upgradeTxt2", "upgradeTxt3",
                                         "upgradeTxt4"};
  for (int i = 0; i < 5; ++i) {
    upgradeTxt[i] = Assets::clip(*Assets::getAtlasEat(), TXT[i],
                                 {.x = i == 4 ? TXT_LAST_X : TXT_X, .y = TXT_Y[i], .playing = false});
    addChild(upgradeTxt[i]);
  }
  for (int i = 0; i < ROWS; ++i) {
    auto price = std::make_shared<NumObj>(5, NumObj::EYS, false);
    price->x = PRICE_X, price->y = PRICE_Y[i];
    price->touchable = false;
    _goldObj[i] = price;
    addChild(price);
    auto btn = std::make_shared<rt::Button>(upgradePicture(false));
    btn->scaleWhenDown = PRESSED_SCALE;
    btn->x = BTN_X, btn->y = BTN_Y[i];
    auto lv = std::make_shared<NumObj>(2, NumObj::EWS, false, NumObj::CENTER);
    lv->x = LV_X, lv->y = LV_Y;
    lv->touchable = false;
    // As a child of the button the level number is placed from the button's origin and turns grey
    // with it under the filter.
    btn->addChild(lv);
    _lvObj[i] = lv;
    _upBtn[i] = btn;
    addChild(btn);
  }
  rankBtn = std::make_shared<rt::Button>(atlas->getTexture(Lang::langFrameName("confirmBtn")));
  rankBtn->scaleWhenDown = PRESSED_SCALE;
  rankBtn->x = 67, rankBtn->y = 174;
  addChild(rankBtn);
  xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  xBtn->x = 180, xBtn->y = -280;
  addChild(xBtn);
  visible = false;
}

void PopUpgrade::init() {
  // Has to come first: arm and setButton use children that exist only after build.
  ensureBuilt();
  openPop("SOUND_POP_OPEN");
  arm(true);
  // close drops the filter, so an opening normally makes a new one, shared by the grey rows. A
  // saturation of -1 takes the colour out.
  if (!cmf) {
    cmf = std::make_shared<rt::ColorMatrixFilter>();
    cmf->adjustSaturation(-1);
  }
  const int frame = Lang::frame();
  if (title && frame < title->numFrames()) title->setCurrentFrame(frame);
  for (const auto& txt : upgradeTxt)
    if (txt && frame < txt->numFrames()) txt->setCurrentFrame(frame);
  setButton();
}

// Reads all rows afresh, so it serves both the opening and a purchase. A row's grey mark is set
// here and not taken back, so at the next opening a grey row gets its top-level picture and the
// new filter again.
void PopUpgrade::setButton() {
  for (int i = 0; i < ROWS; ++i) {
    const auto [level, price] = levelAndPrice(i);
    _goldObj[i]->num(price);
    _lvObj[i]->num(level + 1);
    // Levels count from 0 but are shown from 1: level 18 shows 19 and can still be raised, level
    // 19 shows 20 and turns the row grey.
    if (level >= DataMgr::EAT_MAX_LEVEL - 1) _grey[i] = true;
    if (_grey[i]) {
      auto top = upgradePicture(true);
      _upBtn[i]->setUpState(top);
      _upBtn[i]->setDownState(top);
      _upBtn[i]->filter = cmf;
    }
  }
}

// Gives zeros for a row out of range or before build has made the number objects; otherwise it
// reads back what the numbers display, not the player state.
PopUpgrade::RowView PopUpgrade::row(int r) const {
  if (r < 0 || r >= ROWS || !_lvObj[r]) return {0, 0, false};
  return {_lvObj[r]->num(), _goldObj[r]->num(), _grey[r]};
}

// Adds or removes the same set of listeners, so the two branches must name the same buttons and
// methods.
void PopUpgrade::arm(bool on) {
  for (const auto& btn : _upBtn) {
    if (!btn) continue;
    if (on)
      btn->addEventListener(rt::Event::TRIGGERED, this, &PopUpgrade::onUpgrade);
    else
      btn->removeEventListener(rt::Event::TRIGGERED, this, &PopUpgrade::onUpgrade);
  }
  if (on) {
    rankBtn->addEventListener(rt::Event::TRIGGERED, this, &PopUpgrade::onRank);
    xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopUpgrade::onClose);
  } else {
    rankBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopUpgrade::onRank);
    xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopUpgrade::onClose);
  }
}

void PopUpgrade::onUpgrade(rt::Event& e) {
  for (int i = 0; i < ROWS; ++i) {
    if (e.currentTarget() != _upBtn[i].get()) continue;
    if (_grey[i]) return;  // the top level: no message, no sound
    if (!buy(i)) return;   // the player state has said why
    setButton();
    _inEat.updatePower();
    SoundMgr::getInstance().playSound("SOUND_SET");
    return;
  }
}

void PopUpgrade::onRank(rt::Event&) {
  PopMsg::getInstance().init("rank_eat");
  SoundMgr::getInstance().playSound("SOUND_SAVE");
}

void PopUpgrade::onClose(rt::Event&) {
  close();
}

// Disarms first, so a tap during the 0.3 s of shrinking neither buys nor closes a second time.
void PopUpgrade::close() {
  arm(false);
  SoundMgr::getInstance().playSound("SOUND_POP_CLOSE");
  closePop(0.5f, [this] {
    // Runs once the popup is hidden, so grey rows keep their look while it shrinks. hasGreyFilter
    // is false from here until the next init.
    cmf.reset();
    for (const auto& btn : _upBtn)
      if (btn) btn->filter = nullptr;
  });
}

}  // namespace game
