#pragma once
// The exit dialog the back key opens: a dim over the whole screen, the dialog's picture, OK (quit)
// and cancel, the medium advert in its middle while it is open, and four icons of the maker's other
// games (shuffled from up to eight that the version reply lists), each leading to its store page.
// It lives on the plain layer above the GPU view, as a child of the entry object, laid out for a
// width of 480 and scaled to the screen at each opening. While it is open the GPU game takes no
// touch. It also holds the application's quit (exitFunc), which works whether it was opened or not.
//
// One instance (getInstance); a second construction throws std::runtime_error("인스턴스 생성 오류").
// The entry object installs it as the game's ExitDialog.
// Its parts are built when it is first added to the stage (or at its first opening). Icon pictures
// that fail are fetched again 3 s later, at most 5 times. One thread; safe from a listener.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/ExitDialog.h"
#include "game/util/Singleton.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class Quad;
class TouchEvent;
class UrlLoader;
}  // namespace rt

namespace game {

class Main;

class PopExit : public rt::Sprite, public Singleton<PopExit>, public ExitDialog {
 public:
  static constexpr int MAX_ICONS = 8;
  static constexpr int SHOWN_ICONS = 4;
  static constexpr int MAX_RELOADS = 5;
  static constexpr double RELOAD_SECONDS = 3;
  static constexpr float ICON_SCALE = 0.9f;
  static constexpr float LAYOUT_WIDTH = 480;
  static constexpr const char* LOG_PATH = "/minigame/house_icon_log.php";

  /// One icon of another game.
  struct Slot {
    std::shared_ptr<rt::Image> ld;  // the picture, hidden until an opening places it
    std::string thumbnail;          // path of the picture on the portal server
    int cnt = 0;                    // reloads after failures so far
    std::string code;               // the game's code, sent in the click log
    std::string link;               // opened on a tap
    std::shared_ptr<rt::UrlLoader> loader;
    bool loaded = false;
  };

  PopExit();
  ~PopExit() override;

  /// The entry object (not owned; it outlives the dialog): its GPU game's touches are switched.
  void setMain(Main* main) { _main = main; }
  /// The back key: opens the dialog, or closes it when it is open.
  void init() override;
  /// The icons from the version reply's `admob_exit_house` (rows of thumbnail, code, url): at most
  /// eight slots, their pictures loading. Anything but a list does nothing.
  void loadIcon(const nlohmann::json& list);
  /// Ends the application at once.
  void exitFunc() override;

  bool isOpen() const override { return visible; }
  double dScale() const { return _dScale; }
  bool portrait() const { return _portrait; }
  const std::vector<Slot>& slots() const { return _vIcon; }
  /// Null until built.
  const std::shared_ptr<rt::Image>& bg() const { return _bg; }
  const std::shared_ptr<rt::Image>& okBtn() const { return _okBtn; }
  const std::shared_ptr<rt::Image>& cancelBtn() const { return _cancelBtn; }
  const std::shared_ptr<rt::Quad>& backBox() const { return _backBox; }

 private:
  void build() override;
  void close();
  void loadSlot(std::size_t index);
  void onLoaded(const rt::UrlLoader* loader);
  void onFailed(const rt::UrlLoader* loader);
  Slot* slotOf(const rt::UrlLoader* loader);
  void onButtonTouch(rt::TouchEvent& e);
  void onIconTouch(rt::TouchEvent& e);
  void clickIcon(const Slot& slot);

  Main* _main = nullptr;
  double _dScale = 1;
  bool _portrait = true;
  std::vector<Slot> _vIcon;
  std::shared_ptr<rt::UrlLoader> _hLoader;
  std::shared_ptr<rt::Quad> _backBox;
  std::shared_ptr<rt::Image> _bg, _okBtn, _cancelBtn;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
