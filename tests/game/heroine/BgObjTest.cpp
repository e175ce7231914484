// The kitchen room: the four house items shown for sets at the ends and the default, and when the
// own room is (re)loaded as screens come and go.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/manager/DataMgr.h"
#include "game/objects/BgObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Texture.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class Room : public GameHarness {
 protected:
  Room() {
    room = std::make_shared<BgObj>([this] { return screen; });
    app->stage().addChild(room);
  }
  std::string wall() const { return room->wall()->texture()->name(); }
  std::string floor() const { return room->floor()->texture()->name(); }
  void expectShows(const HouseSet& set) {
    EXPECT_EQ(wall(), "Wall" + std::to_string(set[0] + 1));
    EXPECT_EQ(floor(), "Floor" + std::to_string(set[1] + 1));
    EXPECT_EQ(room->tableA()->currentFrame(), set[2]);
    EXPECT_EQ(room->tableB()->currentFrame(), set[2]);
    EXPECT_EQ(room->carpet()->currentFrame(), set[3]);
  }

  std::string screen = "Game";
  std::shared_ptr<BgObj> room;
};

TEST_F(Room, ShowsTheFourItemsOfAGivenSet) {
  ASSERT_TRUE(room->wall());  // built on reaching the stage
  EXPECT_EQ(room->tableA()->numFrames(), 16);
  EXPECT_EQ(room->carpet()->numFrames(), 16);
  EXPECT_EQ(room->floor()->y, 800 - room->floor()->height());
  EXPECT_EQ(room->tableB()->x, 480 - room->tableB()->width());

  for (const HouseSet set :
       {HouseSet{{0, 0, 0, 0}}, HouseSet{{15, 15, 15, 15}}, HouseSet{}, HouseSet{{15, 0, 3, 9}}}) {
    room->initBg(set, true);
    expectShows(set);
    EXPECT_EQ(room->remembered(), (std::array<int, 4>{-1, -1, -1, -1}));  // a given set is not the own
    EXPECT_EQ(room->wall()->width(), 480);
  }
  EXPECT_TRUE(room->drawMode());
  room->setY(-80);
  EXPECT_EQ(room->y, -80);
}

TEST_F(Room, OwnRoomLoadsOnChangeOrWhenAScreenForcesIt) {
  DataMgr& data = DataMgr::getInstance();
  room->initBg(std::nullopt, false);
  expectShows(HouseSet{});
  EXPECT_EQ(room->remembered(), (std::array<int, 4>{3, 3, 3, 3}));

  // No change on the hub: nothing reloads, the picture object stays.
  const auto shownWall = room->wall()->texture();
  room->initBg(std::nullopt, false);
  EXPECT_EQ(room->wall()->texture(), shownWall);

  // A wallpaper previewed in the shop and not bought: back on the hub the owned one shows again.
  screen = "Zelu";
  room->initBg(std::nullopt, true);
  room->changeBg(HouseSet::CATE_WALL, 12);
  EXPECT_EQ(wall(), "Wall13");
  screen = "Game";
  room->initBg(std::nullopt, false);
  EXPECT_EQ(wall(), "Wall4");
  EXPECT_EQ(room->lastSpecialScreen(), "Game");

  // A friend's room, then leaving the friend screen (still current): the own room again.
  screen = "Friend";
  room->initBg(HouseSet{{1, 2, 5, 7}}, true);
  expectShows(HouseSet{{1, 2, 5, 7}});
  room->initBg(std::nullopt, true);
  expectShows(HouseSet{});

  // A placed item shows at the next own request.
  screen = "Game";
  data.setHouseSetValue(HouseSet::CATE_CARPET, 15);
  room->initBg(std::nullopt, false);
  EXPECT_EQ(room->carpet()->currentFrame(), 15);
  EXPECT_EQ(room->remembered()[3], 15);
}

TEST_F(Room, WallsAndFloorsAreLoadedAnewEachTime) {
  room->changeBg(HouseSet::CATE_WALL, 5);
  const auto first = room->wall()->texture();
  room->changeBg(HouseSet::CATE_WALL, 5);
  EXPECT_NE(room->wall()->texture(), first);
  EXPECT_EQ(wall(), "Wall6");
  const float top = room->floor()->y;
  room->changeBg(HouseSet::CATE_FLOOR, 15);
  EXPECT_EQ(floor(), "Floor16");
  EXPECT_EQ(room->floor()->y, top);

  // restoreBg shows the own room without remembering it; an unknown category changes nothing.
  room->restoreBg();
  expectShows(HouseSet{});
  EXPECT_EQ(room->remembered()[0], -1);
  room->changeBg(4, 1);
  expectShows(HouseSet{});

  // An index beyond the catalogue leaves the wall empty; the next good one shows again.
  room->changeBg(HouseSet::CATE_WALL, 16);
  EXPECT_FALSE(room->wall()->texture());
  room->changeBg(HouseSet::CATE_WALL, 0);
  EXPECT_EQ(wall(), "Wall1");
}

}  // namespace
}  // namespace game::testing
