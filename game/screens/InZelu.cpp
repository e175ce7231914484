/*
 * Runs the shop from two remembered values, the mode and the open category, which decide the cells
 * listed and whether a tap changes the heroine or the room. initialize builds the display objects
 * and opens the first tab; openTab refills one fixed set of cells, whose taps come back through
 * selectItem. A preview changes what is drawn and nothing else, while wearing, placing, buying or
 * trying an item also writes to DataMgr. Bought and tried items go through take and then
 * lookTaken, after a check of _open because the player may have left by then. goBack ends a visit,
 * and disposeTemporarily drops what was built.
 */
#include "game/screens/InZelu.h"

#include <string>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/PhotoFolder.h"
#include "game/manager/SaveMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/objects/NickObj.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopMsgData.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "game/util/TezUtil.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

constexpr float CHAR_X = 240, CHAR_Y = 485;
constexpr float TAB_Y = 506;
// Both tab rows share these positions, as just one row is visible at a time; the house row uses
// the first four.
constexpr float TAB_X[] = {6, 85, 163, 242, 320, 398};
constexpr float LIST_X = 10, LIST_Y = 584, LIST_W = 460;

void playSound(const char* name) {
  SoundMgr::getInstance().playSound(name);
}

std::string frame(const std::string& prefix, int n) {
  return Lang::frameName(prefix, n);
}

std::shared_ptr<rt::Button> button(const std::string& texture, float x, float y) {
  auto b = std::make_shared<rt::Button>(Assets::getZelu()->getTexture(texture));
  b->x = x, b->y = y;
  return b;
}

}  // namespace

InZelu::InZelu(Game& game) : Screen(game) {}

// The listeners capture this, so they come off before the screen goes. After a teardown the call
// does nothing, as _backBtn is null.
InZelu::~InZelu() {
  listen(false);
}

CharAni* InZelu::heroine() const {
  return _char.get();
}

BgObj& InZelu::bg() const {
  return *_game.getBgObj();
}

void InZelu::initialize() {
  // build appends to the tab and cell vectors, so entering again without a dispose would double
  // them.
  if (_open) teardown();
  build();
  // Without the heroine (her skeleton set missing, traced by build) the shop still sells the room.
  if (_char) _char->init(CharAni::SCENE_SHOP);
  _list->init(true);
  DataMgr& data = DataMgr::getInstance();
  // An outfit is stored here just when the player has none yet, so an existing one is not
  // overwritten. It is read after init has set the heroine up.
  if (!data.getZeluObj() && _char) data.setZeluObj(_char->returnSaveObj());
  // openTab returns at once while _open is false or when the category equals _nowCate, so both are
  // set before the first tab opens.
  _open = true;
  _buyMode = MODE_FASHION;
  _nowCate = -1;
  openTab(CharAni::CATE_CHAR);
  listen(true);
  _nick->init();
  drawTabs();
  visible = true;
}

void InZelu::build() {
  bg().initBg(std::nullopt, true);
  bg().setY(0);
  // The heroine is borrowed from AniMgr, and the cast gives null when there is none. That is why
  // the code tests _char before using it.
  _char = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  if (!_char) rt::trace("zelu", "no heroine: " + AniMgr::getInstance().lastError());
  if (_char) {
    _char->x = CHAR_X, _char->y = CHAR_Y;
    addChild(_char);
  }
  _backBtn = button("backBtn0000", 1, 412);
  addChild(_backBtn);
  _charModeBtn = button("charCateBtn0000", 290, 410);
  addChild(_charModeBtn);
  _houseModeBtn = button("houseCateBtn0000", 378, 410);
  addChild(_houseModeBtn);
  _cameraBtn = button(frame("cameraBtn", Lang::frame()), 393, 76);
  addChild(_cameraBtn);
  for (int k = 0; k < InZeluItems::FASHION_TABS; ++k) {
    _fashionTabs.push_back(button("cateBtn" + std::to_string(k) + "0000", TAB_X[k], TAB_Y));
    addChild(_fashionTabs.back());
  }
  for (int k = 0; k < InZeluItems::HOUSE_TABS; ++k) {
    _houseTabs.push_back(button("cateHBtn" + std::to_string(k) + "0000", TAB_X[k], TAB_Y));
    addChild(_houseTabs.back());
  }
  _lowBg = std::make_shared<rt::Image>(Assets::getZelu()->getTexture("lowBg0000"));
  _lowBg->y = 569;
  // The panel is a backdrop and must not take taps meant for the list.
  _lowBg->touchable = false;
  addChild(_lowBg);
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  // The cells are made once per visit and refilled by openTab. _cells is the order the listing
  // fills, and items hands the same objects to the list. The heroine pointer they get can be null.
  for (int i = 0; i < MAX_ITEM_LEN; ++i) {
    auto cell = std::make_shared<ItemObj>(this, _char.get());
    _cells.push_back(cell);
    items.push_back(cell);
  }
  _list = std::make_shared<ScrollSprite>();
  _list->x = LIST_X, _list->y = LIST_Y;
  addChild(_list);
  // The cells keep the x their listing gives them (step 0); the view is not clipped.
  _list->initData(items, rt::Rect{0, 0, LIST_W, 140}, ScrollSprite::ROW, 0, false);
  _nick = std::make_shared<NickObj>();
  _nick->x = 137, _nick->y = 88;
  addChild(_nick);
}

