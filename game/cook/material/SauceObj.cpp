/*
 * Gives ShakeObj a sauce container built from three independent choices: the type picks the drop
 * point, the colour tints the stream and the name picks the body's picture. Both indexes are
 * forced into range at construction, so the overrides can index ORIGINS and COLOURS directly.
 */
#include "game/cook/material/SauceObj.h"

#include "game/Assets.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

const std::array<rt::ParticleColor, 10> SauceObj::COLOURS{{
    {1, 0, 0, 1},
    {1, 1, 0.9f, 1},
    {1, 1, 0, 1},
    {0.4f, 0, 0, 1},
    {0.9f, 0.5f, 0.2f, 1},
    {0.8f, 0, 1, 1},
    {1, 0.4f, 1, 1},
    {0, 0.9f, 1, 1},
    {0.4f, 0.9f, 1, 0.6f},
    {0, 1, 0.2f, 1},
}};

namespace {
int inRange(int v, int size, const char* what) {
  // The array size is the first bad value: colour 10 is traced and becomes 0, red.
  if (v >= 0 && v < size) return v;
  rt::trace("cook", std::string("no sauce ") + what + " " + std::to_string(v));
  return 0;
}
}  // namespace

SauceObj::SauceObj(int type, int colour, std::string textureName, MaterialCallBack callBack)
    : ShakeObj(std::move(callBack), 0.75f, 20),
      _type(inRange(type, static_cast<int>(ORIGINS.size()), "container type")),
      _color(inRange(colour, static_cast<int>(COLOURS.size()), "colour")),
      _tName(std::move(textureName)) {}

std::shared_ptr<rt::Texture> SauceObj::bodyTexture() const {
  auto texture = Assets::getAtlasCook()->getTexture(_tName + "0000");
  if (!texture) rt::trace("asset", "no cooking picture \"" + _tName + "0000\" for a sauce");
  return texture;
}

MatStream SauceObj::makeStream() const {
  // The configuration and texture are the same for any sauce; the tint comes from the colour that
  // ShakeObj::init sets on the stream.
  return MatStream::make("ParticleConfigSauce", "oilPs0000");
}

}  // namespace game
