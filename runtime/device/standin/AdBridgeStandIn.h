#pragma once
// The desktop's stand-in for the maker's native ad bridge "com.tez.AdTEZANE": a banner, a medium
// rectangle, interstitials and rewarded videos, each answering the bridge's calls and sending its
// status codes as the phone's native side does, with placeholder adverts instead of real ones.

#include "runtime/device/Extension.h"
#include "runtime/device/standin/StandInAd.h"

namespace rt {

class AdBridgeStandIn : public Extension {
 public:
  static constexpr const char* kId = "com.tez.AdTEZANE";

  /// `schedule`: the game clock's delayed calls. `views`: where placeholders are drawn (null: none).
  explicit AdBridgeStandIn(DelayedCall schedule, NativeViews* views = nullptr);

  StandInAd& interstitial() { return _interstitial; }
  StandInAd& video() { return _video; }
  /// A banner or medium rectangle show reports a failure with this level instead (empty: shows work).
  std::string bannerFailLevel;

  bool bannerShown() const { return _bannerHandle >= 0 || _bannerShownNoView; }
  bool mediumShown() const { return _mediumHandle >= 0 || _mediumShownNoView; }
  /// The banner's size and alignment as the last `show` gave them.
  const AdPlacement& bannerPlacement() const { return _bannerPlacement; }

  /// Size and alignment codes of the bridge to a placement; false for a code it does not know.
  static bool placementFor(std::int64_t size, std::int64_t h, std::int64_t v, AdPlacement& out);

 private:
  void defineFunctions();
  void showBanner(const ExtensionArgs& args);
  void showMedium(const ExtensionArgs& args);
  void hideBanner();
  void hideMediumRectangle();
  void later(std::string code, std::string level = {});

  NativeViews* _views;
  StandInTimers _timers;
  StandInAd _interstitial;
  StandInAd _video;
  bool _videoInitialised = false;
  bool _mediumInitialised = false;
  AdPlacement _bannerPlacement;
  AdPlacement _mediumPlacement;
  int _bannerHandle = -1, _mediumHandle = -1;
  bool _bannerShownNoView = false, _mediumShownNoView = false;
};

}  // namespace rt
