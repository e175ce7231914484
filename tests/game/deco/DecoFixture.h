#pragma once
// The decoration screen entered through the real root on the harness (the change without the
// transition), with recording stand-ins for the adverts, the device services and the heart meter,
// the scripted web for the contest server and touches through the stage.

#include <algorithm>
#include <string>
#include <vector>

#include "game/deco/DecoBoardObj.h"
#include "game/deco/DecoIconObj.h"
#include "game/deco/DecoObj.h"
#include "game/deco/UploadBtn.h"
#include "game/manager/HeartMgr.h"
#include "game/screens/InDeco.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopPhoto.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/shop/ScreenFixture.h"

namespace game::testing {

class DecoFixture : public ScreenFixture {
 protected:
  struct Meter : HeartMgr::Meter {
    void showHeart(double, double, int amount, int, bool) override { hearts.push_back(amount); }
    void showGold(double, double, int, int, bool) override {}
    void setStarBtn() override {}
    std::vector<int> hearts;
  };

  DecoFixture() {
    HeartMgr::getInstance().init(&meter);
    game->addEventListener(NavigationEvent::CHANGE_SCREEN, this, [this](rt::Event& e) {
      changes.push_back(static_cast<NavigationEvent&>(e).params.id);
    });
  }
  ~DecoFixture() override { HeartMgr::getInstance().init(nullptr); }

  void enter() {
    go("gameToDeco");
    changes.clear();
  }
  void leave() { go("decoToGame"); }
  InDeco& deco() { return dynamic_cast<InDeco&>(*game->getScreen("deco")); }
  DecoBoardObj& palette() { return *deco().palette(); }
  DecoObj& dish() { return *deco().dish(); }
  PopPhoto& photo() { return *deco().popPhoto(); }
  PopMsg& box() { return PopMsg::getInstance(); }
  std::vector<std::shared_ptr<rt::Image>> placed() {
    std::vector<std::shared_ptr<rt::Image>> out;
    for (int i = 0; i < dish().layer()->numChildren(); ++i)
      out.push_back(std::dynamic_pointer_cast<rt::Image>(dish().layer()->getChildAt(i)));
    return out;
  }
  int heartsGiven() const {
    int sum = 0;
    for (int h : meter.hearts) sum += h;
    return sum;
  }

  // Touches through the stage, one frame each.
  void down(float x, float y) { finger.down(x, y); }
  void moveTo(float x, float y) { finger.moveTo(x, y); }
  void up(float x, float y) { finger.up(x, y); }
  void tapAt(float x, float y) { finger.tap(x, y); }
  /// A tap in the middle of `o`.
  void tapOn(const rt::DisplayObject& o) { finger.tapOn(o); }
  /// The photo button, then 0.1 s for the capture.
  void takePhoto() {
    tapOn(*deco().photoBtn());
    advance(0.12);
  }
  /// A photo with its buttons live (1.5 s after the capture).
  void photoReady() {
    takePhoto();
    advance(1.5);
    ASSERT_TRUE(photo().buttonsLive());
  }

  Meter meter;
  VideoAds ads;
  RecordingDevice services;
  std::vector<std::string> changes;
};

}  // namespace game::testing
