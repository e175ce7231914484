#pragma once
// The base of the cutting family: every ingredient cutter and the cutting step derive from it.
//
// Class-wide it holds the one set of tools all cutters share (the board's physics layer, the knife
// slash, the two guide lines, the arrows and the tap hint), made by addTool of the driving step and
// kept for the whole run (forgotten by Instances::resetAll()). Each instance holds the id table of
// the cutters it made through the factory (addObj) and, for a cutter, its own tracked sounds.
//
// A cutter (the operations every cutter offers): built when first added to a parent, it makes its
// pictures from its texture list and hides itself; show() starts it from the uncut state and hears
// touches on the whole stage from 0.3 s later; each counted step advances the session's bar; the full
// bar raises the done count and calls the completion callback 0.5 s later, once; destroy() stops its
// touches and cancels everything it still has pending. Everything is safe from a touch listener or
// a delayed call.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Texture.h"
#include "runtime/sound/SoundChannel.h"

namespace rt {
class Touch;
class TouchEvent;
class Event;
}  // namespace rt

namespace game {

class GuideAni;
class PhisicsCut;

/// One entry of a cutter's texture list: a single picture, or the frames of a frame clip.
using CutTexture = std::vector<std::shared_ptr<rt::Texture>>;
/// A cutter's textures, by index; each cutter gives the roles of its indices.
using CutTextures = std::vector<CutTexture>;

class CutTemplete : public rt::Sprite {
 public:
  // Sound kinds of setSoundEffect.
  static constexpr int SND_VEGETABLE = 0, SND_FRUITS = 1, SND_MEAT = 2, SND_PEEL = 3, SND_TOUCH = 4,
                       SND_PICK = 5, SND_RUB = 6, SND_CHOP = 7;
  // Tool kinds of addTool.
  static constexpr int TOOL_BOARD = 0, CUT_ANI = 1, CUT_GUIDE = 2;
  // Directions of the guides and the slash, and the gesture a cutter waits for next.
  static constexpr int DIR_DOWN = 0, DIR_UP = 1, DIR_LEFT = 2, DIR_RIGHT = 3, DIR_RIGHT_DOWN = 4,
                       DIR_LEFT_DOWN = 5, DIR_ROTATE = 6, DIR_TOUCH = 7, DIR_SHAKE = 8, DIR_PEEL = 9;
  /// px by which a cut pushes the parts of an ingredient apart, in 0.1 s tweens.
  static constexpr int MOVEMENT = 5;

  // The ingredient ids.
  static constexpr int BREAD = 0, SHRIMPS = 1, SAUSAGE = 2, CHEESE = 3, STRAWBERRY = 4, SQUID = 5, MEAT = 6,
                       GARLIC = 7, POTATO = 8, BACON = 9, PINEAPPLE = 10, MUSHROOM = 11, RPAPRIKA = 12,
                       HOTPEPPER = 13, CHERRY = 14, KIWI = 15, LEMON = 16, BANANA = 17, BLUEBERRY = 18,
                       GRAPE = 19, ORANGE = 20, TOMATOS = 21, ASPARAGUS = 22, LETTUCE = 23, CUCUMBER = 24,
                       BAGUETTE = 25, ONION = 26, MUSSEL = 27, CHICKEN = 28, BROCCOLI = 29, SHRIMPB = 30,
                       PINEAPPLE_SKIN = 31, RPAPRIKA_CHOP = 32, GPAPRIKA_CHOP = 33, SHRIMPH = 34,
                       OCTOPUS = 35, TUNA = 36, AVOCADO = 37, CRABSTICK = 38, EGGROLL = 39, EGG = 40,
                       LEEK = 41, BEANSPROUTS = 42, FISHCAKE_FLOWER = 43, CABBAGE_WINTER = 44, PORK = 45,
                       ENOKITAKE = 46, SAUSAGEL = 47, FISHCAKE = 48, SAUSAGES = 49, ONION_CHOP = 50,
                       LETTUCE_CHOP = 51, MEAT_CHOP = 52, KIMCHI = 53, KIWI_SKIN = 54, CUCUMBER_HALF = 55,
                       MANGO = 56, PUMPKIN = 57, CARROT = 58, POTATO_SKIN = 59, PEA = 60,
                       CUCUMBER_DIAGNOL = 61, PICKLE = 62, TOMATO = 63, PORKBELLY = 64, TOFU = 65,
                       CHICKENB = 66, MACKEREL = 67, MANGO_CHOP = 68, CAKEPIECE = 69, RASPBERRY = 70,
                       RICECAKE = 71, BANANASKIN = 72, CUCUMBER_CHOP = 73, ROLLCAKE = 74, MACBREAD = 75,
                       ROLLBREAD = 76, HARDROLL = 77, HARDROLL2 = 78, SWEETPOTATO = 79;
  static constexpr int ID_COUNT = 80;

