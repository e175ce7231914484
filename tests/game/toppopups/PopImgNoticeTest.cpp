// The picture notices: queued in order, each with its open and close sounds, actions run on the touch
// that begins on the picture, the cache read on a second run, and a notice whose picture never
// arrives that can still be closed.

#include <gtest/gtest.h>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/ui/PopImgNotice.h"
#include "game/util/LoadImage.h"
#include "runtime/device/Device.h"
#include "runtime/display/Button.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/toppopups/FakeAds.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class PopImgNoticeTest : public GameHarness {
 protected:
  PopImgNoticeTest() {
    OfferwallService::Link::install(&walls);
    rt::Bitmap b(200, 300);
    for (auto& p : b.pixels) p = 90;
    web->answerPrefix("http://portal.test/upload/notice/",
                      rt::ScriptedHttpBackend::Answer::reply(rt::encodePng(b)));
  }
  std::shared_ptr<PopImgNotice> make() {
    auto p = std::make_shared<PopImgNotice>(nullptr, Assets::getPopup()->getTexture("xBtn0000"),
                                            "SOUND_POP_OPEN", "SOUND_POP_CLOSE");
    p->x = 240, p->y = 400;
    app->stage().addChild(p);
    return p;
  }
  int count(const std::string& effect) const {
    int n = 0;
    for (const auto& p : sounds->plays()) n += p.sound == effect ? 1 : 0;
    return n;
  }
  void touchPicture(PopImgNotice& n) {
    const rt::Rect r = n.picture()->getBounds(nullptr);
    Finger(*app).tap(r.x + 20, r.y + r.height / 2);
  }
  int noticeRequests() const {
    return static_cast<int>(web->sentTo("http://portal.test/upload/notice/").size());
  }

  FakeWalls walls;
};

TEST_F(PopImgNoticeTest, ThreeNoticesShowInOrderEachWithItsSounds) {
  auto n = make();
  n->init();  // nothing queued: nothing shows
  EXPECT_FALSE(n->visible);
  for (const char* f : {"a.png", "b.png", "c.png"}) n->initData(f, "tapjoy");
  n->init();
  EXPECT_EQ(n->fileName(), "a.png");
  app->runFrames(2);
  ASSERT_TRUE(n->picture());
  EXPECT_FLOAT_EQ(n->picture()->width(), 200);  // full size
  EXPECT_FLOAT_EQ(n->closeButton()->x, 100 - n->closeButton()->width());
  EXPECT_FLOAT_EQ(n->closeButton()->y, -150);
  n->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  EXPECT_EQ(n->fileName(), "b.png");
  EXPECT_TRUE(n->visible);
  app->runFrames(2);
  touchPicture(*n);  // "tapjoy" only closes
  EXPECT_EQ(walls.opened, std::vector<std::string>{"tapjoy"});
  EXPECT_EQ(n->fileName(), "c.png");
  n->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  EXPECT_FALSE(n->visible);
  EXPECT_TRUE(n->done());
  EXPECT_EQ(count("SOUND_POP_OPEN"), 3);
  EXPECT_EQ(count("SOUND_POP_CLOSE"), 3);
}

TEST_F(PopImgNoticeTest, ActionsRunWhenTheTouchBegins) {
  auto n = make();
  n->initData("a.png", "tnk");
  n->initData("b.png", "https://example.test/event");
  n->initData("c.png", "file:///etc/passwd");
  n->init();
  app->runFrames(2);
  const rt::Rect r = n->picture()->getBounds(nullptr);
  app->touches().touchBegan(1, r.x + 20, r.y + 20);
  app->runFrames(1);
  EXPECT_EQ(walls.opened, std::vector<std::string>{"tnk"});  // before the finger lifts
  app->touches().touchEnded(1, r.x + 20, r.y + 20);
  app->runFrames(2);
  touchPicture(*n);
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"https://example.test/event"});
  app->runFrames(2);
  touchPicture(*n);  // not a web address: refused, the notice still closes
  EXPECT_EQ(device->openedUrls().size(), 1u);
  EXPECT_FALSE(n->visible);
}

TEST_F(PopImgNoticeTest, ASecondRunReadsTheCacheAndAsksNothing) {
  auto n = make();
  n->initData("a.png", "shop");
  n->init();
  app->runFrames(2);
  EXPECT_EQ(noticeRequests(), 1);
  const auto file = storage->applicationFile("com.tez.notice.a.png");
  ASSERT_TRUE(file);
  EXPECT_TRUE(storage->exists(*file));
  auto next = make();
  next->initData("a.png", "shop");
  next->init();
  app->runFrames(2);
  EXPECT_TRUE(next->picture());
  EXPECT_EQ(noticeRequests(), 1);
}

TEST_F(PopImgNoticeTest, IosReadsTheCacheButNeverWritesIt) {
  Main::PLATFORM = "ios";
  auto n = make();
  n->initData("i.png", "");
  n->init();
  app->runFrames(2);
  EXPECT_TRUE(n->picture());
  EXPECT_FALSE(storage->exists(*storage->applicationFile("com.tez.notice.i.png")));
}

// Mended: the close button stands on the stage from the start, so a picture that never comes does not
// leave the player under a dim that takes every touch.
TEST_F(PopImgNoticeTest, ANoticeWhosePictureNeverArrivesCanStillBeClosed) {
  web->answerPrefix("http://portal.test/upload/notice/", rt::ScriptedHttpBackend::Answer::never());
  auto n = make();
  n->initData("lost.png", "shop");
  n->initData("next.png", "shop");
  n->init();
  app->runFrames(10);
  EXPECT_FALSE(n->picture());
  const rt::Rect r = n->closeButton()->getBounds(nullptr);
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.width, 480);
  EXPECT_GE(r.y, 0);
  Finger(*app).tap(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(n->fileName(), "next.png");  // closed, and the next one follows at once
}

// The notice's file name comes from the server: encoded in the address, refused when it holds a
// path separator or "..", and the notice can still be closed.
TEST_F(PopImgNoticeTest, ThePicturesNameIsEncodedOrRefused) {
  auto n = make();
  n->initData("new notice?.png", "shop");
  for (const char* bad : {"../../x.png", "a/b.png", "a\\b.png", "..png"}) n->initData(bad, "shop");
  n->init();
  app->runFrames(3);
  ASSERT_EQ(noticeRequests(), 1);
  EXPECT_EQ(web->sentTo("http://portal.test/upload/notice/")[0].url,
            "http://portal.test/upload/notice/new%20notice%3F.png");
  EXPECT_TRUE(n->picture());
  for (int bad = 0; bad < 4; ++bad) {
    n->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
    app->runFrames(3);
    SCOPED_TRACE(n->fileName());
    EXPECT_TRUE(n->visible);
    EXPECT_FALSE(n->picture());
    EXPECT_EQ(noticeRequests(), 1);
  }
  n->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  EXPECT_FALSE(n->visible);
}

TEST_F(PopImgNoticeTest, AFailedPictureLeavesTheNoticeOpenUntilClosed) {
  web->answerPrefix("http://portal.test/upload/notice/", rt::ScriptedHttpBackend::Answer::failure());
  auto n = make();
  n->initData("bad.png", "shop");
  n->init();
  app->runFrames(5);
  EXPECT_TRUE(n->visible);
  n->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  EXPECT_FALSE(n->visible);
}

}  // namespace
}  // namespace game::testing
