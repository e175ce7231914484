// The charge shop: its rows per platform and video readiness, rows that act on any release, the
// offerwall chosen by the game's code, and the upheart request at every closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Main.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/PopShop.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/toppopups/FakeAds.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Opens the charge shop with fake ads and fake offerwalls and checks which rows are listed and
// what a touch on each one starts. The rows depend on the platform and on whether a video is
// ready, so a test sets both before init(). press() strokes a row's button, after which the fakes
// hold the names of the walls or videos asked for. Closing sends an upheart request, which the
// constructor's scripted answer serves with zero amounts.
class PopShopTest : public GameHarness {
 protected:
  PopShopTest() {
    AdService::Link::install(&ads);
    OfferwallService::Link::install(&walls);
    app->stage().addChild(shop);
    web->answerPrefix("http://contest.test",
                      rt::ScriptedHttpBackend::Answer::reply(
                          R"({"info":{"errcode":"TRUE"},"result":{"upgold":0,"upheart":0}})"));
  }
  std::vector<std::string> listedNames() const {
    std::vector<std::string> out;
    for (auto* row : shop->listed()) out.push_back(row->name);
    return out;
  }
  // Counts the sent requests whose form body mentions upheart, each at most once.
  int upheartRequests() const {
    int n = 0;
    for (const auto& s : web->sent()) n += s.request.formBody().find("upheart") != std::string::npos ? 1 : 0;
    return n;
  }
  /// A touch that begins on `row`'s button, moves (`dx`, `dy`) and ends there.
  void press(const PopShop::Row& row, float dy, float dx = 0) {
    const rt::Rect r = row.vBtn->getBounds(nullptr);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    // The stroke takes the horizontal distance first, while press() puts the vertical one first
    // because it is what most cases vary.
    Finger(*app).strokeFrom(x, y, dx, dy);
  }
  // Leaves out the sounds played before the given position, such as those of the opening.
  std::vector<std::string> soundsSince(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < sounds->plays().size(); ++i) out.push_back(sounds->plays()[i].sound);
    return out;
  }

  FakeAds ads;
  FakeWalls walls;
  std::shared_ptr<PopShop> shop = std::make_shared<PopShop>(nullptr);
};

