/*
 * Wraps one particle system so that its owner can call it without asking whether it exists. The
 * pointer is filled in make; a software driver, a missing configuration or a rejected one leaves
 * it null, and the other methods test it before they forward. Emission and time are kept apart:
 * start and emitFor make the system emit, while joinClock and leaveClock decide whether the
 * juggler drives it.
 */
#include "game/cook/material/MatStream.h"

#include <algorithm>
#include <cctype>

#include "game/Assets.h"
#include "game/Platform.h"
#include "runtime/app/App.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

bool particlesAvailable() {
  std::string driver = rt::Renderer::driverDescription();
  // The lambda takes unsigned char because std::tolower is undefined for a negative char.
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

MatStream MatStream::make(const std::string& config, const std::string& texture) {
  MatStream stream;
  if (!particlesAvailable()) return stream;
  std::string xml = Assets::getXml(config);
  if (xml.empty()) {
    rt::trace("asset", "no particle configuration " + config);
    return stream;
  }
  auto atlas = Assets::getAtlasPng();
  auto tex = atlas ? atlas->getTexture(texture) : nullptr;
  if (!tex) rt::trace("asset", "no particle texture \"" + texture + "\" for " + config);
  try {
    stream._ps = rt::ParticleSystem::fromXml(xml, config, tex);
  } catch (const rt::ParticleConfigError& err) {
    rt::trace("asset", err.what());
    return stream;
  }
  // The system becomes a child of objects that listen for touches, so it must not take them
  // itself.
  stream._ps->touchable = false;
  return stream;
}

namespace {
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}
}  // namespace

void MatStream::joinClock() {
  // There is no juggler while the platform has no app; the call then does nothing.
  if (_ps && juggler()) juggler()->add(_ps);
}

void MatStream::leaveClock() {
  if (_ps && juggler()) juggler()->remove(_ps.get());
}

bool MatStream::onClock() const {
  return _ps && juggler() && juggler()->contains(_ps.get());
}

void MatStream::start() {
  if (_ps) _ps->start();
}

void MatStream::emitFor(double seconds) {
  if (_ps) _ps->start(seconds);
}

void MatStream::stop() {
  if (_ps) _ps->stop();
}

void MatStream::clear() {
  if (_ps) _ps->stop(true);
}

void MatStream::setEmitter(float x, float y) {
  if (!_ps) return;
  _ps->setEmitterX(x);
  _ps->setEmitterY(y);
}

void MatStream::setColor(const rt::ParticleColor& start, const rt::ParticleColor& end) {
  if (!_ps) return;
  _ps->setStartColor(start);
  _ps->setEndColor(end);
}

bool MatStream::isEmitting() const {
  return _ps && _ps->isEmitting();
}

}  // namespace game
