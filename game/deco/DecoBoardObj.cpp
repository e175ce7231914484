/*
 * Takes the player's gold for toppings and decoration items and passes each purchase to the
 * decoration screen. init loads prices and listeners and opens the topping page; showPage puts one
 * page into the scroller and refreshes its locks and marks from the stored state. A tap goes from
 * onIcon to tapMat or tapDeco, which charge, save and call setDeco; a locked topping opens a popup
 * instead, which is given unlock as its callback. The chosen table and dish are also kept here,
 * for the check marks.
 */
#include "game/deco/DecoBoardObj.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/custom/InGameConst.h"
#include "game/deco/DecoIconObj.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/screens/InDeco.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopMsgData.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// The result is in frame order, so index i is picture i of the family.
std::vector<std::shared_ptr<rt::Texture>> framesOf(const std::shared_ptr<rt::TextureAtlas>& atlas,
                                                   const std::string& prefix, int count) {
  std::vector<std::shared_ptr<rt::Texture>> out;
  for (int i = 0; i < count; ++i) out.push_back(atlas->getTexture(Lang::frameName(prefix, i)));
  return out;
}

// Lower-casing first makes the match independent of capitals. A description without the word, even
// an empty one, counts as hardware.
bool hardwareDriver() {
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

// With Lang::frame() at 1, a tab shows frame 1 while unselected and frame 4 while selected.
constexpr int TAB_FRAMES = 6;
constexpr int SELECTED = 3;  // the selected frames follow the three unselected ones

}  // namespace

DecoBoardObj::DecoBoardObj(InDeco& screen) : _screen(screen) {
  visible = false;
  buildOnce();
}

DecoBoardObj::~DecoBoardObj() {
  // init hands the effect to the juggler, so a board that goes without destroy has to take it out
  // here. The app is tested because it may already be gone.
  if (_effect && platform().app) platform().app->juggler().remove(_effect.get());
}

void DecoBoardObj::build() {
  const auto atlas = Assets::getAtlasDeco();
  _matBtn = std::make_shared<rt::MovieClip>(framesOf(atlas, "matBtn", TAB_FRAMES));
  _matBtn->stop();
  _matBtn->x = MAT_TAB_X, _matBtn->y = TAB_Y;
  addChild(_matBtn);
  _decoBtn = std::make_shared<rt::MovieClip>(framesOf(atlas, "decoBtn", TAB_FRAMES));
  _decoBtn->stop();
  _decoBtn->x = DECO_TAB_X, _decoBtn->y = TAB_Y;
  addChild(_decoBtn);

  // The board lies over the tabs' upper edge; it takes no touch, so a tab answers all over.
  _board = std::make_shared<rt::Image>(atlas->getTexture("decoBoard0000"));
  _board->touchable = false;
  addChild(_board);

  _scroller = std::make_shared<ScrollSprite>();
  addChild(_scroller);

  _matPage = std::make_shared<rt::Sprite>();
  _matPage->visible = false;
  const auto matPictures = framesOf(atlas, "matIcon", MAT_NUM);
  const auto matDark = framesOf(atlas, "matIcon_Black", MAT_NUM);
  // Each icon gets the whole family of frames, and idx picks its own. Icon 5 stands in the third
  // column, lower row: x = 15 + 75 * 2 = 165, y = 12 + 93 = 105.
  for (int i = 0; i < MAT_NUM; ++i) {
    auto icon = std::make_shared<DecoIconObj>(matPictures, matDark);
    icon->x = iconX(i), icon->y = iconY(i);
    icon->cate = 0, icon->frm = i;
    _matPage->addChild(icon);
    icon->idx(i);
    _matIcons.push_back(icon);
  }
  _decoPage = std::make_shared<rt::Sprite>();
  _decoPage->visible = false;
  const auto decoPictures = framesOf(atlas, "decoIcon", DECO_NUM);
  for (int i = 0; i < DECO_NUM; ++i) {
    // With an empty dark list the icon has no dark copy, so inActive changes nothing on it.
    auto icon = std::make_shared<DecoIconObj>(decoPictures, std::vector<std::shared_ptr<rt::Texture>>{});
    icon->x = iconX(i), icon->y = iconY(i);
    // The page's running number is split into kind and number: icon 9 is dish 2 (9 - 7), icon 20
    // is ornament 6 (20 - 14).
    icon->cate = decoCate(i), icon->frm = decoFrm(i);
    _decoPage->addChild(icon);
    icon->idx(i);
    _decoIcons.push_back(icon);
  }

  // The unlock sparkle is optional: none on software rendering, none when its configuration is missing.
  if (hardwareDriver() && platform().app) {
    const std::string xml = Assets::getXml("ParticleConfigUnlock");
    if (xml.empty()) {
      rt::trace("asset", "no particle configuration ParticleConfigUnlock");
    } else {
      // A faulty configuration is only traced. _effect then stays empty, which is why its users
      // test it first.
      try {
        _effect = rt::ParticleSystem::fromXml(xml, "ParticleConfigUnlock",
                                              Assets::getAtlasPng()->getTexture("unlockPs0000"));
        // The effect is added after the scroller and must not take the taps meant for the icons.
        _effect->touchable = false;
        addChild(_effect);
      } catch (const rt::ParticleConfigError& err) {
        rt::trace("asset", err.what());
      }
    }
  }
}

