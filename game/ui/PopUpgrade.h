#pragma once
// The upgrade popup of the eating screen: four rows (many, touch, auto, fever), each with its level
// as shown (1 to 20), the price of the next level and an upgrade button, and a fifth row with the
// button that enters the eaten count in the eating ranking. The player state takes the gold, raises
// the level, saves and reports a lack of gold; a row at the top level turns grey and ignores taps.
//
// The eating screen makes one at every entry, adds it above all its layers at (240, 400) (its own
// coordinates are relative to the stage centre) and disposes it when left. Builds its children when
// added to the stage; hidden until init. Safe from a listener.

#include <array>
#include <memory>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class ColorMatrixFilter;
class Event;
class MovieClip;
}  // namespace rt

namespace game {

class InEat;
class NumObj;

class PopUpgrade : public Popup {
 public:
  static constexpr int ROWS = 4;
  enum Row { MANY = 0, TOUCH = 1, AUTO = 2, FEVER = 3 };

  /// `inEat` owns the popup and outlives it.
  explicit PopUpgrade(InEat& inEat);

  void init() override;
  /// The close button's action.
  void close();

  /// What row `row` shows now: the level as shown (1-20), the price and whether it is grey.
  struct RowView {
    int level;
    int price;
    bool grey;
  };
  RowView row(int row) const;
  const std::shared_ptr<rt::Button>& upButton(int row) const { return _upBtn[static_cast<size_t>(row)]; }
  const std::shared_ptr<rt::Button>& rankButton() const { return rankBtn; }
  const std::shared_ptr<rt::Button>& closeButton() const { return xBtn; }
  bool hasGreyFilter() const { return cmf != nullptr; }

 private:
  void build() override;
  void setButton();
  void arm(bool on);
  void onUpgrade(rt::Event& e);
  void onRank(rt::Event& e);
  void onClose(rt::Event& e);

  InEat& _inEat;
  std::shared_ptr<rt::MovieClip> title;
  std::array<std::shared_ptr<rt::MovieClip>, 5> upgradeTxt;
  std::array<std::shared_ptr<NumObj>, ROWS> _goldObj;  // many, touch, auto, fever
  std::array<std::shared_ptr<NumObj>, ROWS> _lvObj;
  std::array<std::shared_ptr<rt::Button>, ROWS> _upBtn;
  std::array<bool, ROWS> _grey{};
  std::shared_ptr<rt::Button> rankBtn;
  std::shared_ptr<rt::Button> xBtn;
  std::shared_ptr<rt::ColorMatrixFilter> cmf;
};

}  // namespace game
