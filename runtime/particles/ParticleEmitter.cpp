/*
 * Simulates the particles of one emitter. advanceTime() first ages the living particles and
 * removes the expired ones, then spawns those due within the step; spawn() draws each particle's
 * random values and moves it on by the time since its birth. Changes over a life are stored as
 * rates per second, which advanceParticle() applies. Position and colours start as copies of the
 * config's and are what spawn() reads.
 */
#include "runtime/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/Random.h"
#include "runtime/display/Geometry.h"

namespace rt {
namespace {

// A value spread evenly over base ± variance.
float spread(float base, float variance) {
  // With base 10 and variance 4, a random value of 0.25 gives 10 + 4 * -0.5 = 8. A zero variance
  // draws no random number.
  return variance == 0 ? base : base + variance * (static_cast<float>(rt::random()) * 2 - 1);
}

ParticleColor spread(const ParticleColor& base, const ParticleColor& variance) {
  return {std::clamp(spread(base.red, variance.red), 0.0f, 1.0f),
          std::clamp(spread(base.green, variance.green), 0.0f, 1.0f),
          std::clamp(spread(base.blue, variance.blue), 0.0f, 1.0f),
          std::clamp(spread(base.alpha, variance.alpha), 0.0f, 1.0f)};
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config)
    : emitterX(config.sourceX),
      emitterY(config.sourceY),
      startColor(config.startColor),
      endColor(config.endColor),
      _config(std::move(config)) {
  _particles.reserve(_config.maxParticles);
}

void ParticleEmitter::start(double seconds) {
  _emissionTime = std::max(0.0, seconds);
}

void ParticleEmitter::stop(bool clearImmediately) {
  _emissionTime = 0;
  // Drops the time carried towards the next birth; living particles play out unless cleared.
  _frameTime = 0;
  if (clearImmediately) clear();
}

void ParticleEmitter::advanceTime(double seconds) {
  if (seconds <= 0) return;
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    float left = p.lifespan - p.age;
    // A particle whose life ends exactly with this step is removed too. After a removal i stays
    // put, so the particle moved into the slot gets its own turn.
    if (left > static_cast<float>(seconds)) {
      advanceParticle(p, static_cast<float>(seconds));
      ++i;
    } else {
      // Order does not matter within one batch; swap-remove keeps removal O(1).
      p = _particles.back();
      _particles.pop_back();
    }
  }
  if (!isEmitting()) return;
  const double between = 1.0 / _config.emissionRate();
  const double span = std::min(seconds, _emissionTime);
  _frameTime += span;
  // _frameTime is the age of the next particle due. At 10 per second a step of 0.25 spawns ages
  // 0.25, 0.15 and 0.05, leaving -0.05, so the next birth falls 0.05 into the following step. Time
  // is used up even when the emitter is full, so no backlog bursts out later.
  while (_frameTime > 0) {
    if (numParticles() < _config.maxParticles) spawn(_frameTime);
    _frameTime -= between;
  }
  _emissionTime = std::max(0.0, _emissionTime - seconds);
  if (_emissionTime == 0) _frameTime = 0;
}

void ParticleEmitter::spawn(double age) {
  const ParticleConfig& c = _config;
  float life = spread(c.lifespan, c.lifespanVariance);
  // Also keeps the divisions by life below from meeting zero.
  if (life <= 0) return;
  Particle p;
  p.lifespan = life;
  // The origin without variance: radial and tangential forces are measured from here, not from the
  // scattered birth point.
  p.startX = emitterX, p.startY = emitterY;
  p.x = spread(emitterX, c.sourceVarianceX);
  p.y = spread(emitterY, c.sourceVarianceY);
  float angle = deg(spread(c.angle, c.angleVariance));
  float speed = spread(c.speed, c.speedVariance);
  p.velocityX = speed * std::cos(angle);
  p.velocityY = speed * std::sin(angle);
  p.radialAcceleration = spread(c.radialAcceleration, c.radialAccelerationVariance);
  p.tangentialAcceleration = spread(c.tangentialAcceleration, c.tangentialAccelerationVariance);
  p.emitRadius = spread(c.maxRadius, c.maxRadiusVariance);
  p.emitRadiusDelta = (spread(c.minRadius, c.minRadiusVariance) - p.emitRadius) / life;
  p.emitRotation = angle;
  p.emitRotationDelta = deg(spread(c.rotatePerSecond, c.rotatePerSecondVariance));
  float startSize = std::max(0.1f, spread(c.startSize, c.startSizeVariance));
  float endSize = std::max(0.1f, spread(c.endSize, c.endSizeVariance));
  p.size = startSize;
  // A rate per second: growing from 10 to 30 over a life of 2 gives 10.
  p.sizeDelta = (endSize - startSize) / life;
  float startRotation = deg(spread(c.rotationStart, c.rotationStartVariance));
  float endRotation = deg(spread(c.rotationEnd, c.rotationEndVariance));
  p.rotation = startRotation;
  p.rotationDelta = (endRotation - startRotation) / life;
  ParticleColor from = spread(startColor, c.startColorVariance);
  ParticleColor to = spread(endColor, c.endColorVariance);
  p.color = from;
  p.colorDelta = {(to.red - from.red) / life, (to.green - from.green) / life, (to.blue - from.blue) / life,
                  (to.alpha - from.alpha) / life};
  // Radial particles sit on a circle around the emitter, so the scattered position set above is
  // replaced.
  if (c.emitterType == ParticleConfig::EmitterType::Radial) {
    p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
    p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
  }
  float born = static_cast<float>(std::min<double>(age, life));
  if (born >= life) return;  // a step longer than the whole life: born and gone within it
  _particles.push_back(p);
  advanceParticle(_particles.back(), born);
}

void ParticleEmitter::advanceParticle(Particle& p, float dt) const {
  p.age += dt;
  if (_config.emitterType == ParticleConfig::EmitterType::Radial) {
    p.emitRotation += p.emitRotationDelta * dt;
    p.emitRadius += p.emitRadiusDelta * dt;
    // Uses the emitter's current position, so radial particles follow it when it moves; gravity
    // particles keep their own origin.
    p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
    p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
  } else {
    float dx = p.x - p.startX, dy = p.y - p.startY;
    // The floor avoids dividing by zero at the origin, where the direction becomes 0 and only
    // gravity acts.
    float dist = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
    float rx = dx / dist, ry = dy / dist;
    // The tangential push is the outward direction turned by 90 degrees. At offset (3, 4) the
    // direction is (0.6, 0.8), so a radial 10 adds (6, 8) and a tangential 10 adds (-8, 6).
    float ax = _config.gravityX + rx * p.radialAcceleration - ry * p.tangentialAcceleration;
    float ay = _config.gravityY + ry * p.radialAcceleration + rx * p.tangentialAcceleration;
    p.velocityX += ax * dt;
    p.velocityY += ay * dt;
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
  }
  p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
  p.rotation += p.rotationDelta * dt;
  p.color.red += p.colorDelta.red * dt;
  p.color.green += p.colorDelta.green * dt;
  p.color.blue += p.colorDelta.blue * dt;
  p.color.alpha += p.colorDelta.alpha * dt;
}

}  // namespace rt