  /// Where a line is parked when hidden: out of reach of every touch.
  static constexpr float PARKED_X = 1000;
  static constexpr double LISTEN_DELAY = 0.3, CALLBACK_DELAY = 0.5;

  // The shared tools (null until the driving step made them).
  static std::shared_ptr<PhisicsCut> phisics;
  static std::shared_ptr<rt::MovieClip> cutAni;
  static std::shared_ptr<rt::Image> line, lineB, dirArrow, shakeArrow;
  static std::shared_ptr<GuideAni> touchGuide;

  /// Lets go of the shared tools (and takes the cut animation off the clock), so no picture of a
  /// released cooking family stays held; the next driving step makes them again.
  static void releaseTools();

  CutTemplete();
  ~CutTemplete() override;

  /// Makes one group of shared tools (TOOL_BOARD, CUT_ANI or CUT_GUIDE) on top of this instance's
  /// children; any other kind, or a list too short for the kind, does nothing (with a trace line).
  void addTool(int kind, const CutTextures& textures);
  /// The factory: makes the cutter of `id` with `textures`, adds it on top, places it, hands it
  /// nextAct and enters it in the id table. Refused, with a trace line and nothing changed, for an id
  /// outside 0..79, an id whose cutter family is not built yet, or a texture list the cutter cannot
  /// be built from. True when the cutter was made.
  bool addObj(int id, CutTextures textures);
  /// The completion callback handed to every cutter made by addObj; the driving step overrides it.
  virtual void nextAct() {}
  /// Makes `id` the current id, shows its cutter and drops it in from 100 px above over 0.3 s.
  void showFood(int id);
  /// Ends and hides the current cutter (if any), then clears every cut piece.
  void destroyObj();

  // What every cutter offers to the framework.
  /// Starts the cutter from its uncut state. The base does nothing.
  virtual void show() {}
  /// Stops touches and cancels what is pending. The base cancels its own delayed calls.
  virtual void destroy();
  void setCallBackFunc(std::function<void()> fn) { _callBackFunc = std::move(fn); }

  /// Whether a stage point lies on a guide line's picture, in the line's own frame: purely
  /// geometric, whatever its visibility or touchable flag.
  static bool onLine(const rt::DisplayObject& guide, rt::Point global);

  /// The cutter class name of an id ("SausageObj"), "" outside 0..79.
  static const char* className(int id);
  /// Whether the factory can make the cutter of `id` yet.
  static bool isBuilt(int id);
  /// The fewest texture entries the cutter of `id` needs (0 for ids not built).
  static int texturesNeeded(int id);
  /// Whether the cutter of `id` keeps taking touches on its own pictures.
  static bool staysTouchable(int id);
  /// The factory's place of `id`'s cutter.
  static rt::Point placeOf(int id);

  /// The cutter entered under `id`, or null.
  std::shared_ptr<CutTemplete> cutter(int id) const;
  int nowType() const { return _nowType; }
  const std::shared_ptr<rt::Image>& board() const { return cboard; }

