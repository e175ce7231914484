/*
 * Loads and shows ads through a bridge object on Android and by-name SDK calls on iOS, and hides
 * the game while a full-screen ad is up. preLoad attaches the event handlers and starts the first
 * load; init takes the chances from the server's reply. showFullBanner draws against a chance,
 * hides the game and starts a watchdog. A close, a failed show or the watchdog leads to
 * interstitialEnded, which brings the game back and requests the next ad. Failed loads are retried
 * after a delay, up to a limit.
 */
#include "game/manager/AdMgr.h"

#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdEvent.h"
#include "game/adtez/AdParams.h"
#include "game/adtez/AdTEZANE.h"
#include "game/adtez/ContactMgr.h"
#include "game/adtez/ExtensionContext.h"
#include "game/custom/AdMgrConst.h"
#include "game/manager/AdMgrFrame.h"
#include "game/manager/AdTezImage.h"
#include "game/manager/OfferwallMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/ui/ExitDialog.h"
#include "game/ui/PopExit.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// The iOS AdMob SDK's status codes.
constexpr const char* SDK_LOAD_FAILED = "INTERSTITIAL_FAILED_TO_LOAD";
constexpr const char* SDK_SHOW_FAILED = "INTERSTITIAL_FAILED_TO_SHOW";
constexpr const char* SDK_DISMISSED = "INTERSTITIAL_DISMISSED";

}  // namespace

AdMgr::AdMgr() {
  // The manager keeps the device-services wrapper from the start: the install offer asks it.
  cm = &ContactMgr::getInstance();
}

AdMgr::~AdMgr() {
  // Asks hasInstance first so that teardown does not create the bridge just to clear it.
  if (AdTEZANE::hasInstance()) AdTEZANE::getInstance().removeEventListeners();
  if (rt::App* app = platform().app) {
    // Load retries are keyed by this object and the watchdog by its own key. Both callbacks use
    // this object, so both must go with it.
    app->juggler().removeDelayedCalls(this);
    app->juggler().removeDelayedCalls(watchdogKey());
  }
}

// --- start and settings ---

void AdMgr::preLoad() {
  if (!adframe::adFlag()) return;
  OfferwallMgr::getInstance().init();
  if (adframe::android()) {
    AdTEZANE& bridge = AdTEZANE::getInstance();
    bridge.init(std::string(AdMgrConst::admob_app_id));
    bridge.initMedium(std::string(AdMgrConst::admob_exit_id), AdParams::SIZE_MEDIUM_RECTANGLE,
                      AdParams::HALIGN_CENTER, AdParams::VALIGN_MIDDLE);
    // The listeners are attached before the first load is requested, so an early failure is heard.
    listenBridge();
    bridge.cacheInterstitial(std::string(AdMgrConst::admob_full_id));
  } else if (adframe::ios()) {
    callSdk(admobSdk(), "setBannerUnit", {std::string(AdMgrConst::admob_ios_banner)});
    callSdk(admobSdk(), "setInterstitialUnit", {std::string(AdMgrConst::admob_ios_full)});
    // onStatus is called on the context directly, not through callSdk, so the null test is made
    // here. It too comes before the load request.
    if (ExtensionContext* sdk = admobSdk())
      sdk->onStatus([this](const rt::ExtensionStatus& status) { onAdmobEvent(status); });
    callSdk(admobSdk(), "loadInterstitial");
  }
  prepareVideoAd();
}

void AdMgr::listenBridge() {
  // A second preLoad must not attach the handlers again: one failed load would then count twice.
  if (_bridgeHeard) return;
  _bridgeHeard = true;
  AdTEZANE& bridge = AdTEZANE::getInstance();
  bridge.addEventListener(AdEvent::INTERSTITIAL_CACHE_FAIL, this, &AdMgr::onTezAdmobEvent);
  bridge.addEventListener(AdEvent::INTERSTITIAL_CLOSED, this, &AdMgr::onTezAdmobEvent);
  bridge.addEventListener(AdEvent::INTERSTITIAL_SHOW_FAIL, this, &AdMgr::onTezAdmobEvent);
}

