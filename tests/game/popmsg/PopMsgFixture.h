#pragma once
// A message box on the stage at (240, 400) under a stand-in root whose spinner dim lies above it,
// with the services the box's actions reach standing in and recording; `calls()` reads back what the
// actions asked, from the services, the requests sent and the change-screen events.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/ui/PopMsg.h"
#include "game/util/Instances.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class PopMsgFixture : public GameHarness {
 protected:
  struct Root : PopupRoot {
    std::vector<std::string> popups;
    std::shared_ptr<rt::Quad> dim = std::make_shared<rt::Quad>(480, 800, 0x000000);
    void showCustomPopup(const std::string& key, const std::any&, const std::any&) override {
      popups.push_back(key);
    }
    std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string&) override { return dim; }
    void showMk() override { dim->visible = true; }
    void hideMk() override { dim->visible = false; }
  };

  PopMsgFixture() { make("en"); }

  /// A fresh game whose language is `lang`; the box is built in it.
  void make(const std::string& lang) {
    Instances::resetAll();
    screenChanges.clear();
    Main::LANG = lang;
    AdService::Link::install(&ads);
    OfferwallService::Link::install(&offerwalls);
    ExitDialog::Link::install(&exits);
    ads.videos.clear();
    offerwalls.calls.clear();
    exits.exits = 0;
    web->clearSent();
    urlsBefore = device->openedUrls().size();
    app->stage().addEventListener(NavigationEvent::CHANGE_SCREEN, this, &PopMsgFixture::onChange);
    box = std::static_pointer_cast<PopMsg>(PopMsg::getInstance().shared());
    box->x = 240, box->y = 400;
    app->stage().addChild(box);
    root.dim->visible = false;
    app->stage().addChild(root.dim);
    PopupRoot::Link::install(&root);
  }

  /// A press as the button sends it.
  static void press(rt::Button& b) { b.dispatchEventWith(rt::Event::TRIGGERED, true); }

  void onChange(rt::Event& e) {
    if (auto* nav = dynamic_cast<NavigationEvent*>(&e)) screenChanges.push_back(nav->params.id);
  }

  /// What the actions asked: "exit", an offerwall ("tnk"), "market", "dayKing", "remove IDX",
  /// "regRank" and the change ids sent.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (int i = 0; i < exits.exits; ++i) out.push_back("exit");
    for (const auto& o : offerwalls.calls) out.push_back(o);
    const auto& urls = device->openedUrls();
    for (std::size_t i = urlsBefore; i < urls.size(); ++i)
      if (urls[i].rfind("market://", 0) == 0) out.push_back("market");
    for (std::size_t i = 0; i < sentActions(*web, "dayking_reward").size(); ++i) out.push_back("dayKing");
    for (const auto& o : sentActions(*web, "remove"))
      out.push_back("remove " + std::to_string(o.value("idx", -1)));
    for (const auto& s : web->sent())
      if (s.request.url.find("/android/vz/rank_upload.php") != std::string::npos) out.push_back("regRank");
    for (const auto& id : screenChanges) out.push_back(id);
    return out;
  }

  std::shared_ptr<PopMsg> box;
  Root root;
  RecordingAds ads;
  RecordingOfferwalls offerwalls;
  RecordingExit exits;
  std::vector<std::string>& videos = ads.videos;
  VideoRewardData& lastVideo = ads.lastVideo;
  std::vector<std::string> screenChanges;
  std::size_t urlsBefore = 0;
};

}  // namespace game::testing
