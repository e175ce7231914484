#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/gameservice/Database.h"

namespace gameservice {

/// What the game info hands over about one player; reading it also takes the "since the last visit"
/// figures (likes, washes, contest likes) and the pending gold and hearts, which start again from 0.
struct GameInfoFigures {
  std::int64_t uploadsToday = 0;
  nlohmann::json king;  ///< the latest contest winner as a contest row, or null
  std::int64_t kingReward = 0;
  std::int64_t heartCnt = 0;
  std::int64_t upgold = 0, upheart = 0, remad = 0;
  std::int64_t likeNew = 0, washCnt = 0, likeCnt = 0, rankCnt = 0;
  std::string sdata, pdata;
  std::optional<std::int64_t> lv;  ///< the level the player saved here, if any
};

struct Grants {
  std::int64_t upgold = 0, upheart = 0, remad = 0;
};

/// One page of contest rows in the reply's form and how many rows the whole order holds.
struct Page {
  nlohmann::json rows = nlohmann::json::array();
  std::int64_t total = 0;
};

/// The game world of the stand-in servers, kept in one SQLite file: players by device id, contest
/// entries with their votes and days, contest winners, the eating and kitchen rankings, pending grants.
/// Days are contest days (numbers counted by the caller). Every value from a request reaches SQL as a
/// bound parameter. Not thread-safe: the service serialises calls.
class World {
 public:
  /// Opens (or creates) the world in `file`. Throws std::runtime_error when the file is unusable.
  explicit World(const std::filesystem::path& file);

  /// Creates the player when unknown; true when it was new.
  bool ensurePlayer(const std::string& id, const std::string& platform = "");
  /// Keeps a non-empty nickname as the player's current one.
  void setNick(const std::string& id, const std::string& nick);

  /// The language the player's game runs in ("ko", "ja", "en"), kept for the replies that carry texts.
  void setLang(const std::string& id, const std::string& lang);
  /// The player's language; empty when unknown.
  std::string lang(const std::string& id);

  GameInfoFigures takeGameInfo(const std::string& id, std::int64_t today);
  Grants takeGrants(const std::string& id);
  void addGrant(const std::string& id, const Grants& grant);

  /// Adds a contest entry unless the player has used `dailyLimit` uploads on `day` (removals do not give
  /// uploads back). Returns the entry's number, or nothing when the limit is reached.
  std::optional<std::int64_t> addEntry(const std::string& id, const std::string& nick,
                                       const std::string& filename, const std::string& regdt,
                                       std::int64_t day, std::int64_t dailyLimit);
  std::int64_t uploadsOn(const std::string& id, std::int64_t day);
  /// Orders: 0 the player's own entries, 2 newest, 3 most liked, 4 past winners (others: empty page).
  Page listEntries(int order, const std::string& id, std::int64_t sidx, std::int64_t pageSize);
  /// Adds one like; the new like count, or nothing for an unknown entry.
  std::optional<std::int64_t> vote(std::int64_t idx);
  /// Up to two random entries of other players, as rows with idx, vote, nick, filename.
  nlohmann::json randomPair(const std::string& id);
  /// Removes the player's own entry. Returns the photo's file name when the photo is no longer needed
  /// (a winner's photo stays), an empty text when it stays, nothing when the entry is not the player's.
  std::optional<std::string> removeEntry(std::int64_t idx, const std::string& id);
  /// Makes the top entry of every finished day that has none yet that day's winner.
  void settleWinners(std::int64_t today);
  /// Marks the player's unpaid wins paid; returns how many there were.
  std::int64_t payWins(const std::string& id);

  void registerRank(const std::string& id, const std::int64_t count);
  nlohmann::json eatingRanking(const std::string& id, std::int64_t max);
  nlohmann::json randomKitchens(const std::string& id, std::int64_t count);
  /// A visitor's likes (0 or 1) and washed dishes in the kitchen numbered `idx`; one's own kitchen and
  /// unknown kitchens are ignored.
  void likeAndWash(const std::string& visitor, std::int64_t idx, std::int64_t wash, std::int64_t like);
  nlohmann::json kitchenRanking(const std::string& id, std::int64_t max);

  void saveLevel(const std::string& id, std::int64_t lv);
  void saveLook(const std::string& id, const std::string& sdata, const std::string& pdata);
  /// Keeps a portal log line (ad log, icon log) for tests and for the curious.
  void logEvent(const std::string& kind, const std::string& detail, std::int64_t now);
  std::int64_t eventCount(const std::string& kind);

 private:
  nlohmann::json entryRow(Statement& s) const;
  Database _db;
};

}  // namespace gameservice
