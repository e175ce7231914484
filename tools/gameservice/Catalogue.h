#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/gameservice/PictureStore.h"
#include "tools/gameservice/ServiceSettings.h"

namespace gameservice {

/// What the servers say that no player changes: the version reply's content (store links, ad
/// probabilities, house ads, exit icons, install offers, video weights), the games of the series and
/// the notices. Built-in values, with the settings over them. Texts come in the player's language
/// ("ko", "ja", "en"; empty when unknown): Korean members as they are, the members for every other
/// language in Japanese for a Japanese player where a Japanese text is given, else in English.
class Catalogue {
 public:
  /// The built-in interstitial chances: after a screen change, and after a cooking step.
  static constexpr double kScreenChangeChance = 0.2;
  static constexpr double kCookingStepChance = 0.05;

  /// `lang` when it is one of the game's languages, else empty.
  static std::string knownLanguage(const std::string& lang);

  /// `baseUrl` is this service's own address ("http://HOST:PORT"); the house-ad path is built on it.
  Catalogue(const ServiceSettings& settings, const std::string& baseUrl);

  /// The version reply's `result`.
  nlohmann::json versionResult(const std::string& lang) const;
  /// The game-info `new_list` (the series rows without their levels).
  nlohmann::json newList(const std::string& lang) const;
  /// The game-info `lv_list`: this game's saved level when there is one, and the levels of the other
  /// series games that the series rows carry.
  nlohmann::json lvList(std::optional<std::int64_t> ownLevel) const;
  /// The game-info `notice`.
  nlohmann::json notices(const std::string& lang) const;

  /// Writes a placeholder for every picture these replies name that the store lacks. Names that are
  /// not safe file names, or paths outside the picture folders, are skipped.
  void writePlaceholders(const PictureStore& store) const;

 private:
  nlohmann::json _version, _series, _notices;
};

}  // namespace gameservice
