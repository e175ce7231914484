// The eating ranking popup in the root: the rows a reply fills, the digit style of a place by its
// size, the count label, the own row refreshed after a ranking entry, and the thumbnails downloaded
// once a row and run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/board/ContestPicture.h"
#include "game/ui/PopRank.h"
#include "game/ui/PopRankObj.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {
namespace {

// Feeds made-up ranking replies to DataMgr, lets the virtual clock run through the opening, then
// reads the popup's rows and the requests the scripted web recorded. The fixture answers thumbnail
// addresses with a real PNG, so a row can end up with a picture without a network. Row 0 is the
// player's own row, and the rows from 1 up to RANK_MAX hold the places of the reply. Two tests
// build a PopRankObj on its own, and the last one calls the address functions of ContestPicture
// without any popup.
class PopRankTest : public FrameFixture {
 protected:
  PopRankTest() {
    DataMgr::getInstance().init(game.get());
    DataMgr::getInstance().setNick("Me");
    rt::Bitmap picture(98, 95);
    web->answerPrefix(platform().contestUrl + std::string(ContestPicture::THUMB_PATH),
                      rt::ScriptedHttpBackend::Answer::reply(rt::encodePng(picture)));
  }
  PopRank& pop() { return *dynamic_cast<PopRank*>(game->getPopup("PopRank")); }
  /// The ranking reply with `n` rows, as the player state takes it (it opens the popup).
  void reply(int n) {
    nlohmann::json rows = nlohmann::json::array();
    // Counts fall from 100, so place p carries 101 - p: place 3 has 98. Each row gets its own id,
    // so each asks for a thumbnail of its own.
    for (int i = 0; i < n; ++i)
      rows.push_back({{"id", "p" + std::to_string(i + 1)},
                      {"nick", "N" + std::to_string(i + 1)},
                      {"rank_cnt", 100 - i},
                      {"thumb", ""}});
    // 12 and 40 are the own place and count, handed over apart from the rows; they end up in row
    // 0.
    DataMgr::getInstance().setRankData(rows, 12, 40);
    advance(0.35);
  }
  int visibleRows() {
    int n = 0;
    // Starts at 1 to leave out the own row. Row objects up to RANK_MAX must exist even after a
    // short reply, with the unused ones hidden.
    for (int i = 1; i <= PopRank::RANK_MAX; ++i) n += pop().rankRow(i)->visible ? 1 : 0;
    return n;
  }
  std::size_t thumbRequests() const {
    std::size_t n = 0;
    for (const auto& s : web->sent())
      n += s.request.url.find(ContestPicture::THUMB_PATH) != std::string::npos;
    return n;
  }
};

TEST_F(PopRankTest, AReplyFillsTheOwnRowAndAtMostFiftyRows) {
  reply(3);
  ASSERT_TRUE(pop().isOpen());
  EXPECT_EQ(visibleRows(), 3);
  const PopRankObj& own = *pop().rankRow(0);
  EXPECT_TRUE(own.own());
  EXPECT_EQ(own.place(), 12);
  EXPECT_EQ(own.count(), 40);
  EXPECT_EQ(own.nick(), "Me");
  EXPECT_EQ(own.id(), Main::DEVICE_ID);
  EXPECT_EQ(pop().rankRow(2)->place(), 2);
  EXPECT_EQ(pop().rankRow(2)->nick(), "N2");
  EXPECT_EQ(pop().rankRow(3)->count(), 98);
  // Place n lies n row heights down, so place 1 sits at one height and not at 0.
  EXPECT_FLOAT_EQ(pop().rankRow(3)->y, 3 * PopRankObj::rowHeight());
  EXPECT_EQ(sounds->playsOf("SOUND_POP_OPEN").size(), 0u) << "the ranking opens silently";

  pop().close();
  advance(0.35);
  // Closed first, so the second reply goes through a new opening. The end of the list is cut and
  // not its start: row 50 must still hold N50.
  reply(70);
  EXPECT_EQ(visibleRows(), PopRank::RANK_MAX);
  EXPECT_EQ(pop().rankRow(50)->place(), 50);
  EXPECT_EQ(pop().rankRow(50)->nick(), "N50");
}

TEST_F(PopRankTest, APlaceShowsInADigitStyleByItsSize) {
  struct Case {
    int place;
    int digits;
    int style;
  };
  // The cases stand on both sides of each border: 99 still fits two digits, 100 already takes the
  // four-digit display, 9999 keeps it and 10000 moves on to six.
  for (const Case c : {Case{9, 2, NumObj::PYB}, Case{99, 2, NumObj::PYB}, Case{100, 4, NumObj::PYM},
                       Case{9999, 4, NumObj::PYM}, Case{10000, 6, NumObj::PYS}}) {
    SCOPED_TRACE(c.place);
    auto row = std::make_shared<PopRankObj>();
    row->init(c.place, "n", "id", 5, "");
    ASSERT_TRUE(row->placeNum());
    EXPECT_EQ(row->placeNum()->digits(), c.digits);
    EXPECT_EQ(row->placeNum()->style(), c.style);
    EXPECT_EQ(row->placeNum()->num(), c.place);
    const int children = row->numChildren();
    row->init(c.place, "n", "id", 5, "");
    EXPECT_EQ(row->numChildren(), children) << "the place display is replaced, not added";
  }
}

TEST_F(PopRankTest, ACountOfZeroShowsTheLabelWithoutACount) {
  Main::LANG = "en";
  auto row = std::make_shared<PopRankObj>();
  row->init(3, "n", "id", 0, "");
  EXPECT_FALSE(row->countNum()->visible);
  EXPECT_EQ(row->label()->currentFrame(), 3);
  // The same row now gets a count, so the number must come back and the label must move from frame
  // 3 to frame 2; nothing of the zero state may stick.
  row->init(3, "n", "id", 7, "");
  EXPECT_TRUE(row->countNum()->visible);
  EXPECT_EQ(row->label()->currentFrame(), 2);
}

TEST_F(PopRankTest, AnEntryRefreshesTheOwnRowOnlyAndNoThumbnailLoadsTwice) {
  reply(3);
  advance(0.1);
  EXPECT_EQ(thumbRequests(), 4u) << "the own row and three rows";
  EXPECT_TRUE(pop().rankRow(1)->thumbnail());
  EXPECT_FLOAT_EQ(pop().rankRow(1)->thumbnail()->scaleX, PopRankObj::THUMB_SCALE);
  pop().close();
  advance(0.35);

  game->showCustomPopup("rank");  // again, without an entry: the same rows
  advance(0.35);
  EXPECT_EQ(visibleRows(), 3);
  EXPECT_EQ(pop().rankRow(0)->place(), 12);
  pop().close();
  advance(0.35);

  DataMgr& data = DataMgr::getInstance();
  data.setMyRank(2);  // a successful entry
  data.setMyCnt(55);
  // Held before the reopening, so the comparison below is by object: the same pointer means that
  // the row kept its picture.
  const auto thumb = pop().rankRow(0)->thumbnail();
  game->showCustomPopup("rank");
  advance(0.35);
  EXPECT_EQ(pop().rankRow(0)->place(), 2);
  EXPECT_EQ(pop().rankRow(0)->count(), 55);
  EXPECT_EQ(pop().rankRow(0)->thumbnail(), thumb) << "the picture stays";
  EXPECT_EQ(data.getRankDataStatus(), "set");
  // Still four after three openings, one each for the own row and p1 to p3.
  EXPECT_EQ(thumbRequests(), 4u);
}

// Ids and file names come from the server: percent-encoded in the address, refused when they could
// leave their folder.
TEST_F(PopRankTest, PictureAddressesKeepServerNamesInsideTheirFolder) {
  const std::string thumbs = platform().contestUrl + "/fileupload/android/vz/thumb/C0021/";
  const std::string photos = platform().contestUrl + "/fileupload/android/vz/";
  struct Case {
    std::string id;
    std::optional<std::string> thumb;
  };
  // The prefix C0021 stands both as the folder and at the start of the file name. Encoding also
  // covers the percent sign, so the id text %2F becomes %252F and does not decode to a slash.
  const Case cases[] = {
      {"none123", thumbs + "C0021none123.img"},
      {"x?y#z", thumbs + "C0021x%3Fy%23z.img"},
      {"a b%2F", thumbs + "C0021a%20b%252F.img"},
      {"../../x", std::nullopt},
      {"a/b", std::nullopt},
      {"a\\b", std::nullopt},
      {"..", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ContestPicture::thumbUrl(c.id), c.thumb);
  }
  // The name is encoded by its UTF-8 bytes: each Korean syllable gives three escapes, the space
  // gives %20, and the dot stays.
  EXPECT_EQ(ContestPicture::photoUrl("사진 1.jpg"), photos + "%EC%82%AC%EC%A7%84%201.jpg");
  // Two dots in a row are refused even inside a name without a slash.
  EXPECT_EQ(ContestPicture::photoUrl("a..jpg"), std::nullopt);
  EXPECT_EQ(ContestPicture::photoUrl(""), std::nullopt);
}

}  // namespace
}  // namespace game::testing
