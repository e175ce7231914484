#pragma once
// Every message the message box can show, found by its key: the text in Korean, English and
// Japanese, the buttons, the sound played on opening, the extras around the text, what the two
// values handed to the box mean and what OK/yes and the video button do. The table only describes;
// the box (PopMsg) shows, plays and runs what an entry names. Nothing here traces: the box traces
// what it opens.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace game {

/// The buttons a message shows; the values are the box's button modes.
enum class MsgButtons : std::uint8_t {
  NONE = 0,           // no button
  OK = 1,             // OK alone
  YES_NO = 2,         // yes and no
  GOLD_NO_VIDEO = 3,  // gold-yes with the price, no, and the video button
};

/// A value a message shows: in its texts as {NAME} (the enumerator's name), or as its figure. The
/// box works each one out from its owner when the message opens.
enum class MsgValue : std::uint8_t {
  A,       // the first value handed to the message (a text or a whole number), as given
  PRICE,   // the item's price: the first member of the second value
  C,       // contest likes received from other players (getBonusExp)
  L,       // kitchen likes received (getFriLike)
  W,       // dishes washed by friends (getFriWash), no more than the dirty dishes in the kitchen
  G,       // bonus gold: (C + L) x VOTE_GET_GOLD + W x WASH_GOLD
  H,       // bonus hearts paid: W x WASH_HEART (half as many again by the bonus draw, 0 at the top level)
  N,       // contest uploads left today (leftUploadNum of BoardMgr)
  K,       // votes cast in this run modulo 5, or 5 when that is 0
  MAX,     // MAX_UPLOAD_NUM of BoardMgr
  LIMIT,   // EAT_RANK_LIMIT of FoodMgr
  R,       // the player's place in the eating ranking (getMyRank)
  GOLD,    // COLLECTION_GOLD, gold of the collection reward
  HEARTS,  // COLLECTION_HEArt, hearts of the collection reward
  UNLOCK_PRICE,  // UNLOCK_PRICE of InGameConst, shown as a figure only
};

/// Where a message shows its figure (a six-digit display).
enum class MsgFigure : std::uint8_t {
  NONE,        // no figure
  AT_PICTURE,  // the plate figure at (66, -107), beside the top picture
  PLATE,       // the gold plate with its figure, below the text
  GOLD_YES,    // on the gold-yes button, as the price
};

/// What the two values handed to a message (`a` first, `b` second) carry.
enum class MsgData : std::uint8_t {
  NONE,             // nothing is handed over
  IGNORED,          // `a` is handed over but not read (a version, a sender)
  ICON_CALLBACK,    // a = [topping icon, unlock callback(icon), ...]
  BUY_TRIAL_PRICE,  // a = [buy callback, trial callback], b = [price, category, item index, item cell]
  CALLBACK,         // a = a callback taking no arguments
  ENTRY_ID,         // a = the idx of a contest entry
  TEXT,             // a = the text to show
  TEXT_ACTION,      // a = the notice's text, b = its action ("tnk", "adpop", "tapjoy", "shop", an address) or
                    // none
  NUMBER,           // a = a whole number to show
};

/// What a button runs. "Close" is the box's destroy: hide, then open the next queued message.
enum class MsgAction : std::uint8_t {
  NONE,               // the button is not shown
  CLOSE,              // close
  PAY_UNLOCK,         // pay UNLOCK_PRICE, call a's callback with a's icon, close
  PAY_ITEM,           // pay b's price, call a's buy callback with b's category, item index and cell, close
  OPEN_SHOP,          // close, open the charge shop (popup key "shop")
  PAY_BONUS,          // close, send the G gold and H hearts paid as it opened flying from (240, 400)
  DAY_KING_REWARD,    // hide the light, close, ask the server for the contest winner's reward
  COLLECTION_REWARD,  // hide the light, send the reward paid as it opened flying, close
  END_COOK,           // close, call a
  NOTICE,             // close, run the notice's own action if it was given one
  SHOW_BOARD,         // close, stop every sound, sort the board by time, change screen "decoToBoard"
  REMOVE_ENTRY,       // close, send the removal of the contest entry a
  RANK_EAT,           // refuse in place ("rank_eat_err2", "rank_eat_err") or send the ranking entry; stays
  EXIT_APP,           // quit the application; stays
  LINK_MARKET,        // open the game's store page; stays, so each OK opens it again
  VIDEO_RAND_HEART,   // start a rewarded video for "rand_heart"; stays until its outcome replaces it
  VIDEO_UNLOCK,       // close, start a rewarded video for "unlock" with a
  VIDEO_CHAR,         // close, start a rewarded video for "char" with [a's trial callback, b]
};

