/*
 * Holds the game's messages as one constant table and turns an entry into display text. A lookup
 * by key yields the entry, the language picks one of its three templates, and each {NAME} in it is
 * replaced by the caller's argument at the position that NAME has in the entry's fills. Callers
 * therefore pass arguments in fill order, not in the order of the sentence, which may differ
 * between languages. Nothing here changes after start, so returned entries and names stay valid
 * for the whole run.
 */
#include "game/ui/MsgTable.h"

#include <algorithm>

#include "game/util/Lang.h"

namespace game {
namespace {

using enum MsgButtons;

// Indexed by MsgValue.
constexpr std::string_view VALUE_NAMES[] = {"A", "PRICE", "C",     "L", "W",    "G",      "H",           "N",
                                            "K", "MAX",   "LIMIT", "R", "GOLD", "HEARTS", "UNLOCK_PRICE"};
// Catches a value added before UNLOCK_PRICE without a name here. It compares counts alone, so two
// swapped names would still pass, and a value added after UNLOCK_PRICE needs this line changed as
// well.
static_assert(std::size(VALUE_NAMES) == static_cast<std::size_t>(MsgValue::UNLOCK_PRICE) + 1);

// Each of these arrays fixes the argument order of the entries that use it. They have static
// storage because the entries refer to them instead of holding copies. This one serves texts that
// are nothing but the argument, such as "notice", and texts that embed it, such as "ad_reward".
constexpr MsgValue A_FILL[] = {MsgValue::A};
// Fills the text of "zelu_deco". "zelu_deco_ad" names PRICE as its figureValue instead and has no
// fills, so its text takes no argument.
constexpr MsgValue PRICE_FILL[] = {MsgValue::PRICE};
// The arguments 3, 5, 2, 100, 4 give 3 contest likes, 5 kitchen likes, 2 dish washings, 100 gold
// and 4 hearts. Reordering this array without its callers would put numbers against the wrong
// words.
constexpr MsgValue BONUS_FILLS[] = {MsgValue::C, MsgValue::L, MsgValue::W, MsgValue::G, MsgValue::H};
// Gold comes first: the arguments 500 and 20 give "+500Gold +20Heart".
constexpr MsgValue COLLECTION_FILLS[] = {MsgValue::GOLD, MsgValue::HEARTS};
// The argument 2 gives "(2 times left)".
constexpr MsgValue N_FILL[] = {MsgValue::N};
// The argument 3 gives "(3/5)". The 5 is part of the text in all three languages, so another goal
// means editing each of them.
constexpr MsgValue K_FILL[] = {MsgValue::K};
// Unlike that 5, this maximum comes from the caller.
constexpr MsgValue MAX_FILL[] = {MsgValue::MAX};
// The argument 10 gives "10 times or more"; the limit itself is not enforced here.
constexpr MsgValue LIMIT_FILL[] = {MsgValue::LIMIT};
constexpr MsgValue R_FILL[] = {MsgValue::R};

// The texts are kept exactly as the game has always shown them, odd spacing and typos included.
constexpr MsgEntry ENTRIES[] = {
    // Spending gold and rewards.
    {.key = "unlock_deco_gold",
     .ko = "요리를 해서 잠금해제 할 수 있고, 골드를\n사용하면 바로 잠금해제 할 수 "
           "있습니다.\n\n사용하시겠습니까?\n\n\n\n",
     .en = "You can unlock it either by cooking or using golds. Do you want to use golds for it.\n\n\n\n",
     .ja = "料理をしてロックを解除することができ,ゴールドを使用すると,すぐにロックを解除することができます. "
           "使用しますか?\n\n\n\n",
     .buttons = YES_NO,
     .warn = true,
     .figure = MsgFigure::PLATE,
     .figureValue = MsgValue::UNLOCK_PRICE,
     .data = MsgData::ICON_CALLBACK,
     .okAction = MsgAction::PAY_UNLOCK},
    {.key = "unlock_deco_gold_ad",
     .ko = "골드를 사용하거나 동영상광고를 보고\n 바로 잠금해제 할 수 있습니다.\n\n사용하시겠습니까?",
     .en = "You can unlock it either by cooking or using golds or watch video ads.\nDo you want to use it?",
     .ja = "ゴールドを使うか、ビデオ広告を見ることでロックを解除することができます. 使用しますか?",
     .buttons = GOLD_NO_VIDEO,
     .warn = true,
     .figure = MsgFigure::GOLD_YES,
     .figureValue = MsgValue::UNLOCK_PRICE,
     .data = MsgData::ICON_CALLBACK,
     .okAction = MsgAction::PAY_UNLOCK,
     .videoAction = MsgAction::VIDEO_UNLOCK},
    {.key = "zelu_deco",
     .ko = "{PRICE}골드를 사용하여 구매할까요?",
     .en = "Do you want to buy items using{PRICE}gold?",
     .ja = "{PRICE}ゴールドを使用してアイテムを購入したいですか？",
     .fills = PRICE_FILL,
     .buttons = YES_NO,
     .warn = true,
     .data = MsgData::BUY_TRIAL_PRICE,
     .okAction = MsgAction::PAY_ITEM},
    {.key = "zelu_deco_ad",
     .ko = "골드를 사용하여 구매하거나\n동영상 광고를 보고 체험을 할 수 있습니다.\n\n사용하시겠습니까?",
     .en = "You can buy items using gold, or experience items if you are advertising videos.\nDo you want to "
           "use it?",
     .ja =
         "ゴールドを使用してアイテムを購入したり、動画広告面アイテム体験をすることができます. 使用しますか?",
     .buttons = GOLD_NO_VIDEO,
     .warn = true,
     .figure = MsgFigure::GOLD_YES,
     .figureValue = MsgValue::PRICE,
     .data = MsgData::BUY_TRIAL_PRICE,
     .okAction = MsgAction::PAY_ITEM,
     .videoAction = MsgAction::VIDEO_CHAR},
    {.key = "not_enough_gold",
     .ko = "골드가 부족합니다. 골드를 충전할까요?",
     .en = "Not enough golds.\n Do you want to charge golds?",
     .ja = "ゴールドが足りません.\nゴールドをチャージしますか?",
     .buttons = YES_NO,
     .warn = true,
     .okAction = MsgAction::OPEN_SHOP},
    {.key = "max_level",
     .ko = "이미 최고 레벨입니다.",
     .en = "Already maximum level.",
     .ja = "すでに最高レベルです.",
     .warn = true},
    {.key = "gold",
     .ko = "골드획득!",
     .en = "Golds achieved!",
     .ja = "ゴールド獲得!",
     .warn = true,
     .topPicture = 1,
     .narrow = true,
     .figure = MsgFigure::AT_PICTURE},
    {.key = "bonusGold",
     .ko = "다른 유저들에게\n콘테스트 좋아요 {C}개\n내주방 좋아요 {L}개\n설거지 {W}회\n를 "
           "받았습니다.\n보너스 골드 {G}, 보너스 하트 {H} 획득!",
     .en = "You have received {C} Contest Like it, {L} Kitchen Like it, {W} Dish Washing from other players. "
           "Obtained {G} bonus golds, {H} bonus heart!",
     .ja = "他のユーザーに\nコンテストいいね {C}個.\nキッチンいいね {L}個\nお皿を洗う "
           "{W}回してもらいました.\nボーナスゴールド {G}, ボーナスハート {H} 獲得!",
     .fills = BONUS_FILLS,
     .topPicture = 1,
     .narrow = true,
     .figure = MsgFigure::AT_PICTURE,
     .figureValue = MsgValue::G,
     .okAction = MsgAction::PAY_BONUS},
    {.key = "dayKingReward",
     .ko = "요리왕이 되었습니다!\n 보너스 골드와 하트를 얻었습니다!",
     .en = "You become King of Cooking!\n Obtained bonus golds and heart!",
     .ja = "料理王になりました!\nボーナスゴールドとハートを獲得しました!",
     .topPicture = 0,
     .narrow = true,
     .light = true,
     .okAction = MsgAction::DAY_KING_REWARD},
    {.key = "collectionReward",
     .ko = "도감이 완성되었습니다.\n\n +{GOLD}골드 +{HEARTS}하트",
     .en = "Collection completed.\n\n +{GOLD}Gold +{HEARTS}Heart",
     .ja = "図鑑が完成しました.\n\n +{GOLD}ゴールド +{HEARTS}ハート",
     .fills = COLLECTION_FILLS,
     .effects = {"SOUND_HEART_BIG", "SOUND_BUY0", "SOUND_BUY1"},
     .topPicture = 0,
     .narrow = true,
     .light = true,
     .okAction = MsgAction::COLLECTION_REWARD},
    // Cooking, notices and free texts.
    {.key = "end_cook",
     .ko = "요리를 그만 하시겠습니까?\n\n\n\n",
     .en = "Do you want to stop cooking?\n\n\n\n",
     .ja = "料理をやめますか?\n\n\n\n",
     .buttons = YES_NO,
     .warn = true,
     .data = MsgData::CALLBACK,
     .okAction = MsgAction::END_COOK},
    {.key = "notice",
     .ko = "{A}",
     .en = "{A}",
     .ja = "{A}",
     .fills = A_FILL,
     .dropCarriageReturns = true,
     .buttons = YES_NO,
     .buttonsWithoutAction = OK,
     .warn = true,
     .data = MsgData::TEXT_ACTION,
     .okAction = MsgAction::NOTICE},
    {.key = "tip",
     .ko = "{A}",
     .en = "{A}",
     .ja = "{A}",
     .fills = A_FILL,
     .warn = true,
     .topPicture = 0,
     .narrow = true,
     .data = MsgData::TEXT},
    {.key = "game_evt",
     .ko = "{A}",
     .en = "{A}",
     .ja = "{A}",
     .fills = A_FILL,
     .warn = true,
     .data = MsgData::TEXT},
    {.key = "coming_soon", .ko = "준비중 입니다.", .en = "Coming soon.", .ja = "Coming soon.", .warn = true},
    // The contest.
    {.key = "contest_upload_succ",
     .ko = "출전 성공!\n({N}회 남음)\n지금 확인할까요?",
     .en = "Successfully entered the contest!\n({N} times left)\nDo you want to check it now?",
     .ja = "出展成功!\n({N}回残り)\n今すぐチェックしますか?",
     .fills = N_FILL,
     .buttons = YES_NO,
     .effects = {"SOUND_POP_OPEN"},
     .okAction = MsgAction::SHOW_BOARD},
    {.key = "contest_upload_fail",
     .ko = "출전 실패!",
     .en = "Failed to enter the contest.",
     .ja = "出展失敗!",
     .warn = true},
    {.key = "contest_vote_succ",
     .ko = "투표 성공!\n더 많은 투표를 해서 보너스 출전권을\n얻어보세요~ ({K}/5)",
     .en = "Successfully voted!\n Vote more and get bonus contest entrance pass~ ({K}/5)",
     .ja = "投票成功!\n より多くの投票してボーナスの出場権を得てください~ ({K}/5)",
     .fills = K_FILL,
     .effects = {"SOUND_SAVE"}},
    {.key = "contest_bonus_upload",
     .ko = "출전권 보너스 획득 성공!\n(최대 {MAX}개)",
     .en = "Successfully obtained bonus contest entrance pass!\n(Maximum {MAX}passes)",
     .ja = "出場ボーナス獲得に成功!\n(最大 {MAX}個)",
     .fills = MAX_FILL,
     .warn = true},
    {.key = "contest_upload_max",
     .ko = "오늘은 더이상 출전을 할 수 없어요\n내일 다시 도전을 하거나 더 많은\n보너스 출전권을 얻어보세요~",
     .en = "You can't compete in the contest anymore for today.\nYou can challenge tomorrow or get more "
           "bonus contest entrance pass.",
     .ja = "今日はもう出場をすることができません.\n明日もう一度挑戦するか,"
           "より多くのボーナスの出場権を得てください~",
     .warn = true},
    {.key = "contest_guide_upload",
     .ko = "더 많은 투표를 해서 보너스 출전권을 얻어보세요~",
     .en = "Vote more and get bonus contest entrance pass.",
     .ja = "より多く投票してボーナスの出場権を得てください~",
     .warn = true},
    {.key = "contest_remove",
     .ko = "요리왕 출전 데이터를 삭제할까요?",
     .en = "Do you want to delet King of Cooking contest history data?",
     .ja = "料理王出場データを削除しますか?",
     .buttons = YES_NO,
     .warn = true,
     .data = MsgData::ENTRY_ID,
     .okAction = MsgAction::REMOVE_ENTRY},
    {.key = "select_no_data",
     .ko = "데이터가 부족합니다.",
     .en = "Not enough data.",
     .ja = "データが足りません.",
     .warn = true,
     .data = MsgData::IGNORED},
    // The eating ranking.
    {.key = "rank_eat",
     .ko = "랭킹을 등록하면 음식 먹은\n숫자 기록이 초기화 됩니다.\n\n등록하시겠습니까?",
     .en = "If you register ranking, eaten food history will be defaulted. Do you want to register?",
     .ja = "ランキングを登録すると、食べた数の記録が初期化されます.\n 登録しますか?",
     .buttons = YES_NO,
     .warn = true,
     .okAction = MsgAction::RANK_EAT},
    {.key = "rank_eat_err",
     .ko = "기존보다 더 적은 숫자는 랭킹에 등록할 수 없습니다.",
     .en = "You can't register lower amount than original ranking.",
     .ja = "従来より少ない数はランキングに登録することはできません.",
     .warn = true},
    {.key = "rank_eat_err2",
     .ko = "랭킹등록은 {LIMIT}개 이상부터 가능합니다.",
     .en = "You can register ranking, if you have eaten {LIMIT} times or more.",
     .ja = "ランキング登録は {LIMIT}個以上から可能です.",
     .fills = LIMIT_FILL,
     .warn = true},
    {.key = "reg_rank_succ",
     .ko = "랭킹이 등록되었습니다. 현재 랭킹은 {R}위 입니다.",
     .en = "Successfully registerd!\n You current ranking is {R}",
     .ja = "ランキングが登録されました. 現在ランキングは {R}位です.",
     .fills = R_FILL},
    {.key = "reg_rank_err",
     .ko = "랭킹이 등록에 실패했습니다.",
     .en = "Failed to register ranking!",
     .ja = "ランキング登録に失敗しました.",
     .warn = true},
    // Network and version.
    {.key = "network_err_exit",
     .ko = "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.",
     .en = "Network signal is weak. Please restart later.",
     .ja = "ネットワーク接続がよくありません.\nしばらく後に再度実行してください.",
     .warn = true,
     .okAction = MsgAction::EXIT_APP},
    // The game goes on after this one: it must not send the player away to restart.
    {.key = "network_err_continue",
     .ko = "네트워크 접속이 원할하지 않습니다.\n게임은 계속됩니다.\n잠시후에 다시 시도해주세요.",
     .en = "Network signal is weak.\nThe game goes on.\nPlease try again later.",
     .ja = "ネットワーク接続がよくありません.\nゲームは続きます.\nしばらく後に再度お試しください.",
     .warn = true},
    {.key = "ver_err",
     .ko = "새로운 버전으로 업데이트가 필요합니다.\n\"OK\"를 눌러서 확인해보세요.",
     .en = "You need to update.\n Press 'OK' to check detailed information.",
     .ja = "新しいバージョンにアップデートする必要があります.\n「OK」を押して確認してください.",
     .warn = true,
     .data = MsgData::IGNORED,
     .okAction = MsgAction::LINK_MARKET},
    {.key = "conn_resave",
     .ko = "네트워크 접속이 원할하지 않습니다.\n다시 저장하시려면 OK를 눌러주세요.",
     .en = "Network signal is weak.\n Press 'OK' to save again.",
     .ja = "ネットワーク接続がよくありません.\n 再度保存するには,[OK]を押してください.",
     .warn = true},
    // Rewarded videos.
    {.key = "ready_video",
     .ko = "이벤트!\n지금 동영상 광고를 끝까지 시청하시면\n200~10 하트를 얻을 수 있습니다.\n지금 시청할까요?",
     .en = "EVENT!\nIf you watch this video ad, you can get 200~10 hearts.\nDo you want to watch it now?",
     .ja = "イベント!\n今の動画広告を最後まで視聴すると200~10 ハートを得ることができます.\n今,視聴します?",
     .buttons = YES_NO,
     .warn = true,
     .okAction = MsgAction::VIDEO_RAND_HEART},
    {.key = "ad_reward",
     .ko = "{A} 하트를 보상으로 받았습니다.",
     .en = "{A} Hearts was rewarded.",
     .ja = "{A} ハートを補償でもらいました.",
     .fills = A_FILL,
     .warn = true,
     .data = MsgData::NUMBER},
    {.key = "ad_reward_powerup",
     .ko = "{A} 파워업 아이템을 보상으로 받았습니다.",
     .en = "{A} Power Up Item was rewarded.",
     .ja = "{A} パワーアップアイテムを補償でもらいました.",
     .fills = A_FILL,
     .warn = true,
     .data = MsgData::NUMBER},
    {.key = "ad_reward_fail",
     .ko = "동영상 광고를 끝까지 시청하셔야 보상을 받으실 수 있습니다.",
     .en = "You have to watch the video ad until the end to get reward.",
     .ja = "動画広告を最後まで視聴しないと補償を受けることができません.",
     .warn = true},
};

// The languages go in as Korean, Japanese, English, while the entries list them as Korean,
// English, Japanese. All are string views, so a swap would compile without complaint.
std::string_view textFor(const MsgEntry& entry, std::string_view lang) {
  return Lang::of(lang, entry.ko, entry.ja, entry.en);
}

// The argument of the fill named `name`, or nothing when the entry has no such fill or the caller
// handed over fewer arguments.
std::string_view argFor(const MsgEntry& entry, std::string_view name, std::span<const MsgArg> args) {
  // A name's index in fills is also its argument's index. For "collectionReward", {HEARTS} is fill
  // 1, so a caller passing one argument gets its gold filled in and an empty text for the hearts.
  // The returned view borrows from args and must be used while they live.
  for (std::size_t i = 0; i < entry.fills.size(); ++i) {
    if (MsgTable::valueName(entry.fills[i]) == name)
      return i < args.size() ? std::string_view(args[i].value) : "";
  }
  // An unknown name also yields nothing, so a misspelt placeholder vanishes from the message
  // instead of showing its braces.
  return {};
}

}  // namespace

// A view of the static table in the order it is written; there is nothing to free.
std::span<const MsgEntry> MsgTable::entries() {
  return ENTRIES;
}

// Scans from the top for an exact, case-sensitive match. Keys must be unique: with a duplicate the
// first entry wins and the later one cannot be reached by key. The pointer refers to the static
// table, and null means that no entry has the key.
const MsgEntry* MsgTable::find(std::string_view key) {
  const auto* it =
      std::find_if(std::begin(ENTRIES), std::end(ENTRIES), [&](const MsgEntry& e) { return e.key == key; });
  return it == std::end(ENTRIES) ? nullptr : it;
}

// Copies the template in one pass. For "{A} Hearts was rewarded." with the argument 20, open is 0
// and close is 2, the name is "A", "20" is appended, and the rest is copied from position 3.
// Inserted text is not scanned again, so an argument that itself contains "{A}" appears as it is.
std::string MsgTable::text(const MsgEntry& entry, std::string_view lang, std::span<const MsgArg> args) {
  const std::string_view tmpl = textFor(entry, lang);
  std::string out;
  // Room for the template alone; longer arguments make the string grow.
  out.reserve(tmpl.size());
  std::size_t pos = 0;
  // Ends here when a placeholder closes the template, as in "{A}", where pos reaches the size 3.
  while (pos < tmpl.size()) {
    const std::size_t open = tmpl.find('{', pos);
    // With no opening brace, close takes over npos, so the single test below covers both a missing
    // and an unclosed brace.
    const std::size_t close = open == std::string_view::npos ? open : tmpl.find('}', open);
    if (close == std::string_view::npos) {
      // The remainder goes out unchanged, an unclosed brace included.
      out.append(tmpl.substr(pos));
      break;
    }
    // Empty when the placeholder stands right at pos, as at the start of a text.
    out.append(tmpl.substr(pos, open - pos));
    // The name lies strictly between the braces. In "({K}/5)" they stand at 1 and 3, so it starts
    // at 2 and is 3 - 1 - 1 = 1 character long.
    for (char c : argFor(entry, tmpl.substr(open + 1, close - open - 1), args)) {
      // Filters arguments alone, not the template: in "notice", "a\r\nb" becomes "a\nb". Going
      // byte by byte does not harm UTF-8 text, because a carriage return byte cannot occur inside
      // a multi-byte character.
      if (c != '\r' || !entry.dropCarriageReturns) out.push_back(c);
    }
    // Steps past the closing brace, so every round moves forward even when the argument was empty.
    pos = close + 1;
  }
  return out;
}

// Lets callers write the arguments in braces. The list lives until the call is over and the result
// is a string of its own, so nothing refers to the list afterwards.
std::string MsgTable::text(const MsgEntry& entry, std::string_view lang, std::initializer_list<MsgArg> args) {
  return text(entry, lang, std::span<const MsgArg>(args.begin(), args.size()));
}

// An unknown key comes back as the text itself, with the arguments ignored, so a missing message
// shows up under its key instead of as an empty popup.
std::string MsgTable::text(std::string_view key, std::string_view lang, std::span<const MsgArg> args) {
  const MsgEntry* entry = find(key);
  return entry ? text(*entry, lang, args) : std::string(key);
}

// The same braces form for a lookup by key, with the same fallback for an unknown one.
std::string MsgTable::text(std::string_view key, std::string_view lang, std::initializer_list<MsgArg> args) {
  return text(key, lang, std::span<const MsgArg>(args.begin(), args.size()));
}

// Not range-checked: the value must be a declared MsgValue, for which the assertion on VALUE_NAMES
// provides a slot. argFor compares these names with the text between braces, so renaming one means
// changing the templates that use it.
std::string_view MsgTable::valueName(MsgValue value) {
  return VALUE_NAMES[static_cast<std::size_t>(value)];
}

}  // namespace game
