#pragma once
// The help popup: nine topics of the game in a scrolling column, each a header that the player taps to
// open or close its text below it. Built once, in the run's language, when first added to the stage;
// drawn in the 480 x 800 space (the root turns it about the stage centre). Shows and hides at once,
// without the scale of the other popups. Safe to call from a listener.

#include <array>
#include <memory>
#include <string>

#include "game/ui/PopHelpTexts.h"
#include "game/ui/Popup.h"

namespace rt {
class Button;
class Event;
class Image;
class Quad;
class TextField;
class TouchEvent;
}  // namespace rt

namespace game {

class PopHelp;
class ScrollSprite;

/// One topic: a header with its title, and the body that shows the text while the topic is open.
class PopHelpObj : public rt::Sprite {
 public:
  static constexpr float BODY_W = 373;
  static constexpr float TITLE_W = 353, TITLE_H = 22;
  static constexpr float PRESSED_SCALE = 0.98f;

  /// `help` (not owned) owns the topic. Draws itself when added to the stage.
  PopHelpObj(PopHelp* help, std::string title, std::string text);

  /// Header at scale 1, closed, header listened to.
  void init();
  /// Header no longer listened to.
  void destroy();
  bool isOpen() const { return _open; }
  /// Opens a closed topic and closes an open one, then has the popup re-stack the list.
  void toggle();

  const std::shared_ptr<rt::Sprite>& header() const { return sp; }
  const std::shared_ptr<rt::TextField>& body() const { return msgTxt; }
  /// The body's height for the topic's text: the text as the renderer lays it out at the body's width,
  /// or, without a renderer, its lines at the font's line height.
  float bodyHeight() const;

 private:
  void build() override;
  void onHeader(rt::TouchEvent& e);

  PopHelp* _popHelp;
  std::string _tTxt, _mTxt;
  std::shared_ptr<rt::Sprite> sp;
  std::shared_ptr<rt::Image> bar;
  std::shared_ptr<rt::TextField> titleTxt, msgTxt;
  float tp = 0;
  bool _open = false;
};

class PopHelp : public Popup {
 public:
  static constexpr float LIST_X = 48, LIST_Y = 196, LIST_W = 385, LIST_H = 480;

  explicit PopHelp(Game* game);

  /// Opens with every topic closed and the list at its top; the open sound plays.
  void init() override;
  /// Lays the list out again after a topic changed its height, keeping the scroll position.
  void updateSp();
  /// The close button's action: no topic listened to, the list still, hidden at once.
  void close();

  /// The table of the run's language.
  static const HelpTable& table();
  const std::array<std::shared_ptr<PopHelpObj>, 9>& topics() const { return vHelpObj; }
  const std::shared_ptr<ScrollSprite>& list() const { return helpSp; }
  const std::shared_ptr<rt::Button>& closeButton() const { return xBtn; }

 private:
  void build() override;

  std::shared_ptr<rt::Quad> backBox;
  std::shared_ptr<rt::Image> bg, title;
  std::shared_ptr<rt::Button> xBtn;
  std::array<std::shared_ptr<PopHelpObj>, 9> vHelpObj;
  std::shared_ptr<ScrollSprite> helpSp;
};

}  // namespace game
