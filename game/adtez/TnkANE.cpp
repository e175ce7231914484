/*
 * Connects the game to the native offerwall bridge in both directions. Outgoing operations go
 * through call(), mostly by way of text(), which turns the answer into a string. Incoming statuses
 * arrive at onStatus(), are checked against a fixed list of codes and are dispatched as events to
 * listeners on this object. Without a context, calls give empty values and no statuses arrive.
 */
#include "game/adtez/TnkANE.h"

#include <stdexcept>

#include "game/adtez/ExtensionContext.h"
#include "game/adtez/TNKANEEvent.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// The pass list for native statuses. A new code must be added here as well as to TNKANEEvent, or
// onStatus() drops it.
constexpr const char* kDispatched[] = {
    TNKANEEvent::TNK_FAIL_NO_AD,    TNKANEEvent::TNK_FAIL_NO_IMAGE, TNKANEEvent::TNK_FAIL_TIMEOUT,
    TNKANEEvent::TNK_FAIL_CANCELED, TNKANEEvent::TNK_FAIL_SYSTEM,   TNKANEEvent::TNK_FULL_ONCLOSE,
    TNKANEEvent::TNK_FULL_ONLOAD,   TNKANEEvent::TNK_VIDEO_ONLOAD,  TNKANEEvent::TNK_VIDEO_COMPLETED,
    TNKANEEvent::TNK_VIDEO_ONCLOSE,
};

}  // namespace

// Compares the text exactly, including case: "tnkOnClose" passes, while "queryPoint" does not
// because it is absent from the list.
bool TNKANEEvent::isDispatched(std::string_view code) {
  for (const char* c : kDispatched)
    if (code == c) return true;
  return false;
}

void TnkANE::refuseSecond() {
  throw std::logic_error("This is a singleton, use getInstance, do not call the constructor directly");
}

TnkANE::TnkANE() {
  _context = ExtensionContext::open(EXTENSION_ID);
  if (_context) {
    // Capturing this is valid because the context belongs to this object and its destructor
    // empties the listener.
    _context->onStatus([this](const rt::ExtensionStatus& status) { onStatus(status); });
  } else {
    rt::trace("ad", "TnkANE: no native side on this device");
  }
}

TnkANE::~TnkANE() = default;

// The native code becomes the event type, so listeners subscribe by code; the level travels as
// data.
void TnkANE::onStatus(const rt::ExtensionStatus& status) {
  if (!TNKANEEvent::isDispatched(status.code)) return;
  TNKANEEvent event(status.code, status.level);
  dispatchEvent(event);
}

// Extension errors stop here and become an empty value, so the operations below need no error
// handling.
rt::ExtensionValue TnkANE::call(const char* function, rt::ExtensionArgs args) {
  if (!_context) return {};
  try {
    return _context->call(function, args);
  } catch (const rt::ExtensionError& error) {
    rt::trace("ad", std::string("TnkANE ") + function + " failed: " + error.what());
    return {};
  }
}

std::string TnkANE::text(const char* function, rt::ExtensionArgs args) {
  return call(function, std::move(args)).asString();
}

std::string TnkANE::setCustno(const std::string& custno) {
  return text("tnk_setCustno", {custno});
}

std::string TnkANE::showAdList(const std::string& title) {
  // An empty title is sent as a default ExtensionValue rather than as an empty string, so the
  // native side receives a different argument.
  return text("tnk_showAdList", {title.empty() ? rt::ExtensionValue() : rt::ExtensionValue(title)});
}

std::string TnkANE::TnkIncentiveAd(const std::string& type) {
  return text("tnk_incentiveAd", {type});
}

std::string TnkANE::TnkVideoAd(const std::string& type) {
  return text("tnk_videoAd", {type});
}

std::string TnkANE::isWifi() {
  return text("is_wifi");
}

std::string TnkANE::startadwim() {
  rt::trace("ad", "ad_wim started");
  return text("ad_wim");
}

std::string TnkANE::startNewPelvon() {
  rt::trace("ad", "new_pelvon started");
  return text("new_pelvon");
}

// Uses call() directly because the answer is a number, not text.
int TnkANE::getRunningServiceCnt(const std::string& className) {
  return static_cast<int>(call("get_running_service_cnt", {className}).asInt());
}

std::string TnkANE::isKeyboard() {
  return text("is_keyboard");
}

std::string TnkANE::TestShow() {
  return text("test_show");
}

}  // namespace game
