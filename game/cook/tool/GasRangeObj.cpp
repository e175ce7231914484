/*
 * Draws the gas range with one flame animation for each burner type, all placed over the same
 * range picture. build() creates the flames from a table, fire() looks one up by type and starts
 * it, and destroy() stops them all.
 */
#include "game/cook/tool/GasRangeObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/cook/ani/FireAni.h"
#include "game/manager/SoundMgr.h"
#include "runtime/events/Event.h"

namespace game {

namespace {

struct Burner {
  const char* type;
  const char* flame;
  float x, y;
};

// The row index is also the index into _flames, both in build() and in flame(), so a new row needs
// a larger _flames array as well.
constexpr Burner BURNERS[] = {
    {GasRangeObj::CIRCLE, FireAni::CIRCLE, 233, 562},
    {GasRangeObj::QUADRANGLE, FireAni::QUADRANGLE, 240, 565},
    {GasRangeObj::GRIDIRON, FireAni::GRIDIRON, 236, 548},
};

}  // namespace

GasRangeObj::GasRangeObj() {
  buildOnce(BuildOn::ADDED);
}

void GasRangeObj::build() {
  _range = std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture("gasRange0000"));
  _range->touchable = false;
  // Rounded down to keep the pivot on a whole pixel: a width of 101 gives 50, not 50.5.
  _range->pivotX = std::floor(_range->width() / 2);
  _range->pivotY = std::floor(_range->height() / 2);
  _range->x = 240, _range->y = 560;
  addChild(_range);
  for (size_t i = 0; i < _flames.size(); ++i) {
    _flames[i] = std::make_shared<FireAni>(BURNERS[i].flame);
    _flames[i]->touchable = false;
    _flames[i]->x = BURNERS[i].x, _flames[i]->y = BURNERS[i].y;
    addChild(_flames[i]);
  }
  visible = false;
}

std::shared_ptr<FireAni> GasRangeObj::flame(const std::string& type) const {
  for (size_t i = 0; i < _flames.size(); ++i)
    if (type == BURNERS[i].type) return _flames[i];
  return nullptr;
}

void GasRangeObj::init() {
  visible = true;
}

// Does not put out a flame lit earlier, so two types fired in turn burn together until destroy().
void GasRangeObj::fire(const std::string& type) {
  _type = type;
  if (auto f = flame(type)) f->init();
  SoundMgr::getInstance().playSound("SOUND_BURNER_ON");
}

void GasRangeObj::destroy() {
  visible = false;
  // Every burning flame, not only the last lit: a flame lit before another would otherwise keep
  // running on the animation clock behind the hidden range.
  for (const auto& f : _flames)
    if (f) f->destroy();
}

}  // namespace game
