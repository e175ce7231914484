// Where the advertising and device classes become the game's services.

#include "game/adtez/ContactMgr.h"
#include "game/adtez/DeviceService.h"
#include "game/adtez/HouseAdService.h"
#include "game/adtez/MakerExtension.h"
#include "game/adtez/OfferwallService.h"
#include "game/adtez/TnkANE.h"
#include "game/manager/AdMgr.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/OfferwallMgr.h"
#include "game/util/Singleton.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

/// The device services as the game asks for them, over the maker's extension. The photo album and the
/// share sheet belong to iOS, where that extension does not exist: they are traced and do nothing.
class ContactService : public DeviceService, public Singleton<ContactService> {
 public:
  int getDp() override { return ContactMgr::getInstance().getDp(); }
  void toastMsg(const std::string& text) override { ContactMgr::getInstance().toastMsg(text); }
  void mediaScan(const std::string& devicePath) override { ContactMgr::getInstance().mediaScan(devicePath); }
  void shareImage(const std::string& devicePath, const std::string& title, const std::string& subject,
                  const std::string& text) override {
    ContactMgr::getInstance().shareImage(devicePath, title, subject, text);
  }
  bool isInstalled(const std::string& packageId) override {
    return ContactMgr::getInstance().isInstalledApp(packageId);
  }
  bool saveToAlbum(const std::vector<std::uint8_t>&) override {
    rt::trace("device", "no photo album on this device: the photo is not saved there");
    return false;
  }
  void shareSheet(const std::string&, const std::vector<std::uint8_t>&) override {
    rt::trace("device", "no share sheet on this device: nothing is shared");
  }
};

/// Installs the instance `make` gives, made only when nothing is installed yet.
template <class I, class Make>
void wire(Make make) {
  if (!I::Link::isWired()) I::Link::install(&make());
}

}  // namespace

void AdMgr::wireServices() {
  wire<AdService>([]() -> AdService& { return AdMgr::getInstance(); });
  wire<OfferwallService>([]() -> OfferwallService& { return OfferwallMgr::getInstance(); });
  wire<HouseAdService>([]() -> HouseAdService& { return HouseAdMgr::getInstance(); });
  wire<DeviceService>([]() -> DeviceService& { return ContactService::getInstance(); });
  wire<MakerExtension>([]() -> MakerExtension& { return TnkANE::getInstance(); });
}

}  // namespace game
