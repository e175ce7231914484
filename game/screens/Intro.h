#pragma once
// The title screen: an endlessly drifting tile field, the animated title and Play button, the
// more-games, shop and sound buttons, a footer and the version text. It opens once a run, after the
// splash: the title plays at 1 s, the buttons come alive at 3 s. Play sends the game info and has the
// root draw the top bar and the hub 0.3 s later; once the game info has arrived with success the
// title waits (at most 3 s) for an advert to be ready and changes to the hub with "introToGame".
// When it is left it releases its atlas family and the title factory, and the root disposes it.
//
// A game info that fails or does not succeed gives Play back (playAgain), so the player can try
// again. The root (not owned) outlives the screen. One thread; every call is safe from a listener.

#include <array>
#include <memory>
#include <vector>

#include "game/screens/Screen.h"

namespace rt {
class Button;
class DisplayObject;
class Image;
class Sprite;
class TextField;
class TouchEvent;
}  // namespace rt

namespace game {

class Game;
class PlayAni;
class TitleAni;

class Intro : public Screen {
 public:
  static constexpr float PATTERN_WIDTH = 160, PATTERN_HEIGHT = 224;
  /// Drift of every tile per frame, in stage pixels.
  static constexpr float PATTERN_SX = -1, PATTERN_SY = 1;
  static constexpr float PLAY_X = 240, PLAY_Y = 604;
  static constexpr double ANI_DELAY = 1, LIVE_DELAY = 3, FADE_SECONDS = 0.3;
  static constexpr double MAKE_SCREEN_DELAY = 0.3, CHECK_SECONDS = 0.5, NEXT_DELAY = 0.5;
  /// The readiness check that goes on whatever the adverts say.
  static constexpr int MAX_CHECKS = 7;

  explicit Intro(Game& game);
  ~Intro() override;

  void initialize() override;
  void disposeTemporarily() override;
  /// The game info has been applied: go on to the hub once an advert is ready (or at the seventh
  /// check, 0.5 s apart).
  void chkAndGoGame();
  /// The game info failed or did not succeed: Play and the three buttons answer again.
  void playAgain();

  // What tests and the root read back.
  int chkAndGoCnt() const { return _chkAndGoCnt; }
  bool isLive() const { return _live; }
  bool playPressed() const { return _played; }
  bool drawn() const { return isBuilt(); }
  const std::shared_ptr<rt::Sprite>& patternField() const { return _patternField; }
  const std::vector<std::shared_ptr<rt::Image>>& patterns() const { return _patterns; }
  const std::shared_ptr<TitleAni>& titleAni() const { return _titleAni; }
  const std::shared_ptr<PlayAni>& playAni() const { return _playAni; }
  const std::shared_ptr<rt::Button>& moreBtn() const { return _moreBtn; }
  const std::shared_ptr<rt::Button>& shopBtn() const { return _shopBtn; }
  const std::shared_ptr<rt::Button>& soundBtn() const { return _soundBtn; }
  const std::shared_ptr<rt::TextField>& versionTxt() const { return _versionTxt; }

 private:
  void build() override { drawScreen(); }
  /// The content, made once through build() when the screen is first on the stage.
  void drawScreen();
  /// Play and the three buttons, which fade in together.
  std::array<rt::DisplayObject*, 4> buttons() const;
  void initEvent(bool fade);
  void stopEvents();
  void onFrame();
  void onPlayTouch(rt::TouchEvent& e);
  void onMore();
  void onShop();
  void onSound();
  void showSoundState();
  void makeScreen();
  void nextScreen();

  bool _live = false;
  bool _played = false;
  bool _screensMade = false;
  bool _scrolling = false;
  int _chkAndGoCnt = 0;
  int _columns = 0, _rows = 0;
  std::shared_ptr<rt::Sprite> _patternField;
  std::vector<std::shared_ptr<rt::Image>> _patterns;
  std::shared_ptr<TitleAni> _titleAni;
  std::shared_ptr<PlayAni> _playAni;
  std::shared_ptr<rt::Button> _moreBtn, _shopBtn, _soundBtn;
  std::shared_ptr<rt::Image> _footer;
  std::shared_ptr<rt::TextField> _versionTxt;
};

}  // namespace game
