#pragma once
// A particle emitter's configuration, as read from the usual particle XML (<particleEmitterConfig>
// with one element per value: <speed value="80"/>, <gravity x="0" y="50"/>, <startColor red="1"
// green="0.5" blue="0" alpha="1"/>). Sizes and positions are stage pixels, angles degrees, times
// seconds, colours 0..1 per channel.

#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

/// A particle file that cannot be used. The message names the file and the element.
class ParticleConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ParticleColor {
  float red = 1, green = 1, blue = 1, alpha = 1;
  bool operator==(const ParticleColor&) const = default;
};

struct ParticleConfig {
  enum class EmitterType { Gravity = 0, Radial = 1 };
  /// How particles are composed over what lies below them.
  enum class Blend { Normal, Add, Multiply, Screen };

  std::string textureName;  // the atlas region each particle draws; empty when the file names none
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 0;
  float lifespan = 0, lifespanVariance = 0;
  float startSize = 0, startSizeVariance = 0;
  float endSize = 0, endSizeVariance = 0;
  float sourceX = 0, sourceY = 0;  // the emitter's origin in the system's own space
  float sourceVarianceX = 0, sourceVarianceY = 0;
  float duration = -1;  // as the file gives it (-1 for ever); start() takes its own duration
  // gravity emitter
  float speed = 0, speedVariance = 0;
  float angle = 0, angleVariance = 0;
  float gravityX = 0, gravityY = 0;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  // radial emitter
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;
  // both
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;
  ParticleColor startColor, startColorVariance{0, 0, 0, 0};
  ParticleColor endColor, endColorVariance{0, 0, 0, 0};
  int blendSource = 770, blendDestination = 771;  // GL blend factors as the file gives them
  Blend blend = Blend::Normal;

  /// Particles born per second: all of maxParticles alive at once at the end of one lifespan.
  float emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }

  /// Parses `xml`; `fileName` only labels errors. Required elements: emitterType, maxParticles,
  /// particleLifeSpan, startParticleSize, finishParticleSize, startColor, finishColor; for the
  /// gravity emitter also speed and angle, for the radial one maxRadius. Every other value defaults
  /// to 0 (no variance, no force). maxParticles is capped at 16383, what one batch of quads can index.
  /// Throws ParticleConfigError for malformed XML, a missing required element, or a value that is not
  /// a number.
  static ParticleConfig parse(std::string_view xml, const std::string& fileName);
};

}  // namespace rt
