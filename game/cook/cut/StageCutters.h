#pragma once
// Cutters whose work runs through stages of different kinds, one after another: taps anywhere, cuts
// along the guide line, a leftward cut along the second guide, a rightward cut along the lying line.
// The tomato, avocado, egg and pea mix taps with one cut; the half cucumber, carrot, pumpkin, cake
// piece and pineapple make a first cut that opens, splits or marks the ingredient and then slice it.
//
// One mechanism (StageObj) plays a script of stages; each named cutter is the mechanism with its
// script (a StageRow). A stage names the gesture that takes it and the acts it plays: looks of the
// cutter's pictures, the slash, sounds, slices and pieces, the next guides, a pause in listening.
// Acts may be delayed; everything delayed belongs to the cutter and dies with destroy().
//
// Shared rules: one cut per touch (the cut flag is cleared by a counted cut and set again when the
// touch ends, or when a touch begins after a pause in listening, since the end of the touch that
// paused it is not seen); a tap stage counts when any touch begins; taking a stage cancels the
// guides an earlier stage still had to show; every stage advances the bar and the full bar ends the
// cutter (the pineapple ends by its own count).
//
// Texture lists (index: role):
//   TomatoObj    0 frames: whole, cut; 1 the stalk
//   AvocadoObj   0 whole; 1 the stalk; 2 a half; 3 the stone
//   EggObj       0 frames: whole, after the first to third tap; 1 the halved egg
//   PeaObj       0 frames: closed, cut open, after the first to sixth pea; 1 a pea
//   CucumberHObj 0 frames: whole, cut lengthwise, halves apart; 1 a half-moon piece
//   CarrotObj    0 the carrot; 1 the lengthwise cut mark; 2 a piece
//   PumpkinObj   0 the pumpkin; 1 the cut mark; 2 a piece
//   CakePieceObj 0 the cake; 1 the slanted cut mark; 2 a piece
//   PineappleObj 0 the upper half; 1 the lower half; 2 a piece

#include <limits>
#include <memory>
#include <vector>

#include "game/cook/cut/CutTemplete.h"
#include "runtime/anim/Juggler.h"

namespace game {

/// An x or a y of a stage act: on the board as given, or from the cutter's own place (`MX + 82`).
struct StageCoord {
  constexpr StageCoord(float value = 0, bool fromCutter = false) : v(value), rel(fromCutter) {}
  float v;
  bool rel;
};
struct StageFromCutter {};
constexpr StageCoord operator+(StageFromCutter, float d) {
  return {d, true};
}
constexpr StageCoord operator-(StageFromCutter, float d) {
  return {-d, true};
}

/// Values a look sets or tweens; the ones left NaN stay as they are. Rotation in degrees.
struct StageProps {
  static constexpr float KEEP = std::numeric_limits<float>::quiet_NaN();
  float x = KEEP, y = KEEP, alpha = KEEP, rotation = KEEP, frame = KEEP;
};

struct StageAct {
  enum Op {
    HINTS_OFF,     // the arrows and the tap hint hidden
    SLASH,         // the slash of the stage's direction at its guide (or at `x, y`), the cutter squashed
    SQUASH,        // the cutter squashed, no slash
    SOUND,         // a cutting-sound kind
    EGG_SOUND,     // the egg's crack, played directly
    SHOW,          // a picture shown
    HIDE,          // a picture hidden
    SET,           // a picture's props set at once
    TWEEN,         // a picture's props tweened over `time`
    NEXT_FRAME,    // a picture's clip one frame on
    SLICE,         // the window's right edge to the line, then the line `step` px left
    SLICE_AWAY,    // the line off the board (x -1000) and the window following it there
    WINDOW,        // the window's x
    PIECES,        // `count` pieces of texture `texture`, radius `radius`, at (x0 - dx * n, y)
    LINE,          // the guide line for `dir` at (x, y), turned to `angle` unless -1
    LINE_B,        // the second guide at (x, y)
    ARROW,         // the arrow for `dir` at (x, y) (not moved when both are 0), turned to `angle` unless 0
    HINT,          // the tap hint at (x, y)
    LINE_OFF,      // the line hidden and parked
    LINE_B_OFF,    // the second guide hidden and parked
    LINE_AWAY,     // the line moved off the board (x -1000), visibility kept
    PAUSE,         // listening stops and comes back 0.3 s later
    CLEAR_PIECES,  // every piece on the board cleared
  };
  Op op;
  double delay = 0;        // seconds after the stage (or show) before the act plays
  bool firstOnly = false;  // in a series, only at its first stage
  int pic = -1;
  StageProps props{};
  double time = 0;
  int dir = CutTemplete::DIR_DOWN;
  StageCoord x{}, y{};
  int angle = -1;
  int step = 0;
  int count = 0, texture = 0, radius = 0, x0 = 0, dx = 0, py = 0;
  int kind = 0;
  bool placed = false;  // SLASH: at (x, y) turned to `angle`, in place of at the guide
};

/// One stage, or a series of like stages.
struct Stage {
  static constexpr int UNTIL_LAST_FRAME = -1;
  int gesture = CutTemplete::DIR_TOUCH;  // DIR_TOUCH, DIR_DOWN (over the line), DIR_LEFT (over the
                                         // second guide), DIR_RIGHT (over the lying line)
  float swipe = 0;                       // px the move must exceed in the gesture's direction
  int repeat = 1;                        // stages in the series, or UNTIL_LAST_FRAME of picture `framePic`
  int framePic = -1;
  std::vector<StageAct> acts = {};
  std::vector<StageAct> endActs = {};  // after the series' last stage
};

/// A picture of a stage cutter, in build order (later ones drawn over earlier ones), as shown.
struct StagePic {
  static constexpr int CONTAINER = -1;          // `texture`: an empty container for later pictures
  static constexpr int ROOT = -1, WINDOW = -2;  // `parent`: the cutter, or its clip window
  int texture = CONTAINER;
  int parent = ROOT;
  float x = 0, y = 0;
  float rotation = 0;  // degrees
  bool visible = true;
  bool clip = false;     // a frame clip that is never played
  bool centred = false;  // pivot at the picture's centre (rounded down)
  bool mirrored = false;
};

struct StageRow {
  const char* name = "";
  int id = -1;
  int total = 0;
  bool windowed = false;  // the pictures that say so lie in a 480 x 400 clip window at the cutter's origin
  std::vector<StagePic> pictures = {};
  std::vector<StageAct> onShow = {};  // the first guides (listening always starts 0.3 s after show)
  std::vector<Stage> stages = {};
  bool ownCount = false;  // the last stage ends it whatever the bar answers
};

class StageObj : public CutTemplete {
 public:
  static constexpr float WINDOW_W = 480, WINDOW_H = 400;
  static constexpr float AWAY_X = -1000;
  static constexpr double PAUSE_TIME = 0.3;

