#pragma once
// A particle effect in the display tree: one emitter configured by the usual particle XML, advanced
// by the juggler (it is an Animatable; the juggler holds display objects weakly) and drawn as one
// batch of textured quads. Emitter positions are in the system's own space.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Painter.h"
#include "runtime/particles/ParticleEmitter.h"

namespace rt {

class Texture;

class ParticleSystem : public DisplayObject, public Animatable {
 public:
  static constexpr double forever = ParticleEmitter::forever;

  /// Every particle draws `texture` (null: plain coloured squares), sized by the configuration with
  /// the texture's aspect ratio. Blending follows the configuration's blend factors. Not touchable.
  ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture);
  /// Parses `xml` (ParticleConfig::parse; throws ParticleConfigError naming `fileName`).
  static std::shared_ptr<ParticleSystem> fromXml(std::string_view xml, const std::string& fileName,
                                                 std::shared_ptr<Texture> texture);

  const ParticleConfig& config() const { return _emitter.config(); }
  const std::shared_ptr<Texture>& texture() const { return _texture; }

  /// The emitter's origin; starts at the configuration's source position.
  float emitterX() const { return _emitter.emitterX; }
  float emitterY() const { return _emitter.emitterY; }
  void setEmitterX(float at) { _emitter.emitterX = at; }
  void setEmitterY(float at) { _emitter.emitterY = at; }
  /// Colours of particles born from now on, replacing the configuration's (its variances still apply).
  const ParticleColor& startColor() const { return _emitter.startColor; }
  const ParticleColor& endColor() const { return _emitter.endColor; }
  void setStartColor(const ParticleColor& c) { _emitter.startColor = c; }
  void setEndColor(const ParticleColor& c) { _emitter.endColor = c; }

  /// Emits for `seconds`, for ever by default.
  void start(double seconds = forever) { _emitter.start(seconds); }
  /// Ends emission; living particles finish their lives unless `clearImmediately`.
  void stop(bool clearImmediately = false) { _emitter.stop(clearImmediately); }
  void clear() { _emitter.clear(); }
  bool isEmitting() const { return _emitter.isEmitting(); }
  int numParticles() const { return _emitter.numParticles(); }
  const std::vector<Particle>& particles() const { return _emitter.particles(); }

  void advanceTime(double seconds) override { _emitter.advanceTime(seconds); }
  /// One drawTriangles call with every living particle as a quad; nothing when none lives.
  void draw(Painter& painter) const override;
  /// "emitterX" and "emitterY" besides the usual ones, so tweens can move the emitter.
  std::optional<FloatProperty> findProperty(std::string_view name) override;

 private:
  ParticleEmitter _emitter;
  std::shared_ptr<Texture> _texture;
  // Reused between frames so drawing allocates only when the particle count grows.
  mutable std::vector<Vertex> _vertices;
  mutable std::vector<std::uint16_t> _indices;
};

}  // namespace rt
