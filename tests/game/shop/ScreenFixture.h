#pragma once
// The real root on the harness's stage with the heroine's and the dish pile's skeleton sets loaded and
// a fresh player state, for the shop and the friend's kitchen: screens are entered and left through
// the root's change ids (without the transition, so a change happens at once), requests are read back
// from the scripted web, adverts and device services are recording stand-ins.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/screens/InFriend.h"
#include "game/screens/InZelu.h"
#include "runtime/display/Button.h"
#include "runtime/events/Event.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

/// Adverts with a rewarded video ready or not, as the test says.
class VideoAds : public RecordingAds {
 public:
  bool hasVideoAd() override { return videoReady; }
  bool videoReady = false;
};

class ScreenFixture : public GameHarness {
 protected:
  static constexpr const char* LOOK_UPLOAD = "http://contest.test/android/vz/zelu_upload.php";

  ScreenFixture() {
    Main::DEVICE_ID = "my-device";
    AniMgr::getInstance().initData(AniMgr::CHAR);
    AniMgr::getInstance().initData(AniMgr::ETC);
    SoundMgr::getInstance().init();
    DataMgr::getInstance().init();
    FoodMgr::getInstance().init();
    game = std::make_shared<Game>();
    app->stage().addChild(game);
    // As Play does: the top bar and the hub are drawn before any screen is left for these.
    game->makeScreen("interface");
    game->makeScreen("game");
  }
  // The nickname plates hold the device's keyboard: the tree goes before the device does.
  ~ScreenFixture() override {
    game->removeFromParent(true);
    game.reset();
  }

  /// Sends change id `id` from the root and lets one frame pass.
  void go(const std::string& id) {
    NavigationEvent::changeScreen(*game, id, false);
    advance(1.0 / 60);
  }
  InZelu& shop() { return dynamic_cast<InZelu&>(*game->getScreen("zelu")); }
  InFriend& kitchen() { return dynamic_cast<InFriend&>(*game->getScreen("friend")); }
  CharAni& heroine() { return dynamic_cast<CharAni&>(*AniMgr::getInstance().getChar()); }
  BgObj& room() { return *game->getBgObj(); }
  DataMgr& data() { return DataMgr::getInstance(); }

  static void press(rt::Button& b) { b.dispatchEventWith(rt::Event::TRIGGERED, true); }
  void setLevel(int lv) { data().setExp(lv == 0 ? 0 : DataMgr::LEVEL_EXP[lv - 1]); }
  void setGold(int gold) { data().incGold(gold - data().getGold(), false); }
  int played(const std::string& sound) const { return static_cast<int>(sounds->playsOf(sound).size()); }
  std::vector<rt::UrlRequest> lookUploads() const { return web->sentTo(LOOK_UPLOAD); }
  /// The `sdata` field of a look upload, parsed.
  static nlohmann::json sdataOf(const rt::UrlRequest& upload) {
    for (const auto& part : upload.parts)
      if (part.name == "sdata") return nlohmann::json::parse(part.text, nullptr, false);
    return nullptr;
  }

  TraceLog log;
  VideoAds ads;
  RecordingDevice device;
  Finger finger{*app};
  std::shared_ptr<Game> game;
};

}  // namespace game::testing
