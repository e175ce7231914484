/*
 * Checks the message table: that the entries agree with themselves, what their texts look like
 * once filled, and which buttons and actions they carry. The first test walks over the whole table
 * and holds for entries added later, apart from the fixed count. The others look up chosen keys
 * and compare with wording and actions written out by hand. Texts go through MsgTable::text, which
 * takes a key, a language and values in order, while the remaining fields are read from the entry
 * that find returns.
 */
#include "game/ui/MsgTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// The names between braces in `text`, which must all close.
std::set<std::string> placeholders(std::string_view text) {
  // A set, because a text may show the same value in two places while the entry lists it once.
  std::set<std::string> names;
  // Goes on right after the opening brace and not after the closing one, so a brace opened inside
  // another is found too and shows up as an odd name.
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    EXPECT_NE(close, std::string_view::npos) << text;
    // EXPECT only records the failure, so the loop has to stop itself before it computes a length
    // from npos.
    if (close == std::string_view::npos) break;
    names.emplace(text.substr(open + 1, close - open - 1));
  }
  return names;
}

TEST(MsgTable, EveryKeyOnceWithAllThreeTextsAndTheValuesTheyShow) {
  const auto entries = MsgTable::entries();
  // Adding or removing a message means changing this number too, so that a lost entry does not go
  // unnoticed.
  EXPECT_EQ(entries.size(), 36u);
  std::set<std::string_view> keys;
  for (const MsgEntry& e : entries) {
    SCOPED_TRACE(std::string(e.key));
    EXPECT_TRUE(keys.insert(e.key).second) << "key twice";
    // Compares addresses, so the lookup has to return the very entry of the table. It also fails
    // for the second of two equal keys.
    EXPECT_EQ(MsgTable::find(e.key), &e);
    std::set<std::string> fills;
    for (MsgValue v : e.fills) fills.emplace(MsgTable::valueName(v));
    // The set drops repeats, so it is smaller than the list when a value is named twice.
    EXPECT_EQ(fills.size(), e.fills.size()) << "a value filled twice";
    for (std::string_view text : {e.ko, e.en, e.ja}) {
      EXPECT_FALSE(text.empty());
      // Equality works both ways: a language may neither leave out a value the entry fills nor ask
      // for one that it does not.
      EXPECT_EQ(placeholders(text), fills) << text;
    }
    // The video button exists only in the gold-yes mode, and every mode-3 message gives it work.
    EXPECT_EQ(e.videoAction != MsgAction::NONE, e.buttons == MsgButtons::GOLD_NO_VIDEO);
    EXPECT_NE(e.okAction, MsgAction::NONE);
    EXPECT_FALSE(e.figureValue && e.figure == MsgFigure::NONE) << "a figure value with no place to show it";
  }
}

// The values are given in the order in which the entry fills them and are the same for the three
// languages.
struct TextCase {
  const char* key;
  std::vector<MsgArg> args;
  const char* ko;
  const char* en;
  const char* ja;
};

// Expected texts are written as the game's wording has them, numbers and line breaks included.
const TextCase TEXT_CASES[] = {
    {"zelu_deco",
     {1200},
     "1200골드를 사용하여 구매할까요?",
     "Do you want to buy items using1200gold?",
     "1200ゴールドを使用してアイテムを購入したいですか？"},
    {"bonusGold",
     {2, 0, 1, 120, 5},
     "다른 유저들에게\n콘테스트 좋아요 2개\n내주방 좋아요 0개\n설거지 1회\n를 받았습니다.\n보너스 골드 120, "
     "보너스 하트 5 획득!",
     "You have received 2 Contest Like it, 0 Kitchen Like it, 1 Dish Washing from other players. Obtained "
     "120 bonus "
     "golds, 5 bonus heart!",
     "他のユーザーに\nコンテストいいね 2個.\nキッチンいいね 0個\nお皿を洗う "
     "1回してもらいました.\nボーナスゴールド 120, "
     "ボーナスハート 5 獲得!"},
    {"contest_vote_succ",
     {5},
     "투표 성공!\n더 많은 투표를 해서 보너스 출전권을\n얻어보세요~ (5/5)",
     "Successfully voted!\n Vote more and get bonus contest entrance pass~ (5/5)",
     "投票成功!\n より多くの投票してボーナスの出場権を得てください~ (5/5)"},
    {"collectionReward",
     {1500, 100},
     "도감이 완성되었습니다.\n\n +1500골드 +100하트",
     "Collection completed.\n\n +1500Gold +100Heart",
     "図鑑が完成しました.\n\n +1500ゴールド +100ハート"},
    {"ver_err",
     {},
     "새로운 버전으로 업데이트가 필요합니다.\n\"OK\"를 눌러서 확인해보세요.",
     "You need to update.\n Press 'OK' to check detailed information.",
     "新しいバージョンにアップデートする必要があります.\n「OK」を押して確認してください."},
    {"unlock_deco_gold_ad",
     {},
     "골드를 사용하거나 동영상광고를 보고\n 바로 잠금해제 할 수 있습니다.\n\n사용하시겠습니까?",
     "You can unlock it either by cooking or using golds or watch video ads.\nDo you want to use it?",
     "ゴールドを使うか、ビデオ広告を見ることでロックを解除することができます. 使用しますか?"},
    {"coming_soon", {}, "준비중 입니다.", "Coming soon.", "Coming soon."},
    {"ad_reward",
     {150},
     "150 하트를 보상으로 받았습니다.",
     "150 Hearts was rewarded.",
     "150 ハートを補償でもらいました."},
    // A notice arrives with CR LF line ends: each line shows once, with no empty line between.
    {"notice",
     {"line one\r\nline two\r\n"},
     "line one\nline two\n",
     "line one\nline two\n",
     "line one\nline two\n"},
    // Other free texts keep what they are given, braces included.
    {"tip", {"a\r\n{N}"}, "a\r\n{N}", "a\r\n{N}", "a\r\n{N}"},
    // A value not handed over leaves its place empty.
    {"rank_eat_err2",
     {},
     "랭킹등록은 개 이상부터 가능합니다.",
     "You can register ranking, if you have eaten  times or more.",
     "ランキング登録は 個以上から可能です."},
};

