#pragma once
// The values a caller hands to the message box (PopMsg::init's `a` and `b`). Which kind a key takes is
// its entry's MsgData in the message table; a value of another kind counts as not handed over.

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace rt {
class DisplayObject;
}

namespace game {

/// `a` of "unlock_deco_gold" and "unlock_deco_gold_ad": the topping icon and what unlocks it.
struct PopMsgUnlock {
  std::shared_ptr<rt::DisplayObject> icon;
  std::function<void(const std::shared_ptr<rt::DisplayObject>& icon)> unlock;
};

/// `a` of "zelu_deco" and "zelu_deco_ad": buying the item and trying it on.
struct PopMsgItemCalls {
  using Call = std::function<void(int category, int index, const std::shared_ptr<rt::DisplayObject>& cell)>;
  Call buy;
  Call trial;
};

/// `b` of the same keys: the item's price (gold) and which item it is.
struct PopMsgItemPrice {
  int price = 0;
  int category = 0;
  int index = 0;
  std::shared_ptr<rt::DisplayObject> cell;  // the shop's cell of the item, handed back unchanged
};

/// One value handed to the box: nothing, a text, a whole number (a contest entry's idx, a place, an
/// amount), a callback taking nothing, or one of the payloads above.
using PopMsgValue = std::variant<std::monostate, std::string, int, std::function<void()>, PopMsgUnlock,
                                 PopMsgItemCalls, PopMsgItemPrice>;

/// The text of a plain value: a text as it is, a whole number in decimal digits; anything else is empty.
inline std::string plainText(const PopMsgValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  return {};
}

}  // namespace game
