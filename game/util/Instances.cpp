/*
 * Keeps two lists of reset callbacks, one emptied by resetAll() and one kept for good.
 */
#include "game/util/Instances.h"

#include <stdexcept>
#include <vector>

namespace game {
namespace {
std::vector<std::function<void()>>& resets() {
  // Made on first use, so a registration during another source file's static initialization finds
  // it ready.
  static std::vector<std::function<void()>> r;
  return r;
}
std::vector<void (*)()>& permanent() {
  static std::vector<void (*)()> r;
  return r;
}
}  // namespace

void Instances::onEveryReset(void (*reset)()) {
  permanent().push_back(reset);
}

void Instances::onReset(std::function<void()> reset) {
  resets().push_back(std::move(reset));
}

void Instances::resetAll() {
  // Taken out first: a reset may make another instance register anew.
  std::vector<std::function<void()>> all;
  // What registers during the run waits in the emptied list for the next resetAll().
  all.swap(resets());
  for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)();
  for (auto reset : permanent()) reset();
}

void Instances::refuseSecond() {
  throw std::runtime_error("인스턴스 생성 오류");
}

}  // namespace game
