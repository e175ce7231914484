#pragma once
// The success effects of the cooking screen: a short particle burst for a finished ingredient, a
// longer one for a finished step, and the "complete" title with four fireworks for a finished dish.
// Each plays its sound and ends by itself (destroy()). Particle bursts are made only when the
// graphics driver is not a software one; without them every effect keeps its sound, timing and end.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "runtime/anim/Juggler.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
class Event;
class ParticleSystem;
}  // namespace rt

namespace game {

class SuccessAni : public rt::Sprite {
 public:
  static constexpr int CLEAR_MAT = 0;
  static constexpr int CLEAR_SCENE = 1;
  static constexpr int CLEAR_FOOD = 2;

  static constexpr float EMIT_X = 240, EMIT_Y = 450;
  static constexpr float TITLE_X = 240, TITLE_Y = 300;
  static constexpr float FIREWORK_SCALE = 1.5f;
  struct Spot {
    float x, y;
  };
  static constexpr std::array<Spot, 4> FIREWORK_SPOTS{{{100, 120}, {380, 428}, {111, 374}, {343, 179}}};
  static constexpr double FIREWORK_STEP = 0.25;  // s between fireworks, the first after one step

  /// Decides here whether particle effects are made. Parts are built when first added to a parent.
  SuccessAni();
  ~SuccessAni() override;

  /// Starts effect `kind` (CLEAR_MAT, CLEAR_SCENE or CLEAR_FOOD); other kinds only show the wrapper.
  /// The end of an earlier start still pending is dropped: this start's own end holds.
  void init(int kind);
  /// The end: hides, stops the bursts, takes title and fireworks off the clock, drops the handler
  /// and the listener, and cancels what is still pending (ends, fireworks).
  void destroy();

  bool hasParticles() const { return _particlesOn; }
  /// Null without particle effects or when its configuration is missing or bad.
  const std::shared_ptr<rt::ParticleSystem>& particles(int i) const { return _ps[i]; }
  /// Null until built, or when the cooking set lacks the armature.
  const std::shared_ptr<rt::Armature>& title() const { return _title; }
  const std::shared_ptr<rt::Armature>& firework(int i) const { return _fireworks[i]; }
  const std::shared_ptr<rt::Sprite>& fireworks() const { return _fireworkBox; }

 private:
  void build() override;
  void startBurst(int i, double seconds);
  void endAfter(double seconds);
  void onTitleComplete(rt::Event& e);
  void onFrame();
  void playSound(const char* sound);

  bool _particlesOn = false;
  bool _framing = false;
  rt::JuggleId _endCall = 0;
  std::array<std::shared_ptr<rt::ParticleSystem>, 2> _ps;
  std::shared_ptr<rt::Armature> _title;
  std::shared_ptr<rt::Sprite> _fireworkBox;
  std::array<std::shared_ptr<rt::Armature>, 4> _fireworks;
};

}  // namespace game
