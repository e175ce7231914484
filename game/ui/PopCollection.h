#pragma once
// The collection popup: the book of the six menus, one card each (the dish once cooked, a locked card
// before), a bar with the menus cooked out of six, a hint line and a "new" mark on each card added
// since the last opening. Opening counts as having seen them: their marks are cleared from the player
// state and the save file is written at once. Pays nothing (the collection reward is a message).
// Built once when first added to the stage; drawn in the 480 x 800 space. Safe from a listener.

#include <array>
#include <memory>

#include "game/custom/InGameConst.h"
#include "game/ui/Popup.h"

namespace rt {
class Button;
class Image;
class Quad;
class TextField;
}  // namespace rt

namespace game {

class BarObj;
class CollectObj;
class ScrollSprite;

class PopCollection : public Popup {
 public:
  static constexpr float CARD_W = 123, CARD_H = 140;
  static constexpr float LIST_X = 50, LIST_Y = 300, LIST_W = 380, LIST_H = 376;

  explicit PopCollection(Game* game);

  void init() override;
  /// The close button's action.
  void close();

  /// The hint line's text for `complete` in the run's language.
  static const char* hintText(bool complete);

  const std::array<std::shared_ptr<CollectObj>, InGameConst::COLLECTION_NUM>& cards() const {
    return vCollect;
  }
  const std::shared_ptr<BarObj>& bar() const { return barObj; }
  const std::shared_ptr<rt::TextField>& hint() const { return popBarTxt; }
  const std::shared_ptr<rt::Button>& closeButton() const { return xBtn; }
  const std::shared_ptr<ScrollSprite>& list() const { return scrollSp; }

 private:
  void build() override;

  std::shared_ptr<rt::Quad> dim;
  std::shared_ptr<rt::Button> xBtn;
  std::shared_ptr<BarObj> barObj;
  std::shared_ptr<rt::TextField> popBarTxt;
  std::shared_ptr<ScrollSprite> scrollSp;
  std::array<std::shared_ptr<CollectObj>, InGameConst::COLLECTION_NUM> vCollect;
};

}  // namespace game