// Works before the board is on the stage, since it builds what is missing. showPage has to come
// last: DecoIconObj::init clears the lock, the dark copy and the marks that showPage then sets.
void DecoBoardObj::init() {
  ensureBuilt();
  visible = true;
  FoodMgr& food = FoodMgr::getInstance();
  _myTable = food.getMyTable();
  _myContainer = food.getMyContainer();
  const int lang = Lang::frame();
  _matBtn->setCurrentFrame(SELECTED + lang);
  _decoBtn->setCurrentFrame(lang);
  // The selected tab takes no touch, so tapping it does not load its page again.
  _matBtn->touchable = false;
  _decoBtn->touchable = true;
  _matBtn->addEventListener(rt::Event::TOUCH, this, &DecoBoardObj::onTab);
  _decoBtn->addEventListener(rt::Event::TOUCH, this, &DecoBoardObj::onTab);
  for (int i = 0; i < MAT_NUM; ++i) {
    _matIcons[i]->init(food.getMatPriceArr(i));
    _matIcons[i]->addEventListener(rt::Event::TOUCH, this, &DecoBoardObj::onIcon);
  }
  for (int i = 0; i < DECO_NUM; ++i) {
    _decoIcons[i]->init(food.getDecoPriceArr(i));
    _decoIcons[i]->addEventListener(rt::Event::TOUCH, this, &DecoBoardObj::onIcon);
  }
  if (_effect) platform().app->juggler().add(_effect);
  showPage(InDeco::MAT);
}

// Both pages are hidden and the scroller is cleared before the wanted page goes in, so the two are
// not shown together. Locks are read again at each showing of the topping page.
void DecoBoardObj::showPage(int page) {
  _page = page;
  _scroller->destroy();
  _matPage->visible = false;
  _decoPage->visible = false;
  const rt::Rect view{0, 0, VIEW_W, VIEW_H};
  if (page == InDeco::MAT) {
    FoodMgr& food = FoodMgr::getInstance();
    _matPage->visible = true;
    for (const auto& icon : _matIcons) {
      icon->setNew(false);
      // A stored flag of 0 means locked. The lock label and the dark copy are separate switches on
      // the icon and are set together here.
      const bool locked = food.getIsLockArr(icon->frm) == 0;
      icon->lock(locked);
      icon->inActive(locked);
    }
    _scroller->initData({_matPage}, view, ScrollSprite::ROW, -1, false);
    // New marks last for one showing: the list is emptied after it has been read, and the loop
    // above clears the old marks at the next showing. Numbers outside 0-47 are skipped because
    // they have no icon.
    for (int id : food.getNewArr())
      if (id >= 0 && id < MAT_NUM) _matIcons[id]->setNew(true);
    food.setNewArr({});
  } else {
    setChecks();
    _decoPage->visible = true;
    _scroller->initData({_decoPage}, view, ScrollSprite::ROW, -1, false);
  }
  _scroller->init(true);
}

