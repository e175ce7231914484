/*
 * Advances a set of weakly held armatures by a scaled step, working from a snapshot so that
 * listeners may change the set while it runs.
 */
#include "runtime/skeleton/WorldClock.h"

#include <algorithm>

#include "runtime/skeleton/Armature.h"

namespace rt {

void WorldClock::add(const std::shared_ptr<Armature>& armature) {
  if (!armature || contains(armature.get())) return;
  _entries.push_back({armature.get(), armature});
}

void WorldClock::remove(const Armature* armature) {
  std::erase_if(_entries, [&](const Entry& e) { return e.key == armature; });
}

bool WorldClock::contains(const Armature* armature) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return e.key == armature && !e.armature.expired(); });
}

int WorldClock::numArmatures() const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.armature.expired(); }));
}

void WorldClock::advanceTime(double seconds) {
  // A dead armature's address may be reused by a new one: drop expired entries before comparing keys.
  std::erase_if(_entries, [](const Entry& e) { return e.armature.expired(); });
  // Strong references keep the armatures alive through the loop. One added by a listener is not in
  // this list and first moves at the next advance.
  std::vector<std::shared_ptr<Armature>> now;
  now.reserve(_entries.size());
  for (const Entry& e : _entries) now.push_back(e.armature.lock());
  const double step = std::max(0.0, seconds) * std::max(0.0f, timeScale);
  for (const std::shared_ptr<Armature>& a : now)
    if (contains(a.get())) a->advanceTime(step);
}

void WorldClock::advanceTo(double frameTime) {
  // Frame times 10, 10.5, 10.2 and 11 give steps 0, 0.5, 0 and 0.5: an earlier time does not move
  // the stored one back.
  double step = _lastFrameTime ? std::max(0.0, frameTime - *_lastFrameTime) : 0.0;
  if (!_lastFrameTime || frameTime > *_lastFrameTime) _lastFrameTime = frameTime;
  advanceTime(step);
}

}  // namespace rt
