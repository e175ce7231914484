/*
 * Binds the SDK's calls to one StandInAd slot for interstitials and to a single banner drawn
 * through _views. Each unit must be set before its load or banner show, or the call throws
 * ExtensionError. Interstitial progress arrives later as status codes from the slot, while banner
 * calls send none.
 */
#include "runtime/device/standin/AdMobSdkStandIn.h"

#include "runtime/device/ExtensionError.h"

namespace rt {
namespace {
// shown and started stay empty, so opening an interstitial reports only INTERSTITIAL_OPENED.
AdStatusCodes codes() {
  AdStatusCodes c;
  c.loaded = "INTERSTITIAL_LOADED";
  c.loadFailed = "INTERSTITIAL_FAILED_TO_LOAD";
  c.opened = "INTERSTITIAL_OPENED";
  c.closed = "INTERSTITIAL_DISMISSED";
  c.showFailed = "INTERSTITIAL_FAILED_TO_SHOW";
  return c;
}
}  // namespace

AdMobSdkStandIn::AdMobSdkStandIn(DelayedCall schedule, NativeViews* views)
    : Extension(kId),
      _views(views),
      _interstitial(AdFormat::Interstitial, "AdMob interstitial", codes(), schedule,
                    [this](const std::string& c, const std::string& l) { sendStatus(c, l); }) {
  _interstitial.setViews(views);
  define("setBannerUnit", [this](const ExtensionArgs& a) {
    _bannerUnit = textArg(a, 0);
    return ExtensionValue();
  });
  define("setInterstitialUnit", [this](const ExtensionArgs& a) {
    _interstitialUnit = textArg(a, 0);
    return ExtensionValue();
  });
  define("loadInterstitial", [this](const ExtensionArgs&) {
    // Loading before a unit is set is the caller's mistake: a clear error, not a load that never ends.
    if (_interstitialUnit.empty()) {
      throw ExtensionError(ExtensionError::kBadArguments, "sdk.AdMob: no interstitial unit set");
    }
    _interstitial.load();
    return ExtensionValue();
  });
  define("isInterstitialReady",
         [this](const ExtensionArgs&) { return ExtensionValue(_interstitial.isReady()); });
  // A false answer is the only sign that nothing was loaded; no status follows it. A scripted
  // failure answers true and then sends INTERSTITIAL_FAILED_TO_SHOW.
  define("showInterstitial", [this](const ExtensionArgs&) { return ExtensionValue(_interstitial.show()); });
  define("showBanner", [this](const ExtensionArgs&) {
    if (_bannerUnit.empty())
      throw ExtensionError(ExtensionError::kBadArguments, "sdk.AdMob: no banner unit set");
    // A banner already drawn is kept, so a unit changed since then appears in the label only after
    // hideBanner and a new show.
    if (_views && _bannerHandle < 0) {
      AdPlacement bottom{-1, 50, AdPlacement::H::Center, AdPlacement::V::Bottom};
      _bannerHandle = _views->showAdvert(AdFormat::Banner, "AdMob banner " + _bannerUnit, bottom, {});
    }
    // Kept apart from the handle so that bannerShown() is also right when there are no views.
    _bannerShown = true;
    return ExtensionValue();
  });
  define("hideBanner", [this](const ExtensionArgs&) {
    if (_views && _bannerHandle >= 0) _views->hideAdvert(_bannerHandle);
    _bannerHandle = -1;
    _bannerShown = false;
    return ExtensionValue();
  });
}

}  // namespace rt
