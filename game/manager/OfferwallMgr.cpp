/*
 * Opens the offerwalls through SDK bridges. init fills the bridge pointers only in an Android
 * release build, and the other methods test those pointers, so elsewhere an opening request just
 * leaves a trace. Calls to the extension contexts go through one wrapper that keeps SDK errors
 * from reaching the game.
 */
#include "game/manager/OfferwallMgr.h"

#include <cstdlib>

#include "game/adtez/ExtensionContext.h"
#include "game/adtez/TnkANE.h"
#include "game/custom/AdMgrConst.h"
#include "game/manager/AdMgrFrame.h"
#include "game/util/EncDec.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {
bool releaseAndroid() {
  return !adframe::debugBuild() && adframe::android();
}
}  // namespace

OfferwallMgr::OfferwallMgr() = default;
OfferwallMgr::~OfferwallMgr() = default;

// A null context or an ExtensionError gives an empty value, so callers need no checks of their
// own; other exceptions still pass through.
rt::ExtensionValue OfferwallMgr::call(ExtensionContext* sdk, const char* function, rt::ExtensionArgs args) {
  if (!sdk) return {};
  try {
    return sdk->call(function, args);
  } catch (const rt::ExtensionError& error) {
    rt::trace("offerwall", sdk->id() + " " + function + " failed: " + error.what());
    return {};
  }
}

void OfferwallMgr::init() {
  if (!releaseAndroid()) {
    rt::trace("offerwall", "not set up: only in an Android release build");
    return;
  }
  _tnk = &TnkANE::getInstance();
  _igaw = ExtensionContext::open(ANALYTICS_SDK);
  call(_igaw.get(), "startApplication");
  call(_igaw.get(), "startSession");
  _igawOfferwall = _igaw.get();
  initNas(false);
}

void OfferwallMgr::showTNK() {
  if (adframe::debugBuild() || !_tnk) {
    rt::trace("offerwall", "TNK offer list not set up");
    return;
  }
  // The customer number is set before the list opens, so that the wall knows the player when
  // offers are completed. showAdpop sends the same encrypted device id.
  _tnk->setCustno(EncDec::encrypt0(adframe::deviceId()));
  _tnk->showAdList();
  rt::trace("offerwall", "TNK offer list opened");
}

void OfferwallMgr::showAdpop() {
  if (_igaw) call(_igaw.get(), "setUserId", {EncDec::encrypt0(adframe::deviceId())});
  if (_igawOfferwall) {
    call(_igawOfferwall, "openOfferwall");
    rt::trace("offerwall", "adpop opened");
  } else {
    rt::trace("offerwall", "adpop not set up");
  }
}

void OfferwallMgr::openNas(const std::string& userId) {
  if (!_nas) {
    rt::trace("offerwall", "second offerwall not set up");
    return;
  }
  call(_nas.get(), "openOfferwall", {userId});
  rt::trace("offerwall", "second offerwall opened");
}

void OfferwallMgr::initNas(bool testMode) {
  // The context is opened once; a later call only repeats the SDK's init with the new mode.
  if (!_nas) _nas = ExtensionContext::open(OFFERWALL_SDK);
  // Offers completed against the developer server are never paid: players get the production one.
  const bool developerServer = AdMgrConst::nas_developer_server == "true";
  if (developerServer) rt::trace("offerwall", "second offerwall on its developer server");
  call(_nas.get(), "init", {developerServer, testMode});
}

void OfferwallMgr::showTapjoy() {
  rt::trace("offerwall", "tapjoy opens nothing");
}

void OfferwallMgr::igawStart() {
  if (_igaw) call(_igaw.get(), "startSession");
  // Tests _tnk as well, because this can be called before init has set the bridge.
  if (releaseAndroid() && AdMgrConst::pelvonActive() && _tnk) _tnk->startNewPelvon();
}

void OfferwallMgr::igawEnd() {
  if (_igaw) call(_igaw.get(), "endSession");
}

std::string OfferwallMgr::heartWall(const std::string& vopaId) {
  // Skips the first character and reads the digits after it: "a11" gives 11 and "adpop", "a07"
  // gives 7 and "tnk". An id of at most one character, or without digits there, counts as 0 and
  // gives "tnk".
  const int number = vopaId.size() > 1 ? std::atoi(vopaId.c_str() + 1) : 0;
  return number >= 11 ? "adpop" : "tnk";
}

}  // namespace game
