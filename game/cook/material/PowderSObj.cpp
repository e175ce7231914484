/*
 * Supplies ShakeObj with what differs between the dry toppings: picture, particle configuration,
 * colour and drop point. The constructor settles a valid index into KINDS once, and the overrides
 * that ShakeObj calls while building, arming and dropping read that same row. Movement, counting
 * and reports stay in the base class.
 */
#include "game/cook/material/PowderSObj.h"

#include <string>

#include "game/Assets.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

// clang-format off
const std::array<PowderSObj::Kind, 8> PowderSObj::KINDS{{
    {"sugar", "ParticleConfigPowderS", "saltPs0000", {5, 80}, {1, 1, 1, 1}},
    {"salt", "ParticleConfigPowderS", "saltPs0000", {5, 80}, {1, 1, 1, 1}},
    {"baking", "ParticleConfigPowderS", "saltPs0000", {5, 80}, {1, 1, 1, 1}},
    {"pepper", "ParticleConfigPowderS_pepper", "pepperPs0000", {5, 80}, {1, 1, 1, 1}},
    {"parsley", "ParticleConfigPowderS_parsley", "pepperPs0000", {5, 80}, {0, 0.5f, 0, 1}},
    {"cheeseF", "ParticleConfigPowderS", "saltPs0000", {5, 55}, {1, 1, 0, 1}},
    {"sesame", "ParticleConfigPowderS_sesame", "sesamePs0000", {5, 80}, {1, 1, 1, 1}},
    {"candy", "ParticleConfigPowderS_candy", "candyPs0000", {5, 80}, {1, 1, 1, 1}},
}};
// clang-format on

namespace {
int knownKind(int kind) {
  // The result is used as an index into KINDS without another check, so a kind of 8 or -1 must
  // become 0 here.
  if (kind >= 0 && kind < static_cast<int>(PowderSObj::KINDS.size())) return kind;
  rt::trace("cook", "no shaker kind " + std::to_string(kind) + ", shaking sugar");
  return PowderSObj::SUGAR;
}
}  // namespace

PowderSObj::PowderSObj(int kind, MaterialCallBack callBack)
    : ShakeObj(std::move(callBack), 0.7f, -20), _tIdx(knownKind(kind)), _hardware(particlesAvailable()) {}

std::shared_ptr<rt::Texture> PowderSObj::bodyTexture() const {
  // Kind 3 gives "pepper0000".
  const std::string picture = std::string(KINDS[static_cast<size_t>(_tIdx)].name) + "0000";
  auto texture = Assets::getAtlasCook()->getTexture(picture);
  if (!texture) rt::trace("asset", "no cooking picture \"" + picture + "\" for a shaker");
  return texture;
}

MatStream PowderSObj::makeStream() const {
  // The driver was asked once, in the constructor; {} is an empty stream, which ShakeObj does not
  // add as a child.
  if (!_hardware) return {};
  const Kind& k = KINDS[static_cast<size_t>(_tIdx)];
  return MatStream::make(k.config, k.texture);
}

}  // namespace game
