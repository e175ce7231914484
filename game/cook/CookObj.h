#pragma once
// The cooking-session controller: runs the scene machine of the cooking screen (a customer orders,
// the cake menu appends the cake's recipe, its steps run one after another behind the black cover,
// the customer eats) and holds what all scenes share: the one progress bar (class-wide), the speech
// bubble, the three hand hints, the success effects, the step sounds, the back button and the three
// choices of a cake. Every scene is built once, when the controller is first added to a parent; then
// the controller hides itself. Every call is safe from a listener.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Juggler.h"

#include "game/objects/cookCommon/ProgressObj.h"
#include "runtime/display/Sprite.h"
#include "runtime/sound/SoundChannel.h"

namespace rt {
class Event;
}

namespace game {

class Game;
class BubbleObj;
class ChangeAni;
class CharAni;
class CookScene;
class CustomerAct;
class BowlObj;
class FoodObj;
class GasRangeObj;
class PanObj;
class GuideAni;
class MatMenuObj;
class SelectMenuObj;
class SuccessAni;

class CookObj : public rt::Sprite, public ProgressObj::Session {
 public:
  static constexpr int CLEAR_MAT = 0;
  static constexpr int CLEAR_SCENE = 1;
  static constexpr int CLEAR_FOOD = 2;
  static constexpr float BAR_X = -1, BAR_Y = 297;

  /// The session's one progress bar, made when a controller is first added to a parent and kept for
  /// the whole run; every ingredient and cutter advances it. Null before that; forgotten by
  /// Instances::resetAll().
  static std::shared_ptr<ProgressObj> progressObj;
  /// progressObj for a user that advances it: null, with a trace line, before any controller was
  /// drawn.
  static ProgressObj* bar();

  /// `game`: the root of the running game (not owned, may be null in a test).
  explicit CookObj(Game* game = nullptr);
  ~CookObj() override;

  /// Plays the success effect `kind` (CLEAR_MAT, CLEAR_SCENE or CLEAR_FOOD).
  void showClear(int kind) override;
  /// Scene numbers of the scene list.
  static constexpr int SCENE_CUSTOMER = -1, SCENE_YES_NO = 0, SCENE_MENU = 1, SCENE_BOWL = 2, SCENE_CUT = 3,
                       SCENE_PAN = 4, SCENE_STEAM = 5, SCENE_POUR = 6, SCENE_OVEN = 7, SCENE_FREEZE = 8,
                       SCENE_SAW = 9, SCENE_CREAM = 10, SCENE_CREAM2 = 11, SCENE_DECO = 12,
                       SCENE_TOPPING = 13, SCENE_SERVE = 14;
  static constexpr double COVER_SECONDS = 0.5, NEXT_SECONDS = 2, LAST_SECONDS = 3, AD_SECONDS = 2.1;
  /// The interstitial probability of a clear while no ad manager is wired.
  static constexpr double FULL_BANNER_PROB2 = 0.5;
  static constexpr float BACK_X = 50, BACK_Y = 250;

  /// The scenes appended for cake `dish` (0-5), the last being the serving; empty for others.
  static std::vector<int> recipeOf(int dish);
  static std::vector<int> bowlListOf(int dish);
  static std::vector<int> roastListOf(int dish);

  /// Starts the screen's cooking: the customer scene behind the cover.
  void init();
  /// Stops it: hides everything, ends the current scene and cancels every pending call.
  void destroy();
  /// Starts one cake: the cake menu behind the cover.
  void startCook();
  void moveScene(int scene, bool cover = true);
  void nextScene(bool cover = true);
  /// A step is done: stops every step sound, plays the step-done effect and goes on.
  void clearScene();
  /// dish -1 puts `scenes` at the head of the list; 0-5 set the bowl and roast lists and append the
  /// recipe; any other dish appends only the serving.
  void addRecipe(int dish, const std::vector<int>& scenes = {});
  void setBackBtn(bool on);
  void showBubble(const std::string& text);
  void hideBubble();
  void soundWhisk();
  void showDragGuide(float hintX, float hintY, float turn = 0);
  void hideDragGuide();
  void showPressGuide(float hintX, float hintY, float turn = 0);
  void hidePressGuide();

