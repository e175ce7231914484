/*
 * Shows a menu of picture cards and reports the position of the touched one through a callback.
 * init() makes a hidden, locked MenuObj for each choice; delayed calls then bring the cards in
 * with showMenu() and open them to touches. onTouch() stores the choice in _chosen, which
 * hideMenu() and inactive() use afterwards to mark that card. The delayed calls are registered
 * under this object, so destroy() can drop those of an old menu before they act on the cards of a
 * new one.
 */
#include "game/cook/MatMenuObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {

namespace {

rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

}  // namespace

// A card starts hidden and is shown by its own init(), which lets the menu place all cards before
// any appears.
MenuObj::MenuObj(std::string picture, std::string caption)
    : _pictureName(std::move(picture)), _captionName(std::move(caption)) {
  visible = false;
  buildOnce(BuildOn::ADDED);
}

void MenuObj::build() {
  auto atlas = Assets::getAtlasCook2();
  _picture = std::make_shared<rt::MovieClip>(atlas->getTextures(_pictureName));
  addChild(_picture);
  if (!_captionName.empty()) {
    _caption = std::make_shared<rt::MovieClip>(atlas->getTextures(_captionName));
    // The caption's frames are 0 for Korean, 2 for Japanese and 1 for every other language.
    _caption->setCurrentFrame(Lang::ko() ? 0 : Lang::ja() ? 2 : 1);
    _caption->x = 15, _caption->y = 15;
    _caption->touchable = false;
    addChild(_caption);
  }
  _chk = std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture("chk0000"));
  _chk->touchable = false;
  // Centres the tick on the picture in whole pixels: a picture 120 wide and a tick 41 wide give x
  // 39.
  _chk->x = std::floor((_picture->width() - _chk->width()) / 2);
  _chk->y = std::floor((_picture->height() - _chk->height()) / 2);
  _chk->visible = false;
  addChild(_chk);
}

void MenuObj::init() {
  ensureBuilt();
  visible = true;
  _chk->visible = false;
}

void MenuObj::setChk(bool shown) {
  ensureBuilt();
  _chk->visible = shown;
}

// False before the card is built, when there is no tick yet.
bool MenuObj::checked() const {
  return _chk && _chk->visible;
}

void MenuObj::frm(int frame) {
  ensureBuilt();
  _picture->setCurrentFrame(frame);
}

// The caption gets the same tint, so a greyed card darkens as a whole.
void MenuObj::color(std::uint32_t tint) {
  ensureBuilt();
  _picture->setColor(tint);
  if (_caption) _caption->setColor(tint);
}

MatMenuObj::MatMenuObj(CookObj& cookObj) : _cookObj(cookObj) {}

MatMenuObj::~MatMenuObj() {
  if (auto* j = juggler()) j->removeDelayedCalls(this);
}

// SAMETIME uses two columns at x 60 and 420 with rows 120 apart, whatever the count: card 3 lies
// at (420, 520). The other layouts exist for 2, 4 and 6 cards, and any other count puts every card
// at (0, 0). Card 4 of 6 lies at (240, 600).
std::pair<float, float> MatMenuObj::placeOf(int mode, int count, int i) {
  if (mode == SAMETIME)
    return {60.f + 360.f * static_cast<float>(i % 2), 400.f + 120.f * static_cast<float>(i / 2)};
  switch (count) {
    case 2:
      return {150.f + 180.f * static_cast<float>(i), 520.f};
    case 4:
      return {150.f + 180.f * static_cast<float>(i % 2), 450.f + 170.f * static_cast<float>(i / 2)};
    case 6:
      return {80.f + 160.f * static_cast<float>(i % 3), 450.f + 150.f * static_cast<float>(i / 3)};
    default:
      return {0.f, 0.f};
  }
}

void MatMenuObj::init(std::function<void(int)> callBack, const std::string& picture,
                      const std::string& caption, int count, const std::string& prompt, int mode,
                      const std::vector<int>& frames) {
  // Clears the former menu and its waiting calls first, so init() can be used again for the next
  // choice.
  destroy();
  _callBack = std::move(callBack);
  _prompt = prompt;
  _mode = mode;
  _chosen = -1;
  for (int i = 0; i < count; ++i) {
    // Cards past the end of `frames` use their own position: frames 4 1 with three cards show 4, 1
    // and 2. The callback reports the position, not this frame.
    const int f = i < static_cast<int>(frames.size()) ? frames[static_cast<size_t>(i)] : i;
    auto card = std::make_shared<MenuObj>(picture, caption.empty() ? "" : caption + std::to_string(f));
    addChild(card);
    card->idx(i);
    card->frm(f);
    card->pivotX = std::floor(card->width() / 2);
    card->pivotY = std::floor(card->height() / 2);
    auto [cx, cy] = placeOf(mode, count, i);
    card->x = cx, card->y = cy;
    card->touchable = false;
    _cards.push_back(card);
  }
  auto* j = juggler();
  // Without a juggler nothing can be scheduled, and the cards stay hidden and locked.
  if (!j) return;
  if (!_prompt.empty()) j->delayedCall(this, SHOW_DELAY, [this] { _cookObj.showBubble(_prompt); });
  j->delayedCall(this, SHOW_DELAY, [this] { showMenu(); });
  j->delayedCall(this, TOUCH_DELAY, [this] {
    for (auto& card : _cards) {
      card->touchable = true;
      card->addEventListener(rt::Event::TOUCH, this, &MatMenuObj::onTouch);
    }
  });
}

