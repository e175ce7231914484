/*
 * Reads particle XML into a ParticleConfig, throwing on the first element it cannot use. parse()
 * checks the document and its root, then pulls each value through a Reader, which finds elements
 * and converts attributes strictly. The emitter type is read early because it decides which later
 * elements are required. The blend mode is worked out last, from the final pair of factors.
 */
#include "runtime/particles/ParticleConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

namespace rt {
namespace {

// 65536 / 4 - 1 = 16383 quads, which at four corners each use 65532 vertices.
constexpr int kMaxBatchParticles = 65536 / 4 - 1;

// Looks up and converts the root's child elements. It keeps only a reference to the file name,
// which must outlive it, and a node handle that is valid while the document lives.
class Reader {
 public:
  Reader(const std::string& file, pugi::xml_node root) : _file(file), _root(root) {}

  [[noreturn]] void fail(const std::string& element, const std::string& what) const {
    throw ParticleConfigError(_file + ": <" + element + ">: " + what);
  }

  // Element names match case-insensitively: files in the wild write both "finishParticleSizeVariance"
  // and "FinishParticleSizeVariance".
  pugi::xml_node find(std::string_view name) const {
    // Only direct children are searched and the first match wins, so a repeated element is
    // ignored. No match gives a null node, which tests false.
    for (pugi::xml_node n : _root.children()) {
      std::string_view nn = n.name();
      if (nn.size() == name.size() && std::equal(nn.begin(), nn.end(), name.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        return n;
    }
    return {};
  }

  float attr(const std::string& element, pugi::xml_node n, const char* name) const {
    auto a = n.attribute(name);
    if (a.empty()) fail(element, std::string("missing attribute \"") + name + "\"");
    std::string_view s = a.value();
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole attribute must be one finite number: "80px" stops short of the end, "1e999" is out
    // of range, and "nan" parses but fails isfinite(). from_chars ignores the locale, so the
    // decimal point is always '.'.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
      fail(element, std::string("attribute \"") + name + "\": \"" + std::string(s) + "\" is not a number");
    return v;
  }

  pugi::xml_node need(const std::string& element) const {
    pugi::xml_node n = find(element);
    if (!n) throw ParticleConfigError(_file + ": missing element <" + element + ">");
    return n;
  }

  // Only the element may be optional: when absent it gives 0, but when present without a proper
  // "value" it still throws.
  float value(const std::string& element, bool required) const {
    pugi::xml_node n = required ? need(element) : find(element);
    return n ? attr(element, n, "value") : 0.0f;
  }
  // An absent element leaves x and y as they were; a present one must have both.
  void point(const std::string& element, float& x, float& y) const {
    if (pugi::xml_node n = find(element)) x = attr(element, n, "x"), y = attr(element, n, "y");
  }
  ParticleColor color(const std::string& element, bool required, ParticleColor fallback) const {
    pugi::xml_node n = required ? need(element) : find(element);
    if (!n) return fallback;
    return {attr(element, n, "red"), attr(element, n, "green"), attr(element, n, "blue"),
            attr(element, n, "alpha")};
  }

 private:
  const std::string& _file;
  pugi::xml_node _root;
};

ParticleConfig::Blend blendOf(int src, int dst) {
  constexpr int ZERO = 0, ONE = 1, ONE_MINUS_SRC_COLOR = 769, ONE_MINUS_SRC_ALPHA = 771, DST_COLOR = 774;
  // Tested first, so a destination of ONE means Add whatever the source is, even 774. The default
  // pair 770 and 771 matches no case and falls through to Normal.
  if (dst == ONE) return ParticleConfig::Blend::Add;
  if (src == DST_COLOR && (dst == ZERO || dst == ONE_MINUS_SRC_ALPHA)) return ParticleConfig::Blend::Multiply;
  if (src == ONE && dst == ONE_MINUS_SRC_COLOR) return ParticleConfig::Blend::Screen;
  return ParticleConfig::Blend::Normal;
}

}  // namespace

ParticleConfig ParticleConfig::parse(std::string_view xml, const std::string& fileName) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result)
    throw ParticleConfigError(fileName + ": not well-formed XML at offset " + std::to_string(result.offset) +
                              ": " + result.description());
  pugi::xml_node root = doc.child("particleEmitterConfig");
  if (!root) throw ParticleConfigError(fileName + ": missing element <particleEmitterConfig>");
  Reader r(fileName, root);
  ParticleConfig c;
  // A texture element without a name gives an empty string rather than an error.
  if (pugi::xml_node t = r.find("texture")) c.textureName = t.attribute("name").value();

