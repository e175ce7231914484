#pragma once
// The cooking skeleton set loaded, sound on, a hardware driver reported unless a test says otherwise,
// and helpers to put a wrapper on the stage and step the virtual clock by whole frames.

#include <memory>
#include <string>

#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/skeleton/Armature.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class CookAniFixture : public GameHarness {
 protected:
  CookAniFixture() {
    rt::Renderer::setDriverDescriptionOverride("Mesa Intel(R) Graphics");
    AniMgr::getInstance().initData(AniMgr::COOK);
    if (!AniMgr::getInstance().getFactoryCook()) throw std::runtime_error(AniMgr::getInstance().lastError());
    SoundMgr::getInstance().init();
  }
  ~CookAniFixture() override { rt::Renderer::setDriverDescriptionOverride(""); }

  template <class T>
  std::shared_ptr<T> staged(std::shared_ptr<T> ani) {
    app->stage().addChild(ani);
    return ani;
  }
  /// `n` frames of 1/60 s.
  void frames(int n) { advance(n / 60.0); }
  bool onClock(const rt::Armature* a) { return AniMgr::getInstance().getClock().contains(a); }
  size_t plays(const std::string& effect) { return sounds->playsOf(effect).size(); }
};

}  // namespace game::testing
