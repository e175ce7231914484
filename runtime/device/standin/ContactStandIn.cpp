/*
 * Answers each device call at once from the object's public fields, which are read at call time,
 * so a changed field shows in the next answer. Requests that would leave the game are only
 * recorded or traced, and no status event is sent.
 */
#include "runtime/device/standin/ContactStandIn.h"

#include "runtime/device/NativeViews.h"
#include "runtime/trace/Trace.h"

namespace rt {

ContactStandIn::ContactStandIn(NativeViews* views) : Extension(kId), _views(views) {
  define("GetDp", [this](const ExtensionArgs&) { return ExtensionValue(screenHeightDp); });
  define("GetWDp", [this](const ExtensionArgs&) { return ExtensionValue(screenWidthDp); });
  define("isInstalledApp",
         [this](const ExtensionArgs& a) { return ExtensionValue(installed.count(textArg(a, 0)) > 0); });
  // Nothing on the desktop runs another application, so none is running and none can be started.
  define("isRunningApp", [](const ExtensionArgs&) { return ExtensionValue(false); });
  // The argument is read although its text is not used; the answer is the same for any
  // application.
  define("startApp", [this](const ExtensionArgs& a) {
    textArg(a, 0);
    return ExtensionValue(false);
  });
  define("ToastMsg", [this](const ExtensionArgs& a) {
    std::string text = textArg(a, 0);
    // Recorded before the views are consulted, so toasts() also lists messages that were never
    // drawn.
    _toasts.push_back(text);
    if (_views) _views->showToast(text, kToastSeconds);
    return ExtensionValue("");
  });
  define("MediaScan", [this](const ExtensionArgs& a) {
    _scanned.push_back(textArg(a, 0));
    return ExtensionValue("");
  });
  // Arguments are file, title, subject and text. ShareTxt has no file, so its other three each sit
  // one place earlier.
  define("ShareImage", [this](const ExtensionArgs& a) {
    std::string file = textArg(a, 0), title = textArg(a, 1);
    trace("device", "share chooser '" + title + "' for " + file + " subject '" + textArg(a, 2, true) +
                        "' text '" + textArg(a, 3, true) + "'");
    return ExtensionValue("");
  });
  define("ShareTxt", [this](const ExtensionArgs& a) {
    trace("device", "share chooser '" + textArg(a, 0) + "' subject '" + textArg(a, 1, true) + "' text '" +
                        textArg(a, 2, true) + "'");
    return ExtensionValue("");
  });
  // An empty list, not an empty value: the game sees an address book without entries.
  define("getContactsSimple", [](const ExtensionArgs&) { return ExtensionValue(ExtensionValue::List{}); });
  define("getMyPhoneNumber", [this](const ExtensionArgs&) { return ExtensionValue(phoneNumber); });
  define("getDeviceId", [this](const ExtensionArgs&) { return ExtensionValue(deviceId); });
}

}  // namespace rt
