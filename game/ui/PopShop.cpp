/*
 * Shows a scrolling list of offers, each leading to a video ad or an offerwall. build makes the
 * rows for the platform, init picks those to show and attaches the listeners, and close takes
 * these off again. A touch passes through onRowTouch, which tells a tap from a drag, to act, which
 * chooses the service by row name. vItem keeps the rows, while vRealItem points into it for the
 * current opening, so vItem must not grow or shrink while those pointers are in use.
 */
#include "game/ui/PopShop.h"

#include <cctype>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/adtez/AdService.h"
#include "game/adtez/OfferwallService.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {

PopShop::PopShop(Game* game) : Popup(game) {}

// The names serve as texture prefixes in build and as keys in init and act, so a change has to be
// made in all of them. Their order is the order in the list.
std::vector<std::string> PopShop::rowNames() {
  if (Main::ios()) return {"sHeart0"};
  return {"sHeart0", "sGold1", "sHeart1", "sGold2"};
}

bool PopShop::heartsByAdpop() {
  const std::string code(Main::VOPA_ID);
  int n = 0;
  // Reads up to four digits after the first character and stops at anything else: "x12b" gives 1,
  // then 1 * 10 + 2 = 12, so true, while "x9" gives 9, so false. Without a digit there, n stays 0
  // and the answer is false.
  for (size_t i = 1; i < code.size() && i <= 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(code[i]))) break;
    n = n * 10 + (code[i] - '0');
  }
  return n >= 11;
}

void PopShop::build() {
  auto atlas = Assets::getPopup2();

  dim = makeDimBox(0.7f, 240, 400);
  addChild(dim);
  auto bg = std::make_shared<rt::Image>(atlas->getTexture("popBgM0000"));
  bg->setScale(1.12f);
  bg->x = 240 - bg->width() / 2, bg->y = 400 - bg->height() / 2;
  bg->touchable = false;
  addChild(bg);
  title = std::make_shared<rt::MovieClip>(atlas->getTextures("shopTitle"));
  title->x = 240 - title->width() / 2, title->y = bg->y + 14;
  title->touchable = false;
  addChild(title);
  xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  xBtn->x = bg->x + bg->width() - xBtn->width() - 12, xBtn->y = bg->y + 10;
  addChild(xBtn);

  for (const std::string& rowName : rowNames()) {
    Row row{rowName, std::make_shared<rt::Sprite>(), nullptr, nullptr};
    row.vImg = std::make_shared<rt::MovieClip>(atlas->getTextures(rowName + "Bg"));
    row.vImg->name = rowName;
    row.vImg->setScale(ROW_SCALE);
    row.vImg->touchable = false;
    row.item->addChild(row.vImg);
    row.vBtn = std::make_shared<rt::MovieClip>(atlas->getTextures(rowName + "Btn"));
    row.vBtn->name = rowName;
    // The pivot is given in the clip's own unscaled coordinates, hence localBounds. With it in the
    // middle, the button changes size around its centre when pressed.
    row.vBtn->pivotX = row.vBtn->localBounds().width / 2,
    row.vBtn->pivotY = row.vBtn->localBounds().height / 2;
    row.vBtn->setScale(ROW_SCALE);
    row.vBtn->x = row.vImg->width() - row.vBtn->width() / 2 - 14;
    row.vBtn->y = row.vImg->height() / 2;
    row.item->addChild(row.vBtn);
    vItem.push_back(std::move(row));
  }
  scrollSp = std::make_shared<ScrollSprite>();
  scrollSp->x = LIST_X, scrollSp->y = bg->y + LIST_DY;
  addChild(scrollSp);
  visible = false;
}

void PopShop::init() {
  ensureBuilt();
  const int frame = Lang::frame();
  title->setCurrentFrame(frame);
  const bool video = AdService::get().hasVideoAd();
  vRealItem.clear();
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  for (Row& row : vItem) {
    row.vImg->setCurrentFrame(frame);
    row.vBtn->setCurrentFrame(frame);
    // The last opening may have ended during a press, before the scale was restored. Each row is
    // also detached first, so that one left out this time does not linger in the list.
    row.vBtn->setScale(ROW_SCALE);
    row.item->removeFromParent();
    // Asked afresh at each opening, so the video row comes and goes with the supply of ads. On
    // iOS, where it is the only row, the list can be empty.
    if (row.name == "sHeart0" && !video) continue;
    row.item->x = 0, row.item->y = 0;
    vRealItem.push_back(&row);
    items.push_back(row.item);
  }
  scrollSp->initData(items, rt::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL);
  scrollSp->init(true);
  for (Row* row : vRealItem) row->vBtn->addEventListener(rt::Event::TOUCH, this, &PopShop::onRowTouch);
  xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopShop::onClose);
  openPop("SOUND_POP_OPEN");
}

void PopShop::onRowTouch(rt::TouchEvent& e) {
  for (Row* row : vRealItem) {
    if (e.getTouch(row->vBtn.get(), rt::TouchPhase::BEGAN)) {
      row->vBtn->setScale(PRESSED_SCALE);
      return;
    }
    if (const rt::Touch* touch = e.getTouch(row->vBtn.get(), rt::TouchPhase::ENDED)) {
      // Restored before the tap test, so the button also springs back when the touch turns out to
      // be a drag.
      row->vBtn->setScale(ROW_SCALE);
      // A touch that scrolled the list is a drag, not a choice of this row.
      if (!ScrollSprite::isTap(*touch, ScrollSprite::COL)) return;
      // For "sHeart0" this closes the popup, which clears vRealItem while the loop is still
      // running over it. The return below is therefore needed: the loop must not go on to a next
      // element.
      act(row->name);
      SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
      return;
    }
  }
}

void PopShop::act(const std::string& row) {
  OfferwallService& walls = OfferwallService::get();
  if (row == "sHeart0") {
    // The shop closes before the ad is shown. The argument false leaves out the click sound, which
    // onRowTouch plays once act returns.
    close(false);
    AdService::get().showVideoAd("rand_heart", {});
  } else if (row == "sHeart1") {
    // The two walls trade places between this row and "sGold1": when hearts come from Adpop, gold
    // comes from TNK, and the other way round.
    heartsByAdpop() ? walls.showAdpop() : walls.showTNK();
  } else if (row == "sGold1") {
    heartsByAdpop() ? walls.showTNK() : walls.showAdpop();
  } else if (row == "sGold2") {
    walls.openNas(Main::DEVICE_ID);
  }
}

void PopShop::onClose() {
  close(true);
}

void PopShop::close(bool byCloseButton) {
  closePop(0.5f);
  scrollSp->destroy();
  // Goes through vItem instead of vRealItem, so the removal does not depend on which rows were
  // shown.
  for (Row& row : vItem) row.vBtn->removeEventListener(rt::Event::TOUCH, this, &PopShop::onRowTouch);
  xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopShop::onClose);
  ConnectMgr::getInstance().getUpHeart();
  vRealItem.clear();
  SoundMgr::getInstance().playSound("SOUND_POP_CLOSE");
  if (byCloseButton) SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
}

}  // namespace game
