/*
 * Shows the kitchen ranking as a scrolling list whose 51 rows are created once and filled at the
 * first opening. Later openings only restart the list and the listeners, so a changed ranking does
 * not appear. init and hide are a pair: one attaches the close button, list and row listeners, the
 * other detaches them before the popup leaves.
 */
#include "game/ui/PopHouseRank.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/PopHouseRankObj.h"
#include "game/ui/RankFrame.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

PopHouseRank::PopHouseRank(Game* game) : Popup(game) {}

PopHouseRank::~PopHouseRank() = default;

void PopHouseRank::build() {
  _xBtn = addRankFrame(*this, "houseTitle", 60);
  _list = std::make_shared<ScrollSprite>();
  _list->x = LIST_X, _list->y = LIST_Y;
  addChild(_list);
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  for (auto& row : _rows) {
    row = std::make_shared<PopHouseRankObj>(_game, *this);
    items.push_back(row);
  }
  const rt::Rect view{0, 0, LIST_W, LIST_H};
  _list->initData(items, view, ScrollSprite::COL, PopHouseRankObj::rowHeight(), true, view);
  for (auto& row : _rows) row->y = 0;
  visible = false;
}

void PopHouseRank::init() {
  ensureBuilt();
  if (!_armed) {
    _armed = true;
    _xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopHouseRank::onClose);
  }
  if (_firstOpen) {
    _firstOpen = false;
    FriendMgr& friends = FriendMgr::getInstance();
    const std::vector<FriendData>* ranking = friends.getRankData();
    _rows[0]->init(friends.getMyRank(), DataMgr::getInstance().getNick(), Main::DEVICE_ID,
                   friends.getMyLike(), "", true);
    const float step = PopHouseRankObj::rowHeight();
    // Row 0 is the player's own, so ranking entry i - 1 goes to row i. With 3 kitchens, rows 1 to
    // 3 stand one, two and three row heights down and rows 4 to 50 stay hidden at y 0. A null
    // ranking hides all 50.
    for (int i = 1; i <= RANK_MAX; ++i) {
      PopHouseRankObj& row = *_rows[i];
      if (ranking && i <= static_cast<int>(ranking->size())) {
        const FriendData& rec = (*ranking)[i - 1];
        row.visible = true;
        row.init(i, rec.nick(), rec.id(), rec.like(), rec.thumb(), false, rec);
        row.y = step * static_cast<float>(i);
      } else {
        row.visible = false;
        row.y = 0;
      }
    }
    rt::trace("houserank", "filled with " + std::to_string(ranking ? ranking->size() : 0) + " kitchens");
  }
  // Comes after the fill, which changes the rows' visibility and positions.
  _list->init(true);
  _list->update(true);
  for (auto& row : _rows) row->initEvent();
  openPop("");
}

void PopHouseRank::hide(bool animated) {
  _list->destroy();
  if (_armed) {
    _armed = false;
    _xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopHouseRank::onClose);
  }
  for (auto& row : _rows) row->disposeEvent();
  if (animated) {
    closePop(0.5f);
  } else {
    // Stops a scale tween still running, which would otherwise go on changing the scale set below.
    if (platform().app) platform().app->juggler().removeTweens(this);
    setScale(1);
    visible = false;
  }
}

void PopHouseRank::onClose() {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  hide(true);
}

}  // namespace game
