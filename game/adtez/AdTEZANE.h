#pragma once
// The game's side of the maker's native ad bridge "com.tez.AdTEZANE" (Android): the AdMob banner, the
// exit dialog's medium rectangle, interstitials and rewarded videos. Each operation calls the native
// function of the same name; every native status becomes an AdEvent of that code, dispatched at once
// from this object. AdMgr is its only user and calls it only on Android.
//
// One instance: getInstance() makes it on the first call; a construction while one exists
// throws std::logic_error("This is a singleton, use getInstance, do not call the constructor directly").
// Without a native side (no such extension on this device) the instance exists all the same: `init`
// reports INIT_FAIL, the readiness questions answer "" and the other operations do nothing.
// A native call that raises an error is traced and otherwise ignored, so no native failure ends the
// game.

#include <memory>
#include <string>

#include "game/util/Singleton.h"
#include "runtime/device/ExtensionValue.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {
struct ExtensionStatus;
}

namespace game {

class ExtensionContext;

class AdTEZANE : public rt::EventDispatcher, public Singleton<AdTEZANE> {
 public:
  static constexpr const char* EXTENSION_ID = "com.tez.AdTEZANE";
  /// `_data` of INIT_FAIL when the platform has no native side (error 3500).
  static constexpr const char* NO_EXTENSION_TEXT =
      "Isn't it clear, that ANDROID Extension will NOT work on PC/Mac???";
  /// `_data` of INIT_FAIL for any other native error.
  static constexpr const char* NOT_ADDED_TEXT =
      "The AdTEZANE extension was not added to the application properly.";

  AdTEZANE();
  ~AdTEZANE() override;
  /// What a second construction throws.
  [[noreturn]] static void refuseSecond();

  bool hasContext() const { return _context != nullptr; }

  void init(const std::string& appId);
  void initMedium(const std::string& unit, int size, int hAlign, int vAlign,
                  const std::string& testDevice = {});
  void show(const std::string& unit, int size, int hAlign, int vAlign, const std::string& testDevice = {});
  void hide();
  void showMedium(int hAlign, int vAlign);
  void hideMedium();
  void cacheInterstitial(const std::string& unit, const std::string& testDevice = {});
  void showInterstitial();
  /// The native answer when it is a text ("TRUE" when an interstitial is loaded), else "".
  std::string isInterstitial();
  void initVideo();
  void loadVideo(const std::string& unit);
  void showVideo();
  /// The native answer when it is a text ("TRUE" when a rewarded video is loaded), else "".
  std::string isVideo();
  /// "dispose", then the context is released. Nothing in the game calls it.
  void dispose();

 private:
  rt::ExtensionValue call(const char* function, rt::ExtensionArgs args = {});
  void onStatus(const rt::ExtensionStatus& status);
  void dispatchInitFail(std::string text);

  std::unique_ptr<ExtensionContext> _context;
};

}  // namespace game
