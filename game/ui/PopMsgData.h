#pragma once
// The values a caller hands to the message box (PopMsg::init's `a` and `b`) for the messages that
// carry callbacks. Plain values travel as themselves: a text as std::string (or nlohmann::json), a
// number as int (or json), a contest entry id as int, a callback alone as std::function<void()>.

#include <any>
#include <functional>
#include <memory>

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
  using Call = std::function<void(int category, int index, const std::any& cell)>;
  Call buy;
  Call trial;
};

/// `b` of the same keys: the item's price (gold) and which item it is.
struct PopMsgItemPrice {
  int price = 0;
  int category = 0;
  int index = 0;
  std::any cell;  // the shop's cell of the item, handed back unchanged
};

}  // namespace game
