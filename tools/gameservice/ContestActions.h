#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/gameservice/Catalogue.h"
#include "tools/gameservice/PictureStore.h"
#include "tools/gameservice/ServiceSettings.h"
#include "tools/gameservice/World.h"

namespace gameservice {

/// The reply's two parts: `info.errcode` and `result`.
struct ActionReply {
  std::string errcode = "TRUE";
  nlohmann::json result = nlohmann::json::object();
};

/// A multipart upload's text fields and its `img` file.
struct Upload {
  std::map<std::string, std::string> fields;
  std::string img;
  bool hasImg = false;
  std::string field(const std::string& name) const {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
  }
};

/// The contest server's actions: every action post by its `flag`, and the three uploads. Each call is
/// one transaction on the world; the caller serialises calls. `now` is Unix seconds.
class ContestActions {
 public:
  ContestActions(World& world, const Catalogue& catalogue, const PictureStore& store,
                 const ServiceSettings& settings);

  /// True when `flag` names an action post this server answers.
  bool knows(const std::string& flag) const;
  /// Answers the action object (already known to carry a `flag` that `knows`). `heardLang` is the
  /// language of the last version check from the request's address ("" when none was heard).
  ActionReply act(const nlohmann::json& action, std::int64_t now, const std::string& heardLang = "");

  ActionReply uploadPhoto(const Upload& upload, std::int64_t now);
  ActionReply saveLook(const Upload& upload);
  ActionReply registerRank(const Upload& upload);

  /// The contest day of a moment: days close at 01:00 at the configured offset from UTC.
  std::int64_t contestDay(std::int64_t now) const;
  /// "YYYY-MM-DD HH:MM:SS" at the configured offset.
  std::string dateTime(std::int64_t now) const;
  /// The thumbnail file name of a player in the thumbnail folder.
  static std::string thumbnailName(const std::string& id) { return "C0021" + id + ".img"; }

 private:
  using Handler = ActionReply (ContestActions::*)(const nlohmann::json&, std::int64_t);
  ActionReply chkNew(const nlohmann::json& a, std::int64_t now);
  ActionReply gameInfo(const nlohmann::json& a, std::int64_t now);
  ActionReply listCook(const nlohmann::json& a, std::int64_t now);
  ActionReply vote(const nlohmann::json& a, std::int64_t now);
  ActionReply selectRand(const nlohmann::json& a, std::int64_t now);
  ActionReply remove(const nlohmann::json& a, std::int64_t now);
  ActionReply getRank(const nlohmann::json& a, std::int64_t now);
  ActionReply getRandFriend(const nlohmann::json& a, std::int64_t now);
  ActionReply saveFriLikeWash(const nlohmann::json& a, std::int64_t now);
  ActionReply getHouseRank(const nlohmann::json& a, std::int64_t now);
  ActionReply saveLv(const nlohmann::json& a, std::int64_t now);
  ActionReply upheart(const nlohmann::json& a, std::int64_t now);
  ActionReply daykingReward(const nlohmann::json& a, std::int64_t now);
  ActionReply videoAdReward(const nlohmann::json& a, std::int64_t now);
  bool writeThumbnail(const std::string& id, const std::string& png);

  static const std::map<std::string, Handler>& handlers();

  World& _world;
  const Catalogue& _catalogue;
  const PictureStore& _store;
  const ServiceSettings& _settings;
};

}  // namespace gameservice
