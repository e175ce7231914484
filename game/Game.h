#pragma once
// The root of the GPU display tree and the host of every screen and popup. Constructed once by the
// entry object (Main::createPrismScreen); when it is added to the stage it builds its 30 layers in
// their drawing order (house background, nine screens, popups, top bar, message box, transition
// picture, spinner, house-ad banner, banner mask) and keeps them for the whole run; only the title
// screen is removed, once it is left.
//
// Screens change when a NavigationEvent reaches the root: the transition picture covers the change,
// the left screen's disposeTemporarily and the entered screen's initialize run 0.4 s later, with the
// entered screen's music; 0.8 s after that the advertising services get their chance. A change event
// that arrives while a change is still running is ignored. Popups open by key (showCustomPopup).
//
// Every call is safe from a listener, a tween callback or a delayed call.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/PopMsgRoot.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class Image;
class Quad;
}  // namespace rt

namespace game {

class BgObj;
class FriendData;
class Intro;
class InEat;
class Main;
class NavigationEvent;
class PopAlarm;
class PopMsg;
class Popup;
class Screen;
class TopInter;

class Game : public rt::Sprite, public PopMsgRoot {
 public:
  /// Seconds of one change: picture fades in, leave and enter, ad chance, picture fades out, gone.
  static constexpr double FADE_IN_TIME = 0.15;
  static constexpr double CHANGE_TIME = 0.4;
  static constexpr double AD_CHANCE_DELAY = 0.8;
  static constexpr double FADE_OUT_START = 1.2;
  static constexpr double INTERLOAD_TIME = 1.3;
  static constexpr double FRIEND_REVISIT_DELAY = 0.5;
  /// Below this draw the random vote opens (not after entering the board), below RATE_CHANCE the rate
  /// prompt.
  static constexpr double RANDVOTE_CHANCE = 0.08;
  static constexpr double RATE_CHANCE = 0.3;
  /// The rate prompt's marker file in the application's storage.
  static constexpr const char* SCORE_FILE = "com.tez.ScoreBoard";

  /// One row of the screen table: the change-screen name, the entered name, the music on entry
  /// (-1: none from the root).
  struct ScreenRow {
    const char* left;
    const char* entered;
    int music;
  };
  static const std::array<ScreenRow, 9> SCREENS;
  /// Every key showCustomPopup answers.
  static constexpr std::array<const char*, 14> POPUP_KEYS{
      "topInter", "shop", "heart", "help",      "collection", "award",           "alarm",
      "newgame",  "king", "rank",  "houserank", "randvote",   "notice_img_data", "notice_img"};

  /// Fixes the banner mask's height; builds everything once it is added to the stage.
  Game();
  ~Game() override;

  /// Keeps the entry object and hands the root, the entry object, the title and the eating screen to
  /// the game-service client.
  void setMain(Main* main);
  Main* getMain() const { return _main; }
  /// Opens the title screen; called once by the entry object after the splash.
  void init();
  /// "interface" draws the top bar, "game" the hub; other kinds do nothing.
  void makeScreen(const std::string& kind);

  /// Opens a popup by key (see the key table in Game.cpp); unknown keys do nothing.
  void showCustomPopup(const std::string& key, const std::any& a = {}, const std::any& b = {}) override;
  /// The top bar for "topInter", the contest-winner popup for "king", null for other keys.
  std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string& key) override;
  /// The house background every screen borrows. Null before the root is built.
  const std::shared_ptr<BgObj>& getBgObj() const { return _bgObj; }
  /// "Intro" until the first change has entered the hub, then the last entered screen's name.
  const std::string& getNowScreen() const { return _nowScreen; }

  /// Shows a friend's kitchen: from the friend's kitchen itself it re-initialises it 0.5 s later,
  /// otherwise it sends "gameToFriend".
  void visitFriend(const FriendData& friendData, bool fromRanking = false);
  /// Starts the transition picture: fades in over 0.15 s, out from 1.2 s, hidden at 1.3 s.
  void showInterload();
  /// The loading spinner, one on/off state: while it shows, its dim takes every touch.
  void showMk() override;
  void hideMk() override;
  /// Sound pauses and continues with the application.
  void pauseGame();
  void continueGame();
  /// The rate prompt (Android, not in a debug build, while the marker file is absent).
  void linkScorePop();

  /// What the ad chance's random draw `r` in [0, 1) opens when no interstitial showed.
  enum class Chance { NOTHING, RANDVOTE, RATE };
  static Chance drawOutcome(double r, const std::string& nowScreen);

  // What tests and the host read back.
  /// The screen of a change-screen name ("game", "cook", ...) or an entered name ("Game"); null for
  /// others, and for the title once it has been disposed.
  Screen* getScreen(const std::string& screenName) const;
  /// The popup of a layer by its class name ("PopShop"); null when it is not a Popup.
  Popup* getPopup(const std::string& className) const;
  /// A layer by its class name in layerNames(); null for others.
  std::shared_ptr<rt::DisplayObject> getLayer(const std::string& className) const;
  bool isChanging() const { return _changing; }
  bool spinnerShown() const;
  bool interloadShown() const;
  int bannerMaskHeight() const { return _maskHeight; }
  /// The class names of the layers, bottom to top, as built.
  const std::vector<std::string>& layerNames() const { return _layerNames; }
  bool built() const { return isBuilt(); }

 private:
  struct ScreenSlot {
    std::string left;     // "game"
    std::string entered;  // "Game"
    int music = -1;
    std::shared_ptr<Screen> screen;
  };

  void build() override { initScreens(); }
  /// Everything the root holds, made once through build() when the root is first on the stage.
  void initScreens();
  void addLayer(const std::string& className, const std::shared_ptr<rt::DisplayObject>& layer);
  void addScreen(const ScreenRow& row, const std::shared_ptr<Screen>& screen);
  void addCentred(const std::string& className, const std::shared_ptr<rt::DisplayObject>& popup,
                  float atX = 240, float atY = 400);
  void onChangeScreen(rt::Event& e);
  void carryOut(const std::string& id, const std::string& left, const std::string& entered);
  void adChance(double probability);
  /// "[memory] <screen> textures N MB, pixels M MB": what the primary renderer's textures take on the
  /// GPU and what pixels stay in main memory.
  void traceMemory(const std::string& screen);
  /// Each frame while pictures made ready ahead for a screen are not all on the GPU.
  void onAheadFrame();
  void onSpinnerFrame();
  ScreenSlot* slotOf(const std::string& screenName);
  const ScreenSlot* slotOf(const std::string& screenName) const;

  Main* _main = nullptr;
  bool _changing = false;
  bool _gameFirst = true;
  std::string _nowScreen = "Intro";
  int _maskHeight = 0;

  std::vector<ScreenSlot> _screens;
  std::vector<std::string> _layerNames;
  std::vector<std::pair<std::string, std::shared_ptr<rt::DisplayObject>>> _layers;
  std::shared_ptr<BgObj> _bgObj;
  std::shared_ptr<Intro> _intro;
  std::shared_ptr<InEat> _inEat;
  std::shared_ptr<TopInter> _topInter;
  std::shared_ptr<rt::Sprite> _pickups;  // the reward pickups' layer, over the screens
  std::shared_ptr<PopAlarm> _popAlarm;
  std::shared_ptr<rt::Sprite> _adfreeHolder;
  std::shared_ptr<rt::Image> _interLoad;
  std::shared_ptr<rt::Quad> _spinnerDim;
  std::shared_ptr<rt::Image> _spinnerArrow;
  std::shared_ptr<rt::DisplayObject> _bannerMask;
};

}  // namespace game
