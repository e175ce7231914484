#pragma once
// The ingredients prepared with the fingers instead of the knife: the lettuce's six leaves torn off
// by sideways drags, alternately right and left; the small shrimp's tail twisted off; the big
// shrimp cleaned in three moves (the head wiggled off, the legs pulled down, the shell pushed right);
// the mussel scrubbed with a sponge; the grapes plucked off their bunch (the pluck rule of the
// berries, with the stem coming off with the last grape). All but the mussel hear the whole stage;
// the mussel hears only touches that begin on its sponge.
//
// Texture lists (index: role):
//   LettuceObj 0 to 5 the six leaves (5 on top, torn first)
//   ShrimpSObj 0 the tail, 1 the body
//   ShrimpBObj 0 the body, 1 the legs, 2 the head, 3 the shell, 4 its arrow
//   MusselObj  0 the dirt, 1 the clean mussel, 2 the sponge
//   GrapeObj   0 frames: the bunch whole, then after each of seven plucks (8); 1 a grape; 2 the stem

#include <memory>
#include <vector>

#include "game/cook/cut/CutTemplete.h"
#include "game/cook/cut/FruitCutters.h"

namespace game {

/// Six leaves torn off one per touch: each turns with the finger's sideways drag and comes off at 40
/// degrees; let go sooner, it springs back.
class LettuceObj : public CutTemplete {
 public:
  static constexpr int LEAVES = 6;
  static constexpr int TEAR = 40;  // degrees
  static constexpr double SPRING_TIME = 0.1;
  static constexpr int PIECE_RADIUS = 30, PIECE_Y = 530, PIECE_SPREAD = 30;
  static constexpr int RIGHT_X0 = 400, LEFT_X0 = 40, PIECE_DX = 20;
  static constexpr int RIGHT_ARROW_DX = 100, LEFT_ARROW_DX = -200, ARROW_DY = -80;

  explicit LettuceObj(CutTextures textures);
  void show() override;

  const std::vector<std::shared_ptr<rt::Image>>& leaves() const { return _leaves; }
  /// The current leaf's turn, whole degrees.
  int ang() const { return _ang; }
  /// The index of the leaf torn next.
  int currentLeaf() const { return _leaf; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void tear();

  std::vector<std::shared_ptr<rt::Image>> _leaves;
  int _ang = 0;
  int _leaf = LEAVES - 1;
};

/// The tail follows the finger round its pivot; after more than 30 drag moves, a finger below it
/// (between 60 and 100 degrees) twists it off.
class ShrimpSObj : public CutTemplete {
 public:
  static constexpr int MOVES = 30;
  static constexpr float TAIL_X = 65, TAIL_Y = 70, TAIL_PIVOT_X = 35, TAIL_PIVOT_Y = 5;
  static constexpr double TAIL_TURN = -100;  // degrees added to the finger's angle
  static constexpr double DROP_FROM = 60, DROP_TO = 100;
  static constexpr double FADE_DELAY = 0.5, FADE_TIME = 0.5, CALLBACK_DELAY = 0.7;
  static constexpr float FADE_DX = -30, FADE_DY = 60;
  static constexpr int ARROW_X = 240, ARROW_Y = 560;

  explicit ShrimpSObj(CutTextures textures);
  void show() override;
  /// Also hides the shrimp.
  void destroy() override;

  const std::shared_ptr<rt::Image>& tail() const { return _tail; }
  int rotCnt() const { return _rotCnt; }
  /// Whether the tail has come off.
  bool dropped() const { return _dropped; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  std::shared_ptr<rt::Sprite> _holder;
  std::shared_ptr<rt::Image> _tail, _body;
  int _rotCnt = 0;
  bool _dropped = false;
};

/// The head wiggled off by 60 vertical moves (it turns toward the finger), then the legs pulled down
/// and the shell pushed right, each by a new touch.
class ShrimpBObj : public CutTemplete {
 public:
  static constexpr int STEPS = 3;
  static constexpr int TOTAL_SPIN = 60;
  static constexpr float WIGGLE = 2, PULL = 5;
  static constexpr float HEAD_X = 32, HEAD_Y = 20, HEAD_PIVOT_X = 75, HEAD_PIVOT_Y = 35;
  /// The point of the head's own picture the turn is aimed from.
  static constexpr float AIM_X = 32, AIM_Y = 20;
  static constexpr float LEGS_X = 26, LEGS_Y = 44, SHELL_X = 23, SHELL_Y = 5, ARROW_X = -70, ARROW_Y = 35;
  static constexpr float OFF = 100;
  static constexpr double FADE_TIME = 0.5, RESUME_DELAY = 0.3;

  explicit ShrimpBObj(CutTextures textures);
  void show() override;
  /// Also hides the shrimp.
  void destroy() override;

  const std::shared_ptr<rt::Image>& head() const { return _head; }
  const std::shared_ptr<rt::Image>& legs() const { return _legs; }
  const std::shared_ptr<rt::Image>& shell() const { return _shell; }
  const std::shared_ptr<rt::Image>& arrow() const { return _arrow; }
  int rotCnt() const { return _rotCnt; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void wiggle(const rt::Touch& touch);
  /// Fades `part` out moving by (dx, dy), stops listening and, unless it was the last, listens
  /// again for `next` 0.3 s later with its arrow.
  void takeOff(const std::shared_ptr<rt::Image>& part, float dx, float dy);

  std::shared_ptr<rt::Sprite> _holder;
  std::shared_ptr<rt::Image> _body, _legs, _head, _shell, _arrow;
  int _rotCnt = 0;
};

/// 100 rubbing moves of the sponge over the dirt fade it away.
class MusselObj : public CutTemplete {
 public:
  static constexpr int RUBS = 100, SOUND_EVERY = 20;
  static constexpr float SPONGE_X = 180, SPONGE_Y = 0, SLIDE = 300;
  static constexpr double SLIDE_TIME = 0.3, FADE_TIME = 0.5;
  static constexpr int ARROW_X = 240, ARROW_Y = 560;

  /// Built without taking touches: it takes them from show() until destroy().
  explicit MusselObj(CutTextures textures);
  void show() override;
  /// Also stops taking touches.
  void destroy() override;

  const std::shared_ptr<rt::Image>& dirt() const { return _dirt; }
  const std::shared_ptr<rt::Image>& sponge() const { return _sponge; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  std::shared_ptr<rt::Image> _clean, _dirt, _sponge;
};

/// Seven plucks; the stem comes off with the last grape.
class GrapeObj : public PluckObj {
 public:
  static const PluckRow ROW;
  static constexpr int STEM_TEXTURE = 2, STEM_RADIUS = 5, STEM_X = 310, STEM_Y = 475;
  explicit GrapeObj(CutTextures textures) : PluckObj(ROW, std::move(textures)) {}

 protected:
  void judge(const rt::Touch& touch) override;
};

}  // namespace game
