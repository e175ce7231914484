#pragma once
// The photo popup of the decoration screen: a white blink like a camera's, then the photo in a frame
// that drops into place over a dimmed screen, with buttons to save it to the device, share it, enter
// it in the contest (UploadBtn) or close it. Saving and sharing each give 5 hearts, and an entry the
// server accepts 10, once per decoration: the decoration screen makes one popup per entry, and its
// further photos take pictures without paying again.
// Its blink layer takes every touch while the popup shows, even fully transparent, so nothing behind
// it can be touched. It does not use the common popup opening.
//
// The decoration screen makes a new one at each entry and owns the photo bitmap it shows; the popup
// keeps a copy of the bitmap it was given. Every timed step is owned by the popup, so removing it
// cancels them.

#include <functional>
#include <memory>

#include "game/ui/Popup.h"
#include "runtime/display/Bitmap.h"

namespace rt {
class Button;
class Event;
class Image;
class Quad;
}  // namespace rt

namespace game {

class UploadBtn;

class PopPhoto : public Popup {
 public:
  static constexpr float PHOTO_X = 25, PHOTO_Y = 27;
  static constexpr float FRAME_X = 240, FRAME_FROM_Y = 220, FRAME_Y = 320, FRAME_FALL_Y = 700;
  static constexpr float CLOSE_X = 420, CLOSE_Y = 90;
  static constexpr float UPLOAD_X = 80, UPLOAD_Y = 605, SAVE_X = 240, SHARE_X = 400, BUTTON_Y = 600;
  static constexpr float REWARD_X = 240, REWARD_Y = 400;
  static constexpr double BLINK_AT = 0.3, DROP_AT = 0.8, BUTTONS_AT = 1.5, CLOSE_TIME = 0.5;

  explicit PopPhoto(Game* game);
  ~PopPhoto() override;

  /// The first, transparent phase: shown, everything transparent, the upload button ready.
  void init() override;
  /// The capture has arrived: the blink, the frame's drop, the buttons 1.5 s later.
  void init2(const rt::Bitmap& bitmap);
  /// The buttons fade in and answer.
  void showBtn();
  /// Lets the frame fall away and hides the popup 0.5 s later (without animation: at once).
  void hide(bool animated = true);
  void destroy();
  /// The photo as JPEG, quality 90.
  std::vector<std::uint8_t> getJpg() const;

  const rt::Bitmap& bitmap() const { return _bitmap; }
  bool saveRewardDue() const { return _saveReward; }
  bool shareRewardDue() const { return _shareReward; }
  bool uploadRewardDue() const { return *_uploadReward; }
  /// Pays the contest entry's hearts when this decoration has not had them yet. Safe to call after
  /// the popup is gone (the reply of an upload may come after the screen was left).
  std::function<void()> uploadReward() const;
  bool buttonsLive() const { return _live; }
  const std::shared_ptr<rt::Quad>& blink() const { return _blink; }
  const std::shared_ptr<rt::Sprite>& frame() const { return _frame; }
  const std::shared_ptr<rt::Image>& photo() const { return _photo; }
  const std::shared_ptr<rt::Button>& closeBtn() const { return _closeBtn; }
  const std::shared_ptr<rt::Button>& saveBtn() const { return _saveBtn; }
  const std::shared_ptr<rt::Button>& shareBtn() const { return _shareBtn; }
  const std::shared_ptr<UploadBtn>& uploadBtn() const { return _uploadBtn; }

 private:
  void build() override;
  void onClose(rt::Event& e);
  void onSave(rt::Event& e);
  void onShare(rt::Event& e);
  /// A new photo path; a name taken already (two taps in one millisecond) moves on by a millisecond.
  static std::string newPhotoPath();

  rt::Bitmap _bitmap;
  bool _saveReward = true;
  bool _shareReward = true;
  std::shared_ptr<bool> _uploadReward = std::make_shared<bool>(true);
  bool _live = false;
  std::shared_ptr<rt::Quad> _blink;
  std::shared_ptr<rt::Sprite> _frame;
  std::shared_ptr<rt::Image> _framePicture, _photo;
  std::shared_ptr<rt::Button> _closeBtn, _saveBtn, _shareBtn;
  std::shared_ptr<UploadBtn> _uploadBtn;
};

}  // namespace game
