#pragma once
// The game-service client on the game harness: the device id set, a stand-in root recording the
// spinner, the title and eating screens the root would hand over, the ad and house-ad services
// recording, and the messages read from the session trace.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InEat.h"
#include "game/screens/Intro.h"
#include "game/ui/PopMsg.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class ClientFixture : public GameHarness {
 protected:
  /// The harness's contest server and portal, answered by the scripted web.
  static inline const std::string CONTEST = "http://contest.test";
  static inline const std::string PORTAL = "http://portal.test";

  /// The heart meter's rewards as "heart AMOUNT/PIECES" and "gold AMOUNT/PIECES".
  struct RecordingMeter : HeartMgr::Meter {
    void showHeart(double, double, int amount, int pieces, bool) override {
      given.push_back("heart " + std::to_string(amount) + "/" + std::to_string(pieces));
    }
    void showGold(double, double, int amount, int pieces, bool) override {
      given.push_back("gold " + std::to_string(amount) + "/" + std::to_string(pieces));
    }
    void setStarBtn() override {}
    std::vector<std::string> given;
  };

  ClientFixture() {
    rt::setTraceSink([this](std::string_view category, std::string_view message) {
      if (category == "message") messages.emplace_back(message);
      if (category == "msgqueue") queued.emplace_back(message);
      if (category == "net") netTrace.emplace_back(message);
    });
    Main::DEVICE_ID = "dev-1";
    DataMgr::getInstance().setNick("Cook");
    HeartMgr::getInstance().init(&meter);
    // The root is not on a stage, so it builds nothing; the two screens stand alone.
    game = std::make_shared<Game>();
    intro = std::make_shared<Intro>(*game);
    inEat = std::make_shared<InEat>(*game);
    connect();
  }
  ~ClientFixture() override { rt::setTraceSink({}); }

  /// Hands the stand-ins over again, after a reset of the single instances.
  void connect() {
    PopupRoot::Link::install(&root);
    AdService::Link::install(&ads);
    HouseAdService::Link::install(&houseAds);
    MakerExtension::Link::install(&maker);
    client().setGame(game.get(), nullptr, intro.get(), inEat.get());
  }

  static ConnectMgr& client() { return ConnectMgr::getInstance(); }

  /// The installed version, as the package would declare it.
  static void setRunning(double version) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", version);
    Main::GAME_VERSION = version;
    Main::GAME_VERSION_TEXT = text;
  }
  /// The text the message box shows now.
  static std::string shownText() { return PopMsg::getInstance().text(); }

  /// A reply in the servers' form.
  static std::string reply(const std::string& errcode, const std::string& flag,
                           const nlohmann::json& result) {
    return nlohmann::json{{"info", {{"errcode", errcode}, {"flag", flag}}}, {"result", result}}.dump();
  }

  /// The action name a request carries, in `flag` or in the `flag` of `info` ("" for multipart
  /// uploads).
  static std::string flagOf(const rt::UrlRequest& request) {
    if (request.variables.empty()) return "";
    nlohmann::json object = nlohmann::json::parse(request.variables[0].second);
    return object.contains("flag") ? object["flag"].get<std::string>()
                                   : object["info"]["flag"].get<std::string>();
  }

  /// How often the client told the title that the game info has arrived.
  int wentOn() const { return intro->chkAndGoCnt(); }

  RecordingMeter meter;
  RecordingRoot root;
  RecordingAds ads;
  RecordingHouseAd houseAds;
  RecordingMaker maker;
  std::shared_ptr<Game> game;
  std::shared_ptr<Intro> intro;
  std::shared_ptr<InEat> inEat;
  std::vector<std::string> messages;
  std::vector<std::string> queued;
  std::vector<std::string> netTrace;
  bool& spinner = root.spinner;
  int adsSetUp() const { return static_cast<int>(ads.inits.size()); }
};

}  // namespace game::testing
