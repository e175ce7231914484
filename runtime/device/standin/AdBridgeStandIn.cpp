/*
 * Turns the bridge's named calls into placeholder adverts and status codes. defineFunctions binds
 * each name to a handler; the banner and medium rectangle are drawn directly through _views and
 * tracked by handle, while interstitials and videos go to two StandInAd slots that report back
 * through sendStatus. Handlers queue their own statuses with later instead of sending them inside
 * the call. initMedium must succeed before showMedium, and initVideo must come before loadVideo;
 * dispose clears both conditions.
 */
#include "runtime/device/standin/AdBridgeStandIn.h"

namespace rt {
namespace {

struct SizeRow {
  std::int64_t code;
  int width, height;  // screen units at density 1; -1: the screen's width
};
// The bridge's size codes with the usual sizes of those advert formats.
constexpr SizeRow kSizes[] = {{1, 320, 50}, {2, 300, 250}, {3, 468, 60},
                              {4, 728, 90}, {5, -1, 50},   {6, 160, 600}};

// started and rewarded stay empty, and StandInAd skips empty codes, so opening sends
// INTERSTITIAL_SHOW_OK and then INTERSTITIAL_OPENED.
AdStatusCodes interstitialCodes() {
  AdStatusCodes c;
  c.loaded = "INTERSTITIAL_CACHE_OK";
  c.loadFailed = "INTERSTITIAL_CACHE_FAIL";
  c.shown = "INTERSTITIAL_SHOW_OK";
  c.opened = "INTERSTITIAL_OPENED";
  c.closed = "INTERSTITIAL_CLOSED";
  c.showFailed = "INTERSTITIAL_SHOW_FAIL";
  return c;
}

// shown stays empty, so an opening video reports VIDEO_AD_OPENED and then VIDEO_STARTED.
AdStatusCodes videoCodes() {
  AdStatusCodes c;
  c.loaded = "VIDEO_AD_LOADED";
  c.loadFailed = "VIDEO_AD_FAILED_TO_LOAD";
  c.opened = "VIDEO_AD_OPENED";
  c.started = "VIDEO_STARTED";
  c.rewarded = "VIDEO_ON_REWARDED";
  c.closed = "VIDEO_AD_CLOSED";
  c.showFailed = "VIDEO_SHOW_FAIL";
  return c;
}

// isInterstitial and isVideo answer with this text, not with a flag.
ExtensionValue answer(bool yes) {
  return std::string(yes ? "TRUE" : "FALSE");
}

}  // namespace

AdBridgeStandIn::AdBridgeStandIn(DelayedCall schedule, NativeViews* views)
    : Extension(kId),
      _views(views),
      _timers(schedule),
      _interstitial(AdFormat::Interstitial, "AdMob interstitial", interstitialCodes(), schedule,
                    [this](const std::string& c, const std::string& l) { sendStatus(c, l); }),
      _video(AdFormat::RewardedVideo, "AdMob rewarded video", videoCodes(), schedule,
             [this](const std::string& c, const std::string& l) { sendStatus(c, l); }) {
  _interstitial.setViews(views);
  _video.setViews(views);
  defineFunctions();
}

// Size 5 with h 14 and v 12 gives width -1, height 50, centred at the bottom. The size is written
// before the alignments are checked, so out may already be partly changed when the answer is
// false.
bool AdBridgeStandIn::placementFor(std::int64_t size, std::int64_t h, std::int64_t v, AdPlacement& out) {
  const SizeRow* row = nullptr;
  for (const auto& r : kSizes) {
    if (r.code == size) row = &r;
  }
  if (!row) return false;
  out.width = row->width;
  out.height = row->height;
  switch (h) {
    case 9:
      out.h = AdPlacement::H::Left;
      break;
    case 14:
      out.h = AdPlacement::H::Center;
      break;
    case 11:
      out.h = AdPlacement::H::Right;
      break;
    default:
      return false;
  }
  switch (v) {
    case 10:
      out.v = AdPlacement::V::Top;
      break;
    case 15:
      out.v = AdPlacement::V::Middle;
      break;
    case 12:
      out.v = AdPlacement::V::Bottom;
      break;
    default:
      return false;
  }
  return true;
}

// Both texts are moved into the closure because it runs after the caller's strings are gone. Going
// through _timers lets dispose cancel a status that is still waiting.
void AdBridgeStandIn::later(std::string code, std::string level) {
  _timers.after(0, [this, code = std::move(code), level = std::move(level)] { sendStatus(code, level); });
}

// The codes are checked first, so an unknown one is reported even when bannerFailLevel is set.
// Both failures return before any state changes: a banner already on the screen stays, and
// _bannerPlacement keeps its value.
void AdBridgeStandIn::showBanner(const ExtensionArgs& args) {
  AdPlacement placement;
  if (!placementFor(intArg(args, 1), intArg(args, 2), intArg(args, 3), placement)) {
    return later("BANNER_SHOW_FAIL", "unknown size or alignment code");
  }
  if (!bannerFailLevel.empty()) return later("BANNER_SHOW_FAIL", bannerFailLevel);
  _bannerPlacement = placement;
  if (_views) {
    // A second show moves the banner: the old placeholder goes first.
    if (_bannerHandle >= 0) _views->hideAdvert(_bannerHandle);
    _bannerHandle = _views->showAdvert(AdFormat::Banner, "AdMob banner " + textArg(args, 0), placement, {});
  } else {
    // Without views there is no handle to test, so this flag keeps bannerShown() true until
    // hideBanner.
    _bannerShownNoView = true;
  }
  later("BANNER_SHOW_OK");
}

void AdBridgeStandIn::showMedium(const ExtensionArgs& args) {
  AdPlacement placement = _mediumPlacement;
  AdPlacement aligned;
  if (!_mediumInitialised) return later("MEDIUM_SHOW_FAIL", "initMedium was not called");
  // Size code 2 only gets the lookup through; just the alignment is taken from its result. After
  // initMedium with size 1, showMedium(11, 12) still draws 320 x 50, now at the bottom right.
  if (!placementFor(2, intArg(args, 0), intArg(args, 1), aligned)) {
    return later("MEDIUM_SHOW_FAIL", "unknown alignment code");
  }
  if (!bannerFailLevel.empty()) return later("MEDIUM_SHOW_FAIL", bannerFailLevel);
  placement.h = aligned.h;
  placement.v = aligned.v;
  if (_views) {
    if (_mediumHandle >= 0) _views->hideAdvert(_mediumHandle);
    _mediumHandle = _views->showAdvert(AdFormat::MediumRectangle, "AdMob medium rectangle", placement, {});
  } else {
    _mediumShownNoView = true;
  }
  later("MEDIUM_SHOW_OK");
}

// Clears the handle and the no-view flag together, since bannerShown() is true while either is
// set. Hiding twice does no harm, and no status is sent.
void AdBridgeStandIn::hideBanner() {
  if (_views && _bannerHandle >= 0) _views->hideAdvert(_bannerHandle);
  _bannerHandle = -1;
  _bannerShownNoView = false;
}

void AdBridgeStandIn::hideMediumRectangle() {
  if (_views && _mediumHandle >= 0) _views->hideAdvert(_mediumHandle);
  _mediumHandle = -1;
  _mediumShownNoView = false;
}

void AdBridgeStandIn::defineFunctions() {
  // Only reports success: no state records this call, so the other functions do not depend on it.
  define("init", [this](const ExtensionArgs& a) {
    textArg(a, 0);
    later("INIT_OK");
    return ExtensionValue();
  });
  define("initMedium", [this](const ExtensionArgs& a) {
    textArg(a, 0);
    textArg(a, 4, true);
    if (!placementFor(intArg(a, 1), intArg(a, 2), intArg(a, 3), _mediumPlacement)) {
      later("MEDIUM_SHOW_FAIL", "unknown size or alignment code");
    } else {
      _mediumInitialised = true;
    }
    return ExtensionValue();
  });
  define("show", [this](const ExtensionArgs& a) {
    textArg(a, 4, true);
    showBanner(a);
    return ExtensionValue();
  });
  define("hide", [this](const ExtensionArgs&) {
    hideBanner();
    return ExtensionValue();
  });
  define("showMedium", [this](const ExtensionArgs& a) {
    showMedium(a);
    return ExtensionValue();
  });
  define("hideMedium", [this](const ExtensionArgs&) {
    hideMediumRectangle();
    return ExtensionValue();
  });
  define("cacheInterstitial", [this](const ExtensionArgs& a) {
    textArg(a, 0);
    textArg(a, 1, true);
    // Does nothing while an advert is loading or loaded, so a repeated call then brings no second
    // INTERSTITIAL_CACHE_OK.
    _interstitial.load();
    return ExtensionValue();
  });
  define("showInterstitial", [this](const ExtensionArgs&) {
    // show() answers false only when it has queued nothing itself. A scripted show failure answers
    // true and sends this same code from the slot, so the game gets one failure, not two.
    if (!_interstitial.show()) later("INTERSTITIAL_SHOW_FAIL", "no interstitial loaded");
    return ExtensionValue();
  });
  define("isInterstitial", [this](const ExtensionArgs&) { return answer(_interstitial.isReady()); });
  define("initVideo", [this](const ExtensionArgs&) {
    _videoInitialised = true;
    return ExtensionValue();
  });
  define("loadVideo", [this](const ExtensionArgs& a) {
    textArg(a, 0);
    if (!_videoInitialised) {
      later("VIDEO_INIT_FAIL");
    } else {
      _video.load();
    }
    return ExtensionValue();
  });
  define("showVideo", [this](const ExtensionArgs&) {
    if (!_video.show()) later("VIDEO_SHOW_FAIL");
    return ExtensionValue();
  });
  define("isVideo", [this](const ExtensionArgs&) { return answer(_video.isReady()); });
  // The slots keep their own timers, so cancelling _timers alone would still let their load and
  // close events through. Nothing is reported for adverts taken down here.
  define("dispose", [this](const ExtensionArgs&) {
    _timers.cancelAll();
    _interstitial.reset();
    _video.reset();
    hideBanner();
    hideMediumRectangle();
    _videoInitialised = _mediumInitialised = false;
    return ExtensionValue();
  });
}

}  // namespace rt
