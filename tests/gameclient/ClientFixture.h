#pragma once
// The game-service client on the game harness: the device id set, and the messages, the spinner and
// the title screen's go-on recorded.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/RecordHooks.h"
#include "game/manager/StateHooks.h"
#include "game/net/ConnectHooks.h"
#include "game/net/ConnectMgr.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class ClientFixture : public GameHarness {
 protected:
  /// The heart meter's rewards as "heart AMOUNT/PIECES" and "gold AMOUNT/PIECES".
  struct RecordingMeter : HeartMgr::Meter {
    void makeHeart(double, double, int amount, int pieces, double, bool) override {
      given.push_back("heart " + std::to_string(amount) + "/" + std::to_string(pieces));
    }
    void makeGold(double, double, int amount, int pieces, double, bool) override {
      given.push_back("gold " + std::to_string(amount) + "/" + std::to_string(pieces));
    }
    void setStarBtn() override {}
    std::vector<std::string> given;
  };

  ClientFixture() {
    RecordHooks::current().deviceId = [] { return std::string("dev-1"); };
    ConnectHooks& h = ConnectHooks::current();
    h.popMsgInit = [this](const std::string& key, const nlohmann::json& data) {
      messages.push_back(key);
      lastData = data;
    };
    h.popMsgReinit = [this](const std::string& key) { queued.push_back(key); };
    h.showLoading = [this] { spinner = true; };
    h.hideLoading = [this] { spinner = false; };
    h.chkAndGoGame = [this] { ++wentOn; };
    h.adMgrInit = [this](const nlohmann::json&) { ++adsSetUp; };
    DataMgr::getInstance().setNick("Cook");
    HeartMgr::getInstance().init(&meter);
    client().setGame(nullptr, nullptr, nullptr, nullptr);
  }

  static ConnectMgr& client() { return ConnectMgr::getInstance(); }

  /// A reply in the servers' form.
  static std::string reply(const std::string& errcode, const std::string& flag,
                           const nlohmann::json& result) {
    return nlohmann::json{{"info", {{"errcode", errcode}, {"flag", flag}}}, {"result", result}}.dump();
  }

  RecordingMeter meter;
  std::vector<std::string> messages;
  std::vector<std::string> queued;
  nlohmann::json lastData;
  bool spinner = false;
  int wentOn = 0;
  int adsSetUp = 0;
};

}  // namespace game::testing
