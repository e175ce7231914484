#pragma once
// The picture notices: the server's pictures shown one after another, full size at the stage centre
// over a dim layer, with a close button at the picture's corner. A touch on the picture runs the
// notice's action (an offerwall, the charge shop or a web page) and moves on; closing moves on too.
// Pictures come from the portal server or from the notice cache in the application's storage (read on
// every platform, written on Android). Shows and hides without the scale animation. Placed at the
// stage centre; its content is centred on its own origin. Safe to call from a listener.
//
// The close button stands on the stage from the start of each notice, so a notice whose picture never
// arrives can still be closed; it moves to the picture's corner when the picture arrives.

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class Quad;
class Texture;
class TouchEvent;
}  // namespace rt

namespace game {

class LoadImage;

class PopImgNotice : public Popup {
 public:
  static constexpr const char* IMG_PATH = "/upload/notice/";
  static constexpr const char* CACHE_PREFIX = "com.tez.notice.";
  /// Where the close button waits for the picture, from the stage centre: inside the stage's top-right.
  static constexpr float WAIT_X = 180, WAIT_Y = -390;

  /// `closePicture`: the close button's face; the sounds may be empty (none).
  PopImgNotice(Game* game, std::shared_ptr<rt::Texture> closePicture, std::string openSound = {},
               std::string closeSound = {});
  ~PopImgNotice() override;

  /// Appends a notice to the queue.
  void initData(const std::string& fileName, const std::string& action);
  /// Shows the next queued notice; nothing when none is queued.
  void init() override;
  /// Closes the current notice and shows the next.
  void hide();

  size_t queued() const { return dataArr.size(); }
  const std::string& fileName() const { return _fname; }
  const std::string& action() const { return _act_str; }
  /// The current notice's picture once it has arrived, else null.
  std::shared_ptr<LoadImage> picture() const { return _shown ? _img : nullptr; }
  const std::shared_ptr<rt::Button>& closeButton() const { return _xBtn; }
  /// Whether the notices are done for the run (queue empty after a picture was shown).
  bool done() const { return _done; }

 private:
  void onFrame();
  void arrived();
  void onPicture(rt::TouchEvent& e);
  void runAction();
  void dropLoad();

  std::shared_ptr<rt::Quad> _qd;
  std::shared_ptr<LoadImage> _img;  // the picture being loaded, then the one shown
  std::shared_ptr<rt::Texture> _waitTexture;
  std::shared_ptr<rt::Button> _xBtn;
  std::string _fname, _act_str;
  std::string _openSound, _closeSound;
  std::deque<std::pair<std::string, std::string>> dataArr;
  bool _waiting = false;
  bool _shown = false;
  bool _everShown = false;
  bool _done = false;
};

}  // namespace game