// Adds or removes the listeners of all buttons and cells. Removal names the event type and this as
// the owner, so the lambdas need not be kept. A null _backBtn means that nothing is built, and the
// call does nothing.
void InZelu::listen(bool on) {
  if (!_backBtn) return;
  auto hook = [this, on](const std::shared_ptr<rt::Button>& b, std::function<void()> fn) {
    if (on)
      b->addEventListener(rt::Event::TRIGGERED, this, [fn = std::move(fn)](rt::Event&) { fn(); });
    else
      b->removeEventListener(rt::Event::TRIGGERED, this);
  };
  hook(_backBtn, [this] { goBack(); });
  hook(_cameraBtn, [this] { takePhoto(); });
  hook(_charModeBtn, [this] {
    playSound("SOUND_CLICK");
    setMode(MODE_FASHION);
  });
  hook(_houseModeBtn, [this] {
    playSound("SOUND_CLICK");
    setMode(MODE_HOUSE);
  });
  for (int k = 0; k < static_cast<int>(_fashionTabs.size()); ++k)
    hook(_fashionTabs[k], [this, k] {
      playSound("SOUND_CLICK");
      openTab(k);
    });
  for (int k = 0; k < static_cast<int>(_houseTabs.size()); ++k)
    hook(_houseTabs[k], [this, k] {
      playSound("SOUND_CLICK");
      openTab(k);
    });
  for (auto& cell : _cells) {
    // The callback holds a raw pointer to its cell: a shared one, stored in the cell's own
    // listener, would keep the cell alive for good.
    if (on)
      cell->addEventListener(rt::TouchEvent::TOUCH, this, [c = cell.get()](rt::Event& e) {
        c->touchHandler(static_cast<rt::TouchEvent&>(e));
      });
    else
      cell->removeEventListener(rt::TouchEvent::TOUCH, this);
  }
}

// Listeners come off while the buttons and cells still exist, and _selected is cleared before the
// cells it may point to are released. The heroine is not removed, as she is borrowed. Running it
// twice is harmless: the pointers are null and the vectors empty the second time.
void InZelu::teardown() {
  listen(false);
  if (_list) {
    _list->destroy();
    _list->disposeData();
  }
  if (_nick) _nick->destroy();
  _selected = nullptr;
  for (auto* obj : std::initializer_list<rt::DisplayObject*>{_list.get(), _backBtn.get(), _cameraBtn.get(),
                                                             _charModeBtn.get(), _houseModeBtn.get(),
                                                             _lowBg.get(), _nick.get()})
    if (obj) removeChild(obj, true);
  for (auto* tabs : {&_fashionTabs, &_houseTabs})
    for (auto& tab : *tabs) removeChild(tab, true);
  _fashionTabs.clear();
  _houseTabs.clear();
  _cells.clear();
  _list.reset();
  _backBtn.reset(), _cameraBtn.reset(), _charModeBtn.reset(), _houseModeBtn.reset();
  _lowBg.reset();
  _nick.reset();
  _maxItemIdx = 0;
  _open = false;
}

void InZelu::disposeTemporarily() {
  teardown();
  // The atlas goes after teardown, since the buttons and the panel use its textures until then.
  Assets::removeTextureAtlas("zelu");
  bg().removeObject();
  visible = false;
}

