/*
 * Turns typed device operations into native calls by function name and converts each answer to a
 * plain C++ type. The constructor opens one context, and every instance operation passes through
 * call(), which absorbs a missing context and extension errors, so callers receive an empty
 * value's conversion instead of an exception. The support test stands apart: it is static, opens
 * its own short-lived context and keeps its answer in file-level state.
 */
#include "game/adtez/ContactMgr.h"

#include <optional>
#include <stdexcept>

#include "game/adtez/ExtensionContext.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// Empty means not asked yet, which differs from a stored false.
std::optional<bool> s_supported;

}  // namespace

void ContactMgr::refuseSecond() {
  throw std::logic_error("This is a singleton, use getInstance, do not call the constructor directly");
}

ContactMgr::ContactMgr() {
  _context = ExtensionContext::open(EXTENSION_ID);
  if (!_context) rt::trace("device", "ContactMgr: no native side on this device");
}

ContactMgr::~ContactMgr() = default;

// Catches only rt::ExtensionError; any other exception type passes through to the caller.
rt::ExtensionValue ContactMgr::call(const char* function, rt::ExtensionArgs args) {
  if (!_context) return {};
  try {
    return _context->call(function, args);
  } catch (const rt::ExtensionError& error) {
    rt::trace("device", std::string("ContactMgr ") + function + " failed: " + error.what());
    return {};
  }
}

int ContactMgr::getDp() {
  return static_cast<int>(call("GetDp").asInt());
}

int ContactMgr::getWDp() {
  return static_cast<int>(call("GetWDp").asInt());
}

bool ContactMgr::isInstalledApp(const std::string& packageName) {
  return call("isInstalledApp", {packageName}).asBool();
}

std::string ContactMgr::toastMsg(const std::string& msg) {
  return call("ToastMsg", {msg}).asString();
}

std::string ContactMgr::mediaScan(const std::string& file) {
  return call("MediaScan", {file}).asString();
}

std::string ContactMgr::shareImage(const std::string& fileurl, const std::string& popName,
                                   const std::string& subject, const std::string& content) {
  return call("ShareImage", {fileurl, popName, subject, content}).asString();
}

std::string ContactMgr::shareTxt(const std::string& popName, const std::string& subject,
                                 const std::string& content) {
  return call("ShareTxt", {popName, subject, content}).asString();
}

bool ContactMgr::isRunningApp(const std::string& packageName) {
  return call("isRunningApp", {packageName}).asBool();
}

bool ContactMgr::startApp(const std::string& packageName) {
  return call("startApp", {packageName}).asBool();
}

rt::ExtensionValue::List ContactMgr::getContactsSimple() {
  return call("getContactsSimple").asList();
}

std::string ContactMgr::getMyPhoneNumber() {
  return call("getMyPhoneNumber").asString();
}

std::string ContactMgr::getDeviceId() {
  return call("getDeviceId").asString();
}

// Needs no instance, because it opens SUPPORT_ID rather than the EXTENSION_ID context held by the
// singleton.
bool ContactMgr::isSupported() {
  if (!s_supported) {
    std::unique_ptr<ExtensionContext> support = ExtensionContext::open(SUPPORT_ID);
    bool yes = false;
    if (support) {
      try {
        yes = support->call("contactEditorIsSupported").asBool();
      } catch (const rt::ExtensionError&) {
        yes = false;
      }
      // Reached after a failed call too, since the catch above swallows the error.
      support->dispose();
    }
    // A missing extension or failed call is stored as false as well, so later calls do not ask
    // again until resetClassState().
    s_supported = yes;
  }
  return *s_supported;
}

void ContactMgr::resetClassState() {
  s_supported.reset();
}

// Can be called twice. Afterwards hasContext() is false and call() returns empty values.
void ContactMgr::dispose() {
  if (_context) _context->dispose();
  _context.reset();
}

}  // namespace game
