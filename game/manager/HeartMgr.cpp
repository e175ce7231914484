#include "game/manager/HeartMgr.h"

#include <memory>
#include <string>

#include "game/manager/DataMgr.h"
#include "game/util/Instances.h"
#include "runtime/app/Random.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {}

void HeartMgr::makeHeart(double x, double y, int amount, int pieces, double probability, bool stagger) {
  if (_heartBtn) {
    _heartBtn->makeHeart(x, y, amount, pieces, probability, stagger);
    return;
  }
  DataMgr& data = DataMgr::getInstance();
  if (data.getLevel() >= DataMgr::MAX_LEVEL || probability < rt::random()) return;
  data.incExp(amount);
  data.saveLocal();
  rt::trace("reward", "no top bar yet: " + std::to_string(amount) + " hearts credited at once");
}

void HeartMgr::makeGold(double x, double y, int amount, int pieces, double probability, bool stagger) {
  if (_heartBtn) {
    _heartBtn->makeGold(x, y, amount, pieces, probability, stagger);
    return;
  }
  DataMgr& data = DataMgr::getInstance();
  data.incGold(amount, true, false);
  data.saveLocal();
  rt::trace("reward", "no top bar yet: " + std::to_string(amount) + " gold credited at once");
}

void HeartMgr::setHeartBtn() {
  if (_heartBtn) _heartBtn->setStarBtn();
}

}  // namespace game