void InZelu::drawTabs() {
  const int lang = Lang::frame();
  const bool fashion = _buyMode == MODE_FASHION;
  // Language pairs: the odd frame of a pair marks the active mode.
  _charModeBtn->setUpState(Assets::getZelu()->getTexture(frame("charCateBtn", 2 * lang + (fashion ? 1 : 0))));
  // With lang 1, fashion mode gives the heroine's button frame 3 and this one frame 2; house mode
  // gives them 2 and 3.
  _houseModeBtn->setUpState(
      Assets::getZelu()->getTexture(frame("houseCateBtn", 2 * lang + (fashion ? 0 : 1))));
  // Category numbers overlap between the modes, so a tab is drawn as open only if its row's mode
  // is active and its number equals _nowCate.
  for (int k = 0; k < static_cast<int>(_fashionTabs.size()); ++k) {
    _fashionTabs[k]->visible = fashion;
    _fashionTabs[k]->setUpState(Assets::getZelu()->getTexture(
        frame("cateBtn" + std::to_string(k), fashion && k == _nowCate ? 1 : 0)));
  }
  for (int k = 0; k < static_cast<int>(_houseTabs.size()); ++k) {
    _houseTabs[k]->visible = !fashion;
    _houseTabs[k]->setUpState(Assets::getZelu()->getTexture(
        frame("cateHBtn" + std::to_string(k), !fashion && k == _nowCate ? 1 : 0)));
  }
}

void InZelu::setMode(int mode) {
  if (!_open) return;
  // The preview ends before _buyMode changes, because unselectedItem reads the mode to choose
  // between restoring the outfit and the room.
  unselectedItem();
  _buyMode = mode == MODE_HOUSE ? MODE_HOUSE : MODE_FASHION;
  // Without this reset openTab could take the new mode's tab for the one already open, as the
  // numbers overlap, and keep the old listing.
  _nowCate = -1;
  openTab(_buyMode == MODE_HOUSE ? CATE_WALL : CharAni::CATE_CHAR);
  drawTabs();
}

void InZelu::openTab(int cate) {
  if (!_open || cate == _nowCate) return;
  // The listing is fetched before anything changes, so a tab that does not exist leaves the
  // preview, the open tab and the cells as they were.
  const std::vector<InZeluItems::Cell> listing = InZeluItems::listing(_buyMode, cate);
  if (listing.empty()) return;
  unselectedItem();
  _nowCate = cate;
  drawTabs();
  DataMgr& data = DataMgr::getInstance();
  const bool house = _buyMode == MODE_HOUSE;
  const int look = house ? ItemObj::MODE_HOUSE : ItemObj::MODE_FASHION;
  std::size_t n = 0;
  for (const InZeluItems::Cell& item : listing) {
    if (n >= _cells.size()) break;
    ItemObj& cell = *_cells[n++];
    // Ownership and trial marks are read afresh at each opening, so an item bought or tried while
    // another tab was showing gets its mark here.
    const bool own =
        house ? data.getBuyHouseItem(item.cate, item.idx) : data.getBuyCharItem(item.cate, item.idx);
    const bool ex =
        house ? data.getBuyHouseTmp(item.cate, item.idx) : data.getBuyCharTmp(item.cate, item.idx);
    cell.setItem(item.cate, item.idx, InZeluItems::frameOffset(_buyMode, item.cate),
                 InZeluItems::getItemPrice(_buyMode, item.cate, item.idx),
                 InZeluItems::getItemLevel(_buyMode, item.cate, item.idx), own, ex, look);
    cell.visible = true;
    cell.x = static_cast<float>(item.x);
  }
  _maxItemIdx = static_cast<int>(n);
  // Cells past the listing still hold the item of an earlier one. They are hidden, and _maxItemIdx
  // keeps cellOf and chkAllSelect from reaching them.
  for (; n < _cells.size(); ++n) {
    _cells[n]->visible = false;
    _cells[n]->x = 0;
  }
  _list->update(true);
}

// The mode is compared first, as the same category and item numbers name different things in
// fashion and house. Null means the item is not in the current listing.
ItemObj* InZelu::cellOf(int cate, int idx, int mode) const {
  if (mode != _buyMode) return nullptr;
  for (int i = 0; i < _maxItemIdx && i < static_cast<int>(_cells.size()); ++i)
    if (_cells[i]->cate() == cate && _cells[i]->idx() == idx) return _cells[i].get();
  return nullptr;
}

// Takes the mark off the cell, then puts back the whole stored outfit or room, whichever the mode
// says was previewed. Without a preview nothing is redrawn.
void InZelu::unselectedItem() {
  if (!_selected) return;
  _selected->setSelectBuy(false);
  _selected = nullptr;
  if (_buyMode == MODE_FASHION) {
    if (_char) _char->changeAllFashion();
  } else {
    bg().restoreBg();
  }
}

