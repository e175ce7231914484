/*
 * Builds the start-up settings in layers: member defaults, then a JSON settings file, then
 * command-line switches. The command line is read first only to find the data folder and the
 * settings file; the remaining switches are held back and applied after the file, so they win. Bad
 * input in either layer ends in std::invalid_argument, with the offending key, switch or text
 * named where there is one.
 */
#include "tools/gameservice/ServiceSettings.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace gameservice {

namespace {
// The offset in force at the moment of the call, in seconds east of UTC. It is read once at
// construction, so a later daylight saving change does not move it.
std::int64_t localUtcOffset() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

// stoll stops quietly at the first character it can't use, so the used length is compared with the
// whole text: "12x" is refused. Its own exceptions for empty or overflowing text are swallowed
// here and replaced by the one naming the switch.
std::int64_t parseInt(const std::string& text, const std::string& what) {
  try {
    size_t used = 0;
    auto v = std::stoll(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument(what + " needs a whole number: " + text);
}

double parseReal(const std::string& text, const std::string& what) {
  try {
    size_t used = 0;
    auto v = std::stod(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument(what + " needs a number: " + text);
}

// The loop runs one step past the end so that the last part is pushed too. Empty parts are kept:
// "a::5" gives "a", "" and "5", which lets the caller notice the gap.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Strict, unlike the reading of request members: 1.0 and "1" are both refused.
std::int64_t jsonInt(const nlohmann::json& v, const std::string& what) {
  if (!v.is_number_integer()) throw std::invalid_argument(what + " must be a whole number");
  return v.get<std::int64_t>();
}
}  // namespace

ServiceSettings::ServiceSettings() : utcOffsetSeconds(localUtcOffset()) {}

std::int64_t ServiceSettings::now() const {
  // A supplied clock replaces the system clock entirely, so code that asks here for the time can
  // be run at a chosen moment.
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void ServiceSettings::setListen(const std::string& address) {
  // The last colon separates the port, so the colons of a V6 address stay in the host:
  // "[::1]:8080" gives host "::1" and port 8080.
  auto colon = address.rfind(':');
  if (colon == std::string::npos) throw std::invalid_argument("--listen needs HOST:PORT: " + address);
  std::string h = address.substr(0, colon);
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  if (h.empty()) throw std::invalid_argument("--listen needs a host: " + address);
  auto p = parseInt(address.substr(colon + 1), "--listen port");
  if (p < 0 || p > 65535) throw std::invalid_argument("--listen port out of range: " + address);
  // Assigned only after both parts passed, so a refused address leaves the earlier host and port
  // in place.
  host = h;
  port = static_cast<int>(p);
}

void ServiceSettings::apply(const nlohmann::json& file) {
  if (!file.is_object()) throw std::invalid_argument("settings must be a JSON object");
  // The library's default object keeps its keys sorted, so "version" is applied before
  // "version_reply" whatever the file's order, and a version inside the latter wins. A throw
  // midway leaves the keys already handled applied.
  for (const auto& [key, v] : file.items()) {
    if (key == "version_reply") {
      if (!v.is_object()) throw std::invalid_argument("version_reply must be an object");
      // Merge patch rules hold here: nested objects are merged, and a null removes the key from
      // what was gathered so far.
      versionPatch.merge_patch(v);
    } else if (key == "version" || key == "full_banner_prob" || key == "full_banner_prob2") {
      versionPatch[key] = v;
    } else if (key == "series" || key == "notice") {
      if (!v.is_array()) throw std::invalid_argument(key + " must be an array of rows");
      (key == "series" ? series : notices) = v;
    } else if (key == "faults") {
      faults.addAll(v);
    } else if (key == "grants") {
      if (!v.is_array()) throw std::invalid_argument("grants must be an array");
      for (const auto& g : v) {
        if (!g.is_object() || !g.contains("id") || !g["id"].is_string())
          throw std::invalid_argument("a grant needs a text id");
        // Amounts left out count as 0. Grants are appended, so those of the file and those of the
        // command line both remain.
        grants.push_back({g["id"].get<std::string>(),
                          {jsonInt(g.value("upgold", nlohmann::json(0)), "upgold"),
                           jsonInt(g.value("upheart", nlohmann::json(0)), "upheart"),
                           jsonInt(g.value("remad", nlohmann::json(0)), "remad")}});
      }
    } else if (key == "video_reward") {
      videoReward = jsonInt(v, key);
    } else if (key == "daily_uploads") {
      dailyUploads = jsonInt(v, key);
    } else if (key == "max_body_bytes") {
      // Raised to at least 1 before the cast, since a negative number would turn into a huge
      // size_t.
      maxBodyBytes = static_cast<size_t>(std::max<std::int64_t>(1, jsonInt(v, key)));
    } else if (key == "utc_offset_seconds") {
      utcOffsetSeconds = jsonInt(v, key);
    } else if (key == "app_id") {
      if (!v.is_string()) throw std::invalid_argument("app_id must be a text");
      appId = v.get<std::string>();
    } else {
      throw std::invalid_argument("unknown setting: " + key);
    }
  }
}

void ServiceSettings::applyFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::invalid_argument("cannot read settings file " + file.string());
  // Parsing without exceptions returns a discarded value on bad JSON, which is then reported with
  // the file's name.
  auto parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded()) throw std::invalid_argument("settings file is not JSON: " + file.string());
  apply(parsed);
}

ServiceSettings ServiceSettings::fromCommandLine(const std::vector<std::string>& args) {
  ServiceSettings s;
  std::vector<std::pair<std::string, std::string>> switches;
  std::filesystem::path settingsFile;
  for (size_t i = 0; i < args.size(); ++i) {
    const auto& name = args[i];
    // Arguments are taken strictly in pairs. The word after a switch is its value even if it
    // starts with "--".
    if (name.rfind("--", 0) != 0 || i + 1 >= args.size())
      throw std::invalid_argument("expected --SWITCH VALUE, got: " + name);
    const auto& value = args[++i];
    if (name == "--data") {
      s.dataDir = value;
    } else if (name == "--settings") {
      settingsFile = value;
    } else {
      switches.emplace_back(name, value);
    }
  }
  if (s.dataDir.empty()) throw std::invalid_argument("--data DIR is required");
  // The default file is optional, but one named by --settings must be readable or applyFile
  // throws.
  if (settingsFile.empty() && std::filesystem::exists(s.dataDir / "settings.json"))
    settingsFile = s.dataDir / "settings.json";
  if (!settingsFile.empty()) s.applyFile(settingsFile);

  // Replayed in command-line order, so of two --listen switches the later one holds, while
  // repeated --grant switches add up.
  for (const auto& [name, value] : switches) {
    if (name == "--listen") {
      s.setListen(value);
    } else if (name == "--fault") {
      s.faults.add(value);
    } else if (name == "--version") {
      s.versionPatch["version"] = value;
    } else if (name == "--prob") {
      s.versionPatch["full_banner_prob"] = parseReal(value, name);
    } else if (name == "--prob2") {
      s.versionPatch["full_banner_prob2"] = parseReal(value, name);
    } else if (name == "--grant") {
      auto parts = split(value, ':');
      // "p1:100:5" gives 100 gold, 5 hearts and remad 0. An id can't contain a colon, as it would
      // be split too.
      if (parts.size() < 3 || parts.size() > 4 || parts[0].empty())
        throw std::invalid_argument("--grant needs ID:GOLD:HEART[:REMAD]: " + value);
      s.grants.push_back({parts[0],
                          {parseInt(parts[1], name), parseInt(parts[2], name),
                           parts.size() == 4 ? parseInt(parts[3], name) : 0}});
    } else if (name == "--video-reward") {
      s.videoReward = parseInt(value, name);
    } else if (name == "--max-body") {
      s.maxBodyBytes = static_cast<size_t>(std::max<std::int64_t>(1, parseInt(value, name)));
    } else if (name == "--utc-offset") {
      s.utcOffsetSeconds = parseInt(value, name);
    } else if (name == "--request-log") {
      s.requestLog = value;
    } else {
      throw std::invalid_argument("unknown switch: " + name);
    }
  }
  return s;
}

}  // namespace gameservice
