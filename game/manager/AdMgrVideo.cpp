// Rewarded videos: the weighted network order, readiness, showing, and the reward request once a
// video has been watched to its end.

#include <algorithm>

#include "game/Platform.h"
#include "game/adtez/AdEvent.h"
#include "game/adtez/AdTEZANE.h"
#include "game/adtez/ExtensionContext.h"
#include "game/custom/AdMgrConst.h"
#include "game/manager/AdMgr.h"
#include "game/manager/AdMgrFrame.h"
#include "game/manager/ReplyRow.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"
#include "game/util/TezUtil.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// The video SDK's status codes.
constexpr const char* SDK_VIDEO_LOADED = "VIDEO_LOADED";
constexpr const char* SDK_VIDEO_COMPLETED = "VIDEO_COMPLETED";
constexpr const char* SDK_VIDEO_CLOSED = "VIDEO_CLOSED";

constexpr const char* ADMOB = "admob";
constexpr const char* UNITY = "unity";

int weightOf(const nlohmann::json& result, const char* name) {
  return ReplyRow::countOf(result, name, AdMgr::MAX_VIDEO_WEIGHT);
}

}  // namespace

// Starts Unity on both platforms and AdMob video on Android only, then attaches the listeners
// through which rewards are earned. Completion and close arrive as separate signals, and
// _videoRewardConn carries the first over to the second.
void AdMgr::prepareVideoAd() {
  _videoRewardConn = false;
  if (adframe::android()) {
    callSdk(unitySdk(), "initialize", {std::string(AdMgrConst::unity_ads_id)});
    AdTEZANE& bridge = AdTEZANE::getInstance();
    bridge.initVideo();
    bridge.loadVideo(std::string(AdMgrConst::admob_video_id));
    bridge.addEventListener(AdEvent::VIDEO_AD_CLOSED, this, &AdMgr::admobVideoListener);
    bridge.addEventListener(AdEvent::VIDEO_ON_REWARDED, this, &AdMgr::admobVideoListener);
  } else if (adframe::ios()) {
    callSdk(unitySdk(), "initialize", {std::string(AdMgrConst::unity_ads_id_ios)});
  }
  if (ExtensionContext* sdk = unitySdk())
    sdk->onStatus([this](const rt::ExtensionStatus& status) { unityAdsListener(status); });
}

void AdMgr::readVideoWeights(const nlohmann::json& result) {
  videoValueUnity = weightOf(result, "video_value_unityads");
  videoValueAdmob = weightOf(result, "video_value_rew_admob");
}

// Fills the list with one entry per turn and shuffles it. Weights of 2 for AdMob and 1 for Unity
// give three entries, so AdMob is drawn first exactly twice in each round of three, in random
// order. With both weights 0 the list stays empty.
void AdMgr::setVideoOrder() {
  videoOrder.clear();
  videoOrder.insert(videoOrder.end(), static_cast<size_t>(videoValueAdmob), ADMOB);
  videoOrder.insert(videoOrder.end(), static_cast<size_t>(videoValueUnity), UNITY);
  TezUtil::shuffle(videoOrder);
  TezUtil::shuffle(videoOrder);
}

bool AdMgr::unityReady() {
  return callSdk(unitySdk(), "isReady").asBool();
}

bool AdMgr::admobVideoReady() {
  // The bridge answers in text, and only the exact word "TRUE" counts as ready.
  return adframe::android() && AdTEZANE::getInstance().isVideo() == "TRUE";
}

bool AdMgr::hasVideoAd() {
  if (adframe::debugBuild() || !adframe::adFlag()) return false;
  // Only a network with turns in the order can ever be shown, so only such a one counts as ready.
  if (videoValueUnity > 0 && unityReady()) return true;
  return adframe::android() && videoValueAdmob > 0 && admobVideoReady();
}

// Draws the next network and shows its video, or the other network's on Android if the drawn one
// is not ready. The call type and data are kept in members because the reward is requested later,
// from a listener. When neither can play, only a trace is left.
void AdMgr::showVideoAd(const std::string& callType, VideoRewardData data) {
  _callType = callType;
  _videoData = std::move(data);
  _videoType = UNITY;
  if (videoOrder.empty()) setVideoOrder();
  std::string drawn;
  // The turn is spent when drawn, even if the other network ends up playing. The list is refilled
  // only once it has run out.
  if (!videoOrder.empty()) {
    drawn = videoOrder.front();
    videoOrder.erase(videoOrder.begin());
  }
  std::vector<std::string> candidates;
  if (adframe::android()) {
    candidates =
        drawn == ADMOB ? std::vector<std::string>{ADMOB, UNITY} : std::vector<std::string>{UNITY, ADMOB};
  } else {
    candidates = {UNITY};
  }
  for (const std::string& network : candidates) {
    // The weight is tested again here because the fallback could otherwise reach a network that
    // was given no turns.
    if (network == ADMOB && videoValueAdmob > 0 && admobVideoReady()) {
      rt::trace("ad", "video shown: admob (" + callType + ")");
      AdTEZANE::getInstance().showVideo();
      return;
    }
    if (network == UNITY && videoValueUnity > 0 && unityReady()) {
      rt::trace("ad", "video shown: unity (" + callType + ")");
      // Must be cleared before the show: a value left from the last completed video would keep the
      // iOS sound paused after this one is closed early.
      _unityCompleted = false;
      if (adframe::ios()) SoundMgr::getInstance().pauseSound();
      callSdk(unitySdk(), "show");
      return;
    }
  }
  rt::trace("ad", "no video to show (" + callType + ")");
}

void AdMgr::requestReward(const std::string& network) {
  rt::trace("ad", "video reward asked: " + network + " " + _callType);
  ConnectMgr::getInstance().getVideoAdReward(network, _callType, _videoData);
}

// The platforms pay at different moments. iOS asks for the reward as soon as the video completes;
// Android notes the completion and asks when the video closes, or shows the failure message if it
// closed without one.
void AdMgr::unityAdsListener(const rt::ExtensionStatus& status) {
  if (status.code == SDK_VIDEO_LOADED) return;
  if (adframe::ios()) {
    if (status.code == SDK_VIDEO_COMPLETED) {
      _unityCompleted = true;
      SoundMgr::getInstance().continueSound();
      requestReward(UNITY);
    } else if (status.code == SDK_VIDEO_CLOSED && !_unityCompleted) {
      // Closed early: no reward, but the sound paused for the video comes back.
      SoundMgr::getInstance().continueSound();
    }
    return;
  }
  if (status.code == SDK_VIDEO_COMPLETED) {
    _videoRewardConn = true;
  } else if (status.code == SDK_VIDEO_CLOSED) {
    if (_videoRewardConn) {
      // Cleared before the request, so one completion leads to one request.
      _videoRewardConn = false;
      requestReward(UNITY);
    } else {
      PopMsg::getInstance().init("ad_reward_fail");
    }
  }
}

// The reward event only sets the flag, and the close event settles it. A close with no reward
// before it brings the failure message.
void AdMgr::admobVideoListener(rt::Event& event) {
  if (event.type() == AdEvent::VIDEO_ON_REWARDED) {
    _videoRewardConn = true;
    return;
  }
  if (event.type() != AdEvent::VIDEO_AD_CLOSED) return;
  if (_videoRewardConn) {
    _videoRewardConn = false;
    requestReward(ADMOB);
  } else {
    PopMsg::getInstance().init("ad_reward_fail");
  }
  // Runs after each close, rewarded or not, so that the next video is being loaded for a later
  // show.
  AdTEZANE::getInstance().loadVideo(std::string(AdMgrConst::admob_video_id));
}

}  // namespace game