/// One message. Texts are UTF-8 with {NAME} where a value of `fills` goes.
struct MsgEntry {
  std::string_view key;
  std::string_view ko;
  std::string_view en;
  std::string_view ja;
  /// The values the texts take, in the order `MsgTable::text` expects its arguments.
  std::span<const MsgValue> fills{};
  /// Carriage returns are taken out of the values before they go in (notices arrive with CR LF).
  bool dropCarriageReturns = false;
  MsgButtons buttons = MsgButtons::OK;
  /// The buttons instead of `buttons` when the second value (a notice's action) is not handed over.
  std::optional<MsgButtons> buttonsWithoutAction{};
  /// Plays the common warning sound (C_WARN) on opening.
  bool warn = false;
  /// Effect sounds played together on opening; empty names are unused places.
  std::array<std::string_view, 3> effects{};
  /// Frame of the top picture, or none.
  std::optional<std::uint8_t> topPicture{};
  /// Text width 170 instead of 320, keeping its left edge, so the picture has the right side.
  bool narrow = false;
  MsgFigure figure = MsgFigure::NONE;
  /// The number the figure shows; none leaves the figure as it was.
  std::optional<MsgValue> figureValue{};
  /// Shows the rotating light behind the box.
  bool light = false;
  MsgData data = MsgData::NONE;
  MsgAction okAction = MsgAction::CLOSE;  // OK, yes and gold-yes
  MsgAction videoAction = MsgAction::NONE;
  /// The key whose texts show instead when the reward's hearts are not paid (the top level takes
  /// none), so the message announces only what the player gets.
  std::string_view withoutHearts{};
};

/// A value going into a text: a text as it is, or a whole number in decimal digits.
struct MsgArg {
  std::string value;
  MsgArg(std::string text) : value(std::move(text)) {}
  MsgArg(std::string_view text) : value(text) {}
  MsgArg(const char* text) : value(text) {}
  template <typename Int>
  requires std::is_integral_v<Int> MsgArg(Int number) : value(std::to_string(number)) {}
};

class MsgTable {
 public:
  /// Every entry, in the table's order. The storage is static and lives for the whole run.
  static std::span<const MsgEntry> entries();
  /// The entry of `key` (compared exactly), or null when the table has none.
  static const MsgEntry* find(std::string_view key);
  /// The text of `entry` for `lang` ("ko" Korean, "ja" Japanese, anything else English) with the
  /// i-th argument put where the entry's i-th fill goes. A missing argument puts nothing there.
  static std::string text(const MsgEntry& entry, std::string_view lang, std::span<const MsgArg> args);
  static std::string text(const MsgEntry& entry, std::string_view lang,
                          std::initializer_list<MsgArg> args = {});
  /// As above for the entry of `key`; a key the table does not know gives the key itself, so a box
  /// opened with a wrong key shows what was asked for instead of an empty message.
  static std::string text(std::string_view key, std::string_view lang, std::span<const MsgArg> args);
  static std::string text(std::string_view key, std::string_view lang,
                          std::initializer_list<MsgArg> args = {});
  /// The name a value is written with in the texts ("PRICE", "C" ...).
  static std::string_view valueName(MsgValue value);
};

}  // namespace game