void InZelu::chkAllSelect() {
  for (int i = 0; i < _maxItemIdx && i < static_cast<int>(_cells.size()); ++i) _cells[i]->chkSelect();
}

// Picks the heroine's reaction by category. The sound hangs on playAni's result, so a reaction
// that did not start stays silent. House items have none.
void InZelu::buyAnimation(int cate, int mode) {
  if (mode != MODE_FASHION || !_char) return;
  if (cate == CharAni::CATE_CAP || cate == CharAni::CATE_GLASS || cate == CharAni::CATE_EAR) {
    if (_char->playAni(CharAni::ANI_BUY_CAP)) playSound("SOUND_TASTE_GOOD1");
  } else if (cate == CharAni::CATE_HAND) {
    if (_char->playAni(CharAni::ANI_BUY_TOOL)) playSound("SOUND_TASTE_GOOD0");
  } else {
    if (_char->playAni(CharAni::ANI_BUY_CLOTH)) playSound("SOUND_TASTE_GOOD0");
  }
}

// Changes the look without writing to DataMgr, which is what lets unselectedItem return to the
// stored state.
void InZelu::preview(int cate, int idx) {
  if (_buyMode == MODE_FASHION) {
    if (_char) _char->changeOneFashion(cate, idx, true, false);
  } else {
    bg().changeBg(cate, idx);
  }
}

// The order of the tests matters. The level lock comes first and leaves a running preview alone,
// then come the "none" cell, a first tap, a second tap and an owned item. An item of level 3 that
// is not owned opens the popup for a player of level 2 and is previewed at level 3.
void InZelu::selectItem(int cate, int idx, float, float, ItemObj& cell) {
  if (!_open) return;
  DataMgr& data = DataMgr::getInstance();
  // Locked by level: the level popup instead of a preview.
  if (!cell.own() && cell.lv() > data.getLevel()) {
    playSound("SOUND_UNSET");
    _game.showCustomPopup("heart");
    return;
  }
  // A preview ends; which cell it was still matters below.
  ItemObj* previewed = _selected;
  // The outfit is restored in full because the accessories tab mixes two categories, so the next
  // item may not replace the previewed one. The room needs no restore: a house tab lists one
  // category, and changeBg below replaces the piece.
  if (previewed) {
    previewed->setSelectBuy(false);
    if (_buyMode == MODE_FASHION && _char) _char->changeAllFashion();
  }
  if (idx == -1) {
    // "None": the category comes off for good (the earrings take the bracelet with them).
    _selected = nullptr;
    if (_char) {
      _char->changeOneFashion(cate, -1);
      data.setZeluObj(_char->returnSaveObj());
    }
    data.saveLocal();
    playSound("SOUND_UNSET");
  } else if (!cell.own() && previewed != &cell) {
    // The cell is compared with the one previewed just before this tap. Tapping A, then B, then A
    // previews A again and does not offer it.
    _selected = &cell;
    cell.setSelectBuy(true);
    preview(cate, idx);
    playSound("SOUND_BTN_CLICK");
    buyAnimation(cate, _buyMode);
  } else if (!cell.own()) {
    // The second tap offers the item. The calls name the item and its mode, never the cell: the
    // video's reward may come after the tab changed or the shop was left.
    _selected = &cell;
    // The mark and the previewed outfit were taken off above, so both are put back before the
    // message box opens.
    cell.setSelectBuy(true);
    preview(cate, idx);
    const int mode = _buyMode;
    PopMsgItemCalls calls;
    calls.buy = [this, mode](int c, int i, const std::shared_ptr<rt::DisplayObject>&) {
      purchase(c, i, mode);
    };
    calls.trial = [this, mode](int c, int i, const std::shared_ptr<rt::DisplayObject>&) {
      trial(c, i, mode);
    };
    // Both callbacks are passed either way; the video's readiness at this moment changes just the
    // box that is shown.
    const bool video = AdService::get().hasVideoAd();
    PopMsg::getInstance().init(video ? "zelu_deco_ad" : "zelu_deco", calls,
                               PopMsgItemPrice{InZeluItems::getItemPrice(mode, cate, idx), cate, idx, {}});
    return;
  } else {
    // Owned: worn or placed for good.
    _selected = nullptr;
    if (_buyMode == MODE_FASHION) {
      if (_char) {
        _char->changeOneFashion(cate, idx);
        data.setZeluObj(_char->returnSaveObj());
      }
    } else {
      bg().changeBg(cate, idx);
      data.setHouseSetValue(cate, idx);
    }
    data.saveLocal();
    playSound("SOUND_CLICK_BUYITEM");
    buyAnimation(cate, _buyMode);
  }
  // Wearing or placing one item can take the check mark from another, so the whole listing is
  // refreshed.
  chkAllSelect();
}

