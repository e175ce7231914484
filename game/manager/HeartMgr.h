#pragma once
// The one entry of every reward in hearts (experience) or gold. It does no work of its own: each
// launch goes to the top bar's level meter, whose pickups fly to the top bar and credit the player
// state piece by piece. Callers never credit such a reward themselves. Before init there is no meter
// (the top bar is drawn only after Play): a launch then shows nothing, but the reward is credited to
// the player state and saved at once, under the same rules the meter applies (nothing at the top
// level for hearts, the probability test), so a video watched from the title screen is not lost.

#include "game/util/Singleton.h"

namespace game {

class HeartMgr : public Singleton<HeartMgr> {
 public:
  /// What the level meter offers; the meter implements it.
  class Meter {
   public:
    virtual ~Meter() = default;
    virtual void makeHeart(double x, double y, int amount, int pieces, double probability, bool stagger) = 0;
    virtual void makeGold(double x, double y, int amount, int pieces, double probability, bool stagger) = 0;
    /// Redraws the level and the fill.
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

  /// A second construction is allowed: the instance holds nothing that two would fight over.
  static void refuseSecond() {}

  /// Keeps the level meter (not owned; it must outlive its use here or be replaced by init(nullptr)).
  void init(Meter* meter) { _heartBtn = meter; }

  /// x, y: launch point in stage pixels; pieces -1: one per unit of the amount (at most 20);
  /// probability: the chance the reward happens at all; stagger: pieces appear one after another.
  void makeHeart(double x, double y, int amount, int pieces = -1, double probability = 1,
                 bool stagger = true);
  /// As makeHeart, in gold (the meter ignores the probability).
  void makeGold(double x, double y, int amount, int pieces = -1, double probability = 1, bool stagger = true);
  /// Asks the meter, when there is one, to redraw the level and the fill.
  void setHeartBtn();
  /// Whether a meter takes the launches.
  bool hasMeter() const { return _heartBtn != nullptr; }

 private:
  Meter* _heartBtn = nullptr;
};

}  // namespace game
