// The hub's arrival sequence: what the first entry of a run turns the game info into, and the
// collection reward checked at every entry. Everything but the collection reward opens in the same
// instant; the root's layer order stacks the popups (new games over picture notices over messages).

#include "game/Game.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/NoticeData.h"
#include "game/manager/ReplyRow.h"
#include "game/screens/InGame.h"
#include "game/ui/PopMsg.h"
#include "game/util/Lang.h"
#include "game/util/Version.h"
#include "runtime/app/App.h"

namespace game {

std::optional<std::string> InGame::noticeText(const NoticeData& notice, const std::string& lang,
                                              const std::string& version) {
  const std::string& text = Lang::of<const std::string&>(lang, notice.desc_k(), notice.desc_e());
  if (text.empty()) return std::nullopt;
  if (!Version::within(version, notice.ver_min_text(), notice.ver_max_text())) return std::nullopt;
  return text;
}

void InGame::firstArrival() {
  DataMgr& data = DataMgr::getInstance();
  PopMsg& msg = PopMsg::getInstance();

  data.chkCacheUpHeartGold();

  for (const nlohmann::json& row : data.getNewList()) {
    if (ReplyRow::textOf(row, "app_id") != Main::APP_ID && ReplyRow::textOf(row, "imgYN") == "Y") {
      msg.showCustomPopup("newgame");
      break;
    }
  }

  if (data.getBonusExp() > 0 || data.getFriLike() > 0 ||
      (data.getFriWash() > 0 && FoodMgr::getInstance().getDishNum() > 0))
    msg.reinit("bonusGold");
  if (data.getDayKingReward() > 0) msg.reinit("dayKingReward");

  BoardMgr& board = BoardMgr::getInstance();
  const std::string version = Main::GAME_VERSION_TEXT;
  if (auto notices = board.getNoticeData("notice_new", true)) {
    for (const NoticeData& n : *notices)
      if (auto text = noticeText(n, Lang::current(), version)) msg.reinit("notice", *text, n.data());
  }
  if (auto pictures = board.getNoticeData("notice_img", true)) {
    for (const NoticeData& n : *pictures)
      if (auto file = noticeText(n, Lang::current(), version))
        _game.showCustomPopup("notice_img_data", *file, n.data());
  }
  _game.showCustomPopup("notice_img");
}

void InGame::collectionCheck() {
  if (FoodMgr::getInstance().getIsCollection() <= 0) return;
  platform().app->juggler().delayedCall(this, COLLECTION_DELAY, [] {
    // Asked again at each entry until its OK takes the reward.
    if (FoodMgr::getInstance().getIsCollection() > 0) PopMsg::getInstance().reinit("collectionReward");
  });
}

}  // namespace game
