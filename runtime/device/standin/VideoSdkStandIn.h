#pragma once
// The desktop's stand-in for the outside rewarded-video SDK (Unity Ads): set a game id, ask whether a
// video is ready, show one; it reports a loaded video, a completed one and a closed one. Like that SDK
// it loads the first video once it has its game id and the next one after each close.
//
//   "initialize"(gameId: text)   starts loading
//   "isReady"() -> flag
//   "show"() -> flag             false when no video is ready
// Status codes: "VIDEO_LOADED", "VIDEO_COMPLETED", "VIDEO_CLOSED", "VIDEO_FAILED" (level: the reason).

#include "runtime/device/Extension.h"
#include "runtime/device/standin/StandInAd.h"

namespace rt {

class VideoSdkStandIn : public Extension {
 public:
  static constexpr const char* kId = "sdk.UnityAds";

  explicit VideoSdkStandIn(DelayedCall schedule, NativeViews* views = nullptr);

  StandInAd& video() { return _video; }
  const std::string& gameId() const { return _gameId; }

 private:
  std::string _gameId;
  StandInAd _video;
};

}  // namespace rt
