#pragma once
// One narrow interface per concern that crosses to a class built elsewhere (an advert, a device
// service, the exit dialog). `Wired<I, Unwired>` holds the one implementation installed where the game
// starts; until then `get()` answers with `Unwired`, whose every call writes a trace line saying it is
// not wired ("[wiring] AdMgr.showFullBanner: not wired") and gives the neutral answer its header
// states. Instances::resetAll() forgets the installed implementation.

#include <string_view>

#include "game/util/Instances.h"

namespace game {

/// The trace line of an unwired call: `what` is "Class.operation".
void reportUnwired(std::string_view what);

template <class I, class Unwired>
class Wired {
 public:
  /// The installed implementation, or the unwired stand-in. Never null.
  static I& get() {
    if (I* i = slot()) return *i;
    static Unwired unwired;
    return unwired;
  }
  /// Installs `impl` (not owned; it must outlive its use or be replaced). Null goes back to unwired.
  static void install(I* impl) {
    static bool registered = false;
    if (!registered) {
      registered = true;
      Instances::onReset([] {
        slot() = nullptr;
        registered = false;
      });
    }
    slot() = impl;
  }
  static bool isWired() { return slot() != nullptr; }

 private:
  static I*& slot() {
    static I* s = nullptr;
    return s;
  }
};

}  // namespace game
