// The contest upload against the local game service: ten a day per player, each counted by the
// client as the server accepts it; the eleventh is refused and told as a failed entry, and the next
// game information brings the day's count back from the server.

#include <unistd.h>

#include <functional>
#include <memory>

#include "game/manager/BoardMgr.h"
#include "tests/gameclient/ClientFixture.h"
#include "tests/gameclient/LoopbackService.h"
#include "tools/gameservice/GameService.h"

namespace game::testing {
namespace {

class DecoUploadServiceTest : public ClientFixture {
 protected:
  static constexpr std::int64_t kNow = 1800000000 - 1800000000 % 86400 + 12 * 3600;  // midday UTC

  DecoUploadServiceTest() {
    settings.utcOffsetSeconds = 0;
    settings.clock = [] { return kNow; };
    loopback.start();
  }
  bool until(const std::function<bool()>& done) { return loopback.until(done); }
  std::string uploadOnce() {
    const std::size_t before = messages.size();
    client().uploadData({0xFF, 0xD8, 0xFF, 0xE0, 'd', 'i', 's', 'h'});
    if (!until([&] { return messages.size() > before; })) return "no answer";
    return messages.back();
  }

  LoopbackService loopback{*app, *http, folder / "service"};
  gameservice::ServiceSettings& settings = loopback.settings;
};

TEST_F(DecoUploadServiceTest, TenUploadsADayThenTheServerRefusesAndTheGameInfoKeepsTheCount) {
  BoardMgr& board = BoardMgr::getInstance();
  for (int i = 1; i <= BoardMgr::MAX_UPLOAD_NUM; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(uploadOnce(), "contest_upload_succ");
    EXPECT_EQ(board.leftUploadNum(), BoardMgr::MAX_UPLOAD_NUM - i);
  }
  // A client that lost count (a restart before the game information): the server still refuses.
  board.setMyUploadNum(9);
  EXPECT_EQ(uploadOnce(), "contest_upload_fail");
  EXPECT_EQ(board.leftUploadNum(), 1) << "a refused upload counts nothing";
  EXPECT_FALSE(spinner);

  client().getGameInfo();
  ASSERT_TRUE(until([&] { return wentOn() > 0; }));
  EXPECT_EQ(board.leftUploadNum(), 0) << "the day's count comes with the game information";

  client().getListData(BoardMgr::ORDER_TIME, 0);
  ASSERT_TRUE(until([&] { return !spinner && !board.getPage().empty(); }));
  EXPECT_EQ(board.getTotal(), BoardMgr::MAX_UPLOAD_NUM);
  EXPECT_EQ(board.getPage().front()->nick(), "Cook");
}

}  // namespace
}  // namespace game::testing
