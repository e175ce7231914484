/*
 * Keeps the two setup flags and opens the shared placeholder wall once init has succeeded.
 */
#include "runtime/device/standin/OfferwallSdkStandIn.h"

#include "runtime/device/ExtensionError.h"

namespace rt {

OfferwallSdkStandIn::OfferwallSdkStandIn(NativeViews* views) : Extension(kId), _offerwall(views) {
  define("init", [this](const ExtensionArgs& a) {
    // The count is tested before the elements are read, and both flags before either is stored, so
    // a rejected call leaves the earlier settings.
    if (a.size() < 2 || !a[0].isBool() || !a[1].isBool()) {
      throw ExtensionError(ExtensionError::kBadArguments, std::string(kId) + ".init: two flags expected");
    }
    _developerServer = a[0].asBool();
    _testMode = a[1].asBool();
    _initialised = true;
    return ExtensionValue();
  });
  define("openOfferwall", [this](const ExtensionArgs& a) {
    std::string user = textArg(a, 0);
    // As the SDK does, a wall opened before setting up shows nothing.
    if (_initialised) _offerwall.open("offerwall", user);
    return ExtensionValue(_initialised);
  });
}

}  // namespace rt
