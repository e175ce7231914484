#pragma once
// The level meter at the left end of the top bar (a heart that fills with the experience gained inside
// the current level, with the level digit) and the owner of every reward pickup: a reward bursts out as
// at most 20 pieces (HeartObj) under a rising number label, the pieces fall, wait, and fly to the meter
// or the gold counter when touched or after 280 frames.
//
// The pieces only show a reward: HeartMgr has credited and saved it before they are launched. What
// the meter and the gold counter show lags behind the player state by the pieces still on their way,
// so each arrival counts the bar up; the level-up view that a reward made due opens once the meter
// shows the new level.
//
// Sits at the stage origin, so pieces and labels use stage pixels; the meter itself is centred at
// (42, 40). Built when first added to the stage; frames and touches are heard from the first init on.
// Pieces and labels are pooled and never freed before the meter. Safe to call from a listener.
//
// The pieces and labels fly in a layer of the root's just above the screens (setPickupLayer), so every
// popup and its dim covers them; they belong to the screen they were launched on and leave with it
// (settleAll). Without such a layer they fly in the meter itself.

#include <memory>
#include <vector>

#include "game/manager/HeartMgr.h"
#include "game/objects/HeartObj.h"
#include "game/objects/NumObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class ParticleSystem;
class TouchEvent;
}  // namespace rt

namespace game {

class PopMsgRoot;

class HeartBtn : public rt::Sprite, public HeartMgr::Meter {
 public:
  static constexpr float METER_X = 42, METER_Y = 40;
  static constexpr float EMIT_X = 38, EMIT_Y = 38;
  static constexpr int MAX_PIECES = 20;
  static constexpr int FIRST_PIECES = 10;
  static constexpr int FIRST_LABELS = 5;
  static constexpr int LABEL_DIGITS = 6;
  static constexpr float LABEL_RISE = 2;
  static constexpr float LABEL_FADE = 0.02f;

  /// `root` (not owned; may be null: the level popup is then not opened) must outlive the meter.
  explicit HeartBtn(PopMsgRoot* root);
  ~HeartBtn() override;

  /// The value of each piece of a reward of `amount` asked in `pieces` (-1: one per unit), at most
  /// MAX_PIECES; the last piece takes the remainder. An amount of 0 is one piece worth 0.
  static std::vector<int> splitReward(int amount, int pieces);

  /// Shows the meter, redraws it, hides the free labels, and listens to touches and frames (once).
  void init();
  /// Redraws the level and the fill from the experience shown; asks the root for the level-up view
  /// when one is due and the meter now shows its level.
  void setStarBtn() override;
  /// Launches the pieces of a credited reward (no rules here: HeartMgr applied them).
  void showHeart(double x, double y, int amount, int pieces = -1, bool stagger = true) override;
  void showGold(double x, double y, int amount, int pieces = -1, bool stagger = true) override;
  /// An arrived piece: the meter or the counter takes its value into view; the piece goes back to the
  /// pool. `shown`: with the meter's sparkle and bounce (not for pieces settled under a screen change's
  /// cover).
  void upExp(HeartObj& piece, bool shown = true);
  /// Hearts and gold of the pieces still on their way, not shown yet.
  int pendingExp() const { return _pendingExp; }
  int pendingGold() const { return _pendingGold; }
  /// The experience the meter shows: the credited one less the hearts on their way.
  int shownExp() const;
  /// Where pieces and labels fly from now on (stage origin; not owned, outlives the meter). Moves
  /// those already made.
  void setPickupLayer(const std::shared_ptr<rt::Sprite>& layer);
  /// The screen is left: every active piece arrives at once, wherever it is (without its flight and
  /// its sound), and every label goes back to its pool. Nothing is left over the next screen.
  void settleAll();

  const std::vector<std::shared_ptr<HeartObj>>& activePieces() const { return _active; }
  size_t freePieces() const { return _free.size(); }
  const std::vector<std::shared_ptr<NumObj>>& activeLabels(int kind) const { return _labels[kind].active; }
  size_t freeLabels(int kind) const { return _labels[kind].free.size(); }
  /// Null until built.
  const std::shared_ptr<rt::Sprite>& meter() const { return _meter; }
  const std::shared_ptr<rt::Sprite>& fillBox() const { return _fillBox; }
  const std::shared_ptr<rt::MovieClip>& levelDigit() const { return _digit; }
  const std::shared_ptr<rt::Sprite>& piecesLayer() const { return _pieces; }
  const std::shared_ptr<rt::ParticleSystem>& particles() const { return _ps; }
  bool hardware() const { return _hardware; }

 private:
  struct LabelPool {
    std::vector<std::shared_ptr<NumObj>> active, free;
  };

  void build() override { drawGame(); }
  /// The content, made once through build() when the meter is first on the stage.
  void drawGame();
  void launch(int kind, double x, double y, int amount, int pieces, bool stagger);
  /// The top of a label placed at `left`, `top`: moved down below each active label it would cover, so
  /// two rewards launched from one point (a cake's gold and hearts) read apart.
  float clearOfLabels(const NumObj& label, float left, float top) const;
  std::shared_ptr<NumObj> takeLabel(int kind);
  std::shared_ptr<HeartObj> takePiece();
  void onFrame();
  void onPiecesTouch(rt::TouchEvent& e);
  void onMeterTouch(rt::TouchEvent& e);

  PopMsgRoot* _root;
  bool _hardware = false;
  std::shared_ptr<rt::Sprite> _meter, _fillBox, _pieces, _labelLayer;
  std::weak_ptr<rt::Sprite> _pickupLayer;
  std::shared_ptr<rt::Image> _front;
  std::shared_ptr<rt::MovieClip> _digit;
  std::shared_ptr<rt::ParticleSystem> _ps;
  std::vector<std::shared_ptr<HeartObj>> _active, _free;
  LabelPool _labels[2];
  int _pendingExp = 0, _pendingGold = 0;
};

}  // namespace game
