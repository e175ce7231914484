#pragma once
// The root built on the game harness as the entry object builds it, with the title and the hub
// reached through it, a recording stand-in of the ad manager and the session trace collected.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/Main.h"
#include "game/adtez/AdService.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/CharAni.h"
#include "game/screens/InGame.h"
#include "game/screens/Intro.h"
#include "game/ui/PopHouseRank.h"
#include "game/ui/PopKing.h"
#include "game/util/Instances.h"
#include "runtime/backend/null/ScriptedHttpBackend.h"
#include "runtime/trace/Trace.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

/// Answers as the ad manager would with adverts on (an advert ready or not, a video or not); records
/// what it was asked.
struct ScreenAds : AdService {
  void preLoad() override {}
  void init(const nlohmann::json&, Main*, Game*) override {}
  bool showFullBanner(double) override { return false; }
  void setAdfree(bool) override {}
  void visibleAd(bool visible) override { calls.push_back(visible ? "banner on" : "banner off"); }
  bool havePreload() override { return preloaded; }
  bool hasVideoAd() override { return video; }
  void showVideoAd(const std::string& type, VideoRewardData) override { calls.push_back("video " + type); }
  void showMediumAd(bool on) override { calls.push_back(on ? "medium on" : "medium off"); }
  void setAdfreeBtn(rt::Sprite&) override { calls.push_back("holder"); }
  bool isAdtez() override {
    calls.push_back("isAdtez");
    return false;
  }
  void removeAdtezBtn() override { calls.push_back("removeAdtezBtn"); }
  void activeAdTez() override {}

  bool preloaded = true;
  bool video = false;
  std::vector<std::string> calls;
};

class FrameFixture : public GameHarness {
 protected:
  FrameFixture() {
    rt::setTraceSink([this](std::string_view category, std::string_view message) {
      traced.push_back(std::string(category) + " " + std::string(message));
    });
    AdService::Link::install(&ads);
    Main::DEVICE_ID = "dev-1";
    SoundMgr::getInstance().init();
    game = std::make_shared<Game>();
    app->stage().addChild(game);
    game->setMain(nullptr);
  }
  ~FrameFixture() override {
    // The root goes while the device lives: the hub's nickname plate holds the device's keyboard.
    game->removeFromParent(true);
    game.reset();
    rt::setTraceSink({});
    AdService::Link::install(nullptr);
  }

  Intro* intro() const { return dynamic_cast<Intro*>(game->getScreen("intro")); }
  InGame* hub() const { return dynamic_cast<InGame*>(game->getScreen("game")); }

  /// A reply in the servers' form.
  static std::string reply(const std::string& errcode,
                           const nlohmann::json& result = nlohmann::json::object()) {
    return nlohmann::json{{"info", {{"errcode", errcode}, {"flag", "game_info"}}}, {"result", result}}.dump();
  }
  void answerGameInfo(const std::string& text) {
    web->answerPrefix(std::string(platform().contestUrl) + std::string(ConnectMgr::ACT_URL),
                      rt::ScriptedHttpBackend::Answer::reply(text));
  }
  int gameInfosSent() const { return static_cast<int>(sentActions(*web, "game_info").size()); }

  /// A tap in the middle of `target`, one frame down and one frame up.
  void tap(const rt::DisplayObject& target) { finger.tapOn(target); }
  void tapAt(float x, float y) { finger.tap(x, y); }
  /// Closes the contest winner and the kitchen ranking when they are open (their dim covers the
  /// screen under them).
  void closeOpenPopups() {
    if (auto* king = dynamic_cast<PopKing*>(game->getPopup("PopKing")); king && king->isOpen()) king->close();
    if (auto* rank = dynamic_cast<PopHouseRank*>(game->getPopup("PopHouseRank")); rank && rank->isOpen())
      rank->hide();
    advance(0.35);
  }
  bool tracedLine(const std::string& line) const {
    for (const auto& t : traced)
      if (t == line) return true;
    return false;
  }
  std::vector<std::string> tracedOf(std::string_view category) const {
    std::vector<std::string> out;
    for (const auto& t : traced)
      if (t.rfind(std::string(category) + " ", 0) == 0) out.push_back(t.substr(category.size() + 1));
    return out;
  }

  ScreenAds ads;
  Finger finger{*app};
  std::vector<std::string> traced;
  std::shared_ptr<Game> game;
};

}  // namespace game::testing