void AdMgr::init(const nlohmann::json& result, Main* main, Game* game) {
  // Stored before the ad flag is tested, so both are set even with ads off.
  _main = main;
  _game = game;
  if (!adframe::adFlag()) return;
  // A missing or unusable value leaves the present chance in force; the two chances are read
  // independently.
  if (auto p = ReplyRow::chanceOf(result, "full_banner_prob")) {
    _full_banner_prob = *p;
  } else {
    rt::trace("ad", "version reply without a usable full_banner_prob: keeping " +
                        std::to_string(_full_banner_prob));
  }
  if (auto p = ReplyRow::chanceOf(result, "full_banner_prob2")) {
    _full_banner_prob2 = *p;
  } else {
    rt::trace("ad", "version reply without a usable full_banner_prob2: keeping " +
                        std::to_string(_full_banner_prob2));
  }
  const nlohmann::json* house =
      result.is_object() && result.contains("admob_exit_house") ? &result["admob_exit_house"] : nullptr;
  // Copied, so it does not depend on the reply's lifetime; a reply without the entry clears the
  // earlier one to null.
  _admob_exit_house = house ? *house : nlohmann::json();
  if (adframe::android()) {
    if (PopExit::hasInstance()) {
      // The dialog receives an array in every case, an empty one when the entry is absent or of
      // another type.
      PopExit::getInstance().loadIcon(_admob_exit_house.is_array() ? _admob_exit_house
                                                                   : nlohmann::json::array());
    } else {
      rt::trace("ad", "no exit dialog to hand its promotion icons to");
    }
    readInstallOffers(result);
    readVideoWeights(result);
  }
  setVideoOrder();
}

// --- banner and medium rectangle ---

void AdMgr::visibleAd(bool on) {
  if (!adframe::adFlag()) return;
  rt::trace("ad", on ? "banner on" : "banner off");
  if (adframe::android()) {
    AdTEZANE& bridge = AdTEZANE::getInstance();
    if (on) {
      bridge.show(std::string(AdMgrConst::admob_id), AdParams::SIZE_SMART_BANNER, AdParams::HALIGN_CENTER,
                  AdParams::VALIGN_BOTTOM);
    } else {
      bridge.hide();
    }
  } else if (adframe::ios()) {
    callSdk(admobSdk(), on ? "showBanner" : "hideBanner");
  }
}

void AdMgr::showMediumAd(bool on) {
  if (!adframe::adFlag() || !adframe::android()) return;
  AdTEZANE& bridge = AdTEZANE::getInstance();
  if (on) {
    bridge.showMedium(AdParams::HALIGN_CENTER, AdParams::VALIGN_MIDDLE);
  } else {
    bridge.hideMedium();
  }
}

// Not tied to the ad flag: the exit dialog opens with ads off too.
void AdMgr::showExit() {
  Main::exitDialog().init();
}

bool AdMgr::havePreload() {
  // With ads off there is nothing to wait for, so the answer is yes.
  if (!adframe::adFlag()) return true;
  if (adframe::android()) return AdTEZANE::getInstance().isVideo() == "TRUE";
  return callSdk(admobSdk(), "isInterstitialReady").asBool();
}

// --- interstitials ---

bool AdMgr::showFullBanner(double prob) {
  // Returns true only when an ad was started and the game hidden; each false leaves the game and
  // banner as they were.
  if (!adframe::adFlag() || _adfreeFlag) return false;
  // -1 stands for the chance held from the server's reply; other values are used as given.
  if (prob == -1) prob = _full_banner_prob;
  const double r = rt::random();
  // A chance of 0.3 shows on a draw of 0.25 but not on 0.3, and a chance of 0 never shows.
  if (!(prob > r)) return false;
  if (adframe::android()) {
    AdTEZANE& bridge = AdTEZANE::getInstance();
    if (bridge.isInterstitial() != "TRUE") {
      rt::trace("ad", "interstitial drawn but none loaded");
      return false;
    }
    rt::trace("ad", "interstitial shown");
    bridge.showInterstitial();
  } else if (adframe::ios()) {
    if (!callSdk(admobSdk(), "isInterstitialReady").asBool()) {
      // Nothing is ready, so a load is started for a later call to find.
      callSdk(admobSdk(), "loadInterstitial");
      return false;
    }
    rt::trace("ad", "interstitial shown");
    callSdk(admobSdk(), "showInterstitial");
  } else {
    // No ad network on this platform: nothing was shown, so the caller's own draw may follow.
    rt::trace("ad", "no interstitial on this platform");
    return false;
  }
  // Marks that there is a hidden game to bring back; the watchdog and the failed-show handlers act
  // only while this is set.
  _interstitialShowing = true;
  adframe::setVisibleGame(_main, false);
  visibleAd(false);
  // A network that reports neither a close nor a failure would leave the game hidden for good.
  if (rt::App* app = platform().app)
    app->juggler().delayedCall(watchdogKey(), INTERSTITIAL_WATCHDOG_SECONDS, [this] {
      if (!_interstitialShowing) return;
      rt::trace("ad", "interstitial watchdog: no close after " +
                          std::to_string(static_cast<int>(INTERSTITIAL_WATCHDOG_SECONDS)) +
                          " s, game shown again");
      interstitialEnded();
    });
  return true;
}