  /// Every script of the mechanism, in id order of the nine members.
  static const std::vector<StageRow>& rows();
  static const StageRow* rowOf(int id);

  StageObj(const StageRow& row, CutTextures textures);
  void show() override;

  const StageRow& row() const { return _row; }
  /// The pictures in build order (containers included).
  const std::vector<std::shared_ptr<rt::DisplayObject>>& pictures() const { return _pics; }
  /// The clip window (null for the members without one).
  const std::shared_ptr<rt::Sprite>& window() const { return _window; }
  /// The index of the stage series waiting now (== stages().size() once all are taken).
  size_t stageIndex() const { return _stage; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void take();
  void play(const std::vector<StageAct>& acts, bool firstOfSeries);
  void run(const StageAct& act);
  void finish(bool full);
  void pause();
  rt::MovieClip* clipOf(int pic) const;
  float at(const StageCoord& c, bool vertical) const;

  const StageRow& _row;
  std::vector<std::shared_ptr<rt::DisplayObject>> _pics;
  std::shared_ptr<rt::Sprite> _window;
  size_t _stage = 0;
  int _inSeries = 0;         // stages taken in the current series
  int _mx = 0, _my = 0;      // the cutter's place when shown
  bool _rearm = false;       // a pause ended: the next touch begin sets the cut flag again
  rt::JuggleId _resume = 0;  // the end of a pause
  std::vector<rt::JuggleId> _pendingGuides;
};

template <int ID>
class StageOf : public StageObj {
 public:
  explicit StageOf(CutTextures textures) : StageObj(*StageObj::rowOf(ID), std::move(textures)) {}
};

class TomatoObj : public StageOf<CutTemplete::TOMATO> {
 public:
  using StageOf::StageOf;
};
class AvocadoObj : public StageOf<CutTemplete::AVOCADO> {
 public:
  using StageOf::StageOf;
};
class EggObj : public StageOf<CutTemplete::EGG> {
 public:
  using StageOf::StageOf;
};
class PeaObj : public StageOf<CutTemplete::PEA> {
 public:
  using StageOf::StageOf;
};
class CucumberHObj : public StageOf<CutTemplete::CUCUMBER_HALF> {
 public:
  using StageOf::StageOf;
};
class CarrotObj : public StageOf<CutTemplete::CARROT> {
 public:
  using StageOf::StageOf;
};
class PumpkinObj : public StageOf<CutTemplete::PUMPKIN> {
 public:
  using StageOf::StageOf;
};
class CakePieceObj : public StageOf<CutTemplete::CAKEPIECE> {
 public:
  using StageOf::StageOf;
};
class PineappleObj : public StageOf<CutTemplete::PINEAPPLE> {
 public:
  using StageOf::StageOf;
};

}  // namespace game
