#pragma once
// The one entry of every reward in hearts (experience) or gold. A reward is credited to the player
// state and saved the moment it is given; the top bar's level meter, when there is one, then shows
// it as pickups that fly to the bar. The pickups only show: quitting, a crash or a screen change
// while they are on their way loses nothing and pays nothing twice. Callers never credit such a
// reward themselves.
//
// Hearts follow the meter's rules wherever they are given: nothing at the top level, nothing when
// the probability draw fails, and a small reward may come half as many again. A reward that reaches
// a new level pays that level's bonus gold and sends the level to the server at once, whatever
// screen is current; its level-up view opens when the meter shows the new level (at once without
// pickups, when the last pickup that fills it lands, or at the next showing of the top bar when
// there was none yet).

#include <optional>

#include "game/util/Singleton.h"

namespace game {

class HeartMgr : public Singleton<HeartMgr> {
 public:
  /// What the level meter offers; the meter implements it. It shows rewards already credited.
  class Meter {
   public:
    virtual ~Meter() = default;
    /// Shows `amount` hearts (already credited) bursting from (x, y) in stage pixels.
    virtual void showHeart(double x, double y, int amount, int pieces, bool stagger) = 0;
    virtual void showGold(double x, double y, int amount, int pieces, bool stagger) = 0;
    /// Redraws the level and the fill, and opens a level-up view that is due once they show it.
    virtual void setStarBtn() = 0;
  };

  static constexpr double RANDOM_MUL = 0.03;
  static constexpr double BOARD_VOTE_PROB = 1;
  static constexpr int BOARD_VOTE_EXP = 2;
  static constexpr int BOARD_RAND_VOTE_EXP = 2;
  static constexpr int CONTEST_UPLOAD = 10;
  static constexpr int VOTE_GET_GOLD = 10;
  static constexpr int DAYKING_REWARD_GOLD = 9000;
  static constexpr int DAYKING_REWARD_HEART = 1000;
  static constexpr int REG_RANK_HEART = 10;
  static constexpr int PHOTO_SAVE_HEART = 5;
  static constexpr int PHOTO_SHARE_HEART = 5;
  static constexpr int WASH_GOLD = 100;
  static constexpr int WASH_HEART = 5;
  static constexpr int COOK_GOLD = 300;
  static constexpr int COOK_HEART = 30;
  static constexpr int COLLECTION_GOLD = 1500;
  static constexpr int COLLECTION_HEArt = 100;
  static constexpr int FEVER_GOLD = 1;
  static constexpr int FRI_WASH_GOLD = 2;
  /// Hearts rewards up to this amount may be raised by the bonus draw.
  static constexpr int BONUS_LIMIT = 30;

  /// A second construction is allowed: the instance holds nothing that two would fight over.
  static void refuseSecond() {}

  /// Keeps the level meter (not owned; it must outlive its use here or be replaced by init(nullptr)).
  void init(Meter* meter) { _heartBtn = meter; }

  /// Gives a heart reward: credits and saves it now, then shows it. x, y: launch point in stage
  /// pixels; pieces -1: one per unit of the amount (at most 20); probability: the chance the reward
  /// happens at all; stagger: pieces appear one after another. Returns the hearts credited (the
  /// amount or, after the bonus draw, half as many again), or nothing when the reward did not happen.
  std::optional<int> makeHeart(double x, double y, int amount, int pieces = -1, double probability = 1,
                               bool stagger = true);
  /// As makeHeart, in gold, which always happens and never gets the bonus.
  void makeGold(double x, double y, int amount, int pieces = -1, double probability = 1, bool stagger = true);

  /// One reward of gold and hearts, credited in one save and shown from the same point; each part
  /// only when above 0, the hearts under the rules above. Returns the hearts credited.
  std::optional<int> makeGoldHeart(double x, double y, int gold, int hearts, int pieces = -1,
                                   bool stagger = true);
  /// As makeGoldHeart without showing it (showGold and showHeart later).
  std::optional<int> payGoldHeart(int gold, int hearts);

  /// Credits and saves a heart reward without showing it, for a reward announced now and shown later
  /// (showHeart with what this returns). The same rules and result as makeHeart.
  std::optional<int> payHeart(int amount, double probability = 1);
  /// Credits gold without showing it, and saves unless `save` is false (the caller saves it with
  /// what belongs to the same reward).
  void payGold(int amount, bool save = true);
  /// Shows a reward that pay* has credited; nothing without a meter.
  void showHeart(double x, double y, int amount, int pieces = -1, bool stagger = true);
  void showGold(double x, double y, int amount, int pieces = -1, bool stagger = true);

  /// Adds hearts as they are (server grants; the rules above are the callers'): a new level pays its
  /// bonus gold (one bonus, for the level reached), sends the level to the server and makes its
  /// level-up view due. Returns whether a new level was reached. Does not save, does not redraw.
  bool creditHearts(int amount);
  /// Whether a level has been reached whose level-up view has not opened yet.
  bool levelUpDue() const { return _levelUpDue; }
  /// The level popup's level-up view has opened.
  void levelUpShown() { _levelUpDue = false; }

  /// Asks the meter, when there is one, to redraw the level and the fill.
  void setHeartBtn();
  /// Whether a meter takes the launches.
  bool hasMeter() const { return _heartBtn != nullptr; }

 private:
  Meter* _heartBtn = nullptr;
  bool _levelUpDue = false;
};

}  // namespace game