  int mMat() const { return _mMat; }
  /// Stores the cake and appends its recipe.
  void mMat(int cake);
  int deco() const { return _deco; }
  void deco(int topping) { _deco = topping; }
  std::vector<int>& candleArr() { return _candleArr; }

  const std::vector<int>& sceneList() const { return _sceneList; }
  const std::vector<int>& bowlList() const { return _bowlList; }
  const std::vector<int>& roastList() const { return _roastList; }
  /// The scene number last started; -2 before the first.
  int currentSceneNumber() const { return _currentNumber; }
  CookScene* currentScene() const { return _current; }
  /// The scene object of a number (-1 to 14).
  CookScene* scene(int number) const;
  const std::shared_ptr<CustomerAct>& customerAct() const { return _customer; }
  const std::shared_ptr<SelectMenuObj>& selectMenu() const { return _selectMenu; }
  const std::shared_ptr<MatMenuObj>& matMenu() const { return _matMenu; }
  const std::shared_ptr<BubbleObj>& bubble() const { return _bubble; }
  const std::shared_ptr<FoodObj>& foodObj() const { return _foodObj; }
  const std::shared_ptr<rt::Sprite>& backBtn() const { return _backBtn; }
  CharAni* heroine() const { return _char; }
  /// Entries of the step-sound list (an empty entry while sound is off).
  size_t channelCount() const { return _channels.size(); }

  /// Plays `sound` `loops` times unless it is the sound this method started last (then nothing
  /// happens). The channel is kept; one that plays out forgets the sound and ends only itself.
  void playSound(const std::string& sound, int loops = 1);
  /// Forgets the last sound; stops the last kept channel, or every kept channel when `all`. The
  /// kept list stays as it is.
  void stopSound(bool all = false);

  /// Moves the tap hint to (hintX, hintY), turns it by `turn` degrees and starts it (again).
  void showTouchGuide(float hintX, float hintY, float turn = 0, bool flag = true);
  /// Hides the tap hint and takes it off the clock.
  void hideTouchGuide();

  Game* game() const { return _game; }
  /// The sound playSound started last; empty when forgotten.
  const std::string& lastSound() const { return _lastSound; }
  /// Null until built.
  const std::shared_ptr<GuideAni>& touchGuide() const { return _touchGuide; }
  const std::shared_ptr<SuccessAni>& successAni() const { return _successAni; }
  const std::shared_ptr<ChangeAni>& changeAni() const { return _changeAni; }

 private:
  void onBack(rt::Event& e);
  void endCook();
  rt::JuggleId later(double seconds, std::function<void()> fn);
  void build() override;
  std::shared_ptr<CookScene> makeStep(int number);

  Game* _game;
  int _mMat = -1;
  int _deco = -1;
  std::vector<int> _candleArr;
  std::vector<int> _sceneList;
  std::vector<int> _bowlList;
  std::vector<int> _roastList;
  CookScene* _current = nullptr;
  int _currentNumber = -2;
  CharAni* _char = nullptr;
  std::shared_ptr<rt::Sprite> _heroineHold;
  std::shared_ptr<rt::DisplayObject> _table;
  std::shared_ptr<BubbleObj> _bubble;
  std::shared_ptr<FoodObj> _foodObj;
  std::shared_ptr<BowlObj> _bowl;
  std::shared_ptr<GasRangeObj> _gas;
  std::shared_ptr<PanObj> _pan;
  std::shared_ptr<CustomerAct> _customer;
  std::shared_ptr<SelectMenuObj> _selectMenu;
  std::shared_ptr<MatMenuObj> _matMenu;
  std::vector<std::shared_ptr<CookScene>> _steps;  // scenes 0 and 2-13, by number (null for 1)
  std::shared_ptr<rt::Sprite> _backBtn;
  std::shared_ptr<GuideAni> _dragGuide;
  std::shared_ptr<GuideAni> _pressGuide;
  std::string _lastSound;
  struct Kept {
    int id;
    rt::SoundChannel channel;  // empty while sound is off
  };
  std::vector<Kept> _channels;
  int _nextChannelId = 0;
  std::shared_ptr<GuideAni> _touchGuide;
  std::shared_ptr<SuccessAni> _successAni;
  std::shared_ptr<ChangeAni> _changeAni;
};

}  // namespace game
