#pragma once
// The desktop's stand-in for the maker's device-services extension "com.tez.ContactMgr": screen size
// in density-independent pixels, the installed-app test, toasts, the media scan and the share chooser.
// What the native side would do outside the game (the gallery, the chooser) is recorded and traced.

#include <set>

#include "runtime/device/Extension.h"

namespace rt {

class NativeViews;

class ContactStandIn : public Extension {
 public:
  static constexpr const char* kId = "com.tez.ContactMgr";
  /// How long a toast shows: the phone's short toast.
  static constexpr double kToastSeconds = 2.0;

  explicit ContactStandIn(NativeViews* views = nullptr);

  /// The screen in density-independent pixels ("GetDp" is the height, "GetWDp" the width).
  int screenWidthDp = 480;
  int screenHeightDp = 800;
  /// Applications that count as installed, by package name.
  std::set<std::string> installed;
  /// What "getDeviceId" and "getMyPhoneNumber" answer.
  std::string deviceId;
  std::string phoneNumber;

  const std::vector<std::string>& toasts() const { return _toasts; }
  const std::vector<std::string>& scannedFiles() const { return _scanned; }

 private:
  NativeViews* _views;
  std::vector<std::string> _toasts;
  std::vector<std::string> _scanned;
};

}  // namespace rt
