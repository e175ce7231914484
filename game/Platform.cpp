/*
 * One Platform lives in a function-local static, so setPlatform changes what earlier references
 * see.
 */
#include "game/Platform.h"

namespace game {
namespace {
Platform& current() {
  static Platform p;
  return p;
}
}  // namespace

const Platform& platform() {
  return current();
}

void setPlatform(const Platform& p) {
  current() = p;
}

}  // namespace game
