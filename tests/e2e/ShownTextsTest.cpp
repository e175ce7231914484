// The session checks themselves: what they let through and what they catch, on traces written here.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/ContactSheet.h"
#include "tests/e2e/ShownTexts.h"

namespace e2e {
namespace {

TEST(ShownTextsTest, NamesNumbersAndTheSessionsOwnMessagesPass) {
  // The doubled backslash leaves a backslash and an n in the trace, the form isMessage compares
  // against, while the single \n ends a trace line. The closing [message] line is of another
  // category, so linesOf drops it.
  const std::string ko =
      "[text] Mina\n[text] 2027-01-16\n[text] 투표 성공!\\n더 많은 투표를 해서 보너스 출전권을\\n얻어보세요~ "
      "(1/5)\n"
      "[text] 5 하트를 보상으로 받았습니다.\n[text] AdMob interstitial (stand-in)\n[message] ad_reward\n";
  expectShownTextsRead(ko, "ko");
  // The Japanese "coming soon" is the English one, and the network messages read alike in two languages.
  expectShownTextsRead("[text] Coming soon.\n", "ja");
  expectShownTextsRead("[text] Network signal is weak. Please restart later.\n", "en");
}

TEST(ShownTextsTest, AnotherLanguagesMessageAnOverflowOrAnUndrawableTextFails) {
  const struct {
    const char* trace;
    const char* lang;
  } cases[] = {
      // English messages in Latin letters pass the script test but are not the player's language.
      {"[text] Successfully voted!\\n Vote more and get bonus contest entrance pass~ (3/5)\n", "ko"},
      {"[text] 40 Hearts was rewarded.\n", "ja"},
      {"[text] Do you want to buy items using1200gold?\n", "ja"},
      {"[text] overflow PopMsg.msgTxt 320x160: You have received 2 Contest Like it\n", "en"},
      {"[text] no font draws every character of: \xE2\x98\x83\n", "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace);
    // The macro wants exactly one non-fatal failure, and the empty substring accepts whatever it
    // says. The overflow and no-font lines meet this because expectShownTextsRead moves on to the
    // next text after reporting them.
    EXPECT_NONFATAL_FAILURE(expectShownTextsRead(c.trace, c.lang), "");
  }
}

TEST(ShownTextsTest, TheContactSheetHoldsEveryShotInTheOrderTaken) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("zelu-sheet-" + std::to_string(::getpid()));
  // A folder left by an earlier run with the same process id could hold other pictures and upset
  // the count of 3.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::uint8_t colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const char* names[3] = {"b.png", "a.png", "c.png"};  // taken in this order
  for (int i = 0; i < 3; ++i) {
    rt::Bitmap shot(48, 80);
    for (int p = 0; p < 48 * 80; ++p) {
      std::copy(colours[i], colours[i] + 3, shot.pixels.data() + p * 4);
      shot.pixels[p * 4 + 3] = 255;
    }
    ASSERT_TRUE(game::testing::writePng(shot, folder / names[i]));
    // Times one second apart make b.png the oldest and c.png the newest, however fast the files
    // are written. Sorting by name would put a.png first and fail the colour check.
    fs::last_write_time(folder / names[i], fs::file_time_type::clock::now() + std::chrono::seconds(i));
  }
  const ContactSheetLayout layout{.columns = 2, .tileWidth = 12, .tileHeight = 20, .gap = 2};
  ASSERT_EQ(writeContactSheet(folder, "sheet.png", layout), 3);
  ASSERT_EQ(writeContactSheet(folder, "sheet.png", layout), 3) << "the sheet is not a shot of its own";
  const std::optional<rt::Bitmap> sheet = rt::loadImageFile((folder / "sheet.png").string());
  ASSERT_TRUE(sheet);
  // Each tile takes 12 + 2 by 20 + 2 pixels and one more gap closes the edge. Three shots in two
  // columns need two rows, so the sheet is 30 by 46.
  EXPECT_EQ(sheet->width, 2 * 14 + 2);
  EXPECT_EQ(sheet->height, 2 * 22 + 2);
  // Samples the centre of tile n, away from gaps and scaled edges: n = 2 is column 0, row 1, so x
  // = 2 + 0 + 6 = 8 and y = 2 + 22 + 10 = 34.
  auto middle = [&](int n) { return sheet->at(2 + (n % 2) * 14 + 6, 2 + (n / 2) * 22 + 10); };
  for (int n = 0; n < 3; ++n)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(middle(n)[c], colours[n][c]) << "tile " << n << " channel " << c;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace e2e
