/*
 * Shows a count of dishes as one still of a single armature, with a bone of flies that can be
 * switched on or off. init() puts the armature on AniMgr's clock and chooses both; ani() changes
 * just the still. destroy() hides the sprite and leaves the clock but keeps the armature, so
 * init() can bring the same one back.
 */
#include "game/objects/WashDishAni.h"

#include <algorithm>

#include "game/manager/AniMgr.h"
#include "runtime/events/Event.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// The pile's still of one to six dishes.
constexpr const char* PILES[WashDishAni::MAX_DISHES] = {"c1", "c2", "c3", "c4", "c5", "c6"};

}  // namespace

WashDishAni::WashDishAni() {
  buildOnce();
}

// The clock holds armatures weakly, so a pile that goes leaves it by itself.
WashDishAni::~WashDishAni() = default;

void WashDishAni::build() {
  visible = false;
  rt::SkeletonFactory* factory = AniMgr::getInstance().getFactory();
  if (factory) _armature = factory->buildArmature("dish");
  if (!_armature) {
    rt::trace("asset", "WashDishAni: the game factory has no armature \"dish\"");
    return;
  }
  addChild(_armature);
}

void WashDishAni::init(int count, bool flies) {
  ensureBuilt();
  visible = true;
  if (!_armature) return;
  AniMgr::getInstance().getClock().add(_armature);
  // Keeps the index inside PILES: a count of 0 becomes 1 and plays "c1", a count of 9 becomes 6
  // and plays "c6".
  const int n = std::clamp(count, 1, MAX_DISHES);
  _armature->animation().gotoAndStop(PILES[n - 1]);
  if (rt::Bone* fly = _armature->getBone("fly")) {
    // The flies are hidden by the bone's alpha, and fliesShown() reads that same value back.
    fly->setDisplayAlpha(flies ? 1.f : 0.f);
    if (rt::Armature* buzz = fly->childArmature()) {
      if (flies)
        buzz->animation().gotoAndPlay("b1");
      else
        buzz->animation().stop();
    }
  }
  // Zero time lets the armature take up the new pose without moving its animations on.
  _armature->advanceTime(0);
}

// Leaves the clock and the fly bone as init() or destroy() left them.
void WashDishAni::ani(const std::string& label) {
  visible = true;
  if (!_armature) return;
  _armature->animation().gotoAndStop(label);
  _armature->advanceTime(0);
}

void WashDishAni::destroy() {
  visible = false;
  if (_armature) AniMgr::getInstance().getClock().remove(_armature.get());
}

std::string WashDishAni::shownLabel() const {
  return _armature ? _armature->animation().lastAnimationName() : std::string();
}

bool WashDishAni::fliesShown() const {
  // Hiding the sprite does not touch the bone's alpha, so visibility is tested separately.
  if (!_armature || !visible) return false;
  for (const rt::Bone& bone : _armature->bones())
    if (bone.name() == "fly") return bone.displayAlpha() > 0;
  return false;
}

bool WashDishAni::onClock() const {
  return _armature && AniMgr::getInstance().getClock().contains(_armature.get());
}

}  // namespace game