// The result arrives later as an event; this call reports nothing.
void AdMgr::requestInterstitial() {
  if (adframe::android()) {
    AdTEZANE::getInstance().cacheInterstitial(std::string(AdMgrConst::admob_full_id));
  } else {
    callSdk(admobSdk(), "loadInterstitial");
  }
}

void AdMgr::interstitialEnded() {
  // The watchdog is cancelled first. Left running, it could fire during the next interstitial,
  // find the flag set again and bring the game back under that ad.
  if (rt::App* app = platform().app) app->juggler().removeDelayedCalls(watchdogKey());
  _interstitialShowing = false;
  requestInterstitial();
  visibleAd(true);
  adframe::setVisibleGame(_main, true);
}

void AdMgr::interstitialLoadFailed() {
  ++intersitialLoadFailCnt;
  rt::trace("ad", "interstitial load failed (" + std::to_string(intersitialLoadFailCnt) + ")");
  // The failure that brings the count to the limit schedules no retry; each one before it
  // schedules a single new request.
  if (intersitialLoadFailCnt >= MAX_LOAD_FAILS) return;
  if (rt::App* app = platform().app)
    app->juggler().delayedCall(this, LOAD_RETRY_SECONDS, [this] { requestInterstitial(); });
}

// A close is handled whether or not an ad is marked as showing, but a failed show only when one
// is, since otherwise there is nothing to restore.
void AdMgr::onTezAdmobEvent(rt::Event& event) {
  const std::string& type = event.type();
  if (type == AdEvent::INTERSTITIAL_CLOSED) {
    rt::trace("ad", "interstitial closed");
    interstitialEnded();
  } else if (type == AdEvent::INTERSTITIAL_CACHE_FAIL) {
    interstitialLoadFailed();
  } else if (type == AdEvent::INTERSTITIAL_SHOW_FAIL && _interstitialShowing) {
    // No close follows a refused show: without this the game would stay hidden.
    rt::trace("ad", "interstitial failed to show: game shown again");
    interstitialEnded();
  }
}

// The iOS counterpart of onTezAdmobEvent: status codes take the place of event types and lead to
// the same two methods.
void AdMgr::onAdmobEvent(const rt::ExtensionStatus& status) {
  if (status.code == SDK_DISMISSED) {
    rt::trace("ad", "interstitial closed");
    interstitialEnded();
  } else if (status.code == SDK_LOAD_FAILED) {
    interstitialLoadFailed();
  } else if (status.code == SDK_SHOW_FAILED && _interstitialShowing) {
    rt::trace("ad", "interstitial failed to show: game shown again");
    interstitialEnded();
  }
}

// --- the outside SDKs ---

ExtensionContext* AdMgr::unitySdk() {
  if (!_unityOpened) {
    // Set before the attempt, so a device without the SDK is tried and traced once and later calls
    // return null straight away.
    _unityOpened = true;
    _unity = ExtensionContext::open(UNITY_ADS_SDK);
    if (!_unity) rt::trace("ad", "no video SDK on this device");
  }
  return _unity.get();
}

ExtensionContext* AdMgr::admobSdk() {
  // The same open-once rule as in unitySdk, with its own flag.
  if (!_admobOpened) {
    _admobOpened = true;
    _admob = ExtensionContext::open(ADMOB_SDK);
    if (!_admob) rt::trace("ad", "no AdMob SDK on this device");
  }
  return _admob.get();
}

// A missing SDK and an ExtensionError both give an empty value, so callers can pass admobSdk()
// straight in without a null test or a catch. Other exceptions pass through.
rt::ExtensionValue AdMgr::callSdk(ExtensionContext* sdk, const char* function, rt::ExtensionArgs args) {
  if (!sdk) return {};
  try {
    return sdk->call(function, args);
  } catch (const rt::ExtensionError& error) {
    rt::trace("ad", sdk->id() + " " + function + " failed: " + error.what());
    return {};
  }
}

}  // namespace game
