#pragma once
// The contest winner: the winning photo and the winner's nickname under a title, with a crown mark
// and a turning light behind. The music is lowered while it is open, and the camera button saves the
// winning photo to the device ("KING_" photos) once it has arrived. Opened from the hub's mailbox
// ("king" with the winner's record).
//
// Made once by the root. Its content is built anew at every opening and removed and released when it
// has closed, so an opening never shows what an earlier one left. Every call is safe from a listener.

#include <memory>
#include <optional>

#include "game/objects/board/BoardData.h"
#include "game/ui/Popup.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace game {

class ImageLoader;

class PopKing : public Popup {
 public:
  static constexpr double LOWERED_MUSIC = 0.3;
  static constexpr float LIGHT_TURN = 0.03f;  // rad a frame
  static constexpr float CLOSED_SCALE = 0.3f;

  explicit PopKing(Game* game);
  ~PopKing() override;

  using Popup::init;
  /// Opens the popup for `winner`.
  void init(const BoardData& winner);
  /// Takes the record, shows the nickname and starts the photo's download (the first step of init).
  void initData(const BoardData& winner);
  /// Hides the popup, stops the light and removes and releases all of its content.
  void destroy();
  /// The close button.
  void close();
  /// The camera button: saves the winning photo; nothing before it has arrived. Returns the path
  /// written, "" when nothing was.
  std::string savePhoto();

  // State, for tests.
  bool built() const { return _built; }
  const std::optional<BoardData>& winner() const { return _data; }
  const std::shared_ptr<rt::Button>& closeBtn() const { return _xBtn; }
  const std::shared_ptr<rt::Button>& cameraBtn() const { return _cameraBtn; }
  const std::shared_ptr<rt::Image>& picture() const { return _picture; }
  const std::shared_ptr<rt::Image>& light() const { return _light; }
  const std::shared_ptr<rt::TextField>& nick() const { return _nick; }
  /// Whether the winning photo has arrived.
  bool photoArrived() const;

 private:
  void makeContent();
  void arm(bool on);
  void onFrame();

  bool _built = false;
  bool _armed = false;
  std::optional<BoardData> _data;
  std::unique_ptr<ImageLoader> _loader;
  std::shared_ptr<rt::Image> _light, _picture;
  std::shared_ptr<rt::Button> _xBtn, _cameraBtn;
  std::shared_ptr<rt::TextField> _nick;
};

}  // namespace game
