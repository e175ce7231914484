/*
 * Supplies the answers used while no real device service is installed: each method reports its own
 * name, and those with a result return 0 or false.
 */
#include "game/adtez/DeviceService.h"

namespace game {

int DeviceService::Unwired::getDp() {
  reportUnwired("ContactMgr.getDp");
  return 0;
}
void DeviceService::Unwired::toastMsg(const std::string&) {
  reportUnwired("ContactMgr.toastMsg");
}
void DeviceService::Unwired::mediaScan(const std::string&) {
  reportUnwired("ContactMgr.mediaScan");
}
void DeviceService::Unwired::shareImage(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
  reportUnwired("ContactMgr.shareImage");
}
bool DeviceService::Unwired::isInstalled(const std::string&) {
  reportUnwired("ContactMgr.isInstalled");
  return false;
}
// False tells the caller that no album took the bytes, so no saver will report an outcome later.
bool DeviceService::Unwired::saveToAlbum(const std::vector<std::uint8_t>&) {
  reportUnwired("photo album");
  return false;
}
void DeviceService::Unwired::shareSheet(const std::string&, const std::vector<std::uint8_t>&) {
  reportUnwired("share sheet");
}

}  // namespace game
