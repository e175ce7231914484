#pragma once
// What the frame, the player state and the popups need of the ad manager (AdMgr): interstitials,
// the banner, rewarded videos, the medium advert of the exit dialog and the install offers. The ad
// manager installs itself where the game starts (AdService::Link::install); until then the unwired
// stand-in reports every call in the trace and answers as a build without adverts would: nothing is
// shown, `havePreload` is true (nothing to wait for), `hasVideoAd` false.

#include <string>

#include <nlohmann/json.hpp>

#include "game/net/VideoRewardData.h"
#include "game/util/Wired.h"

namespace rt {
class Sprite;
}

namespace game {

class Main;
class Game;

class AdService {
 public:
  virtual ~AdService() = default;
  /// Start-up: starts the advertising and offerwall services and caches the first adverts.
  virtual void preLoad() = 0;
  /// The version reply's whole `result` (asked only when it wants no update).
  virtual void init(const nlohmann::json& result, Main* main, Game* game) = 0;
  /// Shows an interstitial with probability `prob` (−1: the server's); whether one was shown.
  virtual bool showFullBanner(double prob = -1) = 0;
  virtual void setAdfree(bool adfree) = 0;
  virtual void visibleAd(bool visible) = 0;
  virtual bool havePreload() = 0;
  virtual bool hasVideoAd() = 0;
  /// `callType`: "rand_heart", "unlock" or "char"; the data comes back with the reward.
  virtual void showVideoAd(const std::string& callType, VideoRewardData data) = 0;
  virtual void showMediumAd(bool on) = 0;
  /// Builds the install-offer button and popup inside `holder` (kept by the caller).
  virtual void setAdfreeBtn(rt::Sprite& holder) = 0;
  virtual bool isAdtez() = 0;
  virtual void removeAdtezBtn() = 0;
  virtual void activeAdTez() = 0;

  class Unwired;
  using Link = Wired<AdService, Unwired>;
  static AdService& get() { return Link::get(); }
};

class AdService::Unwired : public AdService {
 public:
  void preLoad() override;
  void init(const nlohmann::json& result, Main* main, Game* game) override;
  bool showFullBanner(double prob = -1) override;
  void setAdfree(bool adfree) override;
  void visibleAd(bool visible) override;
  bool havePreload() override;
  bool hasVideoAd() override;
  void showVideoAd(const std::string& callType, VideoRewardData data) override;
  void showMediumAd(bool on) override;
  void setAdfreeBtn(rt::Sprite& holder) override;
  bool isAdtez() override;
  void removeAdtezBtn() override;
  void activeAdTez() override;
};

}  // namespace game
