// The contest board and the winner popup drawn on the offscreen display: a downloaded photo fills
// the picture's place (and only it), written to <build>/gamepixel/ for a reviewer.

#include <gtest/gtest.h>

#include "game/ui/PopKing.h"
#include "runtime/backend/render/Display.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class BoardPixelTest : public BoardFixture {
 protected:
  BoardPixelTest() {
    // Every photo is one opaque red.
    rt::Bitmap red(8, 8);
    for (int i = 0; i < 64; ++i) red.pixels[i * 4] = 255, red.pixels[i * 4 + 3] = 255;
    web->answerPrefix(PHOTOS, rt::ScriptedHttpBackend::Answer::reply(rt::encodePng(red)));
  }
  rt::Bitmap frame(rt::Display& display, const std::string& name) {
    return shoot(display, app->stage(), name);
  }
  static bool red(const rt::Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.at(x, y);
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
  }
};

TEST_F(BoardPixelTest, APhotoFillsThePicturePlaceOfItsEntryAndOfTheWinner) {
  auto display = rt::Display::open({.headless = true});
  ASSERT_TRUE(display);
  answerList(json::array({row(1, "other"), row(2, "other")}), 2);
  enterBoard();
  advance(0.5);
  const rt::Bitmap board = frame(*display, "board.png");
  // The first entry's picture: 400 x 354 at (39, 60) of the entry, the entry at (2, 80).
  const float left = InBoard::LIST_X + BoardObj::PICTURE_X, top = InBoard::LIST_Y + BoardObj::PICTURE_Y;
  EXPECT_TRUE(red(board, static_cast<int>(left + 20), static_cast<int>(top + 100)));
  EXPECT_TRUE(red(board, static_cast<int>(left + 380), static_cast<int>(top + 200)));
  EXPECT_FALSE(red(board, static_cast<int>(left - 10), static_cast<int>(top + 100)));  // the frame
  go("boardToGame");

  game->showCustomPopup("king", BoardData(9, "w", "Winner", "vz_9.jpg", 40, "2026-12-26"));
  advance(0.5);
  if (const auto& notice = game->getLayer("PopImgNotice")) notice->visible = false;
  const rt::Bitmap king = frame(*display, "king.png");
  // The winner's picture: 400 x 354 at (38, 164).
  EXPECT_TRUE(red(king, 60, 200));
  EXPECT_TRUE(red(king, 420, 500));
  EXPECT_FALSE(red(king, 20, 400));
}

}  // namespace
}  // namespace game::testing
