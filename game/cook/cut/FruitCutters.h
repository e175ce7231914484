#pragma once
// The fruit cutters of the cakes: the strawberry (a tap lifts its top, one cut halves it), the cherry
// (one tap), the plucked berries (rightward drags pull one berry each) and the diced mango (a tap,
// scoring cuts, a quarter turn, cross cuts that drop cubes). The pluck and dice rules are written
// once and driven by a row of numbers, so the by-hand and dicing cutters can reuse them.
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

/// The numbers of the dice rule.
struct DiceRow {
  int total;
  bool tapFirst;
  int tapHintDx, tapHintDy;
  int scoreLineDx, scoreArrowDx;  // the first series' line and arrow, from the cutter's x (y 515)
  int crossLineDx, crossArrowDx;  // after the turn
  int lineStep;
  int sound;
  float swipe;
  int pieces, pieceTexture, pieceRadius, pieceX0, pieceDx, pieceY;  // per cross cut n at x0 - dx * n
};

class DiceObj : public CutTemplete {
 public:
  static constexpr float WINDOW_W = 480, WINDOW_H = 400;
  static constexpr double TURN_TIME = 0.5;
  DiceObj(const DiceRow& row, CutTextures textures);
  void show() override;

  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  const std::shared_ptr<rt::Sprite>& bodySp() const { return _bodySp; }
  const std::shared_ptr<rt::MovieClip>& body() const { return _body; }
  const std::shared_ptr<rt::MovieClip>& cLine() const { return _cLine; }
  /// The pivot's y of the fruit: the window starts at (-p, -p).
  float windowStart() const { return _p; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void tap();
  void cut();
  const DiceRow& _row;
  bool _turned = false;
  int _crossFrom = 0;  // the first cross cut's step
  float _p = 0;
  std::shared_ptr<rt::Sprite> _mClip, _bodySp;
  std::shared_ptr<rt::MovieClip> _body, _cLine;
};

class MangoChopObj : public DiceObj {
 public:
  static const DiceRow ROW;
  explicit MangoChopObj(CutTextures textures) : DiceObj(ROW, std::move(textures)) {}
};

}  // namespace game
