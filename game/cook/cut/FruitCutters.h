#pragma once
// The fruit cutters of the cakes: the strawberry (a tap lifts its top, one cut halves it), the cherry
// (one tap), the plucked berries (rightward drags pull one berry each) and the diced mango (a tap,
// scoring cuts, a quarter turn, cross cuts that drop cubes). The pluck and dice rules are written
// once and driven by a row of numbers, so the by-hand and dicing cutters reuse them (the dice rule's
// cuts also serve the peeled potato, see PeelCutters.h).
//
// Texture lists (index: role):
//   Strawberry   0 whole, 1 cut, 2 the top the tap lifts off
//   CherryObj    0 frames: whole, after the tap
//   RaspberryObj 0 frames: after n plucks (at least 9), 1 a plucked berry
//   BlueberryObj 0 frames: after n plucks (at least 5), 1 a berry, 2 the stem
//   MangoChopObj 0 frames: whole, after the tap; 1 frames: one to three scoring lines; 2 a cube

#include <memory>

#include "game/cook/cut/CutTemplete.h"

namespace game {

class Strawberry : public CutTemplete {
 public:
  static constexpr float SWIPE = 5;
  explicit Strawberry(CutTextures textures);
  void show() override;

  const std::shared_ptr<rt::Image>& body0() const { return _body0; }
  const std::shared_ptr<rt::Image>& body1() const { return _body1; }
  const std::shared_ptr<rt::Image>& cover() const { return _cover; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void tap();
  void cut();
  std::shared_ptr<rt::Image> _body0, _body1, _cover;
};

class CherryObj : public CutTemplete {
 public:
  explicit CherryObj(CutTextures textures);
  void show() override;
  const std::shared_ptr<rt::MovieClip>& body() const { return _body; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  std::shared_ptr<rt::MovieClip> _body;
};

/// The numbers of the pluck rule.
struct PluckRow {
  int total;
  int arrowDx, arrowDy;  // the arrow's place from the cutter's place
  float swipe;           // rightward px a move must exceed
  // The piece of pluck n: `first` for pluck 1 when firstTexture > 0, else the rest's rule.
  int firstTexture, firstRadius, firstX, firstY;
  int texture, radius, x0, dx, y;  // at (x0 - dx * n, y)
};

class PluckObj : public CutTemplete {
 public:
  PluckObj(const PluckRow& row, CutTextures textures);
  void show() override;
  const std::shared_ptr<rt::MovieClip>& body() const { return _body; }
  const PluckRow& row() const { return _row; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void pluck();
  const PluckRow& _row;
  std::shared_ptr<rt::MovieClip> _body;
};

class RaspberryObj : public PluckObj {
 public:
  static const PluckRow ROW;
  explicit RaspberryObj(CutTextures textures) : PluckObj(ROW, std::move(textures)) {}
};

class BlueberryObj : public PluckObj {
 public:
  static const PluckRow ROW;
  explicit BlueberryObj(CutTextures textures) : PluckObj(ROW, std::move(textures)) {}
};

/// The numbers of the dice rule. The first block is the mango's; the rest say where the other
/// dicing cutters (the meat, the chopped onion, the peeled potato) part from it.
struct DiceRow {
  static constexpr int GUIDE_Y = 515;
  int total;
  bool tapFirst;
  int tapHintDx, tapHintDy;
  int scoreLineDx, scoreArrowDx;  // the first series' line and arrow, from the cutter's x (y 515)
  int crossLineDx, crossArrowDx;  // after the turn
  int lineStep;
  int sound;
  float swipe;
  int pieces, pieceTexture, pieceRadius, pieceX0, pieceDx, pieceY;  // per cross cut n at x0 - dx * n
  int crossStep = 0;                 // the line's step after the turn (0: lineStep)
  int scoreCuts = 0;                 // scoring cuts before the turn (0: until the lines' last frame)
  int scoreLineY = GUIDE_Y;          // the first series' line height
  bool scoreArrowDefault = false;    // the first series' arrow at the framework's place
  bool crossArrowDefault = false;    // the arrow after the turn at the framework's place
  bool arrowStaysFirstCross = true;  // the arrow shown after the turn stays for the first cross cut
  // How DiceObj builds the ingredient.
  int linesX = 27, linesY = 48;  // the scoring-lines clip in the turning sprite
  int skinTexture = -1;          // a skin clip tapped off a frame per tap before the scoring
  int skinX = 0, skinY = 0;
  int linesTexture = 1;
  bool pivotXOfPicture = false;  // the pivot's x at half the ingredient picture, not the sprite
  bool pivotYOfPicture = false;  // the pivot's y a share of the picture's height, not the sprite's
  float pivotYShare = 0.65f;
  int windowExtraLeft = 0;  // px the window starts further left than the pivot's y
};

/// The cuts of the dice rule, for every cutter that dices: scoring cuts drawn by the scoring-lines
/// clip, a quarter turn, then cross cuts that hide what lies right of the line through the clip
/// window and drop cubes. The cutter owns the pictures and judges the touches; each counted cut is
/// one cut().
class DiceRule {
 public:
  static constexpr float WINDOW_W = 480, WINDOW_H = 400;
  static constexpr float AWAY_X = -1000;
  static constexpr double TURN_TIME = 0.5;

  DiceRule(CutTemplete& host, const DiceRow& row) : _host(host), _row(row) {}
  /// The pictures it works on: the clip window, the sprite that turns, the scoring lines.
  void attach(rt::Sprite* window, rt::DisplayObject* turning, rt::MovieClip* lines);
  /// Back to the uncut state: upright, the scoring lines hidden on their first frame.
  void reset();
  /// The line and arrow of the first series.
  void showScoreGuides();
  /// One counted cut: the host's count rises by one; the full bar ends the host.
  void cut();
  bool turned() const { return _turned; }

 private:
  void showCrossGuides();
  CutTemplete& _host;
  const DiceRow& _row;
  rt::Sprite* _window = nullptr;
  rt::DisplayObject* _turning = nullptr;
  rt::MovieClip* _lines = nullptr;
  bool _turned = false;
  int _scored = 0, _crossed = 0;
};

/// A cutter that dices: the ingredient (with its scoring lines, and a skin for some) in a clip
/// window, an opening tap or skin taps for some, then the dice rule.
class DiceObj : public CutTemplete {
 public:
  static constexpr float WINDOW_W = DiceRule::WINDOW_W, WINDOW_H = DiceRule::WINDOW_H;
  static constexpr double TURN_TIME = DiceRule::TURN_TIME;
  DiceObj(const DiceRow& row, CutTextures textures);
  void show() override;

  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  const std::shared_ptr<rt::Sprite>& bodySp() const { return _bodySp; }
  /// The ingredient (a clip; one frame for a single picture).
  const std::shared_ptr<rt::MovieClip>& body() const { return _body; }
  const std::shared_ptr<rt::MovieClip>& cLine() const { return _cLine; }
  /// The skin clip, null for members without one.
  const std::shared_ptr<rt::MovieClip>& skin() const { return _skin; }
  /// The pivot's y of the ingredient: the window starts at (-p, -p).
  float windowStart() const { return _p; }
  const DiceRow& row() const { return _row; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void tap();
  const DiceRow& _row;
  DiceRule _dice;
  float _p = 0;
  std::shared_ptr<rt::Sprite> _mClip, _bodySp;
  std::shared_ptr<rt::MovieClip> _body, _cLine, _skin;
};

class MangoChopObj : public DiceObj {
 public:
  static const DiceRow ROW;
  explicit MangoChopObj(CutTextures textures) : DiceObj(ROW, std::move(textures)) {}
};

}  // namespace game
