#pragma once
// The kitchen room with the heroine standing in it, for the pictures of her and of the hub.

#include <memory>
#include <optional>

#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "runtime/display/Stage.h"

namespace game::testing {

struct HeroineInRoom {
  std::shared_ptr<BgObj> room;
  std::shared_ptr<CharAni> heroine;  // null when the skeleton set gave no heroine
};

/// Loads the heroine's skeletons, puts the player's room on `stage` and the heroine over it at
/// (240, `y`) in her default pose.
inline HeroineInRoom stageHeroineInRoom(rt::Stage& stage, float y) {
  AniMgr::getInstance().initData(AniMgr::CHAR);
  SoundMgr::getInstance().init();
  HeroineInRoom scene{std::make_shared<BgObj>(), nullptr};
  stage.addChild(scene.room);
  scene.room->initBg(std::nullopt, false);
  scene.heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  if (!scene.heroine) return scene;
  scene.heroine->x = 240, scene.heroine->y = y;
  stage.addChild(scene.heroine);
  scene.heroine->init(CharAni::SCENE_DEFAULT, stage.shared());
  return scene;
}

}  // namespace game::testing