void DecoBoardObj::setChecks() {
  // Kind and number must both match, since table 3 and dish 3 share the number 3. Ornaments are
  // kind 2 and get no check mark.
  for (const auto& icon : _decoIcons)
    icon->setChk((icon->cate == 0 && icon->frm == _myTable) ||
                 (icon->cate == 1 && icon->frm == _myContainer));
}

void DecoBoardObj::selectTab(rt::MovieClip& tab) {
  const int lang = Lang::frame();
  // Both tabs are first put back to unselected and touchable; the chosen one is then changed, so
  // it does not matter which was selected before.
  _matBtn->setCurrentFrame(lang);
  _decoBtn->setCurrentFrame(lang);
  _matBtn->touchable = _decoBtn->touchable = true;
  tab.setCurrentFrame(SELECTED + lang);
  tab.touchable = false;
  showPage(&tab == _matBtn.get() ? InDeco::MAT : InDeco::DECO);
  SoundMgr::getInstance().playSound("SOUND_CLICK");
}

void DecoBoardObj::onTab(rt::TouchEvent& e) {
  for (rt::MovieClip* tab : {_matBtn.get(), _decoBtn.get()})
    if (tab->touchable && e.getTouch(tab, rt::TouchPhase::BEGAN)) {
      // The search ends here because selectTab makes the other tab touchable; going on could test
      // that tab against the same event.
      selectTab(*tab);
      return;
    }
}

// Finds the shared pointer that belongs to the event's raw target, because the unlock popup has to
// be given a shared one. Null when the object is on neither page.
std::shared_ptr<DecoIconObj> DecoBoardObj::iconOf(const rt::DisplayObject* o) const {
  for (const auto* list : {&_matIcons, &_decoIcons})
    for (const auto& icon : *list)
      if (icon.get() == o) return icon;
  return nullptr;
}

void DecoBoardObj::onIcon(rt::TouchEvent& e) {
  const auto icon = iconOf(dynamic_cast<rt::DisplayObject*>(e.currentTarget()));
  if (!icon) return;
  if (rt::Touch* began = e.getTouch(icon.get(), rt::TouchPhase::BEGAN)) {
    // Whether this is a tap or a scroll is known only at the end of the touch, so the start is
    // just noted. One field serves all the icons and holds the latest start.
    _touchX = began->globalX();
    return;
  }
  rt::Touch* ended = e.getTouch(icon.get(), rt::TouchPhase::ENDED);
  // From x 100 to 102.5 is a tap, to 103 is not. Vertical movement is not measured.
  if (!ended || std::fabs(ended->globalX() - _touchX) >= TAP_DISTANCE) return;  // a scroll drag
  if (_page == InDeco::MAT) {
    tapMat(icon);
  } else {
    tapDeco(icon);
  }
}

// An open topping can be bought again and again: each tap charges and hands over one more. With 50
// gold and a price of 20, 30 is left. The put-down sound also plays when the tap only opens a
// message.
void DecoBoardObj::tapMat(const std::shared_ptr<DecoIconObj>& icon) {
  icon->setNew(false);
  DataMgr& data = DataMgr::getInstance();
  if (icon->lock()) {
    // The callback holds the board weakly, so a popup that outlasts the board neither keeps it
    // alive nor calls into a dead one; it then does nothing.
    std::weak_ptr<rt::DisplayObject> self = shared();
    PopMsgUnlock unlockCall{icon, [self](const std::shared_ptr<rt::DisplayObject>& target) {
                              if (auto board = std::dynamic_pointer_cast<DecoBoardObj>(self.lock()))
                                board->unlock(target);
                            }};
    if (AdService::get().hasVideoAd())
      PopMsg::getInstance().init("unlock_deco_gold_ad", unlockCall);
    else
      PopMsg::getInstance().init("unlock_deco_gold", unlockCall, InGameConst::UNLOCK_PRICE);
  } else if (data.getGold() >= icon->num()) {
    data.incGold(-icon->num());
    data.saveLocal();
    _screen.setDeco(InDeco::MAT, 0, icon->frm);
  } else {
    PopMsg::getInstance().init("not_enough_gold");
  }
  SoundMgr::getInstance().playSound("SOUND_DECO_PUTDOWN");
}

