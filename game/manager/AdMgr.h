#pragma once
// The game's single entry to advertising: the bottom banner, interstitials by chance, the exit
// dialog's medium rectangle, the start-up preload, rewarded videos over two networks and the install
// offer for another of the maker's games. Android serves AdMob through the maker's bridge (AdTEZANE);
// iOS reaches AdMob through the outside SDK and has no medium rectangle and no install offer; both
// reach Unity Ads through the outside video SDK. With `adFlag` of Main off nothing here calls a
// network: showFullBanner answers false and havePreload true.
//
// One instance (getInstance); a second construction throws std::runtime_error("인스턴스 생성 오류").
// It is the game's AdService once wireServices() has run (Main does at start). Every call is safe
// from a listener, a tween callback or a delayed call.
//
// Where this differs from the rules it was written from, on purpose:
// - a version reply without an interstitial probability, or with one that is not a number, keeps 0.5;
// - an interstitial that fails to show after reporting ready shows the game and the banner again, and
//   so does one that reports neither a close nor a failure within INTERSTITIAL_WATCHDOG_SECONDS;
// - a build for neither Android nor iOS shows no interstitial and answers false;
// - hasVideoAd is true only when a network that has turns in the video order is ready, so no screen
//   offers a video that can never play;
// - the video weights are held to 0..MAX_VIDEO_WEIGHT, so a reply cannot make the order list huge;
// - an install offer pays once per package: paid packages are kept in PAID_FILE and never offered again.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/adtez/AdService.h"
#include "game/net/VideoRewardData.h"
#include "game/util/Singleton.h"
#include "runtime/device/ExtensionValue.h"

namespace rt {
class Button;
class Event;
class ParticleSystem;
class Sprite;
struct ExtensionStatus;
}  // namespace rt

namespace game {

class AdEvent;
class AdTezImage;
class ContactMgr;
class ExtensionContext;
class Game;
class Main;

class AdMgr : public Singleton<AdMgr>, public AdService {
 public:
  /// The ad-logging protocol's version, sent with every install-offer log.
  static constexpr double VERSION = 2.3;
  /// Names of the outside SDKs among the device's extensions.
  static constexpr const char* UNITY_ADS_SDK = "sdk.UnityAds";
  static constexpr const char* ADMOB_SDK = "sdk.AdMob";
  static constexpr double DEFAULT_PROB = 0.5;
  /// A failed interstitial load is retried this long after, for the first MAX_LOAD_FAILS - 1 failures.
  static constexpr double LOAD_RETRY_SECONDS = 10;
  static constexpr int MAX_LOAD_FAILS = 5;
  /// An interstitial that has reported neither a close nor a failure this long after its show gives
  /// the game and the banner back.
  static constexpr double INTERSTITIAL_WATCHDOG_SECONDS = 30;
  static constexpr int MAX_VIDEO_WEIGHT = 100;
  /// Where the hub's install-offer set sits; the payout bursts out there.
  static constexpr float ADTEZ_X = 400;
  static constexpr float ADTEZ_Y = 411;
  /// The application-storage file of the packages whose install offer has paid out.
  static constexpr const char* PAID_FILE = "com.tez.adtez_paid";

  /// Installs the advertising and device classes as the game's services (AdService, OfferwallService,
  /// HouseAdService, DeviceService, MakerExtension), each unless one is installed already (a test's
  /// double). The entry object calls it at start.
  static void wireServices();
  AdMgr();
  ~AdMgr() override;

  // Banner, interstitials, medium rectangle.
  void preLoad() override;
  void init(const nlohmann::json& result, Main* main, Game* game) override;
  void visibleAd(bool on) override;
  /// The caller's flag of the rules this was written from has no effect and is not taken.
  bool showFullBanner(double prob = -1) override;
  double full_banner_prob() const { return _full_banner_prob; }
  double full_banner_prob2() const { return _full_banner_prob2; }
  bool havePreload() override;
  void showMediumAd(bool on) override;
  void showExit();
  void setAdfree(bool on) override { _adfreeFlag = on; }
  bool getAdFreeFlag() const { return _adfreeFlag; }
  int loadFailCount() const { return intersitialLoadFailCnt; }
  /// An interstitial shows now (the game and the banner are hidden for it).
  bool interstitialShowing() const { return _interstitialShowing; }
  const nlohmann::json& exitHouse() const { return _admob_exit_house; }

