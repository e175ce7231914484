#pragma once
// The particle maths of one emitter: birth, motion, growth, colour and death, with no drawing. All
// randomness goes through rt::random(), so a fixed seed gives a fixed sequence.

#include <limits>
#include <vector>

#include "runtime/particles/ParticleConfig.h"

namespace rt {

struct Particle {
  float x = 0, y = 0;
  float startX = 0, startY = 0;  // the emitter's origin at birth, centre of radial and tangential forces
  float velocityX = 0, velocityY = 0;
  float radialAcceleration = 0, tangentialAcceleration = 0;
  float emitRadius = 0, emitRadiusDelta = 0;      // radial emitter: pixels, pixels per second
  float emitRotation = 0, emitRotationDelta = 0;  // radial emitter: radians, radians per second
  float size = 0, sizeDelta = 0;                  // pixels across, pixels per second
  float rotation = 0, rotationDelta = 0;          // radians, radians per second
  ParticleColor color, colorDelta;                // per second
  float age = 0, lifespan = 0;                    // seconds
};

class ParticleEmitter {
 public:
  static constexpr double forever = std::numeric_limits<double>::infinity();

  explicit ParticleEmitter(ParticleConfig config);

  const ParticleConfig& config() const { return _config; }

  /// The emitter's origin in the system's own space; starts at the configuration's source position.
  float emitterX = 0, emitterY = 0;
  /// Colours of newly born particles; start as the configuration's, variances still apply.
  ParticleColor startColor, endColor;

  /// Emits for `seconds` (for ever by default) from now; a running emission gets the new time.
  void start(double seconds = forever);
  /// Ends emission; living particles finish their lives unless `clearImmediately`.
  void stop(bool clearImmediately = false);
  /// Removes every living particle; emission goes on if it was on.
  void clear() { _particles.clear(); }

  bool isEmitting() const { return _emissionTime > 0 && _config.emissionRate() > 0; }
  int numParticles() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }

  /// Ages every particle by `seconds`, removes those past their lifespan, then emits at the rate of
  /// maxParticles per lifespan (never more than maxParticles alive), each newborn aged by the part
  /// of the step after its birth so a burst spreads evenly along the path.
  void advanceTime(double seconds);

 private:
  void spawn(double age);
  void advanceParticle(Particle& p, float seconds) const;

  ParticleConfig _config;
  std::vector<Particle> _particles;
  double _emissionTime = 0;  // seconds of emission left
  double _frameTime = 0;     // emission debt carried between steps
};

}  // namespace rt
