/*
 * Each double overrides a service interface and turns calls into entries in public vectors,
 * counters and flags, which a test reads after driving the code under test. The service doubles
 * pass their own address to their interface's Link when built and null when destroyed, so a double
 * has to outlive the code that calls it, and destroying one of two of a kind hands over null even
 * while the other lives. RecordingRoot does not install itself; its owner does. Where a call needs
 * an answer, it comes from a field the test can set beforehand or is fixed. Reading requests is
 * separate: sentActions filters what the scripted web kept.
 */
#pragma once
// Stand-ins for what crosses out of the classes under test: the root's popups and spinner, the
// advertising, device, offerwall, house-ad and maker services and the exit dialog, each recording
// what it was asked. The services install themselves while they live. Also: the session trace of a
// test, and the action objects a test's requests carried.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/adtez/AdService.h"
#include "game/adtez/DeviceService.h"
#include "game/adtez/HouseAdService.h"
#include "game/adtez/MakerExtension.h"
#include "game/adtez/OfferwallService.h"
#include "game/ui/ExitDialog.h"
#include "game/ui/PopupRoot.h"
#include "runtime/backend/null/ScriptedHttpBackend.h"
#include "runtime/trace/Trace.h"

namespace game::testing {

/// The session trace while it lives, as (category, message).
class TraceLog {
 public:
  TraceLog() {
    // The sink holds this object's address, so the destructor has to clear it and copying is
    // deleted: a destroyed copy would cut off the original's trace. The views are copied into
    // strings because the text behind them need not outlive the call.
    rt::setTraceSink([this](std::string_view category, std::string_view message) {
      lines.emplace_back(std::string(category), std::string(message));
    });
  }
  // Puts an empty sink in place and does not bring back one that was set before this object.
  ~TraceLog() { rt::setTraceSink({}); }
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  /// The messages of one category, in order.
  std::vector<std::string> of(std::string_view category) const {
    // Returns copies, so the result stays valid after clear() and is empty for a category that was
    // never traced.
    std::vector<std::string> out;
    for (const auto& [c, m] : lines)
      if (c == category) out.push_back(m);
    return out;
  }
  void clear() { lines.clear(); }

  std::vector<std::pair<std::string, std::string>> lines;
};

/// The root as the managers and the top bar reach it.
class RecordingRoot : public PopupRoot {
 public:
  void showCustomPopup(const std::string& key, const std::any& a, const std::any&) override {
    // The pointer form of any_cast gives null on another type where the reference form would
    // throw. It needs the exact type: a std::string payload is not converted, so showing "PopKing"
    // with one records {"PopKing", null}.
    const auto* j = std::any_cast<nlohmann::json>(&a);
    popups.emplace_back(key, j ? *j : nlohmann::json());
    // Pushed along with popups, so the same index in both lists means the same call.
    keys.push_back(key);
  }
  // Whatever the key, the caller finds no popup, so code that looks one up takes its null path.
  std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string&) override { return nullptr; }
  void showMk() override {
    // The flag holds only the last state while the counter keeps history: show, show, hide leaves
    // spinner false and shows at 2.
    spinner = true;
    ++shows;
  }
  void hideMk() override { spinner = false; }

  std::vector<std::pair<std::string, nlohmann::json>> popups;
  std::vector<std::string> keys;
  bool spinner = false;
  int shows = 0;
};

class RecordingAds : public AdService {
 public:
  RecordingAds() { Link::install(this); }
  ~RecordingAds() override { Link::install(nullptr); }
  void preLoad() override { ++preLoads; }
  void init(const nlohmann::json& result, Main*, Game*) override { inits.push_back(result); }
  bool showFullBanner(double prob) override {
    // Recorded before the answer, so requests turned down because interstitialReady is false are
    // listed too.
    fullBanners.push_back(prob);
    return interstitialReady;
  }
  void setAdfree(bool on) override { adfree.push_back(on); }
  void visibleAd(bool) override {}
  bool havePreload() override { return true; }
  bool hasVideoAd() override { return false; }
  void showVideoAd(const std::string& callType, VideoRewardData data) override {
    videos.push_back(callType);
    // Only the newest reward data is kept, while videos lists every call. Nothing here acts on the
    // data; a test that wants the outcome of a video has to use lastVideo itself.
    lastVideo = std::move(data);
  }
  void showMediumAd(bool) override {}
  void setAdfreeBtn(rt::Sprite&) override { ++adfreeHolders; }
  bool isAdtez() override { return false; }
  void removeAdtezBtn() override {}
  void activeAdTez() override { ++activations; }

