#pragma once
// A message box on the stage at (240, 400) under a stand-in root whose spinner dim lies above it,
// with every action seam of the box recording what it was asked.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/StateHooks.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopMsgHooks.h"
#include "game/util/Instances.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class PopMsgFixture : public GameHarness {
 protected:
  struct Root : PopMsgRoot {
    std::vector<std::string> popups;
    std::shared_ptr<rt::Quad> dim = std::make_shared<rt::Quad>(480, 800, 0x000000);
    void showCustomPopup(const std::string& key, const std::any&) override { popups.push_back(key); }
    std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string&) override { return dim; }
    void showMk() override { dim->visible = true; }
    void hideMk() override { dim->visible = false; }
  };

  PopMsgFixture() { make("en"); }

  /// A fresh game whose language is `lang`; the box is built in it.
  void make(const std::string& lang) {
    Instances::resetAll();
    calls.clear();
    videos.clear();
    StateHooks::current().lang = [lang] { return lang; };
    auto& h = PopMsgHooks::current();
    h.showVideoAd = [this](const std::string& type, VideoRewardData data) {
      videos.push_back(type);
      lastVideo = std::move(data);
    };
    h.exitFunc = [this] { calls.push_back("exit"); };
    h.showTNK = [this] { calls.push_back("tnk"); };
    h.linkMarket = [this] { calls.push_back("market"); };
    h.getDayKingReward = [this] { calls.push_back("dayKing"); };
    h.removeData = [this](int idx) { calls.push_back("remove " + std::to_string(idx)); };
    h.regRank = [this](std::vector<std::uint8_t>) { calls.push_back("regRank"); };
    h.changeScreen = [this](const std::string& id, bool) { calls.push_back(id); };
    box = PopMsg::getInstance();
    box->x = 240, box->y = 400;
    app->stage().addChild(box);
    root.dim->visible = false;
    app->stage().addChild(root.dim);
    box->setGame(&root);
  }

  /// A press as the button sends it.
  static void press(rt::Button& b) { b.dispatchEventWith(rt::Event::TRIGGERED, true); }

  std::shared_ptr<PopMsg> box;
  Root root;
  std::vector<std::string> videos;
  std::vector<std::string> calls;
  VideoRewardData lastVideo;
};

}  // namespace game::testing
