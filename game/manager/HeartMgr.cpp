#include "game/manager/HeartMgr.h"

#include <memory>

#include "game/util/Instances.h"

namespace game {

namespace {
std::unique_ptr<HeartMgr> s_instance;
}

HeartMgr& HeartMgr::getInstance() {
  if (!s_instance) {
    s_instance = std::make_unique<HeartMgr>();
    Instances::onReset([] { s_instance.reset(); });
  }
  return *s_instance;
}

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