void MatMenuObj::showMenu() {
  auto* j = juggler();
  for (size_t n = 0; n < _cards.size(); ++n) {
    // A copy of the pointer, so the card lives until the delayed call below has run.
    auto card = _cards[n];
    const int i = static_cast<int>(n);
    // The cards pop in one after another, 0.1 s apart, so the third appears at 0.2 s. Its growth
    // has the same delay and starts as it becomes visible.
    if (_mode == SEQUENCE) {
      auto showCard = [card] { card->init(); };
      if (i == 0 || !j)
        showCard();
      else
        j->delayedCall(this, 0.1 * i, showCard);
      if (j) {
        card->scaleX = card->scaleY = 1;
        rt::TweenOptions o;
        o.transition = rt::Transitions::easeOutBack;
        o.from = true;
        o.delay = 0.1 * i;
        o.owner = this;
        j->tween(*card, 0.3, {{"scale", 0.5f}}, o);
      }
    } else {
      card->init();
      card->touchable = true;
      card->alpha = 1;
      card->addEventListener(rt::Event::TOUCH, this, &MatMenuObj::onTouch);
      if (j) {
        rt::TweenOptions o;
        o.from = true;
        o.owner = this;
        // Even cards slide in from the left and odd ones from the right, matching the two columns
        // of placeOf().
        j->tween(*card, 0.2, {{"x", card->x + (i % 2 == 0 ? -100.f : 100.f)}}, o);
      }
    }
  }
}

// A touch is taken by the first visible and open card it began on.
void MatMenuObj::onTouch(rt::Event& e) {
  auto& touch = static_cast<rt::TouchEvent&>(e);
  for (auto& card : _cards) {
    if (!card->visible || !card->touchable || !touch.getTouch(card.get(), rt::TouchPhase::BEGAN)) continue;
    // Hidden before the callback, so a bubble that the callback shows is not taken away again.
    if (!_prompt.empty()) _cookObj.hideBubble();
    // Stored before the callback, which may call hideMenu() and needs the choice to be known.
    _chosen = card->idx();
    auto keep = card;  // the callback may rebuild the list
    if (_callBack) _callBack(_chosen);
    // Just the chosen card is locked here; the others stay open until hideMenu() or destroy().
    keep->touchable = false;
    keep->removeEventListener(rt::Event::TOUCH, this, &MatMenuObj::onTouch);
    if (auto* j = juggler()) {
      keep->scaleX = keep->scaleY = 1;
      rt::TweenOptions o;
      o.transition = rt::Transitions::easeOutElastic;
      o.from = true;
      o.owner = this;
      j->tween(*keep, 0.5, {{"scale", 1.05f}}, o);
    }
    SoundMgr::getInstance().playSound("SOUND_CLICK");
    // Leaving now is needed: the callback may have changed _cards, and the loop must not go on
    // through it.
    return;
  }
}

// Locks every card and marks the chosen one as asked; while nothing is chosen, _chosen is -1 and
// no card is marked. Fading begins after 0.5 s and takes 0.3 s. The cards stay in the list until
// destroy().
void MatMenuObj::hideMenu(bool fade, bool check, bool grey) {
  for (auto& card : _cards) {
    if (card->idx() == _chosen) {
      if (check) card->setChk(true);
      if (grey) card->color(0x666666);
    }
    card->touchable = false;
    card->removeEventListener(rt::Event::TOUCH, this, &MatMenuObj::onTouch);
    if (fade) {
      if (auto* j = juggler()) {
        rt::TweenOptions o;
        o.delay = 0.5;
        o.owner = this;
        j->tween(*card, 0.3, {{"alpha", 0.f}}, o);
      }
    }
  }
}

// Greys the chosen card and leaves the touch state of all cards as it is.
void MatMenuObj::inactive() {
  for (auto& card : _cards)
    if (card->idx() == _chosen) card->color(0x666666);
}

void MatMenuObj::destroy() {
  // Comes before the cards are removed, so no waiting call finds the list half cleared.
  if (auto* j = juggler()) j->removeDelayedCalls(this);
  for (auto& card : _cards) {
    card->removeEventListener(rt::Event::TOUCH, this, &MatMenuObj::onTouch);
    removeChild(card);
  }
  _cards.clear();
}

}  // namespace game