TEST_F(PopShopTest, RowsPerPlatformAndVideoReadiness) {
  struct Case {
    std::string platform;
    bool video;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases{
      {"android", true, {"sHeart0", "sGold1", "sHeart1", "sGold2"}},
      {"android", false, {"sGold1", "sHeart1", "sGold2"}},
      {"ios", true, {"sHeart0"}},
      {"ios", false, {}},
  };
  for (const Case& c : cases) {
    Main::PLATFORM = c.platform;
    ads.video = c.video;
    // A new shop for each case, so no rows are carried over from the case before.
    auto s = std::make_shared<PopShop>(nullptr);
    app->stage().addChild(s);
    s->init();
    std::vector<std::string> names;
    for (auto* row : s->listed()) names.push_back(row->name);
    EXPECT_EQ(names, c.rows) << c.platform << " video " << c.video;
    // On iOS without a video the shop has no rows, and front() on an empty list would be
    // undefined.
    if (!s->listed().empty()) {
      EXPECT_FLOAT_EQ(s->listed().front()->item->y, 0);
    }
  }
}

TEST_F(PopShopTest, AnOpeningWithoutVideoAfterOneWithPutsTheGoldRowFirst) {
  ads.video = true;
  shop->init();
  // The first opening listed the video row at the top. The second must drop it and move the gold
  // row up to y 0, not leave a gap.
  shop->close(true);
  app->advance(0.5);
  ads.video = false;
  shop->init();
  ASSERT_EQ(listedNames().front(), "sGold1");
  EXPECT_FLOAT_EQ(shop->listed().front()->item->y, 0);
  // rows() still holds the video row when it is not offered; only listed() leaves it out, and its
  // item has no parent.
  EXPECT_FALSE(shop->rows().front().item->parent());  // the video row is not listed at all
}

TEST_F(PopShopTest, EveryClosingAsksForUpheart) {
  shop->init();
  shop->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  app->advance(0.5);
  EXPECT_FALSE(shop->visible);
  shop->init();
  shop->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  app->advance(0.5);
  EXPECT_EQ(upheartRequests(), 2);
}

// The list scrolls vertically: a touch that went 5 px or more up or down scrolled it and chooses
// nothing; sideways movement does not count.
TEST_F(PopShopTest, ARowActsOnlyOnATapNotAtTheEndOfADrag) {
  shop->init();
  app->advance(0.4);
  // Without a video the Android rows are sGold1, sHeart1 and sGold2, so the hearts row is at 1.
  const auto& heartsRow = *shop->listed()[1];
  ASSERT_EQ(heartsRow.name, "sHeart1");
  ASSERT_TRUE(PopShop::heartsByAdpop());  // "C0021": 21 >= 11
  struct Case {
    float dy, dx;
    bool acts;
  };
  // The limit works both ways: 5 and -5 px count as scrolling, 4.5 px is still a tap, and 30 px
  // sideways has no effect.
  for (const Case& c :
       {Case{60, 0, false}, Case{-5, 0, false}, Case{5, 0, false}, Case{4.5f, 0, true}, Case{0, 30, true}}) {
    SCOPED_TRACE(std::to_string(c.dy) + "," + std::to_string(c.dx));
    walls.opened.clear();
    shop->init();
    app->advance(0.4);
    press(*shop->listed()[1], c.dy, c.dx);
    EXPECT_EQ(walls.opened, c.acts ? std::vector<std::string>{"adpop"} : std::vector<std::string>{});
    // The button returns to its normal scale even when the touch ended as a drag and chose
    // nothing.
    EXPECT_FLOAT_EQ(shop->listed()[1]->vBtn->scaleX, PopShop::ROW_SCALE) << "released either way";
  }
  EXPECT_TRUE(shop->visible);  // an offerwall row leaves the shop open
  walls.opened.clear();
  // Set before the press because the last row's wall is opened with the device id, recorded as
  // "nas:dev-1".
  Main::DEVICE_ID = "dev-1";
  press(*shop->listed()[0], 0);
  press(*shop->listed()[2], 0);
  EXPECT_EQ(walls.opened, (std::vector<std::string>{"tnk", "nas:dev-1"}));
}

TEST_F(PopShopTest, TheVideoRowClosesAsksUpheartStartsTheVideoThenClicks) {
  ads.video = true;
  shop->init();
  app->advance(0.4);
  // Taken after the opening has finished, so only the sounds of the press are compared.
  const size_t from = sounds->plays().size();
  press(*shop->listed()[0], 0);
  // The request, the video and both sounds come with the press itself; only the hiding waits for
  // the closing animation. The close sound comes before the click.
  EXPECT_EQ(upheartRequests(), 1);
  EXPECT_EQ(ads.videos, std::vector<std::string>{"rand_heart"});
  EXPECT_EQ(soundsSince(from), (std::vector<std::string>{"SOUND_POP_CLOSE", "SOUND_BTN_CLICK"}));
  app->advance(0.4);
  EXPECT_FALSE(shop->visible);
}

TEST_F(PopShopTest, OpeningAgainWhileOpenRestartsAndListsEachRowOnce) {
  ads.video = true;
  shop->init();
  app->advance(0.1);
  shop->init();
  // The second init() starts the opening over from half size and does not carry on from where the
  // first had got to.
  EXPECT_FLOAT_EQ(shop->scaleX, 0.5f);
  // Four rows and not eight: the list is refilled, not added to, and its content holds the same
  // four children.
  EXPECT_EQ(listedNames().size(), 4u);
  EXPECT_EQ(shop->list()->content()->numChildren(), 4);
}

}  // namespace
}  // namespace game::testing
