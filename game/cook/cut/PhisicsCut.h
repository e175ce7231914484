#pragma once
// The layer on which cut pieces lie: each piece is a picture carried by a body of a physics space
// without gravity. A new piece is held softly at its spawn point for a moment while it pushes the
// pieces it overlaps aside, and heavy drag makes everything settle almost at once, so the pieces
// spread over the board like a heap. The cutting framework keeps the one layer of the game.
//
// Nothing happens until the layer is first added to the stage: then it builds its space, the walls
// just outside the stage, the holding joint and a ring of bodies, and hides itself. The bodies serve
// in turn; the ring's size is the most pieces one ingredient makes, and the oldest piece gives way to
// a new one beyond it. init and destroy are safe from touch listeners and delayed calls.
#include <array>
#include <deque>
#include <memory>
#include "runtime/anim/Juggler.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Texture.h"
#include "runtime/physics/PhysicsSpace.h"
namespace game {
class PhisicsCut : public rt::Sprite {
 public:
  /// Thickness of the walls, px.
  static constexpr int BLOCK_SIZE = 16;
  static constexpr int GRAVITY = 0;
  /// The space's linear and angular drag: at 100 a body stops almost at once when nothing pushes it.
  static constexpr float WORLD_DRAG = 100;
  static constexpr int RING_SIZE = 25;
  static constexpr int HEXAGON_SIDES = 6;
  /// How long the newest piece is held at its spawn point, seconds.
  static constexpr double HOLD_TIME = 0.1;
  /// Spread of spawn points: up to this far right of and below the point asked for, px.
  static constexpr float SPREAD_X = 5, SPREAD_Y = 10;
  struct Wall {
    float left, top, width, height;
  };
  /// The four walls (top, left, right, bottom) around a stage of w x h, in the layer's coordinates.
  static constexpr std::array<Wall, 4> walls(float w, float h) {
    const float b = BLOCK_SIZE;
    return {{{0, -b, w, b}, {-b, 0, b, h}, {w, 0, b, h}, {0, h, w, b}}};
  }
  PhisicsCut();
  ~PhisicsCut() override;
  /// Adds a piece showing `texture` with a hexagon of `radius` px (at least 1) near (atX, atY), moved in
  /// where it would start across the stage's edge; `angle` in radians; `rotate` false keeps the piece
  /// at its angle. Ignored before the layer was first on the stage.
  void init(std::shared_ptr<rt::Texture> texture, int radius, int atX, int atY, double angle = 0,
            bool rotate = true);
  /// Removes every piece, hides the layer and stops stepping. The ring's order is kept.
  void destroy();
  /// The space of the pieces (null until built), for tests and debug views.
  const rt::PhysicsSpace* space() const { return _space.get(); }
  /// The joint holding the newest piece (null until built).
  const rt::PhysicsPivot* joint() const { return _joint; }
  /// Whether the per-frame handler steps the space.
  bool isRunning() const { return _running; }

 private:
  void build() override;
  static rt::Point spawnPoint(double x, double y, int radius);
  void onEnterFrame();
  void clearPiece(rt::PhysicsBody& body);
  std::unique_ptr<rt::PhysicsSpace> _space;
  rt::PhysicsPivot* _joint = nullptr;
  std::deque<rt::PhysicsBody*> _ring;
  rt::JuggleId _release = 0;
  bool _running = false;
};
}  // namespace game
