#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/gameservice/FaultPlan.h"
#include "tools/gameservice/World.h"

namespace gameservice {

/// Everything the service is started with: where it listens, where it keeps its state, what its
/// replies say where the game leaves that to the server, and the faults it plays for tests.
struct ServiceSettings {
  std::string host = "127.0.0.1";  ///< binds to this address only
  int port = 0;                    ///< 0 picks a free port
  std::filesystem::path dataDir;   ///< state, uploads and placeholder pictures live only in here
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
  std::int64_t dailyUploads = 10;
  std::int64_t videoReward = 30;         ///< hearts of a "rand_heart" video reward
  std::int64_t utcOffsetSeconds;         ///< the contest day closes at 01:00 of this offset; default: local
  std::string appId = "com.tez.mozelu";  ///< this game's store id, in the series list
  nlohmann::json versionPatch = nlohmann::json::object();  ///< merged over the version reply's result
  nlohmann::json series;   ///< game-info `new_list` rows (each may carry `lv`); null for the built-in list
  nlohmann::json notices;  ///< game-info `notice` rows; null for the built-in notices
  std::vector<std::pair<std::string, Grants>> grants;  ///< added to pending grants at every start
  FaultPlan faults;
  std::function<std::int64_t()> clock;  ///< Unix seconds; the system clock when empty
  std::filesystem::path requestLog;     ///< one line per request; DATA/requests.log when empty

  ServiceSettings();

  /// Reads the switches (see README.md). A settings file (--settings, else DATA/settings.json when it
  /// exists) is applied first, the other switches over it. Throws std::invalid_argument with the reason.
  static ServiceSettings fromCommandLine(const std::vector<std::string>& args);
  /// Applies a settings object (the settings file's form). Throws std::invalid_argument.
  void apply(const nlohmann::json& file);
  /// Reads and applies a settings file. Throws std::invalid_argument when it is unreadable or not JSON.
  void applyFile(const std::filesystem::path& file);
  /// Parses "HOST:PORT" or "[V6]:PORT".
  void setListen(const std::string& address);
  std::int64_t now() const;
};

}  // namespace gameservice
