#include "runtime/device/standin/VideoSdkStandIn.h"

namespace rt {
namespace {
AdStatusCodes codes() {
  AdStatusCodes c;
  c.loaded = "VIDEO_LOADED";
  c.loadFailed = "VIDEO_FAILED";
  c.rewarded = "VIDEO_COMPLETED";
  c.closed = "VIDEO_CLOSED";
  // A failed load and a failed show share one code, so the code alone does not tell them apart.
  c.showFailed = "VIDEO_FAILED";
  return c;
}
}  // namespace

VideoSdkStandIn::VideoSdkStandIn(DelayedCall schedule, NativeViews* views)
    : Extension(kId),
      _video(AdFormat::RewardedVideo, "Unity Ads rewarded video", codes(), schedule,
             [this](const std::string& c, const std::string& l) {
               sendStatus(c, l);
               // The SDK fetches the next video by itself once one has been closed.
               if (c == "VIDEO_CLOSED") _video.load();
             }) {
  _video.setViews(views);
  define("initialize", [this](const ExtensionArgs& a) {
    _gameId = textArg(a, 0);
    _video.load();
    return ExtensionValue();
  });
  define("isReady", [this](const ExtensionArgs&) { return ExtensionValue(_video.isReady()); });
  define("show", [this](const ExtensionArgs&) { return ExtensionValue(_video.show()); });
}

}  // namespace rt
