#pragma once
// The kitchen room under every screen: a wallpaper, a floor, two tables and a carpet, chosen by the
// four HouseSet items. One instance for the whole run, made by the game root first of its children.
// The children are made once, when it first reaches the stage (or at the first change before that).
//
// Indices must lie in 0-15 (what the player state, the shop and friends' look data hold): a wall or
// floor beyond shows nothing (and Assets traces the missing name), a clip frame beyond is clamped.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/objects/HouseSet.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
}  // namespace rt

namespace game {

class BgObj : public rt::Sprite {
 public:
  /// The name of the current screen ("Game", "Zelu", "Friend", ...). The game root passes its
  /// getNowScreen; without one every screen counts as "Game".
  using NowScreen = std::function<std::string()>;

  explicit BgObj(NowScreen nowScreen = {});

  /// Shows `house`, or (without one) the own set from DataMgr when it changed since the last own
  /// request or the screen forces a reload (the shop, the friend's kitchen, the first request after
  /// the shop).
  void initBg(const std::optional<HouseSet>& house, bool drawMode);
  /// Shows the own set from DataMgr, all four items, without remembering it.
  void restoreBg();
  /// Shows one item; a wall or floor is loaded anew even when it is the one shown. Other categories
  /// change nothing.
  void changeBg(int category, int index, bool redraw = true);
  /// Hooks for the shop; the room draws itself.
  void drawBg() {}
  void removeObject() {}
  bool drawMode() const { return _drawMode; }
  void drawMode(bool on) { _drawMode = on; }
  /// Moves the whole room to height y.
  void setY(int atY) { this->y = static_cast<float>(atY); }

  /// The parts as shown; null until built.
  const std::shared_ptr<rt::Image>& wall() const { return _wall; }
  const std::shared_ptr<rt::Image>& floor() const { return _floor; }
  const std::shared_ptr<rt::MovieClip>& tableA() const { return _tableA; }
  const std::shared_ptr<rt::MovieClip>& tableB() const { return _tableB; }
  const std::shared_ptr<rt::MovieClip>& carpet() const { return _carpet; }
  /// The own set as last applied from the player state; -1 before the first own request.
  const std::array<int, HouseSet::CATE_NUM>& remembered() const { return _applied; }
  const std::string& lastSpecialScreen() const { return _lastSpecial; }

 private:
  void build() override;
  void showPicture(rt::Image& image, const std::string& picName);

  NowScreen _nowScreen;
  std::array<int, HouseSet::CATE_NUM> _applied{-1, -1, -1, -1};
  bool _drawMode = false;
  std::string _lastSpecial = "Game";
  std::shared_ptr<rt::Image> _wall, _floor;
  std::shared_ptr<rt::MovieClip> _tableA, _tableB, _carpet;
};

}  // namespace game
