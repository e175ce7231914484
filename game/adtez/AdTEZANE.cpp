/*
 * Passes ad requests to the native extension and turns its status reports into events on this
 * object. The constructor opens the context and hooks up onStatus; requests then go out by
 * function name through call(), which absorbs both a missing context and a native error. Only init
 * reaches the context directly, because its failure has to arrive at listeners as INIT_FAIL. That
 * event can be dispatched before init returns, so listeners must be added first.
 */
#include "game/adtez/AdTEZANE.h"

#include <stdexcept>

#include "game/adtez/AdEvent.h"
#include "game/adtez/ExtensionContext.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// A test device is passed as none when empty.
rt::ExtensionValue optionalText(const std::string& text) {
  return text.empty() ? rt::ExtensionValue() : rt::ExtensionValue(text);
}

}  // namespace

void AdTEZANE::refuseSecond() {
  throw std::logic_error("This is a singleton, use getInstance, do not call the constructor directly");
}

AdTEZANE::AdTEZANE() {
  _context = ExtensionContext::open(EXTENSION_ID);
  if (_context) {
    // The handler holds a bare `this`, so it must not run once this object is gone.
    _context->onStatus([this](const rt::ExtensionStatus& status) { onStatus(status); });
  } else {
    rt::trace("ad", "AdTEZANE: no native side on this device");
  }
}

// Defined here because destroying the unique_ptr needs the full ExtensionContext type, which the
// header only declares.
AdTEZANE::~AdTEZANE() = default;

rt::ExtensionValue AdTEZANE::call(const char* function, rt::ExtensionArgs args) {
  if (!_context) return {};
  try {
    return _context->call(function, args);
  } catch (const rt::ExtensionError& error) {
    rt::trace("ad", std::string("AdTEZANE ") + function + " failed: " + error.what());
    return {};
  }
}

void AdTEZANE::onStatus(const rt::ExtensionStatus& status) {
  // A code without a row in AdEvent's table gives no event and is dropped without a trace.
  std::optional<AdEvent> event = AdEvent::fromStatus(status.code, status.level);
  if (event) dispatchEvent(*event);
}

void AdTEZANE::dispatchInitFail(std::string text) {
  AdEvent event(AdEvent::INIT_FAIL, std::move(text));
  dispatchEvent(event);
}

void AdTEZANE::init(const std::string& appId) {
  if (!_context) return dispatchInitFail(NO_EXTENSION_TEXT);
  try {
    _context->call("init", {appId});
  } catch (const rt::ExtensionError& error) {
    // NO_NATIVE_SIDE gets the same text as a context that never opened; any other error id gets
    // NOT_ADDED_TEXT.
    dispatchInitFail(ExtensionContext::errorId(error) == ExtensionContext::NO_NATIVE_SIDE ? NO_EXTENSION_TEXT
                                                                                          : NOT_ADDED_TEXT);
  }
}

void AdTEZANE::initMedium(const std::string& unit, int size, int hAlign, int vAlign,
                          const std::string& testDevice) {
  call("initMedium", {unit, size, hAlign, vAlign, optionalText(testDevice)});
}

void AdTEZANE::show(const std::string& unit, int size, int hAlign, int vAlign,
                    const std::string& testDevice) {
  call("show", {unit, size, hAlign, vAlign, optionalText(testDevice)});
}

void AdTEZANE::hide() {
  call("hide");
}

void AdTEZANE::showMedium(int hAlign, int vAlign) {
  call("showMedium", {hAlign, vAlign});
}

void AdTEZANE::hideMedium() {
  call("hideMedium");
}

void AdTEZANE::cacheInterstitial(const std::string& unit, const std::string& testDevice) {
  call("cacheInterstitial", {unit, optionalText(testDevice)});
}

void AdTEZANE::showInterstitial() {
  call("showInterstitial");
}

std::string AdTEZANE::isInterstitial() {
  return call("isInterstitial").asString();
}

void AdTEZANE::initVideo() {
  call("initVideo");
}

void AdTEZANE::loadVideo(const std::string& unit) {
  call("loadVideo", {unit});
}

void AdTEZANE::showVideo() {
  call("showVideo");
}

std::string AdTEZANE::isVideo() {
  return call("isVideo").asString();
}

void AdTEZANE::dispose() {
  call("dispose");
  // The native "dispose" has to go out while the context is still open. After the reset, later
  // requests do nothing and init reports INIT_FAIL.
  if (_context) _context->dispose();
  _context.reset();
}

}  // namespace game
