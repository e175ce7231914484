#pragma once
// The one heroine on the stage at (240, 700), made through AniMgr as the game makes her, with
// helpers that read what her rig shows.

#include <memory>
#include <string>
#include <vector>

#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharAni.h"
#include "runtime/display/Stage.h"
#include "runtime/skeleton/Armature.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class HeroineFixture : public GameHarness {
 protected:
  HeroineFixture() {
    AniMgr::getInstance().initData(AniMgr::CHAR);
    SoundMgr::getInstance().init();
    heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
    if (!heroine) throw std::runtime_error("no heroine: " + AniMgr::getInstance().lastError());
    heroine->x = 240, heroine->y = 700;
    app->stage().addChild(heroine);
  }

  /// The child armature reached from the heroine's armature through `bones`, or null.
  rt::Armature* child(const std::vector<const char*>& bones) {
    rt::Armature* a = &heroine->getArmature();
    for (const char* b : bones) {
      rt::Bone* bone = a ? a->getBone(b) : nullptr;
      a = bone ? bone->childArmature() : nullptr;
    }
    return a;
  }
  /// The label a frame selector shows; "?" when the path leads nowhere.
  std::string shown(const std::vector<const char*>& bones) {
    rt::Armature* a = child(bones);
    rt::Slot* frame = a ? a->getSlot("frame") : nullptr;
    return frame ? frame->displayLabel() : "?";
  }
  float alphaOf(const char* bone) { return heroine->getArmature().getBone(bone)->displayAlpha(); }

  std::shared_ptr<CharAni> heroine;
};

}  // namespace game::testing