  // Rewarded videos.
  bool hasVideoAd() override;
  void showVideoAd(const std::string& callType, VideoRewardData data = {}) override;
  const std::vector<std::string>& getVideoOrder() const { return videoOrder; }
  int getVideoValueAdmob() const { return videoValueAdmob; }
  int getVideoValueUnity() const { return videoValueUnity; }

  // Install offer.
  void setAdfreeBtn(rt::Sprite& holder) override;
  bool isAdtez() override;
  void removeAdtezBtn() override;
  void activeAdTez() override;
  void adTezChkInstallFlag(bool on) { _adTezChkInstallFlag = on; }
  bool installCheckPending() const { return _adTezChkInstallFlag; }
  int installRewardType() const { return _install_reward_type; }
  const std::shared_ptr<rt::Button>& adtezBtn() const { return _adtezBtn; }
  const std::shared_ptr<AdTezImage>& adTezImage() const { return _adTezInstallSp; }
  const std::shared_ptr<rt::ParticleSystem>& adtezRemPs() const { return _adtezRemPs; }
  /// Packages paid out in this or an earlier run.
  std::vector<std::string> paidPackages() const;

 private:
  void onTezAdmobEvent(rt::Event& event);
  void onAdmobEvent(const rt::ExtensionStatus& status);
  void interstitialEnded();
  /// The owner of the watchdog's delayed call, apart from the load retries, which it must not cancel.
  const void* watchdogKey() const { return &_interstitialShowing; }
  void interstitialLoadFailed();
  void requestInterstitial();
  void listenBridge();

  void prepareVideoAd();
  void setVideoOrder();
  bool unityReady();
  bool admobVideoReady();
  void unityAdsListener(const rt::ExtensionStatus& status);
  void admobVideoListener(rt::Event& event);
  void requestReward(const std::string& network);
  void readVideoWeights(const nlohmann::json& result);

  void readInstallOffers(const nlohmann::json& result);
  void confirmAdtez();
  void adtezRewardAct();
  void afterRemAdtezPs();
  bool isPaid(const std::string& package) const;
  void rememberPaid(const std::string& package);
  const nlohmann::json* selectedRow() const;

  ExtensionContext* unitySdk();
  ExtensionContext* admobSdk();
  rt::ExtensionValue callSdk(ExtensionContext* sdk, const char* function, rt::ExtensionArgs args = {});

  Main* _main = nullptr;
  Game* _game = nullptr;
  double _full_banner_prob = DEFAULT_PROB;
  double _full_banner_prob2 = DEFAULT_PROB;
  bool _adfreeFlag = false;
  nlohmann::json _admob_exit_house;
  int intersitialLoadFailCnt = 0;
  bool _interstitialShowing = false;
  bool _bridgeHeard = false;

  std::string _videoType;
  std::string _callType;
  VideoRewardData _videoData;
  int videoValueAdmob = 0;
  int videoValueUnity = 1;
  std::vector<std::string> videoOrder;
  bool _videoRewardConn = false;
  bool _unityCompleted = false;  // iOS: the shown video was completed (its close then resumes nothing)

  std::shared_ptr<rt::Button> _adtezBtn;
  std::shared_ptr<rt::ParticleSystem> _adtezBtnSp;
  std::shared_ptr<AdTezImage> _adTezInstallSp;
  bool _adTezChkInstallFlag = false;
  bool _adTezChkClickInstallFlag = false;
  bool _adtezBtnViewFlag = true;
  std::shared_ptr<rt::ParticleSystem> _adtezRemPs;
  nlohmann::json _install_applist;
  int _install_reward_type = 0;
  int _install_select_app = -1;
  int _install_reward_c1 = 0;
  int _install_reward_c2 = 0;
  ContactMgr* cm;
  bool _listeningBtn = false;

  std::unique_ptr<ExtensionContext> _unity;
  std::unique_ptr<ExtensionContext> _admob;
  bool _unityOpened = false, _admobOpened = false;
};

}  // namespace game
