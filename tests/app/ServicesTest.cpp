// The composition root: the backends its options choose, and the order it takes the run down in.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace app {
namespace {

// Gives a test its own storage and sdcard folders under the system's temporary directory, and
// options that name a test portal and contest address.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    // The process id keeps test programs that run at the same time out of each other's folder. Ids
    // are reused, so whatever an earlier run left under the same name is removed first.
    folder = std::filesystem::temp_directory_path() / ("zelu-services-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  ~ServicesTest() override {
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  ServiceOptions options() const {
    ServiceOptions o;
    o.storage = folder / "storage";
    o.sdcard = folder / "sdcard";
    o.catalogue = ZELU_CATALOGUE_DIR;
    o.portalUrl = "http://portal.test/";
    o.contestUrl = "http://contest.test//";
    return o;
  }
  std::filesystem::path folder;
};

TEST_F(ServicesTest, TheOptionsChooseTheBackendsAndThePlatformIsInstalled) {
  struct Case {
    ServiceOptions::Web web;
    bool scripted;
  };
  for (const Case& c :
       {Case{ServiceOptions::Web::Scripted, true}, Case{ServiceOptions::Web::Network, false}}) {
    SCOPED_TRACE(c.scripted ? "scripted" : "network");
    ServiceOptions o = options();
    o.web = c.web;
    // Lives for one pass of the loop, so the first case is torn down before the second installs
    // its own platform.
    Services services(o);
    EXPECT_EQ(services.display(), nullptr);
    EXPECT_EQ(services.input(), nullptr);
    EXPECT_NE(services.silentSound(), nullptr);
    EXPECT_EQ(services.scriptedWeb() != nullptr, c.scripted);
    EXPECT_EQ(services.network() != nullptr, !c.scripted);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "storage"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sdcard"));

    const game::Platform& p = game::platform();
    EXPECT_EQ(p.app, &services.app());
    EXPECT_EQ(p.device, &services.device());
    EXPECT_EQ(p.http, &services.http());
    // The options end in one slash and in two; the platform holds both addresses with none.
    EXPECT_EQ(p.portalUrl, "http://portal.test");
    EXPECT_EQ(p.contestUrl, "http://contest.test");
    EXPECT_FALSE(services.settleWeb()) << "only a run that asks for it waits on its requests";
  }
  EXPECT_EQ(game::platform().app, nullptr);
}

TEST_F(ServicesTest, TheStageIsClearedAndTheInstancesResetWhileTheServicesLive) {
  // Declared outside the block because both callbacks write to it while the services are being
  // destroyed at the closing brace.
  std::vector<std::string> order;
  {
    Services services(options());
    auto left = std::make_shared<rt::Sprite>();
    services.app().stage().addChild(left);
    left->addEventListener(rt::Event::REMOVED_FROM_STAGE, this, [&](rt::Event&) {
      order.push_back(game::platform().device ? "stage cleared, device there" : "stage cleared too late");
    });
    game::Instances::onReset(
        [&] { order.push_back(game::platform().http ? "reset, web there" : "reset too late"); });
  }
  // Comparing the whole list also catches a callback that never ran or ran twice.
  EXPECT_EQ(order, (std::vector<std::string>{"stage cleared, device there", "reset, web there"}));
  EXPECT_EQ(game::platform().app, nullptr);
}

}  // namespace
}  // namespace app
