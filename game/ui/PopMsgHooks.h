#pragma once
// Where the message box's actions reach classes that are built elsewhere: the ad manager, the
// offerwalls, the exit dialog, the screen switch and the heroine's thumbnail. The client calls go to
// ConnectMgr by default. Each hook is harmless by default so the box works before those classes are
// wired in; whoever builds one sets its hook once at start-up. Reset with every single instance
// (Instances::resetAll), so tests start from the defaults.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/net/ConnectMgr.h"

namespace game {

struct PopMsgHooks {
  /// `showVideoAd` of AdMgr with the reason ("rand_heart", "unlock", "char") and what its reward needs.
  std::function<void(const std::string& callType, VideoRewardData data)> showVideoAd = [](const std::string&,
                                                                                          VideoRewardData) {};
  /// `exitFunc` of PopExit: quits the application.
  std::function<void()> exitFunc = [] {};
  /// `showTNK`, `showAdpop`, `showTapjoy` of OfferwallMgr.
  std::function<void()> showTNK = [] {};
  std::function<void()> showAdpop = [] {};
  std::function<void()> showTapjoy = [] {};
  /// Sends the bubbling change-screen event `id` ("decoToBoard") from the box, with the transition.
  std::function<void(const std::string& id, bool transition)> changeScreen = [](const std::string&, bool) {};
  /// `getCharThumbPng` of the heroine (AniMgr::getChar): her thumbnail as PNG bytes.
  std::function<std::vector<std::uint8_t>()> charThumbPng = [] { return std::vector<std::uint8_t>(); };

  /// ConnectMgr's requests.
  std::function<void()> getDayKingReward = [] { ConnectMgr::getInstance().getDayKingReward(); };
  std::function<void(int idx)> removeData = [](int idx) { ConnectMgr::getInstance().removeData(idx); };
  std::function<void(std::vector<std::uint8_t> png)> regRank = [](std::vector<std::uint8_t> png) {
    ConnectMgr::getInstance().regRank(std::move(png));
  };
  std::function<void()> linkMarket = [] { ConnectMgr::getInstance().linkMarket(); };

  /// The hooks of this run.
  static PopMsgHooks& current();
};

}  // namespace game
