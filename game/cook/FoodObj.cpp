/*
 * Keeps the finished cake as a fixed stack of pictures, created once in build() and afterwards
 * shown, hidden and moved by group and index. COUNTS, pictureOf() and places() together describe
 * the pieces: how many a group has, which texture each uses and where it lies. init() brings the
 * stack back to a bare cake, then act() and setCandle() reveal parts one by one, through dropIn()
 * or a tween of their own. The methods that change pictures call ensureBuilt() first, so they also
 * work before the object is added.
 */
#include "game/cook/FoodObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

namespace game {

namespace {

// Each number must equal the length of the same row in places(): indexes are checked against these
// counts, and the rows are then read without a check of their own.
constexpr std::array<int, FoodObj::GROUPS> COUNTS = {14, 7, 4, 14, 10, 18};

// The places of the pieces, 480 x 800 space, by group and index.
const std::vector<std::vector<rt::Point>>& places() {
  static const std::vector<std::vector<rt::Point>> all = {
      {{262, 461},
       {241, 581},
       {167, 394},
       {158, 466},
       {217, 510},
       {219, 369},
       {162, 428},
       {156, 504},
       {220, 534},
       {279, 534},
       {332, 504},
       {350, 451},
       {329, 404},
       {281, 373}},
      {{242, 567}, {170, 430}, {205, 400}, {242, 390}, {280, 400}, {314, 430}, {242, 460}},
      {{242, 475}, {190, 430}, {292, 430}, {242, 410}},
      {{242, 490},
       {160, 470},
       {175, 430},
       {200, 400},
       {242, 390},
       {284, 400},
       {309, 430},
       {324, 470},
       {300, 505},
       {270, 520},
       {214, 520},
       {184, 505},
       {242, 440},
       {242, 415}},
      {{111, 445},
       {154, 502},
       {238, 534},
       {325, 502},
       {368, 445},
       {200, 420},
       {280, 420},
       {240, 400},
       {210, 460},
       {270, 460}},
      {{160, 470},
       {200, 510},
       {280, 510},
       {320, 470},
       {240, 530},
       {240, 470},
       {175, 430},
       {200, 400},
       {240, 390},
       {280, 400},
       {305, 430},
       {190, 460},
       {290, 460},
       {215, 490},
       {265, 490},
       {240, 440},
       {240, 412},
       {241, 388}},
  };
  return all;
}

// Null when there is no app. The pictures then take their final state at once, without movement.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

// Appends a frame suffix and does not pad: 3 becomes "30000", so piece 3 of the first group uses
// "cakeA30000", in the same style as "dish0000".
std::string four(int n) {
  std::string s = std::to_string(n);
  return s + "0000";
}

}  // namespace

int FoodObj::pieceCount(int group) {
  return group >= 0 && group < GROUPS ? COUNTS[group] : 0;
}

// Many pieces share one texture. In group 0 the pieces 0 to 4 have their own and 5 to 13 all use
// picture 5.
int FoodObj::pictureOf(int group, int i) {
  switch (group) {
    case 0:
      return i < 5 ? i : 5;
    case 1:
      return i == 0 ? 0 : i <= 5 ? 1 : 2;
    case 2:
      return i;
    case 3:
      // Piece 0 uses picture 0, 1 to 11 use 1, then 12 gives 2 and 13 gives 3.
      return i == 0 ? 0 : i <= 11 ? 1 : i - 10;
    case 4:
      return i < 5 ? 0 : i - 4;
    case 5:
      // Pieces 0 to 4 use picture 0, piece 5 uses 1, 6 to 15 use 2, then 16 gives 3 and 17 gives
      // 4.
      return i < 5 ? 0 : i == 5 ? 1 : i <= 15 ? 2 : i - 13;
    default:
      return 0;
  }
}

// An unknown group or index gives a default point, not an error, and getPos() passes that on.
rt::Point FoodObj::placeOf(int group, int index) {
  if (group < 0 || group >= GROUPS || index < 0 || index >= COUNTS[group]) return {};
  return places()[group][index];
}

FoodObj::FoodObj(CookObj* cookObj) : _cookObj(cookObj) {
  buildOnce(BuildOn::ADDED);
}

FoodObj::~FoodObj() {
  if (auto* j = juggler()) j->removeDelayedCalls(this);
}

void FoodObj::build() {
  auto atlas = Assets::getAtlasCook2();
  touchable = false;
  _dish = std::make_shared<rt::Image>(atlas->getTexture("dish0000"));
  _dish->pivotX = std::floor(_dish->width() / 2), _dish->pivotY = std::floor(_dish->height() / 2);
  _dish->x = DISH_X, _dish->y = DISH_Y;
  addChild(_dish);
  _cake = std::make_shared<rt::MovieClip>(atlas->getTextures("cakeBodyCream"));
  _cake->pivotX = std::floor(_cake->width() / 2), _cake->pivotY = std::floor(_cake->height() / 2);
  _cake->x = CAKE_X, _cake->y = CAKE_Y;
  _cake->scaleX = _cake->scaleY = 10.f / 7.f;
  addChild(_cake);
  static const char* letters = "ABCDEF";
  for (int g = 0; g < GROUPS; ++g) {
    auto sp = std::make_shared<rt::Sprite>();
    _groupSp[g] = sp;
    for (int i = 0; i < COUNTS[g]; ++i) {
      auto img = std::make_shared<rt::Image>(
          atlas->getTexture(std::string("cake") + letters[g] + four(pictureOf(g, i))));
      // The pivot is the centre, so the table's places are piece centres and the "scale" kind
      // grows a piece from its middle.
      img->pivotX = std::floor(img->width() / 2), img->pivotY = std::floor(img->height() / 2);
      rt::Point p = places()[g][i];
      img->x = p.x, img->y = p.y;
      _pieces[g].push_back(img);
    }
    // Drawing order: group A's dollops 5-7 lie beneath pieces 2-4; group F's piece 16 under all.
    std::vector<int> order;
    if (g == 0) {
      order = {0, 1, 5, 2, 6, 3, 7, 4, 8, 9, 10, 11, 12, 13};
    } else {
      if (g == 5) order.push_back(16);
      for (int i = 0; i < COUNTS[g]; ++i)
        if (!(g == 5 && i == 16)) order.push_back(i);
    }
    // _pieces keeps the table's order for lookups; just the child order follows `order`. Each
    // index must be in it once, or that piece would not be drawn.
    for (int i : order) sp->addChild(_pieces[g][i]);
    addChild(sp);
  }
  // Added after the groups, so the candles stand in front of the pieces, and the figure added last
  // stands in front of both.
  for (auto& c : _candles) {
    c = std::make_shared<rt::MovieClip>(atlas->getTextures("candle"));
    c->pivotX = std::floor(c->width() / 2), c->pivotY = std::floor(c->height() / 2);
    c->x = 240, c->y = CANDLE_Y;
    addChild(c);
  }
  _deco = std::make_shared<rt::MovieClip>(atlas->getTextures("deco"));
  _deco->pivotX = std::floor(_deco->width() / 2), _deco->pivotY = std::floor(_deco->height() / 2);
  _deco->x = DECO_X, _deco->y = DECO_Y;
  addChild(_deco);
  visible = false;  // init shows it
}

// The index is checked against the filled list, not COUNTS, so before build() the answer is null.
std::shared_ptr<rt::Image> FoodObj::piece(int group, int index) const {
  if (group < 0 || group >= GROUPS || index < 0 || index >= static_cast<int>(_pieces[group].size()))
    return {};
  return _pieces[group][index];
}

void FoodObj::init(int cake) {
  ensureBuilt();
  if (auto* j = juggler()) j->removeDelayedCalls(this);
  visible = true;
  _dish->visible = true;
  // Numbers outside 0 to 5 are held at the nearest cake. setCandle() later reads this frame to
  // choose the candles' height.
  _cake->setCurrentFrame(std::max(0, std::min(cake, GROUPS - 1)));
  for (auto& group : _pieces)
    for (auto& p : group) {
      p->visible = false;
      p->alpha = 1;
      p->scaleX = p->scaleY = 1;
    }
  // A drop that was cut short leaves its piece above its place, so y is set again. The tweens here
  // do not touch x.
  for (int g = 0; g < GROUPS; ++g)
    for (int i = 0; i < COUNTS[g]; ++i) _pieces[g][i]->y = places()[g][i].y;
  for (auto& c : _candles) c->visible = false;
  _deco->visible = false;
}

// The object is put at its resting height first and then tweened from 50 above it: with restY 430
// it falls from 380. Without a juggler it simply stands there.
void FoodObj::dropIn(rt::DisplayObject& obj, float restY) {
  obj.y = restY;
  if (auto* j = juggler()) {
    rt::TweenOptions o;
    o.transition = rt::Transitions::easeOutBack;
    o.from = true;
    o.owner = this;
    j->tween(obj, 0.2, {{"y", restY - 50}}, o);
  }
}

void FoodObj::act(const std::string& kind, int group, int index, double value) {
  ensureBuilt();
  if (kind == "dish") {
    _dish->visible = false;
    return;
  }
  if (kind == "deco") {
    _deco->visible = true;
    // For the figure, `group` is the frame number and the index and value are not used.
    _deco->setCurrentFrame(std::max(0, std::min(group, GROUPS - 1)));
    _deco->x = DECO_X;
    // Cakes 0 to 2 take the lower place and the others the higher one, which also applies when
    // there is no CookObj.
    dropIn(*_deco, _cookObj && _cookObj->mMat() < 3 ? DECO_Y : DECO_Y_HIGH);
    return;
  }
  auto p = piece(group, index);
  if (!p) return;
  p->visible = true;
  auto* j = juggler();
  if (kind == "alpha") {
    // A fade still running from "alpha2" would overwrite the value set here.
    if (j) j->removeTweens(p.get());
    p->alpha = static_cast<float>(value);
  } else if (kind == "alpha2") {
    // The end value is set first and the tween fades in from 0 over a second, so without a juggler
    // the piece is fully visible.
    p->alpha = 1;
    if (j) {
      rt::TweenOptions o;
      o.from = true;
      o.owner = this;
      j->tween(*p, 1.0, {{"alpha", 0.f}}, o);
    }
  } else if (kind == "scale") {
    p->scaleX = p->scaleY = 1;
    if (j) {
      rt::TweenOptions o;
      o.from = true;
      o.owner = this;
      j->tween(*p, 0.2, {{"scale", 0.f}}, o);
    }
    SoundMgr::getInstance().playSound("SOUND_SAUCE_WRING_SHORT");
  } else {
    // Any kind not named above ends here, a misspelt one too. piece() has already proved both
    // indexes valid.
    dropIn(*p, places()[group][index].y);
  }
}

// One digit stands in the middle at x 240; two stand at 215 and 265. Digits after the second are
// ignored, values are held within 0 to 9, and an empty list changes nothing and makes no sound.
void FoodObj::setCandle(const std::vector<int>& digits) {
  ensureBuilt();
  const float restY = _cake->currentFrame() < 3 ? CANDLE_Y : CANDLE_Y_HIGH;
  for (size_t i = 0; i < digits.size() && i < 2; ++i) {
    auto& c = _candles[i];
    c->visible = true;
    c->setCurrentFrame(std::max(0, std::min(digits[i], 9)));
    c->x = digits.size() == 1 ? 240.f : 215.f + 50.f * static_cast<float>(i);
    dropIn(*c, restY);
  }
  if (!digits.empty()) SoundMgr::getInstance().playSound("SOUND_MAT_PUTDOWN");
}

// The next call overwrites the point a caller still holds by reference, so copy it to compare two
// places.
const rt::Point& FoodObj::getPos(int group, int index) {
  _pos = placeOf(group, index);
  return _pos;
}

// Before build() there are no pictures to measure, so the answer is false. Hidden pictures count
// on purpose: a piece can be dropped where it is yet to appear.
bool FoodObj::covers(rt::Point stagePoint) const {
  if (!isBuilt()) return false;
  auto on = [&](const rt::DisplayObject& obj) { return obj.getBounds(nullptr).contains(stagePoint); };
  if (on(*_dish) || on(*_cake) || on(*_deco)) return true;
  for (const auto& c : _candles)
    if (on(*c)) return true;
  for (const auto& group : _pieces)
    for (const auto& p : group)
      if (on(*p)) return true;
  return false;
}

// The pictures and their state are kept, so the object can be shown again without building.
void FoodObj::destroy() {
  visible = false;
}

}  // namespace game
