#pragma once
// An ad manager whose video readiness the test sets, recording the videos and offerwalls asked for.

#include <string>
#include <vector>

#include "game/adtez/AdService.h"
#include "game/adtez/OfferwallService.h"

namespace game::testing {

struct FakeAds : AdService::Unwired {
  bool hasVideoAd() override { return video; }
  void showVideoAd(const std::string& callType, VideoRewardData) override { videos.push_back(callType); }
  bool video = false;
  std::vector<std::string> videos;
};

struct FakeWalls : OfferwallService::Unwired {
  void showTNK() override { opened.push_back("tnk"); }
  void showAdpop() override { opened.push_back("adpop"); }
  void showTapjoy() override { opened.push_back("tapjoy"); }
  void openNas(const std::string& id) override { opened.push_back("nas:" + id); }
  std::vector<std::string> opened;
};

}  // namespace game::testing
