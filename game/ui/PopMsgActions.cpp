/*
 * Pays what a message owes and carries out what its buttons do. Rewards are paid when the message
 * opens: payOnOpen() credits them through HeartMgr and leaves the amounts in the box's tg and th.
 * value() reads those amounts while the message is on show, and run() later only shows them as
 * pickups and clears them. Purchases work the other way round: gold is taken on the press, just
 * before the purchase callback runs. A payload of the wrong kind never reaches a callback, because
 * each branch checks what the variant holds first.
 */
#include "game/ui/PopMsgActions.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/adtez/OfferwallService.h"
#include "game/custom/InGameConst.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/CharAni.h"
#include "game/ui/ExitDialog.h"
#include "game/ui/PopMsg.h"
#include "runtime/device/Device.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

constexpr double REWARD_X = 240, REWARD_Y = 400;

/// The heroine's thumbnail as PNG, sent with the eating-ranking entry; empty when she has none yet.
std::vector<std::uint8_t> charThumbPng() {
  // The cast gives null both when there is no character and when it is not a CharAni; either way
  // the ranking entry goes out with empty bytes.
  auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  return heroine ? heroine->getCharThumbPng() : std::vector<std::uint8_t>{};
}

/// Addresses a notice may open outside the game: the web and the store, nothing local.
bool openableAddress(const std::string& url) {
  for (std::string_view scheme : {"http://", "https://", "market://"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}

}  // namespace

bool PopMsgActions::alreadyPaid(const MsgEntry& entry) const {
  return entry.okAction == MsgAction::COLLECTION_REWARD && FoodMgr::getInstance().getIsCollection() <= 0;
}

// The result is not a success flag: true means hearts were held back. The day-king case pays
// nothing here, it only reports the top level; its reward is requested in run().
bool PopMsgActions::payOnOpen(const MsgEntry& entry) {
  switch (entry.okAction) {
    case MsgAction::PAY_BONUS:
      return payBonus();
    case MsgAction::COLLECTION_REWARD:
      return payCollection();
    case MsgAction::DAY_KING_REWARD:
      return DataMgr::getInstance().getLevel() >= DataMgr::MAX_LEVEL;
    default:
      return false;
  }
}

bool PopMsgActions::payBonus() {
  // Worked out as it opens: the dishes the friends washed leave the kitchen now, and what they and
  // the likes bring is paid in the same save.
  auto& data = DataMgr::getInstance();
  auto& food = FoodMgr::getInstance();
  // Friends cannot wash more dishes than the kitchen holds: 5 washed with 3 dishes gives w = 3.
  // The inner max keeps the upper bound at 0 or above, since std::clamp needs its bounds in order.
  const int w = std::clamp(data.getFriWash(), 0, std::max(0, food.getDishNum()));
  for (int i = 0; i < w; ++i) food.decDishNum();
  _bonusW = w;
  _box.tg = (data.getBonusExp() + data.getFriLike()) * HeartMgr::VOTE_GET_GOLD + w * HeartMgr::WASH_GOLD;
  const int hearts = w * HeartMgr::WASH_HEART;
  // The dishes are taken off before this call so that the save made with the payment includes
  // them. An empty result means no hearts were credited, which th then shows as 0.
  const std::optional<int> paid = HeartMgr::getInstance().payGoldHeart(_box.tg, hearts);
  if (!paid && _box.tg <= 0) data.saveLocal();  // the dishes taken off, even when nothing pays
  _box.th = paid.value_or(0);
  // With no dishes washed no hearts were due, so nothing counts as withheld even when the result
  // is empty.
  return hearts > 0 && !paid;
}

bool PopMsgActions::payCollection() {
  // The flag is cleared in the save that pays, so the reward can be neither lost nor taken twice.
  FoodMgr::getInstance().setIsCollection(0);
  _box.tg = HeartMgr::COLLECTION_GOLD;
  const std::optional<int> paid = HeartMgr::getInstance().payGoldHeart(_box.tg, HeartMgr::COLLECTION_HEArt);
  _box.th = paid.value_or(0);
  return !paid;
}

void PopMsgActions::showPaid() {
  // Both amounts are copied and zeroed before anything is shown, so a second call shows nothing.
  // The gold and hearts themselves were credited at opening.
  const int gold = _box.tg, hearts = _box.th;
  _box.tg = _box.th = 0;
  HeartMgr& rewards = HeartMgr::getInstance();
  if (gold > 0) rewards.showGold(REWARD_X, REWARD_Y, gold, -1, true);
  if (hearts > 0) rewards.showHeart(REWARD_X, REWARD_Y, hearts, -1, true);
}

// On false the box already shows another message, so the caller must leave without closing it.
// Gold equal to the amount is enough: 100 gold pays a price of 100 and leaves 0.
bool PopMsgActions::pay(int amount) {
  auto& data = DataMgr::getInstance();
  if (data.getGold() < amount) {
    _box.init("not_enough_gold");
    return false;
  }
  data.incGold(-amount);
  return true;
}

void PopMsgActions::run(MsgAction action, PopMsgValue a, PopMsgValue b) {
  switch (action) {
    case MsgAction::NONE:
      break;
    case MsgAction::CLOSE:
      _box.destroy();
      break;
    case MsgAction::PAY_UNLOCK: {
      const auto* unlock = std::get_if<PopMsgUnlock>(&a);
      // Checked before pay(), so a message without a usable callback closes without costing gold.
      if (!unlock || !unlock->unlock) {
        _box.destroy();
        break;
      }
      // A plain break, with no destroy(): closing here would take away the "not_enough_gold"
      // message that pay() has just opened.
      if (!pay(InGameConst::UNLOCK_PRICE)) break;
      unlock->unlock(unlock->icon);
      _box.destroy();
      break;
    }
    case MsgAction::PAY_ITEM: {
      const auto* calls = std::get_if<PopMsgItemCalls>(&a);
      const auto* item = std::get_if<PopMsgItemPrice>(&b);
      if (!calls || !item || !calls->buy) {
        _box.destroy();
        break;
      }
      if (!pay(item->price)) break;
      calls->buy(item->category, item->index, item->cell);
      _box.destroy();
      break;
    }
    case MsgAction::OPEN_SHOP:
      _box.destroy();
      _box.showCustomPopup("shop");
      break;
    case MsgAction::PAY_BONUS:
      showPaid();  // before closing: a queued reward works out its own figures as it opens
      _box.destroy();
      break;
    case MsgAction::DAY_KING_REWARD:
      _box.showLight(false);
      _box.destroy();
      ConnectMgr::getInstance().getDayKingReward();
      break;
    case MsgAction::COLLECTION_REWARD:
      _box.showLight(false);
      showPaid();
      _box.destroy();
      break;
    case MsgAction::END_COOK: {
      const auto* end = std::get_if<std::function<void()>>(&a);
      // Closed first, so that a message opened by the callback is not closed again here. The
      // callback lives in the parameter `a`, not in the box, and so outlasts the closing.
      _box.destroy();
      if (end && *end) (*end)();
      break;
    }
    case MsgAction::NOTICE: {
      _box.destroy();
      runNotice(plainText(b));
      break;
    }
    case MsgAction::SHOW_BOARD:
      _box.destroy();
      SoundMgr::getInstance().stopAll();
      BoardMgr::getInstance().setOrderType(BoardMgr::ORDER_TIME);
      NavigationEvent::changeScreen(_box, "decoToBoard", true);
      break;
    case MsgAction::REMOVE_ENTRY: {
      const auto* idx = std::get_if<int>(&a);
      // idx points into this call's own copy of the value and stays valid after the box is closed.
      _box.destroy();
      if (idx) ConnectMgr::getInstance().removeData(*idx);
      break;
    }
    case MsgAction::RANK_EAT: {
      // Only a total that reaches the limit and is strictly above getMyCnt() is sent. With
      // getMyCnt() at 120, a total of 120 opens "rank_eat_err", while 121 is registered if the
      // limit allows it.
      const int eaten = FoodMgr::getInstance().getTotalFood();
      if (eaten < FoodMgr::EAT_RANK_LIMIT)
        _box.init("rank_eat_err2");
      else if (eaten <= DataMgr::getInstance().getMyCnt())
        _box.init("rank_eat_err");
      else
        ConnectMgr::getInstance().regRank(charThumbPng());
      break;
    }
    case MsgAction::EXIT_APP:
      Main::exitDialog().exitFunc();
      break;
    case MsgAction::LINK_MARKET:
      ConnectMgr::getInstance().linkMarket();
      break;
    case MsgAction::VIDEO_RAND_HEART:
      AdService::get().showVideoAd("rand_heart", {});
      break;
    case MsgAction::VIDEO_UNLOCK: {
      const auto* unlock = std::get_if<PopMsgUnlock>(&a);
      VideoRewardData reward;
      // Without a usable callback the video is still requested, with an empty reward.
      if (unlock && unlock->unlock) {
        // The icon is held weakly: a palette left before the reply must not be kept alive or called.
        reward.callback = [fn = unlock->unlock,
                           icon = std::weak_ptr<rt::DisplayObject>(unlock->icon)](const nlohmann::json&) {
          if (auto alive = icon.lock()) fn(alive);
        };
        reward.setTarget(unlock->icon);
      }
      _box.destroy();
      AdService::get().showVideoAd("unlock", std::move(reward));
      break;
    }
    case MsgAction::VIDEO_CHAR: {
      const auto* calls = std::get_if<PopMsgItemCalls>(&a);
      const auto* item = std::get_if<PopMsgItemPrice>(&b);
      VideoRewardData reward;
      if (calls && item && calls->trial) {
        // Price, category, index and cell are copied into the callback, because the parameters are
        // gone by the time the video's reply arrives.
        reward.callback = [trial = calls->trial, chosen = *item](const nlohmann::json&) {
          trial(chosen.category, chosen.index, chosen.cell);
        };
        reward.args = nlohmann::json::array({item->price, item->category, item->index});
        reward.setTarget(item->cell);
      }
      _box.destroy();
      AdService::get().showVideoAd("char", std::move(reward));
      break;
    }
  }
}

// Known words are tried first; anything else is treated as an address and must pass
// openableAddress(). Without a device, an accepted address does nothing.
void PopMsgActions::runNotice(const std::string& act) {
  if (act.empty()) return;
  if (act == "tnk") {
    OfferwallService::get().showTNK();
  } else if (act == "adpop") {
    OfferwallService::get().showAdpop();
  } else if (act == "tapjoy") {
    OfferwallService::get().showTapjoy();
  } else if (act == "shop") {
    _box.showCustomPopup("shop");
  } else if (!openableAddress(act)) {
    rt::trace("popmsg", "notice address refused");
  } else if (auto* device = platform().device) {
    device->openUrl(act);
  }
}

int PopMsgActions::value(MsgValue which, const PopMsgValue& b) const {
  auto& data = DataMgr::getInstance();
  switch (which) {
    case MsgValue::A:
      return 0;
    case MsgValue::PRICE: {
      const auto* item = std::get_if<PopMsgItemPrice>(&b);
      return item ? item->price : 0;
    }
    case MsgValue::C:
      return data.getBonusExp();
    case MsgValue::L:
      return data.getFriLike();
    case MsgValue::W:
      // This count and the two amounts below were fixed by payOnOpen(). showPaid() sets the
      // amounts back to 0, so they must be read before the press is handled.
      return _bonusW;
    case MsgValue::G:
      return _box.tg;
    case MsgValue::H:
      return _box.th;
    case MsgValue::N:
      return BoardMgr::getInstance().leftUploadNum();
    case MsgValue::K: {
      // Counts within a round of five, from 1 to 5 instead of 0 to 4: 12 votes give 2, while 10
      // votes give 5. No votes at all also gives 5.
      const int k = BoardMgr::getInstance().getVoteNum() % 5;
      return k == 0 ? 5 : k;
    }
    case MsgValue::MAX:
      return BoardMgr::MAX_UPLOAD_NUM;
    case MsgValue::LIMIT:
      return FoodMgr::EAT_RANK_LIMIT;
    case MsgValue::R:
      return data.getMyRank();
    case MsgValue::GOLD:
      return HeartMgr::COLLECTION_GOLD;
    case MsgValue::HEARTS:
      return HeartMgr::COLLECTION_HEArt;
    case MsgValue::UNLOCK_PRICE:
      return InGameConst::UNLOCK_PRICE;
  }
  return 0;
}

}  // namespace game
