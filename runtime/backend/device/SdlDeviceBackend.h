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

 private:
  bool _openUrls;
};

}  // namespace rt
