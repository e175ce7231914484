#pragma once
// A device of its own without the desktop's stand-ins, on which a test registers a fake of the
// maker's ad bridge whose readiness answers it chooses and whose native statuses it sends at will.

#include <memory>
#include <string>

#include "game/Platform.h"
#include "runtime/device/Device.h"
#include "runtime/device/Extension.h"

namespace game::testing {

class FakeBridge : public rt::Extension {
 public:
  FakeBridge() : rt::Extension("com.tez.AdTEZANE") {
    for (const char* name :
         {"init", "initMedium", "show", "hide", "showMedium", "hideMedium", "cacheInterstitial",
          "showInterstitial", "initVideo", "loadVideo", "showVideo", "dispose"})
      define(name, [](const rt::ExtensionArgs&) { return rt::ExtensionValue(); });
    define("isInterstitial", [this](const rt::ExtensionArgs&) { return interstitialAnswer; });
    define("isVideo", [this](const rt::ExtensionArgs&) { return videoAnswer; });
  }
  void status(std::string code, std::string level = {}) { sendStatus(std::move(code), std::move(level)); }

  rt::ExtensionValue interstitialAnswer = "FALSE";
  rt::ExtensionValue videoAnswer = "FALSE";
};

/// Puts a bare device (no extensions at all) in the platform for the life of this object; the
/// stage's root is the game it hides and shows.
class BareDevice {
 public:
  explicit BareDevice(const std::shared_ptr<rt::DisplayObject>& gameRoot) {
    _saved = platform();
    Platform p = _saved;
    p.device = &device;
    setPlatform(p);
    device.overlay().setGameRoot(gameRoot);
  }
  ~BareDevice() { setPlatform(_saved); }
  BareDevice(const BareDevice&) = delete;
  BareDevice& operator=(const BareDevice&) = delete;

  rt::Device device;

 private:
  Platform _saved;
};

}  // namespace game::testing
