/*
 * Lists games as cards in a three-column scrolling grid and sums up in a bar how many of them have
 * been played. build lays out the fixed parts once, and makeCards turns the server's rows into
 * cards at the first opening. Each init then counts the cards afresh, fills the bar and arms taps
 * on the games not yet played. close undoes what init switched on: the list, the card taps and the
 * button listener.
 */
#include "game/ui/PopAwards.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/AwardObj.h"
#include "game/objects/BarObj.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/device/Device.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

namespace game {
PopAwards::PopAwards(Game* game) : Popup(game) {}

const char* PopAwards::hintText() {
  return Lang::pick("모든 보파젤루 게임에서 하트를 모아 보세요.",
                    "すべてのヴォパゼルゲームでハートを集めてみましょう.",
                    "Collect hearts from every Vopa Zelu games.");
}

void PopAwards::build() {
  dim = makeDimBox(0.7f, 240, 400);
  addChild(dim);
  auto bg = Assets::image(*Assets::getPopup(), "popBgM0000");
  bg->setScale(1.12f);
  bg->x = 240 - bg->width() / 2, bg->y = 400 - bg->height() / 2;
  addChild(bg);
  auto inner = Assets::image(*Assets::getPopup(), "popInBg0000");
  inner->x = 240 - inner->width() / 2, inner->y = LIST_Y - 12;
  addChild(inner);
  auto title = Assets::image(*Assets::getPopup(), Lang::langFrameName("awardTitle"));
  title->x = 240 - title->width() / 2, title->y = bg->y + 14;
  addChild(title);
  xBtn = std::make_shared<rt::Button>(Assets::getPopup()->getTexture("xBtn0000"));
  xBtn->x = bg->x + bg->width() - xBtn->width() - 12, xBtn->y = bg->y + 10;
  addChild(xBtn);
  auto label = Assets::image(*Assets::getPopup(), Lang::langFrameName("progressTxt"));
  label->x = 52, label->y = 190;
  addChild(label);
  barObj = std::make_shared<BarObj>();
  barObj->x = 150, barObj->y = 186;
  addChild(barObj);
  auto strip = Assets::image(*Assets::getPopup(), "popBar0000");
  strip->setWidth(390);
  strip->x = 240 - strip->width() / 2, strip->y = 236;
  addChild(strip);
  const bool ja = Lang::ja();
  hint = std::make_shared<rt::TextField>(383, 22, hintText(), ja ? "" : "Verdana",
                                         ja           ? 12.f
                                         : Lang::ko() ? 18.f
                                                      : 14.f,
                                         0xffffff, ja);
  // The three languages differ in length and size, so the text may shrink to stay within the 383 x
  // 22 field on the strip.
  hint->setAutoScale(true);
  hint->x = 240 - 383 / 2.f, hint->y = strip->y + (strip->height() - 22) / 2;
  hint->touchable = false;
  addChild(hint);
  scrollSp = std::make_shared<ScrollSprite>();
  scrollSp->x = LIST_X, scrollSp->y = LIST_Y;
  addChild(scrollSp);
  visible = false;
}

// Needs scrollSp, so build must have run. Rows that are not objects are passed over, and a reply
// that is not a list gives blank cards only.
void PopAwards::makeCards() {
  const nlohmann::json& rows = DataMgr::getInstance().getNewList();
  if (rows.is_array())
    for (const auto& row : rows)
      if (row.is_object()) vAward.push_back(std::make_shared<AwardObj>(row, this));
  // An empty list already counts as a multiple of three, so the padding below would add nothing;
  // this first blank card makes it fill one whole row. Four games likewise become six cards.
  if (vAward.empty()) vAward.push_back(std::make_shared<AwardObj>(nlohmann::json(), this));
  while (vAward.size() % 3 != 0) vAward.push_back(std::make_shared<AwardObj>(nlohmann::json(), this));
  std::vector<std::shared_ptr<rt::DisplayObject>> items(vAward.begin(), vAward.end());
  scrollSp->initData(items, rt::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL);
  // Cards run left to right, then down: card 4 goes to column 1 of row 1. update follows once
  // every card has its place.
  for (size_t i = 0; i < vAward.size(); ++i) {
    vAward[i]->x = static_cast<float>(i % 3) * AwardObj::W;
    vAward[i]->y = static_cast<float>(i / 3) * AwardObj::H;
  }
  scrollSp->update();
}

void PopAwards::init() {
  ensureBuilt();
  // makeCards leaves at least three cards, so it runs only once; a server list that changes later
  // does not alter them.
  if (vAward.empty()) makeCards();
  scrollSp->init(true);
  _played = _total = 0;
  for (auto& card : vAward) {
    // Blank padding cards carry no data and must not count as games.
    if (!card->getData()) continue;
    ++_total;
    if (card->isThisGame()) {
      ++_played;
      card->updateHeart(DataMgr::getInstance().getLevel());
    } else if (card->hasLevel()) {
      ++_played;
    } else {
      // Only a game without a level reacts to taps. close turns taps off on every card, so this
      // has to be armed again at each opening.
      card->listenTaps(true);
    }
  }
  // A list without games shows 0 of 0 and an empty bar.
  barObj->progress(_total > 0 ? static_cast<double>(_played) / _total : 0.0);
  barObj->setHNum(_played);
  barObj->setHMaxNum(_total);
  openPop("SOUND_POP_OPEN");
  xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopAwards::close);
}

void PopAwards::close() {
  closePop(0.5f);
  scrollSp->destroy();
  for (auto& card : vAward) card->listenTaps(false);
  xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopAwards::close);
  SoundMgr::getInstance().playSound("SOUND_POP_CLOSE");
}

// An empty id is dropped here, since the market address built from it would name no package.
void PopAwards::linkMarket(const std::string& appId) {
  if (!platform().device || appId.empty()) return;
  platform().device->openUrl(Main::android() ? "market://details?id=" + appId : appId);
}

}  // namespace game
