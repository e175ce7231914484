#pragma once
// The cutters that take an ingredient down to small pieces. Two dice it by the dice rule of the
// mango (FruitCutters.h): the meat (five scoring cuts, a turn by count, five cross cuts of five
// cubes) and the onion (four taps peel it first). Two chop it: the peppers and the cucumber are
// sliced along the guide line, the slices showing one by one, then a knife comes in and every tap
// anywhere chops once, however quick, the part right of the knife vanishing and pieces dropping.
//
// Texture lists (index: role):
//   MeatChopObj     0 the meat, 1 frames: scoring lines (at least 5), 2 a cube
//   OnionChopObj    0 the peeled onion, 1 frames: one to five scoring lines, 2 frames: the whole skin,
//                   then one per tap (5), 3 a cube
//   PaprikaChopObj  0 frames: whole, then one per slice (5), 1 a strip, 2 a chopped piece, 3 the knife
//                   (the red and the green pepper differ only by their lists)
//   CucumberChopObj 0 frames: whole, halved, the halves laid out (3), 1 a slice, 2 a chopped piece,
//                   3 the knife

#include <array>
#include <memory>
#include <vector>

#include "game/cook/cut/CutTemplete.h"
#include "game/cook/cut/FruitCutters.h"

namespace game {

class MeatChopObj : public DiceObj {
 public:
  static const DiceRow ROW;
  explicit MeatChopObj(CutTextures textures) : DiceObj(ROW, std::move(textures)) {}
};

class OnionChopObj : public DiceObj {
 public:
  static const DiceRow ROW;
  explicit OnionChopObj(CutTextures textures) : DiceObj(ROW, std::move(textures)) {}
};

/// The numbers of one chopped ingredient.
struct ChopRow {
  int slices;     // the slicing bar
  int chops;      // the chopping bar
  bool halving;   // a first cut halves it: on the bar, but not a slice
  int sliceCuts;  // the slices that end the slicing
  float swipe;
  bool armedAtShow;
  int lineDx, arrowDx;  // the first guides from the cutter's x (y 515)
  bool arrowDefault;    // the first arrow at the framework's place
  int halvedLineDx, halvedArrowDx;
  double halvedTime;  // from the halving cut to the halves laid out and the guides back
  int lineStep;
  bool windowFollowsLine;  // each slice hides what lies right of the line
  bool framePerSlice;      // the ingredient's clip shows a frame more per slice
  // The slice pictures: `perRow` in each of `rows` rows, picture i at
  // (picX0 - picDx * (i mod perRow), picY0 + picDy * (i / perRow)); slice k shows picture k - 1 of
  // every row. In a window of their own above the ingredient's, or in the ingredient's.
  int rows, perRow, picX0, picDx, picY0, picDy;
  bool ownWindow;
  // The chopping.
  int hintX, hintY;
  int knifeY, knifeInX;             // placed at (500, knifeY), slides to knifeInX
  int strikeX0, strikeDx, strikeY;  // chop n strikes at (strikeX0 - strikeDx (n - 1), strikeY)
  int riseY, nextX0;                // then rises to riseY and slides to nextX0 - strikeDx n
  int piecesPerChop, pieceRadius, pieceX0, pieceDx;  // at x0 - dx n, one per height
  std::array<int, 3> pieceYs;
  bool knifeFades;
};

class ChopObj : public CutTemplete {
 public:
  static constexpr float WINDOW_W = 480, WINDOW_H = 400;
  static constexpr float AWAY_X = -1000, KNIFE_FROM_X = 500;
  static constexpr double KNIFE_IN = 0.2, RISE_TIME = 0.1, RISE_DELAY = 0.2, RETURN_TIME = 0.2,
                          RETURN_DELAY = 0.3, FADE_TIME = 0.5, CHOP_DELAY = 0.5;

  ChopObj(const ChopRow& row, CutTextures textures);
  void show() override;

  const ChopRow& row() const { return _row; }
  int totalCnt2() const { return _totalCnt2; }
  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  /// The window the chops cut: the slices' own, or the ingredient's.
  const std::shared_ptr<rt::Sprite>& chopWindow() const { return _mClip2 ? _mClip2 : _mClip; }
  const std::shared_ptr<rt::MovieClip>& body() const { return _body; }
  /// The slice pictures, in index order.
  const std::vector<std::shared_ptr<rt::Image>>& slicePictures() const { return _pictures; }
  const std::shared_ptr<rt::Image>& knife() const { return _knife; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void cut();
  void halve();
  void slice();
  void chopFood();
  void chop();

  const ChopRow& _row;
  int _totalCnt2;
  std::shared_ptr<rt::Sprite> _mClip, _mClip2;
  std::shared_ptr<rt::MovieClip> _body;
  std::vector<std::shared_ptr<rt::Image>> _pictures;
  std::shared_ptr<rt::Image> _knife;
};

class PaprikaChopObj : public ChopObj {
 public:
  static const ChopRow ROW;
  explicit PaprikaChopObj(CutTextures textures) : ChopObj(ROW, std::move(textures)) {}
};

class CucumberChopObj : public ChopObj {
 public:
  static const ChopRow ROW;
  explicit CucumberChopObj(CutTextures textures) : ChopObj(ROW, std::move(textures)) {}
};

}  // namespace game