  bool interstitialReady = false;
  int preLoads = 0, adfreeHolders = 0, activations = 0;
  std::vector<nlohmann::json> inits;
  std::vector<double> fullBanners;
  std::vector<bool> adfree;
  std::vector<std::string> videos;
  VideoRewardData lastVideo;
};

class RecordingDevice : public DeviceService {
 public:
  RecordingDevice() { Link::install(this); }
  ~RecordingDevice() override { Link::install(nullptr); }
  int getDp() override { return dp; }
  void toastMsg(const std::string& text) override { toasts.push_back(text); }
  void mediaScan(const std::string& path) override { scanned.push_back(path); }
  void shareImage(const std::string& path, const std::string& title, const std::string&,
                  const std::string&) override {
    // Path and title are joined into one entry, so "a.jpg" and "T" give "a.jpg|T"; the last two
    // arguments are dropped.
    shared.push_back(path + "|" + title);
  }
  bool isInstalled(const std::string&) override { return false; }
  bool saveToAlbum(const std::vector<std::uint8_t>& jpeg) override {
    // A refusal returns false and leaves album as it was, so album counts only accepted pictures.
    if (albumAccepts) album.push_back(jpeg);
    return albumAccepts;
  }
  void shareSheet(const std::string& message, const std::vector<std::uint8_t>& jpeg) override {
    sheets.emplace_back(message, jpeg);
  }

  int dp = 0;
  bool albumAccepts = true;
  std::vector<std::string> toasts, scanned, shared;
  std::vector<std::vector<std::uint8_t>> album;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sheets;
};

class RecordingOfferwalls : public OfferwallService {
 public:
  RecordingOfferwalls() { Link::install(this); }
  ~RecordingOfferwalls() override { Link::install(nullptr); }
  void igawStart() override { calls.push_back("igawStart"); }
  void igawEnd() override { calls.push_back("igawEnd"); }
  void showTNK() override { calls.push_back("tnk"); }
  void showAdpop() override { calls.push_back("adpop"); }
  void showTapjoy() override { calls.push_back("tapjoy"); }
  void openNas(const std::string&) override { calls.push_back("nas"); }
  std::vector<std::string> calls;
};

class RecordingHouseAd : public HouseAdService {
 public:
  RecordingHouseAd() { Link::install(this); }
  ~RecordingHouseAd() override { Link::install(nullptr); }
  void init(const nlohmann::json& list, const std::string& path, int seconds, double alertProb) override {
    // Every inner pair starts with a string, so the JSON library builds an object rather than an
    // array, and a test can read inits[0]["seconds"] by name.
    inits.push_back({{"list", list}, {"path", path}, {"seconds", seconds}, {"alertProb", alertProb}});
  }
  void hide() override { ++hides; }
  std::vector<nlohmann::json> inits;
  int hides = 0;
};

class RecordingMaker : public MakerExtension {
 public:
  RecordingMaker() { Link::install(this); }
  ~RecordingMaker() override { Link::install(nullptr); }
  std::string isWifi() override { return wifi; }
  std::string startadwim() override {
    ++adwimStarts;
    return "ok";
  }
  std::string wifi;
  int adwimStarts = 0;
};

class RecordingExit : public ExitDialog {
 public:
  RecordingExit() { Link::install(this); }
  ~RecordingExit() override { Link::install(nullptr); }
  // One call opens and the next closes, so open is true after an odd number of toggles if no test
  // sets it directly. exitFunc leaves it unchanged.
  void init() override { open = !open, ++toggles; }
  void exitFunc() override { ++exits; }
  bool isOpen() const override { return open; }
  bool open = false;
  int toggles = 0, exits = 0;
};

/// The action objects (the JSON of `myObject`) of the requests sent so far whose `flag` is `flag`.
inline std::vector<nlohmann::json> sentActions(const rt::ScriptedHttpBackend& web, const std::string& flag) {
  // Results follow the order of sending. Each call parses all requests again, so a count taken
  // before an action and one taken after can be compared.
  std::vector<nlohmann::json> out;
  for (const auto& s : web.sent()) {
    for (const auto& [name, value] : s.request.variables) {
      if (name != "myObject") continue;
      // With exceptions turned off, malformed text yields a discarded value, which fails
      // is_object() and is skipped instead of ending the test.
      nlohmann::json object = nlohmann::json::parse(value, nullptr, false);
      if (object.is_object() && object.value("flag", std::string()) == flag) out.push_back(object);
    }
  }
  return out;
}

}  // namespace game::testing