  float type = r.value("emitterType", true);
  if (type != 0 && type != 1) r.fail("emitterType", "value must be 0 (gravity) or 1 (radial)");
  c.emitterType = type == 0 ? EmitterType::Gravity : EmitterType::Radial;
  float max = r.value("maxParticles", true);
  if (max < 0) r.fail("maxParticles", "value must not be negative");
  // Capped while still a float, so a huge count never reaches the int conversion: 1e9 becomes
  // 16383. A fraction is dropped, 2.5 giving 2.
  c.maxParticles = static_cast<int>(std::min<float>(max, kMaxBatchParticles));
  c.lifespan = std::max(0.0f, r.value("particleLifeSpan", true));
  c.lifespanVariance = r.value("particleLifespanVariance", false);
  c.startSize = r.value("startParticleSize", true);
  c.startSizeVariance = r.value("startParticleSizeVariance", false);
  c.endSize = r.value("finishParticleSize", true);
  c.endSizeVariance = r.value("finishParticleSizeVariance", false);
  r.point("sourcePosition", c.sourceX, c.sourceY);
  r.point("sourcePositionVariance", c.sourceVarianceX, c.sourceVarianceY);
  // Looked up first because value() would return 0 for an absent element and overwrite the default
  // of -1, which means for ever.
  if (r.find("duration")) c.duration = r.value("duration", true);

  // Makes speed and angle required for gravity emitters and maxRadius for radial ones. Values of
  // the other type are still read when present, so a malformed one throws either way.
  bool gravity = c.emitterType == EmitterType::Gravity;
  c.speed = r.value("speed", gravity);
  c.speedVariance = r.value("speedVariance", false);
  c.angle = r.value("angle", gravity);
  c.angleVariance = r.value("angleVariance", false);
  r.point("gravity", c.gravityX, c.gravityY);
  c.radialAcceleration = r.value("radialAcceleration", false);
  c.radialAccelerationVariance = r.value("radialAccelVariance", false);
  c.tangentialAcceleration = r.value("tangentialAcceleration", false);
  c.tangentialAccelerationVariance = r.value("tangentialAccelVariance", false);

  c.maxRadius = r.value("maxRadius", !gravity);
  c.maxRadiusVariance = r.value("maxRadiusVariance", false);
  c.minRadius = r.value("minRadius", false);
  c.minRadiusVariance = r.value("minRadiusVariance", false);
  c.rotatePerSecond = r.value("rotatePerSecond", false);
  c.rotatePerSecondVariance = r.value("rotatePerSecondVariance", false);

  c.rotationStart = r.value("rotationStart", false);
  c.rotationStartVariance = r.value("rotationStartVariance", false);
  c.rotationEnd = r.value("rotationEnd", false);
  c.rotationEndVariance = r.value("rotationEndVariance", false);

  c.startColor = r.color("startColor", true, {});
  // The zeros are spelled out because a default ParticleColor is opaque white, which as a variance
  // would spread every channel by 1.
  c.startColorVariance = r.color("startColorVariance", false, {0, 0, 0, 0});
  c.endColor = r.color("finishColor", true, {});
  c.endColorVariance = r.color("finishColorVariance", false, {0, 0, 0, 0});

  // As with duration, the factors are read only when present, so each keeps its own default of 770
  // or 771.
  if (r.find("blendFuncSource")) c.blendSource = static_cast<int>(r.value("blendFuncSource", true));
  if (r.find("blendFuncDestination"))
    c.blendDestination = static_cast<int>(r.value("blendFuncDestination", true));
  c.blend = blendOf(c.blendSource, c.blendDestination);
  return c;
}

}  // namespace rt
