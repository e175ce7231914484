#pragma once
// A fresh game on the device's stand-ins of the ad networks, the maker's bridges and the device
// services, with Android as the platform. The trace is collected, the heart and gold launches are
// recorded, and the draw of the next random number can be read ahead.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/custom/AdMgrConst.h"
#include "game/manager/AdMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/util/Instances.h"
#include "runtime/app/Random.h"
#include "runtime/device/standin/AdBridgeStandIn.h"
#include "runtime/device/standin/AdMobSdkStandIn.h"
#include "runtime/device/standin/AnalyticsStandIn.h"
#include "runtime/device/standin/ContactStandIn.h"
#include "runtime/device/standin/OfferwallSdkStandIn.h"
#include "runtime/device/standin/TnkStandIn.h"
#include "runtime/device/standin/VideoSdkStandIn.h"
#include "runtime/display/Stage.h"
#include "runtime/trace/Trace.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class AdFixture : public GameHarness {
 protected:
  struct Launch {
    std::string kind;  // "heart" or "gold"
    double x, y;
    int amount, pieces;
    bool operator==(const Launch&) const = default;
  };
  struct Meter : HeartMgr::Meter {
    std::vector<Launch>* out;
    explicit Meter(std::vector<Launch>* o) : out(o) {}
    void showHeart(double x, double y, int amount, int pieces, bool) override {
      out->push_back({"heart", x, y, amount, pieces});
    }
    void showGold(double x, double y, int amount, int pieces, bool) override {
      out->push_back({"gold", x, y, amount, pieces});
    }
    void setStarBtn() override {}
  };

  AdFixture() {
    rt::setTraceSink([this](std::string_view category, std::string_view message) {
      traced.push_back(std::string(category) + ": " + std::string(message));
    });
    applySettings();
  }
  /// A new run: every single instance made afresh, with this fixture's platform settings.
  void resetGame() {
    Instances::resetAll();
    applySettings();
  }
  void applySettings() {
    setLang(_lang);
    setAndroid(_android);
    setDebug(_debug);
    Main::DEVICE_ID = "dev-1234";
    HeartMgr::getInstance().init(&meter);
  }
  ~AdFixture() override {
    HeartMgr::getInstance().init(nullptr);
    rt::setTraceSink({});
  }

  void setLang(const std::string& lang) {
    _lang = lang;
    Main::LANG = lang;
  }
  void setAndroid(bool on) {
    _android = on;
    Main::PLATFORM = std::string(on ? Main::ANDROID : Main::IOS);
  }
  void setDebug(bool on) {
    _debug = on;
    Main::debug = on;
  }

  template <class T>
  T& standIn(const char* id) {
    return dynamic_cast<T&>(*device->extensions().find(id));
  }
  rt::AdBridgeStandIn& bridge() { return standIn<rt::AdBridgeStandIn>(rt::AdBridgeStandIn::kId); }
  rt::VideoSdkStandIn& unity() { return standIn<rt::VideoSdkStandIn>(rt::VideoSdkStandIn::kId); }
  rt::ContactStandIn& contact() { return standIn<rt::ContactStandIn>(rt::ContactStandIn::kId); }
  rt::TnkStandIn& tnk() { return standIn<rt::TnkStandIn>(rt::TnkStandIn::kId); }
  rt::AnalyticsStandIn& analytics() { return standIn<rt::AnalyticsStandIn>(rt::AnalyticsStandIn::kId); }

  AdMgr& ads() { return AdMgr::getInstance(); }
  /// A tap at a stage point: down, a frame, up, a frame.
  void tap(float x, float y) { finger.tap(x, y); }
  bool gameVisible() { return app->stage().visible; }

  /// Reseeds the random source and answers the first draw that will follow.
  double seedAndPeek(std::uint64_t seed) {
    rt::seedRandom(seed);
    double r = rt::random();
    rt::seedRandom(seed);
    return r;
  }

  /// How many calls of `function` the extension has had.
  static int callCount(const rt::Extension& e, const std::string& function) {
    return static_cast<int>(e.callsOf(function).size());
  }
  /// The functions called since call number `from`, in order.
  static std::vector<std::string> callsSince(const rt::Extension& e, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < e.calls().size(); ++i) out.push_back(e.calls()[i].function);
    return out;
  }
  /// Trace lines of `category` ("ad: ...").
  std::vector<std::string> tracedOf(const std::string& category) const {
    std::vector<std::string> out;
    for (const auto& line : traced)
      if (line.rfind(category + ": ", 0) == 0) out.push_back(line.substr(category.size() + 2));
    return out;
  }
  bool tracedLine(const std::string& line) const {
    return std::find(traced.begin(), traced.end(), line) != traced.end();
  }

  std::string _lang = "ko";
  bool _android = true;
  bool _debug = false;
  std::vector<std::string> traced;
  std::vector<Launch> launches;
  Meter meter{&launches};
  Finger finger{*app, [this] { advance(0.02); }};  // 0.02 s after each touch event
};

}  // namespace game::testing
