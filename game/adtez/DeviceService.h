#pragma once
// What the game needs of the maker's device-service extension (ContactMgr) and of the iOS photo
// services: the screen measure for the banner mask, toasts, the gallery scan, sharing, and whether an
// app is installed. The wrapper installs itself where the game starts (DeviceService::Link::install);
// until then the unwired stand-in reports every call in the trace: `getDp` gives 0 (the tall mask),
// `isInstalled` false.

#include <cstdint>
#include <string>
#include <vector>

#include "game/util/Wired.h"

namespace game {

class DeviceService {
 public:
  virtual ~DeviceService() = default;
  virtual int getDp() = 0;
  virtual void toastMsg(const std::string& text) = 0;
  virtual void mediaScan(const std::string& devicePath) = 0;
  virtual void shareImage(const std::string& devicePath, const std::string& title,
                          const std::string& subject = "", const std::string& text = "") = 0;
  /// Whether the app with store package `packageId` is installed on the device.
  virtual bool isInstalled(const std::string& packageId) = 0;
  /// iOS: hands JPEG bytes to the photo album. True when the album took them; its saver then calls
  /// SaveMgr::onAlbumSaved with the outcome. False when there is no album to take them.
  virtual bool saveToAlbum(const std::vector<std::uint8_t>& jpeg) = 0;
  /// iOS: the social share sheet with a message, the JPEG and the store address.
  virtual void shareSheet(const std::string& message, const std::vector<std::uint8_t>& jpeg) = 0;

  class Unwired;
  using Link = Wired<DeviceService, Unwired>;
  static DeviceService& get() { return Link::get(); }
};

class DeviceService::Unwired : public DeviceService {
 public:
  int getDp() override;
  void toastMsg(const std::string& text) override;
  void mediaScan(const std::string& devicePath) override;
  void shareImage(const std::string& devicePath, const std::string& title, const std::string& subject = "",
                  const std::string& text = "") override;
  bool isInstalled(const std::string& packageId) override;
  bool saveToAlbum(const std::vector<std::uint8_t>& jpeg) override;
  void shareSheet(const std::string& message, const std::vector<std::uint8_t>& jpeg) override;
};

}  // namespace game
