#pragma once
// What the device services need from the desktop's system: the SDL backend implements it; tests and
// headless runs use none (every service then works, only nothing leaves the process).

#include <string>

namespace rt {

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  /// The user's preferred locale as a name ("ko_KR"); "" when the system does not say.
  virtual std::string systemLocale() = 0;
  /// Hands `url` to the system's opener (browser, store); false when it refused.
  virtual bool openUrl(const std::string& url) = 0;
  /// Keeps the display on (true) or lets the screen saver run again (false).
  virtual void keepScreenAwake(bool awake) = 0;
  /// Starts or stops text input from the keyboard (the soft keyboard on phones).
  virtual void setTextInput(bool on) = 0;
};

}  // namespace rt
