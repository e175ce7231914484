#pragma once
// One cell of the dress-up and house shop's item list: the item's picture and its state for the
// player (price, owned, tried, locked by level), a check mark when the item is worn or placed and a
// buy mark while it is previewed. A tap (a touch that ends less than 5 px from its start along x, the
// list's axis) goes to the shop through Shop::selectItem; a longer move was a scroll of the list.
//
// Children are built when the cell is first added to the display tree; setItem before that builds
// them at once. Pictures come from the shop atlas (Assets::getZelu).

#include <memory>

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
class TouchEvent;
}  // namespace rt

namespace game {

class CharAni;
class NumObj;

class ItemObj : public rt::Sprite {
 public:
  /// What the cell asks of the shop screen that owns it.
  class Shop {
   public:
    virtual ~Shop() = default;
    /// A tap on `cell` at stage point (x, y). Called from the cell's touch listener.
    virtual void selectItem(int cate, int idx, float x, float y, ItemObj& cell) = 0;
  };

  static constexpr int MODE_FASHION = 0;
  static constexpr int MODE_HOUSE = 1;
  /// px along x a touch may move and still be a tap.
  static constexpr float TAP_DISTANCE = 5;

  /// Neither is owned; both must outlive the cell or be null (no taps reported, no worn check).
  ItemObj(Shop* shop, CharAni* heroine);

  /// Fills the cell for item `idx` (-1: the "none" cell) of `cate`; the picture frame is
  /// `offset + idx`. `mode` MODE_FASHION or MODE_HOUSE. Refreshes the check mark.
  void setItem(int cate, int idx, int offset, int price, int lv, bool own, bool ex, int mode = MODE_FASHION);
  /// Hooked by the shop on the cell while the list is shown.
  void touchHandler(rt::TouchEvent& event);
  /// Shows the check mark when the cell's item is worn (fashion) or placed (house).
  void chkSelect();
  /// On: the buy mark pops in (scale 0.5 to 1 in 0.2 s); off: hidden at once.
  void setSelectBuy(bool on);
  /// The item was bought: owned mark in place of price, lock and plate.
  void setBuyItem();
  /// The item was tried: trial mark alone, until the next setItem.
  void setExItem();

  int idx() const { return _idx; }
  int cate() const { return _cate; }
  int lv() const { return _lv; }
  bool own() const { return _own; }
  void own(bool value) { _own = value; }
  bool ex() const { return _ex; }

  // The children, for the shop's layout and for tests; null before building.
  const std::shared_ptr<rt::MovieClip>& back() const { return _itemBg; }
  const std::shared_ptr<rt::MovieClip>& plate() const { return _priceBg; }
  const std::shared_ptr<rt::MovieClip>& fashionImg() const { return _itemImg; }
  const std::shared_ptr<rt::MovieClip>& houseImg() const { return _houseImg; }
  const std::shared_ptr<rt::Image>& lockMark() const { return _itemMk; }
  const std::shared_ptr<NumObj>& price() const { return _priceNum; }
  const std::shared_ptr<rt::Image>& ownMark() const { return _buyMark; }
  const std::shared_ptr<rt::Image>& buyMark() const { return _buyBtn; }
  const std::shared_ptr<rt::Image>& exMark() const { return _exMark; }
  const std::shared_ptr<rt::Image>& chkMark() const { return _chkMark; }

 private:
  void build() override;

  Shop* _shop;
  CharAni* _char;
  int _cate = 0;
  int _idx = -1;
  int _lv = 0;
  bool _own = false;
  bool _ex = false;
  int _mode = MODE_FASHION;

  std::shared_ptr<rt::MovieClip> _itemBg, _priceBg, _itemImg, _houseImg;
  std::shared_ptr<rt::Image> _itemMk, _buyMark, _buyBtn, _exMark, _chkMark;
  std::shared_ptr<NumObj> _priceNum;
};

}  // namespace game
