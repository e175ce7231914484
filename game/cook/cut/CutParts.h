#pragma once
// Small pieces every cutter builds from: the game's juggler, and pictures and frame clips that never
// take a touch themselves (the cutters hear touches on the whole stage).

#include <memory>

#include "game/Platform.h"
#include "game/cook/cut/CutTemplete.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace game::cutparts {

/// The game's juggler; null before the platform is set.
inline rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

/// An untouchable picture at (px, py).
inline std::shared_ptr<rt::Image> picture(const std::shared_ptr<rt::Texture>& texture, float px = 0,
                                          float py = 0) {
  auto image = std::make_shared<rt::Image>(texture);
  image->x = px, image->y = py;
  image->touchable = false;
  return image;
}

/// An untouchable clip stopped on its first frame, playing once when started.
inline std::shared_ptr<rt::MovieClip> clip(const CutTexture& frames) {
  auto mc = std::make_shared<rt::MovieClip>(frames);
  mc->loop = false;
  mc->stop();
  mc->touchable = false;
  return mc;
}

}  // namespace game::cutparts
