#pragma once
// What the game-service client and the title need of the house-ad banner (HouseAdMgr), whose display
// object is a layer of the root: set up from the version reply, hidden once the game info is in.
// Installed where the game starts (HouseAdService::Link::install); until then every call is reported
// in the trace.

#include <string>

#include <nlohmann/json.hpp>

#include "game/util/Wired.h"

namespace game {

class HouseAdService {
 public:
  virtual ~HouseAdService() = default;
  /// The version reply's house-ad rows, picture folder, seconds per banner and alert chance.
  virtual void init(const nlohmann::json& list, const std::string& path, int seconds = 10,
                    double alertProb = 0) = 0;
  virtual void hide() = 0;

  class Unwired;
  using Link = Wired<HouseAdService, Unwired>;
  static HouseAdService& get() { return Link::get(); }
};

class HouseAdService::Unwired : public HouseAdService {
 public:
  void init(const nlohmann::json&, const std::string&, int, double) override {
    reportUnwired("HouseAdMgr.init");
  }
  void hide() override { reportUnwired("HouseAdMgr.hide"); }
};

}  // namespace game
