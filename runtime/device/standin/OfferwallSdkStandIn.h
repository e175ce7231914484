#pragma once
// The desktop's stand-in for the second outside offerwall SDK: set up in a server mode, then opened
// for a user.
//
//   "init"(developerServer: flag, testMode: flag), "openOfferwall"(userData: text)

#include "runtime/device/Extension.h"
#include "runtime/device/standin/StandInOfferwall.h"

namespace rt {

class OfferwallSdkStandIn : public Extension {
 public:
  static constexpr const char* kId = "sdk.Offerwall";

  explicit OfferwallSdkStandIn(NativeViews* views = nullptr);

  bool initialised() const { return _initialised; }
  bool developerServer() const { return _developerServer; }
  bool testMode() const { return _testMode; }
  StandInOfferwall& offerwall() { return _offerwall; }

 private:
  bool _initialised = false, _developerServer = false, _testMode = false;
  StandInOfferwall _offerwall;
};

}  // namespace rt
