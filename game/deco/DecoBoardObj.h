#pragma once
// The decoration palette: the band across the top of the decoration screen with two pages behind two
// tabs, 48 toppings and 40 decoration items (7 tables, 7 dishes, 26 ornaments), each page a row of
// icons scrolled sideways by drag. A tap (a touch that ends less than 3 px sideways from where it
// began) on an icon charges its price and hands the item to the screen; a locked topping offers its
// unlock for 800 gold, or for a rewarded video when one is ready.
//
// Made by the decoration screen with the screen (which outlives it); builds its tabs, board, pages
// and the optional unlock effect when first added to the stage, hidden.

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
class ParticleSystem;
class TouchEvent;
}  // namespace rt

namespace game {

class DecoIconObj;
class InDeco;
class ScrollSprite;

class DecoBoardObj : public rt::Sprite {
 public:
  static constexpr int MAT_NUM = 48;
  static constexpr int DECO_NUM = 40;
  static constexpr int TABLE_NUM = 7;
  static constexpr int DISH_NUM = 7;
  /// A touch on an icon that ends closer than this, sideways, to where it began is a tap.
  static constexpr float TAP_DISTANCE = 3;
  static constexpr float MAT_TAB_X = 15, DECO_TAB_X = 105, TAB_Y = 195;
  static constexpr float VIEW_W = 480, VIEW_H = 200;
  static constexpr double EFFECT_TIME = 0.2;

  /// Where icon `i` of a page stands: two rows, filled column by column.
  static float iconX(int i) { return 15.f + 75.f * static_cast<float>(i / 2); }
  static float iconY(int i) { return 12.f + 93.f * static_cast<float>(i % 2); }
  /// Kind (0 table, 1 dish, 2 ornament) and number of decoration icon `i`.
  static int decoCate(int i) { return i < TABLE_NUM ? 0 : i < TABLE_NUM + DISH_NUM ? 1 : 2; }
  static int decoFrm(int i) { return i < TABLE_NUM ? i : i < TABLE_NUM + DISH_NUM ? i - TABLE_NUM : i - 14; }

  explicit DecoBoardObj(InDeco& screen);
  ~DecoBoardObj() override;

  /// Shown on the topping page with the prices, the locks and the chosen table and dish.
  void init();
  /// Stops scrolling, lets go of the tabs, the board, the pages and the effect.
  void destroy();
  /// Unlocks the icon's topping for good, saves, and shows it open.
  void unlock(const std::shared_ptr<rt::DisplayObject>& icon);

  /// InDeco::MAT or InDeco::DECO.
  int page() const { return _page; }
  const std::vector<std::shared_ptr<DecoIconObj>>& matIcons() const { return _matIcons; }
  const std::vector<std::shared_ptr<DecoIconObj>>& decoIcons() const { return _decoIcons; }
  const std::shared_ptr<rt::MovieClip>& matTab() const { return _matBtn; }
  const std::shared_ptr<rt::MovieClip>& decoTab() const { return _decoBtn; }
  const std::shared_ptr<ScrollSprite>& scroller() const { return _scroller; }
  const std::shared_ptr<rt::ParticleSystem>& effect() const { return _effect; }

 private:
  void build() override;
  void showPage(int page);
  void selectTab(rt::MovieClip& tab);
  void setChecks();
  void onTab(rt::TouchEvent& e);
  void onIcon(rt::TouchEvent& e);
  void tapMat(const std::shared_ptr<DecoIconObj>& icon);
  void tapDeco(const std::shared_ptr<DecoIconObj>& icon);
  std::shared_ptr<DecoIconObj> iconOf(const rt::DisplayObject* o) const;

  InDeco& _screen;
  int _page = 0;
  int _myTable = 0;
  int _myContainer = 0;
  float _touchX = 0;
  std::shared_ptr<rt::MovieClip> _matBtn, _decoBtn;
  std::shared_ptr<rt::Image> _board;
  std::shared_ptr<ScrollSprite> _scroller;
  std::shared_ptr<rt::Sprite> _matPage, _decoPage;
  std::vector<std::shared_ptr<DecoIconObj>> _matIcons, _decoIcons;
  std::shared_ptr<rt::ParticleSystem> _effect;
};

}  // namespace game
