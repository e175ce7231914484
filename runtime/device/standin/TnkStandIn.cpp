/*
 * Defines the bridge's native functions as small lambdas over this object's state. The text stored
 * by "tnk_setCustno" is the user a later "tnk_showAdList" opens the wall for, so an opening before
 * it passes an empty user. The remaining functions store nothing and give fixed answers, apart
 * from "is_wifi", which reads onWifi at each call.
 */
#include "runtime/device/standin/TnkStandIn.h"

#include "runtime/device/ExtensionError.h"

namespace rt {
namespace {
// The argument values the incentive and video natives take.
bool knownMode(const std::string& mode) {
  return mode == "PREPARE" || mode == "SHOW" || mode == "PREPARE_SHOW" || mode == "HAS_AD";
}
}  // namespace

TnkStandIn::TnkStandIn(NativeViews* views) : Extension(kId), _offerList(views) {
  define("tnk_setCustno", [this](const ExtensionArgs& a) {
    _custno = textArg(a, 0);
    return ExtensionValue("");
  });
  define("tnk_showAdList", [this](const ExtensionArgs& a) {
    std::string title = textArg(a, 0, true);
    _offerList.open(title.empty() ? "TNK offer list" : title, _custno);
    return ExtensionValue("");
  });
  for (const char* name : {"tnk_incentiveAd", "tnk_videoAd"}) {
    define(name, [this](const ExtensionArgs& a) {
      std::string mode = textArg(a, 0);
      // The check comes before any answer, so a mistyped mode raises an error instead of getting
      // the empty text that "SHOW" gets.
      if (!knownMode(mode))
        throw ExtensionError(ExtensionError::kBadArguments, "unknown mode '" + mode + "'");
      // The stand-in has no incentive or video adverts: "HAS_AD" is always answered no.
      return ExtensionValue(mode == "HAS_AD" ? "FALSE" : "");
    });
  }
  define("is_wifi", [this](const ExtensionArgs&) { return ExtensionValue(onWifi ? "TRUE" : "FALSE"); });
  for (const char* name : {"ad_wim", "new_pelvon", "test_show"}) {
    define(name, [](const ExtensionArgs&) { return ExtensionValue(""); });
  }
  define("get_running_service_cnt", [this](const ExtensionArgs& a) {
    textArg(a, 0);
    return ExtensionValue(0);
  });
  define("is_keyboard", [](const ExtensionArgs&) { return ExtensionValue("FALSE"); });
}

}  // namespace rt
