/*
 * Shows one card per menu in a three-column scrolling grid, with a bar for the share already
 * cooked. build creates the display and every card once. Each init redraws the cards from
 * FoodMgr's lists, clears the list of new menus and saves, then opens the popup. close stops the
 * list and the button listener that init started.
 */
#include "game/ui/PopCollection.h"

#include <vector>

#include "game/Assets.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BarObj.h"
#include "game/objects/CollectObj.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

namespace game {
PopCollection::PopCollection(Game* game) : Popup(game) {}

const char* PopCollection::hintText(bool complete) {
  if (complete)
    return Lang::pick("도감을 모두 달성하였습니다.", "図鑑を達成しました.", "Achieved 100% photo book.");
  return Lang::pick("도감을 모두 달성하면 보너스 골드, 하트를 드려요.",
                    "図鑑をすべて達成するとボーナスゴールド,ハートがもらえます.",
                    "If you complete the Collections, you can have bonus gold and heart.");
}

void PopCollection::build() {
  auto atlas = Assets::getPopup();

  dim = makeDimBox(0.7f, 240, 400);
  addChild(dim);
  auto bg = Assets::image(*Assets::getPopup(), "popBgM0000");
  bg->setScale(1.12f);
  bg->x = 240 - bg->width() / 2, bg->y = 400 - bg->height() / 2;
  addChild(bg);
  auto inner = Assets::image(*Assets::getPopup(), "popInBg0000");
  inner->x = 240 - inner->width() / 2, inner->y = LIST_Y - 12;
  addChild(inner);
  auto title = Assets::image(*Assets::getPopup(), Lang::langFrameName("collectionTitle"), {.y = bg->y + 14});
  title->x = 240 - title->width() / 2;
  addChild(title);
  xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  xBtn->x = bg->x + bg->width() - xBtn->width() - 12, xBtn->y = bg->y + 10;
  addChild(xBtn);
  addChild(Assets::image(*Assets::getPopup(), Lang::langFrameName("progressTxt"), {.x = 52, .y = 190}));
  barObj = std::make_shared<BarObj>();
  barObj->x = 150, barObj->y = 186;
  addChild(barObj);
  auto strip = Assets::image(*Assets::getPopup(), "popBar0000", {.y = 236});
  strip->setWidth(390);
  strip->x = 240 - strip->width() / 2;
  addChild(strip);
  const bool ja = Lang::ja();
  // Starts with the text for an unfinished book; init replaces it once the book is complete and
  // never sets this one again.
  popBarTxt = std::make_shared<rt::TextField>(383, 22, hintText(false), ja ? "" : "Verdana",
                                              ja           ? 14.f
                                              : Lang::ko() ? 18.f
                                                           : 14.f,
                                              0xffffff, ja);
  popBarTxt->setAutoScale(true);
  popBarTxt->x = 240 - 383 / 2.f, popBarTxt->y = strip->y + (strip->height() - 22) / 2;
  popBarTxt->touchable = false;
  addChild(popBarTxt);

  scrollSp = std::make_shared<ScrollSprite>();
  scrollSp->x = LIST_X, scrollSp->y = LIST_Y;
  addChild(scrollSp);
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  for (int i = 0; i < InGameConst::COLLECTION_NUM; ++i) {
    // A card's index is its menu number, which lets init reach a card directly from the numbers in
    // FoodMgr's lists.
    vCollect[i] = std::make_shared<CollectObj>(i);
    items.push_back(vCollect[i]);
  }
  scrollSp->initData(items, rt::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL);
  // Card 4 lands in column 1 of row 1, at (123, 145). Three columns take 369 of the list's 380
  // width.
  for (int i = 0; i < InGameConst::COLLECTION_NUM; ++i) {
    vCollect[i]->x = static_cast<float>(i % 3) * CARD_W;
    vCollect[i]->y = 5 + static_cast<float>(i / 3) * CARD_H;
  }
  scrollSp->update();
  visible = false;
}

void PopCollection::init() {
  ensureBuilt();
  scrollSp->init(true);
  FoodMgr& food = FoodMgr::getInstance();
  const auto cooked = food.getMakeFoodArr();
  const int n = static_cast<int>(cooked.size());
  // The cast keeps the fraction: 3 of 6 menus gives 0.5, where whole-number division would give 0
  // until the book is full.
  barObj->progress(static_cast<double>(n) / InGameConst::COLLECTION_NUM);
  barObj->setHNum(n);
  barObj->setHMaxNum(InGameConst::COLLECTION_NUM);
  // The order matters: every card is first set to locked, then the cooked ones are opened, and the
  // new marks go on last. This way a card shows the present state and not that of the last
  // opening.
  for (auto& card : vCollect) card->init(false);
  for (int menu : cooked)
    if (menu >= 0 && menu < InGameConst::COLLECTION_NUM) vCollect[menu]->init(true);
  for (int menu : food.getCNewArr())
    if (menu >= 0 && menu < InGameConst::COLLECTION_NUM) vCollect[menu]->setNew();
  // Cleared only after the loop above has read the list, and before the save. Saving first would
  // keep the marks in the file, and they would show again after a restart.
  food.setCNewArr({});
  DataMgr::getInstance().saveLocal();
  if (n >= InGameConst::COLLECTION_NUM) popBarTxt->setText(hintText(true));
  openPop("SOUND_POP_OPEN");
  xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopCollection::close);
}

// Each init needs a matching close, because the list and the button listener are started anew at
// every opening.
void PopCollection::close() {
  closePop(0.5f);
  scrollSp->destroy();
  SoundMgr::getInstance().playSound("SOUND_POP_CLOSE");
  xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopCollection::close);
}

}  // namespace game
