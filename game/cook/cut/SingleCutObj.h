#pragma once
// Cutters finished with one cut: the player swipes along the guide once, the picture turns to its cut
// frame (or its two parts move apart), the slash, the squash and the cutting sound play, the bar
// fills and the completion callback follows 0.5 s later. Eight cutters work this way and differ only
// in a row (where the guide and the arrow stand, which move cuts, the slash and the sound). The hard
// roll's two strokes (down, then left after a new touch), each showing a crack, live beside it.
//
// Texture lists: 0 the frames of the ingredient (0 whole, 1 cut); the shrimp head: 0 its lower part,
// 1 its upper part; the hard roll: 0 the roll, 1 its cover, 2 and 3 the cracks, 4 and 5 the guides
// of its two strokes.

#include <memory>
#include <string>
#include <vector>

#include "game/cook/ActQueue.h"
#include "game/cook/cut/CutTemplete.h"

namespace game {

struct SingleCutRow {
  enum Rule {
    DOWN_ON_LINE,   // down by more than `swipe` over the guide line
    DOWN_ANYWHERE,  // down by more than `swipe` anywhere on the stage
    LYING_LINE,     // over the lying line, down by more than `swipe` or left by more than 2 px
    LEFT_ON_LINE,   // left by more than `swipe` over the line, once per touch
  };
  const char* name;
  int id;
  int lineDir;
  int lineDx;
  bool lineYRelative;  // the line's y from the cutter's y, else a fixed y
  int lineY;
  float lineScaleY;  // along the line's length
  int arrowDir;
  bool arrowDefault;  // the base's arrow place; else from the cutter's x
  int arrowDx;
  bool arrowYRelative;
  int arrowY;
  double guideDelay;  // the guides come this long after show (the listener always after 0.3 s)
  Rule rule;
  float swipe;
  int slashDir;  // DIR_TOUCH: squash only, no slash
  int sound;
  bool centred = false;    // the picture's pivot at its centre
  bool hideFirst = false;  // the guides go before the bar is advanced
  bool ignoreBar = false;  // the cut completes whatever the bar answers
  bool twoParts = false;   // two pictures that move apart in place of a cut frame
};

class SingleCutObj : public CutTemplete {
 public:
  /// The offsets the two parts of the shrimp head start at and move by, in 0.2 s tweens.
  static constexpr float UPPER_X = -47, UPPER_Y = -18;
  static constexpr float LOWER_DX = 26, LOWER_DY = 10, UPPER_DX = -20, UPPER_DY = -10;
  static constexpr double PART_TIME = 0.2;

  /// Every row of the mechanism, in id order of the table.
  static const std::vector<SingleCutRow>& rows();
  static const SingleCutRow* rowOf(int id);

  SingleCutObj(const SingleCutRow& row, CutTextures textures);
  void show() override;

  const SingleCutRow& row() const { return _row; }
  /// The frame clip of the ingredient (null for the two-part kind).
  const std::shared_ptr<rt::MovieClip>& body() const { return _body; }
  const std::shared_ptr<rt::Image>& bodyB() const { return _bodyB; }
  const std::shared_ptr<rt::Image>& bodyT() const { return _bodyT; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void placeGuides(int lx, int ly, int ax, int ay);
  void cut(rt::Point at);
  void finish();

  const SingleCutRow& _row;
  std::shared_ptr<rt::MovieClip> _body;
  std::shared_ptr<rt::Image> _bodyB, _bodyT;
};

template <int ID>
class SingleCutOf : public SingleCutObj {
 public:
  explicit SingleCutOf(CutTextures textures) : SingleCutObj(*SingleCutObj::rowOf(ID), std::move(textures)) {}
};

class AsparagusObj : public SingleCutOf<CutTemplete::ASPARAGUS> {
 public:
  using SingleCutOf::SingleCutOf;
};
class BeanSproutsObj : public SingleCutOf<CutTemplete::BEANSPROUTS> {
 public:
  using SingleCutOf::SingleCutOf;
};
class TomatoSObj : public SingleCutOf<CutTemplete::TOMATOS> {
 public:
  using SingleCutOf::SingleCutOf;
};
class CrabStickObj : public SingleCutOf<CutTemplete::CRABSTICK> {
 public:
  using SingleCutOf::SingleCutOf;
};
class BroccoliObj : public SingleCutOf<CutTemplete::BROCCOLI> {
 public:
  using SingleCutOf::SingleCutOf;
};
class EnokitakeObj : public SingleCutOf<CutTemplete::ENOKITAKE> {
 public:
  using SingleCutOf::SingleCutOf;
};
class RiceCakeObj : public SingleCutOf<CutTemplete::RICECAKE> {
 public:
  using SingleCutOf::SingleCutOf;
};
class ShrimpHObj : public SingleCutOf<CutTemplete::SHRIMPH> {
 public:
  using SingleCutOf::SingleCutOf;
};

/// Two strokes anywhere on the stage, down then left, each on a new touch and each showing a crack.
class HardRollObj2 : public CutTemplete, public ActQueue {
 public:
  static constexpr float COVER_X = 26.5f, COVER_Y = 1.5f;
  static constexpr float CRACK_X = 130, CRACK_Y = 1, CRACK2_X = 0, CRACK2_Y = 28;
  static constexpr float LINE_X = 129, LINE_Y = 1, LINE2_X = 0, LINE2_Y = 27;  // top-left corners
  static constexpr float SWIPE = 5;

  explicit HardRollObj2(CutTextures textures);
  void show() override;
  /// Carries out the current stroke.
  void act();

  const std::shared_ptr<rt::Image>& crack() const { return _crack; }
  const std::shared_ptr<rt::Image>& crack2() const { return _crack2; }
  const std::shared_ptr<rt::Image>& guide() const { return _line; }
  const std::shared_ptr<rt::Image>& guide2() const { return _line2; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void armNext();

  std::shared_ptr<rt::MovieClip> _body;
  std::shared_ptr<rt::Image> _cover, _crack, _crack2, _line, _line2;
};

}  // namespace game
