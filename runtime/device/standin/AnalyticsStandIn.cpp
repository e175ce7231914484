#include "runtime/device/standin/AnalyticsStandIn.h"

namespace rt {

AnalyticsStandIn::AnalyticsStandIn(NativeViews* views) : Extension(kId), _offerwall(views) {
  define("startApplication", [this](const ExtensionArgs&) {
    _started = true;
    return ExtensionValue();
  });
  define("startSession", [this](const ExtensionArgs&) {
    // A second start without an end in between continues the period of use already counted.
    if (!_inSession) ++_sessions;
    _inSession = true;
    return ExtensionValue();
  });
  define("endSession", [this](const ExtensionArgs&) {
    _inSession = false;
    return ExtensionValue();
  });
  define("setUserId", [this](const ExtensionArgs& a) {
    _userId = textArg(a, 0);
    return ExtensionValue();
  });
  define("openOfferwall", [this](const ExtensionArgs&) {
    _offerwall.open("adpop offerwall", _userId);
    return ExtensionValue();
  });
}

}  // namespace rt
