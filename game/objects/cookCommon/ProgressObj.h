#pragma once
// The progress bar of a cooking session: a bar that fills unit by unit as the player works an
// ingredient, a "done / target" score of finished ingredients, the dish-name label shown over a full
// bar when the cake is served, and the burst for a finished ingredient.
//
// The session makes one and lends it to every ingredient and cutter; the washing screen makes its
// own without a session. Calling order of a user: initBar(units) when armed, incBar() per unit, and
// on its true answer incScore() (counts and bursts) or clearEff() (burst only).
//
// The children are built when the bar is first added to the stage; every call before that is kept
// and shown then. All children take no touches. Every call is safe from a listener.

#include <functional>
#include <memory>

#include "game/objects/cookCommon/CustomNumObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace game {

class SuccessAni;

class ProgressObj : public rt::Sprite {
 public:
  /// The burst kind of one finished ingredient (SuccessAni's CLEAR_MAT).
  static constexpr int CLEAR_MAT = 0;

  /// What the bar needs of the cooking session that owns it: the session's own success effect
  /// (showClear of the session controller).
  class Session {
   public:
    virtual ~Session() = default;
    virtual void showClear(int kind) = 0;
  };

  /// `session` (not owned, must outlive the bar) or null for a bar of its own.
  explicit ProgressObj(Session* session = nullptr);

  Session* session() const { return _session; }
  /// Hands the bar to another session (or none, when its session goes before it).
  void setSession(Session* session) { _session = session; }

  /// Told of each burst a bar without a session plays on its own SuccessAni (empty: nobody).
  std::function<void(int kind)> ownSuccess;

  /// Hides the dish name; a score target of 1 or less hides the score, more shows "00 / target";
  /// done = 0; then initBar(total).
  void init(int total = 0, int scoreTarget = 1);
  /// Hides the dish name, shows bar frame 0 empty, count = 0, total = `total`. The score stays.
  void initBar(int total);
  /// Count + 1 and draws it; true exactly when the count now equals the total. Calls past the total
  /// keep counting (the bar stays full) and answer false until the next initBar.
  bool incBar();
  /// Draws `n` of the total units (clamped to 0 .. total); a total of 0 draws an empty bar.
  void setBar(int n);
  /// The burst of one finished ingredient: the session's when there is one, else the bar's own.
  void clearEff();
  /// Hides the dish name, shows the score, done = 0, target = `target`. The bar stays.
  void initScore(int target);
  /// Done + 1, with the burst when `effect`; true when done equals the target.
  bool incScore(bool effect = true);
  bool isComplete() const { return _done == _target; }
  /// The full bar (frame 1) with the label of `dish` (0-5) in the player's language.
  void showFoodName(int dish);

  int total() const { return _total; }
  int count() const { return _cnt; }
  int done() const { return _done; }
  int target() const { return _target; }

  /// Null until built.
  const std::shared_ptr<rt::Image>& back() const { return _back; }
  const std::shared_ptr<rt::Sprite>& maskBox() const { return _maskBox; }
  const std::shared_ptr<rt::MovieClip>& bar() const { return _bar; }
  const std::shared_ptr<rt::Image>& slash() const { return _slash; }
  const std::shared_ptr<CustomNumObj>& doneNum() const { return _doneNum; }
  const std::shared_ptr<CustomNumObj>& targetNum() const { return _targetNum; }
  const std::shared_ptr<rt::MovieClip>& foodTxt() const { return _foodTxt; }
  const std::shared_ptr<rt::Image>& gloss() const { return _gloss; }
  /// Where the bar's own SuccessAni goes, at (0, -200).
  const std::shared_ptr<rt::Sprite>& successHolder() const { return _successHolder; }
  /// The burst of a bar without a session; null until built.
  const std::shared_ptr<SuccessAni>& successAni() const { return _successAni; }

 private:
  void build() override;
  /// Puts the kept state on the children (no-op until built).
  void show();

  Session* _session;
  int _total = 0, _cnt = 0;
  int _done = 0, _target = 1;
  bool _scoreShown = false;
  int _barFrame = 0;
  float _barShare = 0;  // 0 empty .. 1 full
  int _foodFrame = -1;  // -1: no dish name
  std::shared_ptr<rt::Image> _back, _slash, _gloss;
  std::shared_ptr<rt::Sprite> _maskBox, _successHolder;
  std::shared_ptr<rt::MovieClip> _bar, _foodTxt;
  std::shared_ptr<CustomNumObj> _doneNum, _targetNum;
  std::shared_ptr<SuccessAni> _successAni;
};

}  // namespace game
