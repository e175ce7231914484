#pragma once
// The gift box of a friend's kitchen: a popup that draws one weighted gold prize per opening, shows
// the prize's picture and launches the gold through HeartMgr; it also offers the kitchen's like, the
// next random kitchen and a close button. Made once with the kitchen screen, kept for the run.
// Children are built when it is first added to the stage (origin at the popup's centre); it stays
// hidden until init().

#include <array>
#include <memory>

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class MovieClip;
class Quad;
class Texture;
class TextField;
}  // namespace rt

namespace game {

class PopBox : public rt::Sprite {
 public:
  /// What the popup asks of the kitchen screen that made it.
  class Screen {
   public:
    virtual ~Screen() = default;
    /// True while the like of this kitchen may still be given.
    virtual bool likeFlag() const = 0;
    /// Gives the like from stage point (x, y); true when it was given.
    virtual bool actLike(float x, float y) = 0;
    virtual void nextRandFriend() = 0;
  };

  struct Prize {
    double weight;
    double threshold;  // the running sum of the weights, as exact decimals
    int gold;
    int pieces;  // -1: HeartMgr's default
  };
  static constexpr int PRIZE_COUNT = 6;
  static constexpr std::array<Prize, PRIZE_COUNT> PRIZES{{
      {0.0004, 0.0004, 5000, -1},
      {0.004, 0.0044, 1000, -1},
      {0.011, 0.0154, 500, -1},
      {0.024, 0.0394, 100, 10},
      {0.12, 0.1594, 50, 5},
      {0.4, 0.5594, 10, 2},
  }};
  /// The prize picture frame of "nothing" for Korean; English +1, Japanese +2.
  static constexpr int NOTHING_FRAME = 6;
  static constexpr float GOLD_X = 240, GOLD_Y = 240;
  static constexpr double OPEN_SECONDS = 0.3;

  /// `screen` is not owned and must outlive the popup.
  explicit PopBox(Screen& screen);

  /// Opens with a new prize (draws rt::random()). Called by the kitchen's gift-box button.
  void init();
  /// Hides at once, without animation, and stops listening to the buttons.
  void chkHide();

  /// The prize for a draw `r` in [0, 1): 0-5, or -1 for nothing.
  int prizeFor(double r) const;
  /// Cumulative thresholds of the prizes.
  const std::array<double, PRIZE_COUNT>& thresholds() const { return _thresholds; }
  /// The prize of the last opening, -1 for nothing.
  int lastPrize() const { return _lastPrize; }

  // Children, for tests; null before building.
  const std::shared_ptr<rt::MovieClip>& prizeImg() const { return _img; }
  const std::shared_ptr<rt::Button>& xBtn() const { return _xBtn; }
  const std::shared_ptr<rt::Button>& likeBtn() const { return _likeBtn; }
  const std::shared_ptr<rt::Button>& nextBtn() const { return _nextBtn; }
  bool likeDone() const { return _likeDone; }

 private:
  void build() override;
  void listen(bool on);
  void setLike(bool done);
  void onClose();
  void onLike();
  void onNext();

  Screen& _screen;
  std::array<double, PRIZE_COUNT> _thresholds{};
  int _lastPrize = -1;
  bool _likeDone = false;
  bool _listening = false;
  std::shared_ptr<rt::Quad> _dim;
  std::shared_ptr<rt::MovieClip> _img;
  std::shared_ptr<rt::Button> _xBtn, _likeBtn, _nextBtn;
  std::shared_ptr<rt::Texture> _likeUp, _likeDoneUp;
  std::shared_ptr<rt::TextField> _txt;
};

}  // namespace game
