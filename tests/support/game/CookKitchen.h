#pragma once
// The kitchen the cooking pictures are drawn over.

#include <memory>
#include <optional>

#include "game/Assets.h"
#include "game/objects/BgObj.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/render/TextureAtlas.h"

namespace game::testing {

/// The kitchen as the cooking screen shows it, added to `stage`: the room 80 px higher and the table.
inline void stageCookKitchen(rt::Stage& stage) {
  auto room = std::make_shared<BgObj>();
  stage.addChild(room);
  room->initBg(std::nullopt, false);
  room->setY(-80);
  auto table = std::make_shared<rt::MovieClip>(Assets::getAtlasCook()->getTextures("table"));
  table->y = 349;
  stage.addChild(table);
}

}  // namespace game::testing
