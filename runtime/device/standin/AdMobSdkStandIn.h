#pragma once
// The desktop's stand-in for the outside AdMob SDK of iOS builds: a smart banner at the bottom centre
// and interstitials.
//
//   "setBannerUnit"(unit), "setInterstitialUnit"(unit)
//   "loadInterstitial"(), "isInterstitialReady"() -> flag, "showInterstitial"() -> flag
//   "showBanner"(), "hideBanner"()
// Status codes: "INTERSTITIAL_LOADED", "INTERSTITIAL_FAILED_TO_LOAD" (level: the error),
// "INTERSTITIAL_OPENED", "INTERSTITIAL_FAILED_TO_SHOW" (level), "INTERSTITIAL_DISMISSED".

#include "runtime/device/Extension.h"
#include "runtime/device/standin/StandInAd.h"

namespace rt {

class AdMobSdkStandIn : public Extension {
 public:
  static constexpr const char* kId = "sdk.AdMob";

  explicit AdMobSdkStandIn(DelayedCall schedule, NativeViews* views = nullptr);

  StandInAd& interstitial() { return _interstitial; }
  bool bannerShown() const { return _bannerShown; }
  const std::string& bannerUnit() const { return _bannerUnit; }
  const std::string& interstitialUnit() const { return _interstitialUnit; }

 private:
  NativeViews* _views;
  StandInAd _interstitial;
  std::string _bannerUnit, _interstitialUnit;
  bool _bannerShown = false;
  int _bannerHandle = -1;
};

}  // namespace rt
