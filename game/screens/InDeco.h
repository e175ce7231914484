#pragma once
// The decoration screen: a table and a dish chosen from the palette, topping and ornament pictures
// placed on the dish, moved by finger and thrown into the bin, and a photo of the arrangement with
// the heroine's thumbnail, shown in the photo popup from where it is saved, shared or entered in the
// contest. Everything on it is built at each entry and taken down when it is left; only the choice of
// table and dish survives, in the player state. The kitchen lies under it, 80 px higher than on the
// hub.
//
// The screen owns the bitmap of the last photo until the next photo replaces it.

#include <memory>

#include "game/screens/Screen.h"
#include "runtime/display/Bitmap.h"

namespace rt {
class Button;
class Event;
class Image;
class MovieClip;
}  // namespace rt

namespace game {

class DecoBoardObj;
class DecoObj;
class PopPhoto;

class InDeco : public Screen {
 public:
  /// A topping picture (the palette's first page).
  static constexpr int MAT = 0;
  /// An item of the second page: a table, a dish or an ornament.
  static constexpr int DECO = 1;
  static constexpr float TABLE_X = 0, TABLE_Y = 270, BIN_X = 390, BIN_Y = 270;
  static constexpr float TITLE_X = 43, TITLE_Y = 600, BOARD_X = -10, BOARD_Y = 70;
  static constexpr float BACK_X = 50, PHOTO_BTN_X = 430, BUTTON_Y = 665;
  static constexpr float THUMB_X = 45, THUMB_Y = 305;
  /// The photo: this stage rectangle.
  static constexpr float SHOT_X = 40, SHOT_Y = 300, SHOT_W = 400, SHOT_H = 354;
  static constexpr double SHOT_DELAY = 0.1;
  static constexpr float KITCHEN_Y = -80;

  explicit InDeco(Game& game);
  ~InDeco() override;

  /// Shows the player's kitchen and builds the content, hidden.
  void drawGame() override;
  void initialize() override;
  void disposeTemporarily() override;

  /// Hands an item to the dish (the palette calls it after charging).
  void setDeco(int type, int cate, int frm);
  const std::shared_ptr<rt::MovieClip>& getTable() const { return _table; }
  const std::shared_ptr<rt::Image>& getDustbin() const { return _bin; }

  // For tests and screens that look. Null while the screen is not shown.
  const std::shared_ptr<DecoObj>& dish() const { return _dish; }
  const std::shared_ptr<DecoBoardObj>& palette() const { return _palette; }
  const std::shared_ptr<PopPhoto>& popPhoto() const { return _popPhoto; }
  const std::shared_ptr<rt::Image>& title() const { return _title; }
  const std::shared_ptr<rt::Button>& backBtn() const { return _backBtn; }
  const std::shared_ptr<rt::Button>& photoBtn() const { return _photoBtn; }
  /// The last photo taken (empty before the first).
  const rt::Bitmap& lastPhoto() const { return _photoBitmap; }

 private:
  void onBack(rt::Event& e);
  void onPhoto(rt::Event& e);
  void takePhoto();

  bool _drawn = false;
  std::shared_ptr<rt::MovieClip> _table;
  std::shared_ptr<rt::Image> _bin, _title;
  std::shared_ptr<DecoObj> _dish;
  std::shared_ptr<DecoBoardObj> _palette;
  std::shared_ptr<rt::Button> _backBtn, _photoBtn;
  std::shared_ptr<PopPhoto> _popPhoto;
  rt::Bitmap _photoBitmap;
};

}  // namespace game
