#pragma once
// The desktop's device backend over SDL: the preferred locale, the system's URL opener, the screen
// saver and SDL's text input. Needs SDL's video subsystem for the last two; without it they do nothing.

#include "runtime/device/DeviceBackend.h"

namespace rt {

class SdlDeviceBackend : public DeviceBackend {
 public:
  /// `openUrls` false records addresses without opening them (headless runs).
  explicit SdlDeviceBackend(bool openUrls = true) : _openUrls(openUrls) {}

  std::string systemLocale() override;
  bool openUrl(const std::string& url) override;
  void keepScreenAwake(bool awake) override;
  void setTextInput(bool on) override;

  /// The desktop's folder for this application's own data (ends with a separator), created when
  /// missing; empty when the system has none.
  static std::string userDataFolder(const std::string& organisation, const std::string& application);

 private:
  bool _openUrls;
};

}  // namespace rt
