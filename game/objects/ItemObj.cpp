/*
 * Draws one shop cell and reports taps on it. setItem stores the cell's values and derives from
 * them which pictures, plates and marks are visible; setBuyItem and setExItem later patch that
 * picture without a full refill, and setSelectBuy drives the preview mark separately. The check
 * mark is not stored: chkSelect works it out from the heroine or the player data, so it must run
 * again whenever either changes. Taps go the other way, from touchHandler to the shop, which
 * receives the cell itself and can call back into it.
 */
#include "game/objects/ItemObj.h"

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/objects/CharAni.h"
#include "game/objects/NumObj.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {
namespace {

constexpr float IMG_Y = 45;

// Marks drawn per language.
std::string langFrame(const char* prefix) {
  return Lang::langFrameName(prefix);
}

// An index outside the clip's frames is ignored and the clip keeps the frame it had, so a bad
// offset or level shows the previous picture.
void setFrame(rt::MovieClip& mc, int frame) {
  if (frame >= 0 && frame < mc.numFrames()) mc.setCurrentFrame(frame);
}

}  // namespace

ItemObj::ItemObj(Shop* shop, CharAni* heroine) : _shop(shop), _char(heroine) {
  buildOnce();
}

void ItemObj::build() {
  auto atlas = Assets::getZelu();
  _itemBg = Assets::clip(*atlas, "itemBg");
  _itemBg->touchable = true;  // the cell's only touch target
  addChild(_itemBg);
  _priceBg = Assets::clip(*atlas, "priceBg");
  _priceBg->x = 2, _priceBg->y = 90;
  addChild(_priceBg);
  const float imgX = _itemBg->width() / 2;
  _itemImg = Assets::clip(*atlas, "itemImg");
  _houseImg = Assets::clip(*atlas, "houseItemImg");
  // The pivot is moved to the middle so that pictures centre on the same point. Both clips can
  // share that point because setItem shows at most one of them.
  for (auto& mc : {_itemImg, _houseImg}) {
    mc->pivotX = mc->width() / 2, mc->pivotY = mc->height() / 2;
    mc->x = imgX, mc->y = IMG_Y;
    addChild(mc);
  }
  _itemMk = Assets::image(*atlas, "itemMk0000", {.x = imgX, .y = IMG_Y, .centred = true});
  addChild(_itemMk);
  _priceNum = std::make_shared<NumObj>(4, NumObj::JYM, false, NumObj::CENTER);
  _priceNum->x = 28, _priceNum->y = 100;
  _priceNum->touchable = false;
  addChild(_priceNum);
  _buyMark = Assets::image(*atlas, langFrame("buyMark"), {.x = 4, .y = 90});
  addChild(_buyMark);
  _buyBtn = Assets::image(*atlas, langFrame("buyBtn"), {.x = 48, .y = 45, .centred = true});
  addChild(_buyBtn);
  _exMark = Assets::image(*atlas, langFrame("exMark"), {.x = 4, .y = 90});
  addChild(_exMark);
  _chkMark = Assets::image(*atlas, "chkMark0000", {.x = 47, .y = 46});
  addChild(_chkMark);
  _buyBtn->visible = _buyMark->visible = _exMark->visible = _chkMark->visible = false;
}

void ItemObj::setItem(int cate, int idx, int offset, int price, int lv, bool own, bool ex, int mode) {
  ensureBuilt();
  _cate = cate, _idx = idx, _lv = lv, _own = own, _ex = ex, _mode = mode;
  // The marks are cleared first because the branches below only switch on the one they need; a
  // cell reused for another item would otherwise keep its old mark.
  _buyBtn->visible = _buyMark->visible = _exMark->visible = false;
  // The "none" cell has its own background frame and no picture, price or lock. It returns early
  // but still refreshes the check mark, since "none" can be the current choice.
  if (idx == -1) {
    setFrame(*_itemBg, 1);
    _itemImg->visible = _houseImg->visible = false;
    _priceNum->visible = _itemMk->visible = _priceBg->visible = false;
    chkSelect();
    return;
  }
  setFrame(*_itemBg, 0);
  const bool fashion = mode == MODE_FASHION;
  _itemImg->visible = fashion;
  _houseImg->visible = !fashion;
  // Items of several categories share one clip, so the category's offset is added: offset 20 with
  // idx 3 shows frame 23.
  setFrame(fashion ? *_itemImg : *_houseImg, offset + idx);
  // Ownership is tested before level, so an owned item shows its owned mark even when the player's
  // level is below lv. Otherwise the level decides, inclusively: lv 5 is open to a level 5 player
  // and locked to a level 4 one.
  if (own) {
    _priceNum->visible = _itemMk->visible = _priceBg->visible = false;
    _buyMark->visible = true;
  } else if (DataMgr::getInstance().getLevel() >= lv) {
    _priceNum->visible = true;
    _priceNum->num(price);
    _itemMk->visible = false;
    _priceBg->visible = !ex;
    setFrame(*_priceBg, 0);
    _exMark->visible = ex;
  } else {
    _priceNum->visible = false;
    _itemMk->visible = true;
    _priceBg->visible = true;
    // Frame 0 is the plate behind a price, and a locked item uses its required level as the frame:
    // lv 7 picks frame 7.
    setFrame(*_priceBg, lv);
  }
  chkSelect();
}

void ItemObj::touchHandler(rt::TouchEvent& event) {
  rt::Touch* touch = event.getTouch(_itemBg.get(), rt::TouchPhase::ENDED);
  if (!touch || !ScrollSprite::isTap(*touch, ScrollSprite::ROW, TAP_DISTANCE)) return;
  if (_shop) _shop->selectItem(_cate, _idx, touch->globalX(), touch->globalY(), *this);
}

// Fashion mode never checks the "none" cell and needs a heroine. House mode compares -1 like any
// other index, so there the "none" cell is checked when the stored value is -1.
void ItemObj::chkSelect() {
  if (!_chkMark) return;
  if (_mode == MODE_FASHION)
    _chkMark->visible = _idx != -1 && _char && _char->getCateFashion(_cate) == _idx;
  else
    _chkMark->visible = DataMgr::getInstance().getHouseSetValue(_cate) == _idx;
}

void ItemObj::setSelectBuy(bool on) {
  ensureBuilt();
  rt::Juggler& juggler = platform().app->juggler();
  // A pop still running would go on driving the scale, so it is dropped first. The scale is then
  // set back to 1 because a "from" tween ends at the current value: interrupted at 0.8, the mark
  // would otherwise settle at 0.8.
  juggler.removeTweens(_buyBtn.get());
  _buyBtn->visible = on;
  _buyBtn->scaleX = _buyBtn->scaleY = 1;
  if (on) {
    rt::TweenOptions options;
    options.transition = rt::Transitions::easeOutBack;
    options.from = true;
    juggler.tween(*_buyBtn, 0.2, {{"scale", 0.5f}}, options);
  }
}

// Changes this cell only. The next setItem overwrites the result with its own arguments, so the
// caller's item data must record the purchase too. The preview mark is left to setSelectBuy.
void ItemObj::setBuyItem() {
  ensureBuilt();
  _priceNum->visible = _itemMk->visible = _priceBg->visible = _exMark->visible = false;
  _buyMark->visible = true;
  _own = true;
}

void ItemObj::setExItem() {
  ensureBuilt();
  _priceNum->visible = _itemMk->visible = _priceBg->visible = false;
  _exMark->visible = true;
  _ex = true;
}

}  // namespace game
