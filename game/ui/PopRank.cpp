/*
 * Shows a ranking in a scrolling list whose rows are made once and refilled from the player state.
 * At each opening init reads the ranking status to decide which rows to fill, then opens the popup
 * whatever the status was. Rows without a player are hidden, not removed. The close listener is
 * attached in init and taken off in close, so the two belong together.
 */
#include "game/ui/PopRank.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/PopRankObj.h"
#include "game/ui/RankFrame.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {

PopRank::PopRank(Game* game) : Popup(game) {}

void PopRank::build() {
  xBtn = addRankFrame(*this, "rankTitle", 120);

  scrollSp = std::make_shared<ScrollSprite>();
  scrollSp->x = LIST_X, scrollSp->y = LIST_Y;
  addChild(scrollSp);
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  for (auto& row : _rows) {
    row = std::make_shared<PopRankObj>();
    items.push_back(row);
  }
  const rt::Rect view{0, 0, LIST_W, LIST_H};
  scrollSp->initData(items, view, ScrollSprite::COL, 0, true, view);
  // The ranked rows stay hidden until an opening with the status "set" fills them. Row 0 is
  // skipped, so the own row stays visible.
  for (int i = 1; i <= RANK_MAX; ++i) _rows[i]->visible = false;
  visible = false;
}

void PopRank::fillOwn() {
  const DataMgr& data = DataMgr::getInstance();
  // The own flag must be passed at the first fill already, because the row picks its background
  // only once, then.
  _rows[0]->init(data.getMyRank(), data.getNick(), Main::DEVICE_ID, data.getMyCnt(), "", true);
  _rows[0]->y = 0;
}

void PopRank::init() {
  ensureBuilt();
  xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopRank::onClose);
  DataMgr& data = DataMgr::getInstance();
  const std::string status = data.getRankDataStatus();
  if (status == "set") {
    fillOwn();
    const float rowH = PopRankObj::rowHeight();
    const std::vector<RankData>* list = data.getRankData();
    for (int i = 1; i <= RANK_MAX; ++i) {
      PopRankObj& row = *_rows[i];
      // A null list counts as empty. Rows count from 1 and the list from 0: row 3 shows entry 2
      // and sits at three row heights, which leaves the top slot to the own row.
      if (list && i <= static_cast<int>(list->size())) {
        const RankData& r = (*list)[static_cast<size_t>(i - 1)];
        row.visible = true;
        row.init(r.rank(), r.nick(), r.id(), r.num(), r.thumb());
        row.y = static_cast<float>(i) * rowH;
      } else {
        row.visible = false;
        row.y = 0;
      }
    }
    scrollSp->init();
    scrollSp->update();
    const std::size_t shown = list ? std::min<std::size_t>(list->size(), RANK_MAX) : 0;
    rt::trace("rank", "open with " + std::to_string(shown) + " rows");
  } else if (status == "update") {
    fillOwn();
    scrollSp->init();
    scrollSp->update();
    data.setRankDataStatus("set");  // the next opening refills every row
    rt::trace("rank", "open with the own row refreshed");
  }
  openPop("");
}

void PopRank::onClose(rt::Event&) {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  close();
}

void PopRank::close() {
  scrollSp->destroy();
  xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopRank::onClose);
  closePop(0.5f);
}

}  // namespace game
