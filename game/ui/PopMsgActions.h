#pragma once
// What the message box's messages do in the game: the rewards a message pays as it opens, the values
// its texts and figures show, and what OK/yes and the video button run for each key (the message
// table's MsgAction). The box (PopMsg) only shows; it hands each press here with the values the
// message was opened with. One per box, owned by it; every call is safe from the box's own listener.

#include "game/ui/MsgTable.h"
#include "game/ui/PopMsgData.h"

namespace game {

class PopMsg;

class PopMsgActions {
 public:
  /// `box` (the owner) is closed, reopened and used as the sender of screen changes.
  explicit PopMsgActions(PopMsg& box) : _box(box) {}

  /// Whether `entry` has nothing to say any more: the collection reward asked twice (two hub entries
  /// in a row), which the first one paid.
  bool alreadyPaid(const MsgEntry& entry) const;
  /// Pays what `entry` pays as it opens (the bonus, the collection: the box's tg and th then hold what
  /// was paid). Returns whether hearts were due but withheld (the top level takes none).
  bool payOnOpen(const MsgEntry& entry);
  /// The number `which` stands for now; `b` is the message's second value.
  int value(MsgValue which, const PopMsgValue& b) const;
  /// Runs `action` for the message on show, opened with `a` and `b`. Taken by value: closing the box
  /// may open a queued message over what the box holds.
  void run(MsgAction action, PopMsgValue a, PopMsgValue b);

 private:
  /// Takes `amount` gold when the player has it; otherwise opens "not_enough_gold" in place.
  bool pay(int amount);
  bool payBonus();
  bool payCollection();
  /// Shows what tg and th paid as pickups, and sets both back to 0.
  void showPaid();
  void runNotice(const std::string& act);

  PopMsg& _box;
  int _bonusW = 0;  // dishes washed by friends, counted when the bonus opened
};

}  // namespace game