void InZelu::purchase(int cate, int idx, int mode) {
  DataMgr& data = DataMgr::getInstance();
  const bool house = mode == MODE_HOUSE;
  rt::trace("zelu", std::string("bought ") + (house ? "house" : "fashion") + " item " + std::to_string(idx) +
                        " of category " + std::to_string(cate) + " for " +
                        std::to_string(InZeluItems::getItemPrice(mode, cate, idx)) + " gold, " +
                        std::to_string(data.getGold()) + " left");
  if (!_open) {
    // Paid for after the shop was left: the item is the player's; nothing on screen changes.
    house ? data.buyHouseItem(cate, idx) : data.buyCharItem(cate, idx);
    return;
  }
  // The item is recorded and worn first, so that the later upload and the check marks see the new
  // state.
  take(cate, idx, mode, true);
  playSound("SOUND_SET");
  lookTaken(cate, mode);
  chkAllSelect();
}

void InZelu::trial(int cate, int idx, int mode) {
  // A trial costs no gold, so unlike a purchase it leaves no record when it comes too late.
  if (!_open) {
    rt::trace("zelu", "trial reward after the shop was left: dropped");
    return;
  }
  take(cate, idx, mode, false);
  lookTaken(cate, mode);
  chkAllSelect();
}

void InZelu::lookTaken(int cate, int mode) {
  // A purchase comes from the message box's yes, which closes the box only after it: the thumbnail
  // of the new look is taken a frame later, when nothing covers her. Her buy animation follows it,
  // as making the thumbnail ends whatever she was playing.
  auto show = [this, cate, mode] {
    if (!_open) return;  // left already: the back button uploaded the look
    uploadLook();
    buyAnimation(cate, mode);
  };
  // Without an app there is no juggler to delay the call, so it runs at once.
  if (platform().app)
    platform().app->juggler().delayedCall(this, 0, std::move(show));
  else
    show();
}

// Shared by purchases and trials: bought chooses between the lasting record and the trial record,
// while the item is worn or placed the same way.
void InZelu::take(int cate, int idx, int mode, bool bought) {
  DataMgr& data = DataMgr::getInstance();
  if (_selected) _selected->setSelectBuy(false);
  _selected = nullptr;
  // The cell of the item if this listing shows it; another tab's cells are left alone.
  if (ItemObj* cell = cellOf(cate, idx, mode)) bought ? cell->setBuyItem() : cell->setExItem();
  if (mode == MODE_HOUSE) {
    bg().changeBg(cate, idx);
    bought ? data.buyHouseItem(cate, idx) : data.buyHouseTmp(cate, idx);
    data.setHouseSetValue(cate, idx);
  } else {
    if (_char) _char->changeOneFashion(cate, idx);
    bought ? data.buyCharItem(cate, idx) : data.buyCharTmp(cate, idx);
    // The outfit is read back from the heroine after her change, so the stored object includes the
    // new item.
    if (_char) data.setZeluObj(_char->returnSaveObj());
    data.saveLocal();
  }
}

void InZelu::uploadLook() {
  if (!_char) return;
  // The cached thumbnail shows the look from before this change: the server gets the new one.
  _char->getCharThumb(true);
  ConnectMgr::getInstance().saveData(_char->getCharThumbPng());
}

void InZelu::goBack() {
  if (!_open) return;
  // The preview must end before the thumbnail is made, or an item the player does not own would
  // show in the uploaded look.
  unselectedItem();
  if (_char) {
    _char->getCharThumb(true);
    ConnectMgr::getInstance().saveData(_char->getCharThumbPng());
  }
  playSound("SOUND_BTN_CLICK");
  changeScreen("zeluToGame");
}

void InZelu::takePhoto() {
  playSound("SOUND_CAMERA");
  const rt::Stage& stage = platform().app->stage();
  rt::Bitmap capture = TezUtil::PrismCapture(stage, 0, 0, 480, 800);
  // Just the latest result is remembered; the next photo replaces it.
  _lastPhoto = SaveMgr::getInstance().saveFileImage(capture, PhotoFolder::newFilePath(PhotoFolder::ZELU));
}

}  // namespace game
