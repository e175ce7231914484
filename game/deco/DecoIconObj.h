#pragma once
// One icon of the decoration palette: the item's picture (a frame of its family), for toppings a dark
// copy laid over it while locked, the price label, the new mark, the lock label (in the player's
// language) and the check mark of the chosen table or dish. The palette listens for its touches.
//
// Builds its children when first added to the stage; hidden until init.

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Texture.h"

namespace rt {
class Image;
class MovieClip;
}  // namespace rt

namespace game {

class CostObj;

class DecoIconObj : public rt::Sprite {
 public:
  static constexpr float COST_X = 35, COST_Y = 75;
  static constexpr float LOCK_X = 0, LOCK_Y = 60;
  static constexpr float CHK_X = 45, CHK_Y = 28;

  /// `pictures`: the family's frames; `dark`: the dark family's frames (toppings), empty for none.
  DecoIconObj(std::vector<std::shared_ptr<rt::Texture>> pictures,
              std::vector<std::shared_ptr<rt::Texture>> dark);

  /// The icon's place on its page; setting a value above -1 also shows that frame.
  int idx() const { return _idx; }
  void idx(int i);
  /// 0 table, 1 dish, 2 ornament; 0 for every topping.
  int cate = 0;
  /// The item's number within its kind.
  int frm = 0;

  /// Shown; a price above 0 shows on the label; new mark, lock label, check mark and dark copy hidden.
  void init(int price);
  void setNew(bool on);
  void setChk(bool on);
  bool lock() const;
  void lock(bool on);
  /// The dark copy over the picture (toppings only).
  void inActive(bool on);
  /// The price the label holds.
  int num() const;
  /// Removes the pictures, the check mark and the lock label and destroys the price label.
  void destroy();

  bool newShown() const;
  bool chkShown() const;
  bool darkShown() const;

 private:
  void build() override;

  std::vector<std::shared_ptr<rt::Texture>> _pictures, _darkPictures;
  int _idx = -1;
  bool _locked = false;
  std::shared_ptr<rt::MovieClip> _picture, _dark, _lock;
  std::shared_ptr<CostObj> _cost;
  std::shared_ptr<rt::Image> _new, _chk;
};

}  // namespace game
