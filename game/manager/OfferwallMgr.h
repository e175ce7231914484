#pragma once
// The offerwalls on which the player earns hearts or gold through advertisers' offers: TNK's offer
// list (through the maker's bridge TnkANE), the analytics SDK's offerwall ("adpop") and a second
// offerwall SDK. The walls report completed offers to the game's server, which grants the rewards;
// nothing comes back here. Set up only in an Android release build.
//
// One instance (getInstance); a second construction throws std::runtime_error("인스턴스 생성 오류").

#include <memory>
#include <string>

#include "game/adtez/OfferwallService.h"
#include "game/util/Singleton.h"
#include "runtime/device/ExtensionValue.h"

namespace game {

class ExtensionContext;
class TnkANE;

class OfferwallMgr : public Singleton<OfferwallMgr>, public OfferwallService {
 public:
  /// Names of the outside SDKs among the device's extensions.
  static constexpr const char* ANALYTICS_SDK = "sdk.Analytics";
  static constexpr const char* OFFERWALL_SDK = "sdk.Offerwall";

  OfferwallMgr();
  ~OfferwallMgr() override;

  void init();
  void showTNK() override;
  void showAdpop() override;
  void openNas(const std::string& userId) override;
  /// Sets the second SDK up on its production server, or on its developer server when the setting
  /// AdMgrConst::nas_developer_server is "true".
  void initNas(bool testMode);
  void showTapjoy() override;
  void igawStart() override;
  void igawEnd() override;

  /// Which wall the charge shop's heart row and the level popup's charge button open: "adpop" from
  /// the 11th game of the series on (by the digits of VOPA_ID after its letter), else "tnk"; the first
  /// gold row opens the other one.
  static std::string heartWall(const std::string& vopaId);

  bool initialised() const { return _tnk != nullptr; }

 private:
  rt::ExtensionValue call(ExtensionContext* sdk, const char* function, rt::ExtensionArgs args = {});

  TnkANE* _tnk = nullptr;
  std::unique_ptr<ExtensionContext> _igaw;     // the analytics SDK's common part
  ExtensionContext* _igawOfferwall = nullptr;  // its offerwall part (the same SDK)
  std::unique_ptr<ExtensionContext> _nas;
};

}  // namespace game
