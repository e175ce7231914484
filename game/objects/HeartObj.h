#pragma once
// One reward pickup: a heart (experience) or a gold coin that jumps out of a launch point, falls to
// its landing line, waits there and flies to the top bar when collected. Made and pooled by the level
// meter (HeartBtn), which calls update() once a frame for every active piece; the piece calls back
// the meter's upExp when it arrives. Positions are stage pixels (the meter sits at the stage origin).

#include <memory>

#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace game {

class HeartBtn;

class HeartObj : public rt::Sprite {
 public:
  static constexpr int HEART = 0;
  static constexpr int GOLD = 1;
  static constexpr float DEFAULT_BOTTOM = 560;
  /// Frames a landed piece waits before it is collected by itself.
  static constexpr int AUTO_COLLECT_FRAMES = 280;
  /// Frames between two staggered pieces.
  static constexpr int STAGGER_FRAMES = 4;
  static constexpr float GRAVITY = 0.4f;
  static constexpr double FLY_SECONDS = 0.6;
  /// Where a collected piece flies: the meter (hearts) and the gold counter.
  static constexpr float HEART_TARGET_X = 38, HEART_TARGET_Y = 38;
  static constexpr float GOLD_TARGET_X = 240, GOLD_TARGET_Y = 38;

  /// `meter` (not owned) outlives the piece: it owns it.
  explicit HeartObj(HeartBtn* meter);

  /// Starts the piece from (x, y): stagger index 0 moves on the next frame, index i waits 4 i frames
  /// hidden; it lands when it falls past `bottomY`. Draws three uniform numbers (rise, side, push).
  void init(int kind, int value, float px, float py, int staggerIndex, float bottomY = DEFAULT_BOTTOM);
  /// One frame: wait, move and land, or count down to the automatic collection.
  void update();
  /// Collects a landed piece: it flies to the bar and arrives FLY_SECONDS later. Anything else is ignored.
  void act();
  /// Arrives now, in whatever state, without flight or sound (its screen is left).
  void settle();

  int getExp() const { return exp; }
  int getType() const { return _type; }
  bool landed() const { return tiFlag; }
  bool waiting() const { return _waitFlag; }
  bool flying() const { return _flying; }
  /// The picture of the piece's kind, null before the first init.
  const std::shared_ptr<rt::Image>& shownPicture() const { return _type == HEART ? _heart : _gold; }

  bool moveFlag = false;
  float sx = 0, sy = 0;
  float bottomY = DEFAULT_BOTTOM;
  int waitT = 0;
  int ti = AUTO_COLLECT_FRAMES;

 private:
  void build() override;
  void arrive();

  HeartBtn* _meter;
  std::shared_ptr<rt::Image> _heart, _gold;
  int _type = HEART;
  int exp = 0;
  bool _waitFlag = false;
  bool tiFlag = false;
  bool _flying = false;
};

}  // namespace game
