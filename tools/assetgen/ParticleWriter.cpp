/*
 * Turns one particle entry into an emitter XML file, driven by a single table that ties an output
 * attribute to a manifest key and a default. The table serves twice: first to refuse keys it does
 * not hold, then to lay out the document in row order. Adding a row therefore both admits a new
 * key and writes its attribute. No state is kept between calls, and the disk is touched only in
 * the last step, once the whole tree is built.
 */
#include "tools/assetgen/ParticleWriter.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace assetgen {
namespace {

// One output attribute. Rows may share an element name, as the four colour channels do, but each
// key has its own row.
struct Field {
  const char* element;
  const char* attribute;
  const char* key;  // manifest key
  // Used only when the key is absent: a speed of 0 in the entry is written as 0, while a missing
  // speed becomes 100.
  double fallback;
};

// Element and attribute names as the format spells them (including its "FinishParticleSizeVariance").
constexpr Field kFields[] = {
    {"sourcePosition", "x", "sourceX", 0},
    {"sourcePosition", "y", "sourceY", 0},
    {"sourcePositionVariance", "x", "sourceXVariance", 0},
    {"sourcePositionVariance", "y", "sourceYVariance", 0},
    {"speed", "value", "speed", 100},
    {"speedVariance", "value", "speedVariance", 20},
    {"particleLifeSpan", "value", "lifespan", 1},
    {"particleLifespanVariance", "value", "lifespanVariance", 0.2},
    {"angle", "value", "angle", 270},
    {"angleVariance", "value", "angleVariance", 30},
    {"gravity", "x", "gravityX", 0},
    {"gravity", "y", "gravityY", 0},
    {"radialAcceleration", "value", "radialAcceleration", 0},
    {"radialAccelVariance", "value", "radialAccelVariance", 0},
    {"tangentialAcceleration", "value", "tangentialAcceleration", 0},
    {"tangentialAccelVariance", "value", "tangentialAccelVariance", 0},
    {"startColor", "red", "startRed", 1},
    {"startColor", "green", "startGreen", 1},
    {"startColor", "blue", "startBlue", 1},
    {"startColor", "alpha", "startAlpha", 1},
    {"startColorVariance", "red", "startRedVariance", 0},
    {"startColorVariance", "green", "startGreenVariance", 0},
    {"startColorVariance", "blue", "startBlueVariance", 0},
    {"startColorVariance", "alpha", "startAlphaVariance", 0},
    {"finishColor", "red", "finishRed", 1},
    {"finishColor", "green", "finishGreen", 1},
    {"finishColor", "blue", "finishBlue", 1},
    {"finishColor", "alpha", "finishAlpha", 0},
    {"finishColorVariance", "red", "finishRedVariance", 0},
    {"finishColorVariance", "green", "finishGreenVariance", 0},
    {"finishColorVariance", "blue", "finishBlueVariance", 0},
    {"finishColorVariance", "alpha", "finishAlphaVariance", 0},
    {"maxParticles", "value", "maxParticles", 50},
    {"startParticleSize", "value", "startSize", 16},
    {"startParticleSizeVariance", "value", "startSizeVariance", 4},
    {"finishParticleSize", "value", "finishSize", 8},
    {"FinishParticleSizeVariance", "value", "finishSizeVariance", 2},
    {"duration", "value", "duration", -1},
    {"emitterType", "value", "emitterType", 0},
    {"maxRadius", "value", "maxRadius", 100},
    {"maxRadiusVariance", "value", "maxRadiusVariance", 0},
    {"minRadius", "value", "minRadius", 0},
    {"minRadiusVariance", "value", "minRadiusVariance", 0},
    {"rotatePerSecond", "value", "rotatePerSecond", 0},
    {"rotatePerSecondVariance", "value", "rotatePerSecondVariance", 0},
    {"blendFuncSource", "value", "blendFuncSource", 770},
    {"blendFuncDestination", "value", "blendFuncDestination", 771},
    {"rotationStart", "value", "rotationStart", 0},
    {"rotationStartVariance", "value", "rotationStartVariance", 0},
    {"rotationEnd", "value", "rotationEnd", 0},
    {"rotationEndVariance", "value", "rotationEndVariance", 0},
};

}  // namespace

void ParticleWriter::write(const std::filesystem::path& file, const ParticleSpec& entry) {
  // Checked before anything is built, so a misspelt key stops the run with the entry's name
  // instead of silently leaving the default in place. The map is sorted, so the first unknown key
  // in alphabetical order is the one reported.
  for (const auto& [key, value] : entry.values) {
    bool known = false;
    for (const Field& f : kFields) known = known || key == f.key;
    if (!known) throw std::runtime_error(entry.name + ": unknown particle value " + key);
  }
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("particleEmitterConfig");
  pugi::xml_node tex = root.append_child("texture");
  tex.append_attribute("name") = entry.region.c_str();
  tex.append_attribute("atlas") = entry.atlas.c_str();
  for (const Field& f : kFields) {
    // Looks the element up first so that rows sharing a name fill one node: the gravityX row
    // creates gravity with x, then the gravityY row finds it and adds y. Appending each time would
    // give two gravity elements.
    pugi::xml_node e = root.child(f.element);
    if (!e) e = root.append_child(f.element);
    auto it = entry.values.find(f.key);
    e.append_attribute(f.attribute) = it == entry.values.end() ? f.fallback : it->second;
  }
  // pugixml reports a failed save by returning false, not by throwing, so the result has to be
  // tested here.
  if (!doc.save_file(file.string().c_str(), "  ")) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace assetgen
