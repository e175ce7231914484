/*
 * Answers ad calls while no ad manager is installed: each method reports its own name through
 * reportUnwired, ignores its other arguments and keeps no state.
 */
#include "game/adtez/AdService.h"

namespace game {

void AdService::Unwired::preLoad() {
  reportUnwired("AdMgr.preLoad");
}
void AdService::Unwired::init(const nlohmann::json&, Main*, Game*) {
  reportUnwired("AdMgr.init");
}
// The probability is not looked at: even 1 gives false, so the caller must carry on as if no
// advert covered the screen.
bool AdService::Unwired::showFullBanner(double) {
  reportUnwired("AdMgr.showFullBanner");
  return false;
}
void AdService::Unwired::setAdfree(bool) {
  reportUnwired("AdMgr.setAdfree");
}
void AdService::Unwired::visibleAd(bool) {
  reportUnwired("AdMgr.visibleAd");
}
bool AdService::Unwired::havePreload() {
  reportUnwired("AdMgr.havePreload");
  return true;
}
bool AdService::Unwired::hasVideoAd() {
  reportUnwired("AdMgr.hasVideoAd");
  return false;
}
// The report includes the call type, as in "AdMgr.showVideoAd unlock"; the reward data is dropped,
// so no reward follows.
void AdService::Unwired::showVideoAd(const std::string& callType, VideoRewardData) {
  reportUnwired("AdMgr.showVideoAd " + callType);
}
void AdService::Unwired::showMediumAd(bool) {
  reportUnwired("AdMgr.showMediumAd");
}
void AdService::Unwired::setAdfreeBtn(rt::Sprite&) {
  reportUnwired("AdMgr.setAdfreeBtn");
}
bool AdService::Unwired::isAdtez() {
  reportUnwired("AdMgr.isAdtez");
  return false;
}
void AdService::Unwired::removeAdtezBtn() {
  reportUnwired("AdMgr.removeAdtezBtn");
}
void AdService::Unwired::activeAdTez() {
  reportUnwired("AdMgr.activeAdTez");
}

}  // namespace game