TEST(MsgTable, TextsInEachLanguageWithTheirValues) {
  for (const TextCase& c : TEXT_CASES) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(MsgTable::text(c.key, "ko", c.args), c.ko);
    EXPECT_EQ(MsgTable::text(c.key, "en", c.args), c.en);
    EXPECT_EQ(MsgTable::text(c.key, "ja", c.args), c.ja);
  }
}

// After "network_err_continue" the game goes on, so it must not tell the player to restart, as the
// quitting "network_err_exit" does.
TEST(MsgTable, TheContinueMessageSaysTheGameGoesOnAndNotToRestart) {
  struct Words {
    const char* lang;
    const char* restart;
    const char* goesOn;
  };
  for (const Words& w :
       {Words{"ko", "실행", "계속"}, Words{"en", "restart", "goes on"}, Words{"ja", "実行", "続"}}) {
    SCOPED_TRACE(w.lang);
    const std::string goesOn = MsgTable::text("network_err_continue", w.lang);
    EXPECT_EQ(goesOn.find(w.restart), std::string::npos) << goesOn;
    EXPECT_NE(goesOn.find(w.goesOn), std::string::npos) << goesOn;
    // The quitting message must contain the word. Otherwise a misspelt word in this table would
    // let the check for its absence pass without testing anything.
    EXPECT_NE(MsgTable::text("network_err_exit", w.lang).find(w.restart), std::string::npos);
  }
}

TEST(MsgTable, LanguagesOtherThanKoreanAndJapaneseReadEnglish) {
  // Language codes are compared exactly: "KO" in capitals is not Korean and reads English.
  for (const char* lang : {"fr", "", "KO", "en"}) {
    EXPECT_EQ(MsgTable::text("max_level", lang), "Already maximum level.") << lang;
  }
}

TEST(MsgTable, UnknownKeyIsNotFoundAndShowsItself) {
  EXPECT_EQ(MsgTable::find("no_such_key"), nullptr);
  EXPECT_EQ(MsgTable::find("Notice"), nullptr);  // keys compare exactly
  // The values are ignored when there is no entry, and the player sees the bare key in place of a
  // text.
  EXPECT_EQ(MsgTable::text("no_such_key", "ko", {1, 2}), "no_such_key");
}

// The action behind the OK or yes button and the one behind the video button. NONE stands where
// the message has no video button.
struct ButtonCase {
  const char* key;
  MsgButtons buttons;
  MsgAction ok;
  MsgAction video;
};

TEST(MsgTable, ButtonsAndWhatTheyRun) {
  const ButtonCase cases[] = {
      {"max_level", MsgButtons::OK, MsgAction::CLOSE, MsgAction::NONE},
      {"not_enough_gold", MsgButtons::YES_NO, MsgAction::OPEN_SHOP, MsgAction::NONE},
      {"unlock_deco_gold", MsgButtons::YES_NO, MsgAction::PAY_UNLOCK, MsgAction::NONE},
      {"unlock_deco_gold_ad", MsgButtons::GOLD_NO_VIDEO, MsgAction::PAY_UNLOCK, MsgAction::VIDEO_UNLOCK},
      {"zelu_deco_ad", MsgButtons::GOLD_NO_VIDEO, MsgAction::PAY_ITEM, MsgAction::VIDEO_CHAR},
      {"network_err_exit", MsgButtons::OK, MsgAction::EXIT_APP, MsgAction::NONE},
      {"ver_err", MsgButtons::OK, MsgAction::LINK_MARKET, MsgAction::NONE},
      {"ready_video", MsgButtons::YES_NO, MsgAction::VIDEO_RAND_HEART, MsgAction::NONE},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.key);
    const MsgEntry* e = MsgTable::find(c.key);
    // ASSERT and not EXPECT, since the lines below read through the pointer. A missing key
    // therefore ends the whole test and the later cases do not run.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->buttons, c.buttons);
    EXPECT_EQ(e->okAction, c.ok);
    EXPECT_EQ(e->videoAction, c.video);
  }
  // A notice asks yes/no only when it carries an action.
  const MsgEntry* notice = MsgTable::find("notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->buttons, MsgButtons::YES_NO);
  // The entry holds both button sets, and this one is for a notice that arrives without an action,
  // where a yes would have nothing to run.
  EXPECT_EQ(notice->buttonsWithoutAction, MsgButtons::OK);
}

}  // namespace
}  // namespace game