  int totalCnt() const { return _totalCnt; }
  int cutCnt() const { return _cutCnt; }
  bool cutFlag() const { return _cutFlag; }
  int gesture() const { return _type; }
  /// Whether the cutter hears the stage's touches now.
  bool listening() const { return _listening; }
  /// The tracked (looping) sound, empty for none.
  const std::string& trackedSound() const { return _soundCl; }
  /// Channels started for tracked sounds and not yet ended, in start order.
  size_t trackedChannels() const { return _vSoundChannel.size(); }

 protected:
  void setPhisics(const std::shared_ptr<rt::Texture>& texture, int radius, int px, int py, double angle = 0);
  void destroyPhisics();
  void showArrow(int dir, int ax = 0, int ay = 0, double angle = 0);
  void hideArrow();
  void showLine(int dir, int lx = 0, int ly = 0, double lineScaleX = 1, double lineScaleY = 1,
                int angle = -1);
  void hideLine();
  void showLineB(int lx = 0, int ly = 0);
  void hideLineB();
  void showCutAni(int dir, int sx, int sy, rt::DisplayObject* target = nullptr, int angle = -1);
  void setSoundEffect(int kind, int loops = 1);
  void stopSound(bool all = false);

  // Helpers of the common behaviour.
  /// The common start of show(): visible, bar total `_totalCnt`, count 0, flag set, gesture
  /// `firstGesture`, nothing pending, no touches.
  void beginShow(int firstGesture);
  /// After LISTEN_DELAY runs `guides` and starts hearing touches on the whole stage.
  void armLater(std::function<void()> guides);
  /// A delayed call owned by this cutter (cancelled by destroy()).
  void later(double seconds, std::function<void()> fn);
  void listen();
  /// Hears only the touches that begin on `own`, one of this cutter's pictures (which must then take
  /// touches), in place of the whole stage's. unlisten() ends either kind.
  void listenOn(const std::shared_ptr<rt::DisplayObject>& own);
  void unlisten();
  /// incBar of the session's bar; false without a bar.
  bool incBar();
  /// The end of a filled bar: incScore, touches off, the callback after CALLBACK_DELAY.
  void complete();
  /// The completion callback after CALLBACK_DELAY, once, unless destroyed first.
  void scheduleCallback();
  /// Judges one stage touch (the first touch of the event). The base does nothing.
  virtual void judge(const rt::Touch& touch);
  /// A move that went more than `threshold` px down in this cutter's frame, over `guide`.
  bool cutsDown(const rt::Touch& touch, float threshold, const rt::DisplayObject& guide) const;
  /// The picture of entry `index` (its first frame), null when missing.
  std::shared_ptr<rt::Texture> tex(size_t index) const;

  CutTextures _texturesArray;
  std::function<void()> _callBackFunc;
  int _totalCnt = 0;
  int _cutCnt = 0;
  bool _cutFlag = true;
  int _type = DIR_TOUCH;

 private:
  // The dice rule's cuts work a dicing cutter's guides, slash, pieces and bar on its behalf.
  friend class DiceRule;

  void onStageTouch(rt::TouchEvent& e);

  std::array<std::shared_ptr<CutTemplete>, ID_COUNT> _vBody{};
  int _nowType = -1;
  std::shared_ptr<rt::Image> cboard;
  bool _listening = false;
  std::shared_ptr<rt::DisplayObject> _heard;  // the own picture listened on, null for the stage
  std::string _soundCl;
  struct Tracked {
    int serial;
    rt::SoundChannel channel;  // empty while sound is off
  };
  std::vector<Tracked> _vSoundChannel;
  int _soundSerial = 0;
};

/// Makes the cutter of an id: its class, its needs. Defined with the factory.
struct CutRecipe {
  const char* className;
  float x, y;
  bool touchable;
  /// Null for a family not built yet.
  std::shared_ptr<CutTemplete> (*make)(CutTextures textures);
  int texturesNeeded;
  /// Entries that must be frame clips of at least this many frames (index, frames); -1 ends.
  std::array<std::pair<int, int>, 3> frames;
};
const CutRecipe& cutRecipe(int id);

}  // namespace game
