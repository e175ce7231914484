/*
 * Shows a speech bubble with either a given line or a random one for a situation and language.
 * show() and randomLine() build the display on demand, set the text and start the pop animation;
 * hide() plays the shrink and then makes the bubble invisible. The animations act on an inner
 * sprite, leaving this object's own scale to its owner. The inner scale also serves as state,
 * because hide() acts only when it is exactly 1.
 */
#include "game/cook/BubbleObj.h"

#include <cmath>
#include <map>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

namespace game {

namespace {

using Table = std::vector<std::string>;

// Maps kind to language to lines, built on first use and kept for the whole run. Lists for one
// kind may differ in length: "good" has 20 Korean lines but 19 English ones, so an index must come
// from the list actually chosen.
const std::map<std::string, std::map<std::string, Table>>& tables() {
  static const std::map<std::string, std::map<std::string, Table>> all = {
      {"order",
       {{"ko",
         {"케이크\n주세요!", "배고파요~", "빨리\n만들어\n주세요!", "맛있는 걸\n부탁해요!",
          "달콤한 게\n먹고 싶어요!"}},
        {"en",
         {"A cake, please!", "I'm so hungry!", "Please hurry up!", "Something tasty, please!",
          "I want something sweet!"}},
        {"ja",
         {"ケーキを\nください!", "おなか\nすいた~", "はやく\nつくって!", "おいしいのを\nおねがい!",
          "あまいものが\nたべたい!"}}}},
      {"wait",
       {{"ko",
         {"기대돼요!", "냠냠~", "맛있겠다!", "배고파요!", "아~ 해요!", "어서\n먹고 싶어요!", "좋은\n냄새!",
          "두근두근!", "한 입만!", "빨리요~"}},
        {"en",
         {"Can't wait!", "Yum yum!", "Looks tasty!", "I'm hungry!", "Say ahh!", "Let me eat it!",
          "Smells good!", "So exciting!", "Just one bite!", "Hurry, please!"}},
        {"ja",
         {"たのしみ!", "もぐもぐ~", "おいしそう!", "おなか\nすいた!", "あ~ん!", "はやく\nたべたい!",
          "いい\nにおい!", "ドキドキ!", "ひとくち\nだけ!", "はやく~"}}}},
      {"good",
       {{"ko", {"맛있어요!",   "최고예요!",     "달콤해요!",     "부드러워요!",  "또 먹고\n싶어요!",
                "행복해요!",   "대단해요!",     "완벽해요!",     "음~\n좋아요!", "입에서\n녹아요!",
                "감동이에요!", "환상적이에요!", "너무\n좋아요!", "훌륭해요!",    "멋져요!",
                "상큼해요!",   "고소해요!",     "천국이에요!",   "짱이에요!",    "고마워요!"}},
        {"en",
         {"Delicious!", "The best!", "So sweet!", "So soft!", "I want more!", "I'm so happy!", "Amazing!",
          "Perfect!", "Mmm, good!", "It melts in my mouth!", "I'm moved!", "Fantastic!", "I love it!",
          "Wonderful!", "Great job!", "So fresh!", "Heavenly!", "Awesome!", "Thank you!"}},
        {"ja", {"おいしい!", "さいこう!",   "あまい!",   "やわらかい!",     "もっと\nたべたい!",
                "しあわせ!", "すごい!",     "かんぺき!", "う~ん\nいいね!",  "くちで\nとける!",
                "かんどう!", "すてき!",     "だいすき!", "すばらしい!",     "じょうず!",
                "さわやか!", "こうばしい!", "てんごく!", "さいこう\nだね!", "ありがとう!"}}}},
  };
  return all;
}

// Null when there is no app; callers then skip the animation.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

}  // namespace

// An unknown kind gives an empty list, and an unknown language falls back to English. Each kind
// must therefore have an "en" entry, since the fallback is dereferenced unchecked. The returned
// reference stays valid because the tables are static.
const std::vector<std::string>& BubbleObj::lines(const std::string& kind, const std::string& lang) {
  static const Table none;
  auto k = tables().find(kind);
  if (k == tables().end()) return none;
  auto l = k->second.find(lang);
  if (l == k->second.end()) l = k->second.find("en");
  return l->second;
}

BubbleObj::BubbleObj() {
  visible = false;
  buildOnce(BuildOn::ADDED);
}

BubbleObj::~BubbleObj() {
  // The delayed call made in hide() captures this, so it must not outlive the bubble.
  if (auto* j = juggler()) j->removeDelayedCalls(this);
}

void BubbleObj::build() {
  _inner = std::make_shared<rt::Sprite>();
  _inner->touchable = false;
  auto pic = std::make_shared<rt::Image>(Assets::getAtlasCook2()->getTexture("speechBubble0000"));
  pic->touchable = false;
  _inner->addChild(pic);
  const bool ja = Main::LANG == "ja";
  _field =
      std::make_shared<rt::TextField>(FIELD_W, FIELD_H, "", ja ? "device" : "Verdana", 24, 0x533286, true);
  _field->setAutoScale(true);
  _field->touchable = false;
  // Centres the field on the picture, rounded down to whole pixels: a spare width of 51 gives 25.
  _field->x = std::floor((pic->width() - FIELD_W) / 2);
  _field->y = std::floor((pic->height() - FIELD_H) / 2);
  _inner->addChild(_field);
  // Scaling happens around this point, so the pop grows from it rather than from the top left
  // corner.
  _inner->pivotX = PIVOT_X, _inner->pivotY = PIVOT_Y;
  addChild(_inner);
  visible = false;
}

std::shared_ptr<rt::DisplayObject> BubbleObj::picture() const {
  // The picture is child 0 because build() adds it before the text field.
  return _inner && _inner->numChildren() > 0 ? _inner->getChildAt(0) : nullptr;
}

std::string BubbleObj::text() const {
  return _field ? _field->text() : std::string();
}
float BubbleObj::innerScale() const {
  return _inner ? _inner->scaleX : 1.f;
}

void BubbleObj::pop() {
  auto* j = juggler();
  // Scale 1 is where the tween below ends, so it must be set first. It also undoes the 0.2 left by
  // an earlier hide().
  _inner->scaleX = _inner->scaleY = 1;
  if (j) {
    j->removeTweens(_inner.get());
    rt::TweenOptions o;
    o.transition = rt::Transitions::easeOutBack;
    // Runs the tween from the given value to the current one, here from 0.2 up to 1.
    o.from = true;
    o.owner = this;
    j->tween(*_inner, POP_SECONDS, {{"scale", 0.2f}}, o);
  }
}

void BubbleObj::show(const std::string& line) {
  // An empty line leaves the bubble as it is, whether shown or hidden.
  if (line.empty()) return;
  ensureBuilt();
  visible = true;
  _field->setText(line);
  pop();
}

// An unknown kind changes neither the text nor the visibility.
void BubbleObj::randomLine(const std::string& kind) {
  ensureBuilt();
  const Table& table = lines(kind, Main::LANG);
  if (table.empty()) return;
  visible = true;
  // With 5 lines, a random value of 0.5 gives 2.5, cut to index 2. The min below keeps a value of
  // 1 from reaching index 5, past the end.
  auto i = static_cast<size_t>(rt::random() * static_cast<double>(table.size()));
  _field->setText(table[std::min(i, table.size() - 1)]);
  pop();
}

void BubbleObj::order() {
  randomLine("order");
}
void BubbleObj::wait() {
  randomLine("wait");
}
void BubbleObj::good() {
  randomLine("good");
}

void BubbleObj::hide() {
  // Ignores a bubble that was never built or whose scale is not 1, such as one in mid-pop or
  // already shrinking. A second hide() during the shrink therefore queues nothing more.
  if (!_inner || _inner->scaleX != 1.f || _inner->scaleY != 1.f) return;
  auto* j = juggler();
  if (!j) {
    destroy();
    return;
  }
  rt::TweenOptions o;
  o.transition = rt::Transitions::easeInBack;
  o.owner = this;
  j->tween(*_inner, POP_SECONDS, {{"scale", 0.2f}}, o);
  // Waits as long as the shrink lasts, so the bubble stays visible while it gets smaller.
  j->delayedCall(this, POP_SECONDS, [this] { destroy(); });
}

// Only hides. The built children stay, so the next line reuses them.
void BubbleObj::destroy() {
  visible = false;
}

}  // namespace game
