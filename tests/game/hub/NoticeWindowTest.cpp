// Which server notices the hub shows: the text of the player's language and the inclusive version
// window, with versions compared part by part.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/manager/NoticeData.h"
#include "game/screens/InGame.h"
#include "game/util/Version.h"

namespace game::testing {
namespace {

TEST(NoticeWindowTest, AVersionHeldAsANumberReadsAsItsShortestText) {
  EXPECT_EQ(Version::text(1.13), "1.13");
  EXPECT_EQ(Version::text(2), "2");
}

NoticeData notice(const char* desc_k, const char* desc_e, nlohmann::json min, nlohmann::json max) {
  return NoticeData::fromRow({{"type", "notice_new"},
                              {"desc_k", desc_k},
                              {"desc_e", desc_e},
                              {"data", "shop"},
                              {"ver_min", min},
                              {"ver_max", max}});
}

TEST(NoticeWindowTest, LanguageFieldAndInclusiveWindowDecide) {
  struct Case {
    NoticeData n;
    const char* lang;
    const char* version;
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      {notice("한", "en", 1.0, 1.4), "ko", "1.5", std::nullopt},  // above the window
      {notice("한", "en", 1.0, 1.5), "ko", "1.5", "한"},          // upper end inclusive
      {notice("한", "en", 1.5, 2.0), "en", "1.5", "en"},          // lower end inclusive
      {notice("한", "en", 1.6, 2.0), "en", "1.5", std::nullopt},  // below the window
      {notice("한", "en", 1.0, 2.0), "ja", "1.5", "en"},          // Japanese reads the English field
      {notice("", "en", 1.0, 2.0), "ko", "1.5", std::nullopt},    // no Korean text: not the English one
      {notice("한", "", 1.0, 2.0), "en", "1.5", std::nullopt},
      {notice("한", "en", "1.9", "1.10"), "en", "1.10", "en"},  // text bounds keep their parts
      {notice("한", "en", "1.9", "1.10"), "en", "1.13.0", std::nullopt},
      {notice("한", "en", "1.13.0", "1.13.0"), "en", "1.13", "en"},
      {notice("한", "en", nullptr, nullptr), "en", "1.13", std::nullopt},  // no window: never shown
  };
  for (const Case& c : cases)
    EXPECT_EQ(InGame::noticeText(c.n, c.lang, c.version), c.shown)
        << c.lang << " " << c.version << " [" << c.n.ver_min_text() << ", " << c.n.ver_max_text() << "]";
}

}  // namespace
}  // namespace game::testing
