/*
 * Credits rewards in hearts and gold to DataMgr, saves them and has the meter show them. The pay
 * methods change the player state and the show methods only animate it; the make methods call them
 * in that order, so a missing meter costs the player nothing. Hearts pass through the rules of
 * payHeart into creditHearts, which also handles a new level and leaves saving to its caller.
 */
#include "game/manager/HeartMgr.h"

#include <cmath>
#include <string>

#include "game/manager/DataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/util/Instances.h"
#include "runtime/app/Random.h"
#include "runtime/trace/Trace.h"

namespace game {

std::optional<int> HeartMgr::makeHeart(double x, double y, int amount, int pieces, double probability,
                                       bool stagger) {
  const std::optional<int> paid = payHeart(amount, probability);
  // Shows what was paid, not the amount asked for: the bonus draw may have raised it, and the
  // pickups must match the credit.
  if (paid) showHeart(x, y, *paid, pieces, stagger);
  return paid;
}

void HeartMgr::makeGold(double x, double y, int amount, int pieces, double, bool stagger) {
  payGold(amount);
  showGold(x, y, amount, pieces, stagger);
}

std::optional<int> HeartMgr::makeGoldHeart(double x, double y, int gold, int hearts, int pieces,
                                           bool stagger) {
  const std::optional<int> paid = payGoldHeart(gold, hearts);
  if (gold > 0) showGold(x, y, gold, pieces, stagger);
  if (paid) showHeart(x, y, *paid, pieces, stagger);
  return paid;
}

std::optional<int> HeartMgr::payGoldHeart(int gold, int hearts) {
  // The gold is not saved yet because the save in payHeart stores both parts; when no hearts are
  // paid, as at the top level, the check below saves the gold alone.
  if (gold > 0) payGold(gold, false);
  const std::optional<int> paid = hearts > 0 ? payHeart(hearts) : std::nullopt;
  if (gold > 0 && !paid) DataMgr::getInstance().saveLocal();
  return paid;
}

std::optional<int> HeartMgr::payHeart(int amount, double probability) {
  DataMgr& data = DataMgr::getInstance();
  if (data.getLevel() >= DataMgr::MAX_LEVEL) return std::nullopt;
  if (probability < rt::random()) return std::nullopt;
  // Rounded up: a reward of 5 becomes 8 (from 7.5) and one of 30 becomes 45, while 31 is never
  // raised.
  if (amount <= BONUS_LIMIT && rt::random() < RANDOM_MUL) amount = static_cast<int>(std::ceil(amount * 1.5));
  creditHearts(amount);
  data.saveLocal();
  rt::trace("reward", "hearts +" + std::to_string(amount));
  return amount;
}

void HeartMgr::payGold(int amount, bool save) {
  DataMgr& data = DataMgr::getInstance();
  // Not shown here: the top bar counts the gold up as the pickups land (see the meter).
  data.incGold(amount, false);
  if (save) data.saveLocal();
  rt::trace("reward", "gold +" + std::to_string(amount));
}

void HeartMgr::showHeart(double x, double y, int amount, int pieces, bool stagger) {
  if (_heartBtn) _heartBtn->showHeart(x, y, amount, pieces, stagger);
}

void HeartMgr::showGold(double x, double y, int amount, int pieces, bool stagger) {
  if (_heartBtn) _heartBtn->showGold(x, y, amount, pieces, stagger);
}

bool HeartMgr::creditHearts(int amount) {
  DataMgr& data = DataMgr::getInstance();
  const int before = data.getLevel();
  data.incExp(amount);
  const int level = data.getLevel();
  // The level is compared before and after incExp, so a grant that lifts the player from level 3
  // to 5 pays only the bonus of level 5.
  if (level <= before) return false;
  // Experience never falls, so each level is crossed once: its bonus cannot be paid twice.
  const int bonus = DataMgr::getLevelupBonusGold(level);
  data.incGold(bonus, false);
  ConnectMgr::getInstance().saveLvData(level);
  _levelUpDue = true;
  rt::trace("reward", "level " + std::to_string(level) + " reached: bonus gold +" + std::to_string(bonus));
  return true;
}

void HeartMgr::setHeartBtn() {
  if (_heartBtn) _heartBtn->setStarBtn();
}

}  // namespace game
