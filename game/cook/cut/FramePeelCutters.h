#pragma once
// The cutters that take a skin off by stepping through the frames of a skin clip, one frame per
// counted gesture: the banana opened by downward swipes and lifted out of its skin, the banana
// peeled by rightward strokes and then sliced in two passes, and the onion peeled by taps, turned a
// quarter and sliced. They listen to the whole stage; the gestures are counted anywhere except the
// slices, which must pass over the guide line.
//
// Texture lists (index: role):
//   BananaSkinObj 0 the peeled banana, 1 frames: the whole skin, then one per swipe (4)
//   BananaObj     0 frames: unpeeled, then one per stroke (6), 1 the peeled banana, 2 a slice
//   OnionObj      0 the peeled onion, 1 frames: the whole skin, then one per tap (5), 2 a slice

#include <memory>

#include "game/cook/cut/CutTemplete.h"

namespace game {

/// What the three share: the skin clip that advances a frame per counted gesture.
class FramePeelObj : public CutTemplete {
 public:
  static constexpr float SWIPE = 5;
  static constexpr float WINDOW_W = 480, WINDOW_H = 400;
  static constexpr float AWAY_X = -1000;
  static constexpr double TURN_TIME = 0.5, FADE_TIME = 0.5, DROP_TIME = 0.3;

  const std::shared_ptr<rt::MovieClip>& skin() const { return _skin; }

 protected:
  /// Advances the skin a frame; true when that frame is the last.
  bool peelFrame();
  /// Hides whichever guide shows (the arrow or the tap hint) on the first counted gesture.
  void hideGuideOnce();

  std::shared_ptr<rt::MovieClip> _skin;
};

class BananaSkinObj : public FramePeelObj {
 public:
  static constexpr float LIFT = 120;
  static constexpr double LIFT_TIME = 0.3;
  explicit BananaSkinObj(CutTextures textures);
  void show() override;
  const std::shared_ptr<rt::Image>& banana() const { return _banana; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void cut();
  std::shared_ptr<rt::Image> _banana;
};

class BananaObj : public FramePeelObj {
 public:
  static constexpr int PEEL_STROKES = 5, SLICES = 6, PASSES = 2;
  explicit BananaObj(CutTextures textures);
  void show() override;

  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  const std::shared_ptr<rt::Image>& banana() const { return _banana; }
  /// The slicing passes finished so far (kept here, not on the step's score).
  int passes() const { return _passCnt; }
  /// Whether the slicing passes have started.
  bool slicing() const { return _slicing; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void cut();
  void peelStroke();
  void slice();
  void show2();
  std::shared_ptr<rt::Sprite> _mClip;
  std::shared_ptr<rt::Image> _banana;
  int _passCnt = 0;
  bool _slicing = false;
  bool _peeled = false;
};

class OnionObj : public FramePeelObj {
 public:
  explicit OnionObj(CutTextures textures);
  void show() override;

  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  const std::shared_ptr<rt::Sprite>& bodySp() const { return _bodySp; }
  /// The pivot's y of the onion: the window starts at (-p, -p).
  float windowStart() const { return _p; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void cut();
  std::shared_ptr<rt::Sprite> _mClip, _bodySp;
  float _p = 0;
};

}  // namespace game
