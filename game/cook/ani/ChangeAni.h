#pragma once
// The black cover of a scene change: fully opaque over the whole 480 x 800 screen for 0.5 s, so the
// next scene is built unseen and the cover takes every touch meanwhile.

#include <memory>

#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"

namespace game {

class ChangeAni : public rt::Sprite {
 public:
  static constexpr float WIDTH = 480, HEIGHT = 800;
  static constexpr double SHOW_SECONDS = 0.5;

  /// Builds the cover, hidden.
  ChangeAni();
  ~ChangeAni() override;

  /// Shows the cover at full opacity; it hides itself 0.5 s later. A second start restarts the time.
  void init();
  /// Hides it and drops a pending end.
  void destroy();

  const std::shared_ptr<rt::Quad>& cover() const { return _cover; }

 private:
  std::shared_ptr<rt::Quad> _cover;
};

}  // namespace game
