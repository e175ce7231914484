// The texts the servers send come in the player's language. Only the version check says the language;
// the game then reads a Korean member, or one member for every other language (notices `desc_k` /
// `desc_e`, series titles `title_tk` / `title_te`, house ads `title` / `title_e`).
#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

/// Whether the text holds a code point in [low, high] (the text is well-formed UTF-8).
bool hasCodePointIn(const std::string& text, char32_t low, char32_t high) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    if (c >= low && c <= high) return true;
    i += n;
  }
  return false;
}

/// The text reads as written in `lang`: Hangul for Korean, kana for Japanese, plain Latin for English.
bool writtenIn(const std::string& text, const std::string& lang) {
  const bool hangul = hasCodePointIn(text, 0xAC00, 0xD7A3), kana = hasCodePointIn(text, 0x3040, 0x30FF);
  const bool latinOnly = !hasCodePointIn(text, 0x80, 0x10FFFF);
  if (lang == "ko") return hangul;
  if (lang == "ja") return kana && !hangul;
  return latinOnly;
}

class LanguageTest : public ServiceFixture {
 protected:
  json versionCheck(const std::string& lang) {
    return post("/minigame/game_action8.php", {{"info", {{"gid", "M0184"}, {"flag", "verchk"}}},
                                               {"value", {{"fcode", "C0021"}, {"lang", lang}}}})["result"];
  }
  void newUserCheck(const std::string& id) {
    ASSERT_EQ(errcode(act({{"flag", "chk_new"}, {"id", id}, {"fcode", "C0021"}, {"platform", "android"}})),
              "TRUE");
  }
  json gameInfo(const std::string& id) {
    return act({{"flag", "game_info"}, {"id", id}, {"fcode", "C0021"}, {"platform", "android"}})["result"];
  }
};

TEST_F(LanguageTest, NoticesGameNamesAndHouseAdsComeInEachPlayersLanguage) {
  const std::vector<std::string> langs = {"ko", "ja", "en"};
  std::map<std::string, json> houseAds;
  // Each game checks its version and then its player, as the game does at start; the game infos
  // follow later and in another order, so each player's language must have been kept for them.
  for (const auto& lang : langs) {
    houseAds[lang] = versionCheck(lang)["housead_list"];
    newUserCheck("dev-" + lang);
  }
  std::map<std::string, std::string> pictures;
  for (auto it = langs.rbegin(); it != langs.rend(); ++it) {
    const std::string& lang = *it;
    SCOPED_TRACE(lang);
    const bool ko = lang == "ko";
    auto info = gameInfo("dev-" + lang);
    ASSERT_FALSE(info["notice"].empty());
    for (const auto& n : info["notice"]) {
      const std::string shown = n[ko ? "desc_k" : "desc_e"];
      ASSERT_FALSE(shown.empty()) << n.dump();
      EXPECT_FALSE(n.contains("desc_j")) << "only the game's own members are sent";
      if (n["type"] == "notice_new") {
        EXPECT_TRUE(writtenIn(shown, lang)) << shown;
      }
      if (n["type"] == "notice_img") {
        pictures[lang] = shown;
        int status = 0;
        get("/upload/notice/" + shown, &status);
        EXPECT_EQ(status, 200) << shown;
      }
    }
    ASSERT_FALSE(info["new_list"].empty());
    for (const auto& game : info["new_list"]) {
      EXPECT_TRUE(writtenIn(game[ko ? "title_tk" : "title_te"], lang)) << game.dump();
      EXPECT_FALSE(game.contains("title_tj"));
    }
    ASSERT_FALSE(houseAds[lang].empty());
    for (const auto& ad : houseAds[lang]) {
      EXPECT_TRUE(writtenIn(ad[ko ? "title" : "title_e"], lang)) << ad.dump();
      EXPECT_FALSE(ad.contains("title_j"));
    }
  }
  EXPECT_NE(pictures["ja"], pictures["en"]) << "the Japanese player gets a picture of its own";
}

}  // namespace
}  // namespace gameservice::test
