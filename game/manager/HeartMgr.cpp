#include "game/manager/HeartMgr.h"

#include <memory>

#include "game/util/Instances.h"

namespace game {

namespace {}

void HeartMgr::makeHeart(double x, double y, int amount, int pieces, double probability, bool stagger) {
  if (_heartBtn) _heartBtn->makeHeart(x, y, amount, pieces, probability, stagger);
}

void HeartMgr::makeGold(double x, double y, int amount, int pieces, double probability, bool stagger) {
  if (_heartBtn) _heartBtn->makeGold(x, y, amount, pieces, probability, stagger);
}

void HeartMgr::setHeartBtn() {
  if (_heartBtn) _heartBtn->setStarBtn();
}

}  // namespace game