// For a table or dish the new choice is stored in FoodMgr and the gold taken before the single
// save, so both are in place by then. With 1000 gold, a price of 900 leaves 100. An ornament
// stores no choice and can be bought repeatedly.
void DecoBoardObj::tapDeco(const std::shared_ptr<DecoIconObj>& icon) {
  DataMgr& data = DataMgr::getInstance();
  FoodMgr& food = FoodMgr::getInstance();
  if (data.getGold() < icon->num()) {
    PopMsg::getInstance().init("not_enough_gold");
    SoundMgr::getInstance().playSound("SOUND_DECO_PUTDOWN");
    return;
  }
  if (icon->cate == 0) {
    if (icon->frm == food.getMyTable()) return;  // the table already chosen: nothing, not even a sound
    food.setMyTable(icon->frm);
  } else if (icon->cate == 1) {
    if (icon->frm == food.getMyContainer()) return;
    food.setMyContainer(icon->frm);
  }
  data.incGold(-icon->num());
  data.saveLocal();
  _screen.setDeco(InDeco::DECO, icon->cate, icon->frm);
  // The board's copies must follow the purchase before setChecks, which compares the icons with
  // them and not with FoodMgr.
  if (icon->cate == 0) _myTable = icon->frm;
  if (icon->cate == 1) _myContainer = icon->frm;
  if (icon->cate <= 1) setChecks();
  SoundMgr::getInstance().playSound("SOUND_DECO_PUTDOWN");
}

// Runs as the popup's callback with the icon the popup was given; an object of another type is
// ignored. No gold is taken here.
void DecoBoardObj::unlock(const std::shared_ptr<rt::DisplayObject>& target) {
  const auto icon = std::dynamic_pointer_cast<DecoIconObj>(target);
  if (!icon) return;
  FoodMgr::getInstance().setIsLockArr(icon->frm);
  DataMgr::getInstance().saveLocal();
  icon->lock(false);
  icon->inActive(false);
  if (_effect) {
    // The icon sits in the scrolled page and the effect directly on the board, so the point goes
    // through global coordinates. That way the sparkle appears where the icon stands after
    // scrolling.
    const rt::Point at = icon->localToGlobal({28, 28});
    const rt::Point local = globalToLocal(at);
    _effect->setEmitterX(local.x);
    _effect->setEmitterY(local.y);
    _effect->start(EFFECT_TIME);
  }
  SoundMgr::getInstance().playSound("SOUND_BUY_ITEM");
  rt::trace("deco", "topping " + std::to_string(icon->frm) + " unlocked");
}

void DecoBoardObj::destroy() {
  // Before the build the pointers used below are empty.
  if (!isBuilt()) return;
  _scroller->destroy();
  for (rt::MovieClip* tab : {_matBtn.get(), _decoBtn.get()})
    tab->removeEventListener(rt::Event::TOUCH, this, &DecoBoardObj::onTab);
  for (const auto* list : {&_matIcons, &_decoIcons})
    for (const auto& icon : *list) {
      icon->removeEventListener(rt::Event::TOUCH, this, &DecoBoardObj::onIcon);
      icon->destroy();
    }
  if (_effect) {
    // The effect leaves the juggler before the board lets go of it, matching the add in init.
    platform().app->juggler().remove(_effect.get());
    _effect->removeFromParent(true);
    _effect.reset();
  }
  for (auto* o : std::initializer_list<rt::DisplayObject*>{_matBtn.get(), _decoBtn.get(), _board.get(),
                                                           _matPage.get(), _decoPage.get(), _scroller.get()})
    o->removeFromParent(true);
  _matBtn.reset(), _decoBtn.reset(), _board.reset(), _matPage.reset(), _decoPage.reset(), _scroller.reset();
  _matIcons.clear(), _decoIcons.clear();
  // The next build makes new tabs, pages and icons, so pointers taken from the accessors earlier
  // no longer belong to the board.
  rebuildWhenAdded();
  visible = false;
}

}  // namespace game
