#pragma once
// The desktop's stand-in for the outside advertising-and-analytics SDK with its offerwall ("adpop"):
// it keeps track of the application's periods of use and opens a placeholder offerwall.
//
//   "startApplication"(), "startSession"(), "endSession"(), "setUserId"(id), "openOfferwall"()

#include "runtime/device/Extension.h"
#include "runtime/device/standin/StandInOfferwall.h"

namespace rt {

class AnalyticsStandIn : public Extension {
 public:
  static constexpr const char* kId = "sdk.Analytics";

  explicit AnalyticsStandIn(NativeViews* views = nullptr);

  bool started() const { return _started; }
  bool inSession() const { return _inSession; }
  int sessions() const { return _sessions; }
  const std::string& userId() const { return _userId; }
  StandInOfferwall& offerwall() { return _offerwall; }

 private:
  bool _started = false;
  bool _inSession = false;
  int _sessions = 0;
  std::string _userId;
  StandInOfferwall _offerwall;
};

}  // namespace rt
