/*
 * Draws what a particle emitter simulates. The emitter does the ageing, spawning and removal,
 * while draw turns its current particles into rotated quads in a reused vertex buffer and sends
 * them to the painter as a single batch. The blend mode is taken from the configuration once, at
 * construction. findProperty exposes the emitter's origin by name to code that animates floats.
 */
#include "runtime/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Texture.h"

namespace rt {
namespace {

BlendMode blendModeOf(ParticleConfig::Blend blend) {
  switch (blend) {
    case ParticleConfig::Blend::Add:
      return BlendMode::ADD;
    case ParticleConfig::Blend::Multiply:
      return BlendMode::MULTIPLY;
    case ParticleConfig::Blend::Screen:
      return BlendMode::SCREEN;
    case ParticleConfig::Blend::Normal:
      break;
  }
  return BlendMode::NORMAL;
}

// Packs a colour as 0xRRGGBB, without alpha. Each channel is clamped first, since a value above 1
// would spill into the neighbouring byte: red 1, green 0.5 and blue 0 give 255, 128 and 0, so
// 0xFF8000.
std::uint32_t rgb(const ParticleColor& c) {
  auto channel = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return channel(c.red) << 16 | channel(c.green) << 8 | channel(c.blue);
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture)
    : _emitter(std::move(config)), _texture(std::move(texture)) {
  blendMode = blendModeOf(_emitter.config().blend);
  touchable = false;
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromXml(std::string_view xml, const std::string& fileName,
                                                        std::shared_ptr<Texture> texture) {
  return std::make_shared<ParticleSystem>(ParticleConfig::parse(xml, fileName), std::move(texture));
}

void ParticleSystem::draw(Painter& painter) const {
  const std::vector<Particle>& ps = _emitter.particles();
  if (ps.empty()) return;
  // Height follows the texture's aspect ratio; the configured size is the width.
  float aspect = _texture && _texture->width() > 0 ? _texture->height() / _texture->width() : 1.0f;
  _vertices.resize(ps.size() * 4);
  for (size_t i = 0; i < ps.size(); ++i) {
    const Particle& p = ps[i];
    float hw = p.size / 2, hh = hw * aspect;
    float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    std::uint32_t color = rgb(p.color);
    float particleAlpha = std::clamp(p.color.alpha, 0.0f, 1.0f);
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    for (int k = 0; k < 4; ++k) {
      Vertex& v = _vertices[i * 4 + k];
      v.x = p.x + corners[k][0] * cs - corners[k][1] * sn;
      v.y = p.y + corners[k][0] * sn + corners[k][1] * cs;
      // Bit 0 of k selects the right edge and bit 1 the bottom, in step with the order of corners:
      // k = 2 is bottom-left, u 0 and v 1.
      v.u = (k & 1) ? 1.0f : 0.0f;
      v.v = (k & 2) ? 1.0f : 0.0f;
      v.color = color;
      v.alpha = particleAlpha;
    }
  }
  // Two triangles per quad: top-left, top-right, bottom-left and top-right, bottom-right, bottom-left.
  for (size_t q = _indices.size() / 6; q < ps.size(); ++q) {
    auto base = static_cast<std::uint16_t>(q * 4);
    for (std::uint16_t o : {0, 1, 2, 1, 3, 2}) _indices.push_back(static_cast<std::uint16_t>(base + o));
  }
  // The index list keeps its longest length, so the span cuts it to the living quads: after a peak
  // of 100 particles it holds 600 indices, and 40 living ones use 240.
  painter.drawTriangles(_texture.get(), _vertices, std::span(_indices.data(), ps.size() * 6));
}

std::optional<FloatProperty> ParticleSystem::findProperty(std::string_view property) {
  if (property == "emitterX")
    return FloatProperty{[this] { return emitterX(); }, [this](float v) { setEmitterX(v); }};
  if (property == "emitterY")
    return FloatProperty{[this] { return emitterY(); }, [this](float v) { setEmitterY(v); }};
  return DisplayObject::findProperty(property);
}

}  // namespace rt
