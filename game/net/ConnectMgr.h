#pragma once
// The game's only client of the maker's two game-service servers (portal and contest). Every
// operation sends one POST and returns at once; its outcome arrives later, from Http::poll(), through
// the message box, the player state or the object handed in. Action and portal posts the player
// waits for travel on one shared request object, one at a time in the order sent; the uploads, the
// video reward and the quiet requests (saves and the ad log, whose failures only reach the trace)
// travel on request objects of their own. A reply that is not JSON, or whose `info` or `result` is not an
// object, takes the request's transport-failure path. No request has a time-out of its own.
// Replies are traced by address only: bodies carry the player's ids.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/net/ServiceChannel.h"
#include "game/net/VideoRewardData.h"

#include "game/util/Singleton.h"

namespace game {

class Game;
class Main;
class Intro;
class InEat;

class ConnectMgr : public Singleton<ConnectMgr> {
 public:
  static constexpr std::string_view ACT_URL = "/android/vz/contest_action_v1.13.php";
  static constexpr std::string_view UPLOAD_URL = "/android/vz/contest_upload.php";
  static constexpr std::string_view ZELU_SAVE_URL = "/android/vz/zelu_upload.php";
  static constexpr std::string_view RANK_URL = "/android/vz/rank_upload.php";
  static constexpr std::string_view VER_URL = "/minigame/game_action8.php";
  static constexpr std::string_view VER_URL_IOS = "/minigame/game_action_ios2.php";
  static constexpr std::string_view TEZ_AD_URL = "/minigame/adtez_action.php";
  static constexpr int RANK_MAX = 50;
  static constexpr double AD_VERSION = 2.3;
  static constexpr double REWARD_X = 240;
  static constexpr double REWARD_Y = 400;

  /// Throws std::runtime_error("인스턴스 생성 오류") when the client exists already.
  ConnectMgr();
  ~ConnectMgr();

  /// Keeps the four objects (not owned; they live for the run). The first call makes the version
  /// envelope; later calls keep it.
  void setGame(Game* game, Main* main, Intro* intro, InEat* inEat);

  // Start and store links.
  void chkVersion();
  void chkNewUser();
  void linkMarket();
  void linkMoreGames();
  const std::string& getIosUrl() const { return _iosUrl; }
  const std::string& getMoreUrl() const { return _moreUrl; }

  void getGameInfo();

  // The contest board. `afterVote` runs once the server has accepted the like (errcode "TRUE");
  // `refused` runs instead when it was refused or failed on the way (after its message, if any).
  // `initData` is the random-vote popup's, given the reply's `select` pair.
  void getListData(int lType, int sidx);
  void voteData(int idx, std::function<void()> afterVote, const std::string& flag = "vote",
                std::function<void()> refused = {});
  void getRandSelectData(std::function<void(const nlohmann::json& select)> initData);
  void removeData(int idx);
  /// The dish photo as JPEG; its file part is always named "img". `onAccepted` runs only when the
  /// server answers "TRUE" (before its message opens); a refused or failed upload never runs it.
  void uploadData(std::vector<std::uint8_t> jpeg, std::function<void()> onAccepted = {});

  // Rankings, kitchens, rewards, level and look.
  void getRank();
  void regRank(std::vector<std::uint8_t> png);
  void getRandFriend();
  void saveFriLike(int idx, int wash, int like);
  void getHouseRank();
  /// The level save with the local level (or `level` when given).
  void saveLvData(std::optional<int> level = std::nullopt);
  void getUpHeart();
  void getDayKingReward();
  void getVideoAdReward(const std::string& videoType, const std::string& callType, VideoRewardData data);
  void saveData(std::vector<std::uint8_t> png);
  void connAdTez(const std::string& flag, const std::string& package, int rewardType, int rewardCode);

  /// The version envelope as the last version check sent it.
  const nlohmann::json& versionEnvelope() const { return _verObj; }
  const ServiceChannel& channel() const { return _channel; }

  /// "?ran=" or "?nocashe=" followed by a fresh random fraction in [0, 1).
  static std::string randomSuffix(std::string_view key);
  /// errcode of the reply's info is exactly "TRUE".
  static bool succeeded(const nlohmann::json& reply);

 private:
  /// The spinner rule of one request, stated where the request is sent.
  enum class Spinner {
    None,         // not shown
    UntilDone,    // shown while it travels; hidden after its reply has been acted on, or on failure
    KeptOnReply,  // shown; hidden on failure, left on by the reply (a later step hides it)
  };
  enum class OnFailure { Silent, Continue, Exit };
  enum class Channel { Shared, Own };
  using OnReply = std::function<void(const nlohmann::json&)>;

  nlohmann::json actionObject(std::string_view flag) const;
  /// The action post: `object` as `myObject` to ACT_URL on the shared request object.
  void postAction(const nlohmann::json& object, Spinner spinner, OnFailure failure, OnReply onReply);
  ServiceCall actionCall(const std::string& url, const nlohmann::json& object, Spinner spinner,
                         OnFailure failure, OnReply onReply) const;
  ServiceCall uploadCall(std::string_view path,
                         const std::vector<std::pair<std::string, std::string>>& fields,
                         std::vector<std::uint8_t> bytes, const std::string& contentType, Spinner spinner,
                         OnFailure failure, OnReply onReply) const;
  /// Every request leaves through here: a reply (the server reachable again) sends a level save that
  /// was lost before.
  void send(ServiceCall call, Channel channel = Channel::Shared);
  /// A request the player did not ask for: on its own request object, so an unanswered one holds up
  /// nothing queued on the shared object, and a failure only goes to the trace.
  void sendQuietly(ServiceCall call, std::string_view what);
  /// Shows the spinner when the rule says so, and wraps the reply handler to hide it after.
  static void applySpinner(ServiceCall& call, Spinner spinner, OnFailure failure, OnReply onReply);
  static std::string contestAddress(std::string_view path);
  static std::string portalAddress(std::string_view path);
  /// Hides the spinner the request showed, then opens the failure's message, if any.
  static std::function<void()> failureHandler(bool spinner, OnFailure failure);
  static void hideLoading();
  static void popMsg(const std::string& key, const nlohmann::json& data = nullptr);

  void onVersion(const nlohmann::json& reply);
  void onGameInfo(const nlohmann::json& reply);
  /// What one vote request tells its entry.
  struct VoteCalls {
    std::function<void()> afterVote;
    std::function<void()> refused;
  };
  static void onVote(const nlohmann::json& reply, const VoteCalls& told);
  void onRegRank(const nlohmann::json& reply, int sentCount);
  void onVideoReward(const nlohmann::json& reply, const std::string& requested, const VideoRewardData& data);

  Game* _game = nullptr;
  Main* _main = nullptr;
  Intro* _intro = nullptr;
  InEat* _inEat = nullptr;
  nlohmann::json _verObj;
  std::string _iosUrl;
  std::string _moreUrl;
  bool _lvSaveDue = false;
  ServiceChannel _channel;
};

}  // namespace game
