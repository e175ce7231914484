/*
 * Converts an outfit to and from its saved object, pairing NAMES[c] with items[c], so both arrays
 * must keep the same order.
 */
#include "game/objects/FashionSet.h"

#include <string>

namespace game {

rt::amf3::AmfValue FashionSet::toAmf() const {
  rt::amf3::AmfObject o;
  for (int c = 0; c < CATE_NUM; ++c) o.set(std::string(NAMES[c]), items[c]);
  return o;
}

std::optional<FashionSet> FashionSet::fromAmf(const rt::amf3::AmfValue& value) {
  const rt::amf3::AmfObject* o = value.object();
  if (!o) return std::nullopt;
  // Starts as the default look, which supplies the fallbacks below.
  FashionSet set;
  for (int c = 0; c < CATE_NUM; ++c)
    set.items[c] = static_cast<int>(o->get(NAMES[c]).integerOr(set.items[c]));
  return set;
}

}  // namespace game
