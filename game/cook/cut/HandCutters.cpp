/*
 * Handles food worked by dragging: leaves turned until they tear, shrimp parts twisted or pulled
 * off, dirt rubbed away with a sponge, and grapes plucked. Each show() sets the starting state,
 * and judge() follows the finger from move to move, changing rotation, position or alpha directly
 * and counting progress. Tweens take over when a part springs back, slides in or fades. The two
 * shrimp cutters end through a delayed callback after raising the score themselves, while the
 * lettuce and mussel cutters call complete(); the grape cutter relies on the shared pluck rule and
 * adds a stem.
 */
#include "game/cook/cut/HandCutters.h"
#include "game/cook/cut/CutParts.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/Random.h"
#include "runtime/display/Touch.h"

namespace game {

namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180;
constexpr double DEG_D = std::numbers::pi / 180;

using cutparts::juggler;
using cutparts::picture;

int ix(float v) {
  return static_cast<int>(v);
}

/// The finger's angle seen from `from`, in degrees from -180 to 180, 0 to the right, 90 below.
double angleFrom(rt::Point from, const rt::Touch& touch) {
  // Distance plays no part, just direction: a finger 10 px left of the point and 10 px below it
  // gives 135.
  return std::atan2(touch.globalY() - from.y, touch.globalX() - from.x) / DEG_D;
}

std::shared_ptr<rt::Sprite> holder() {
  auto sp = std::make_shared<rt::Sprite>();
  sp->touchable = false;
  return sp;
}

void stopTweens(std::initializer_list<const rt::DisplayObject*> objects) {
  if (rt::Juggler* j = juggler()) {
    for (const rt::DisplayObject* o : objects) j->removeTweens(o);
  }
}

}  // namespace

// --- LettuceObj.

LettuceObj::LettuceObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = LEAVES;
  static constexpr float LEAF_X[LEAVES] = {0, -30, 0, -38, 0, -48};
  // Leaves are added from index 0 up, so the last one lies on top, and tearing works from the
  // highest index down. Their pivots alternate sides just as the tearing direction does.
  for (int i = 0; i < LEAVES; ++i) {
    auto leaf = picture(tex(static_cast<size_t>(i)), LEAF_X[i], 0);
    // On its bottom edge: the right corner for an even leaf, the left for an odd one.
    leaf->pivotX = i % 2 == 0 ? leaf->localBounds().width : 0;
    leaf->pivotY = leaf->localBounds().height;
    addChild(leaf);
    _leaves.push_back(leaf);
  }
  visible = false;
}

void LettuceObj::show() {
  beginShow(DIR_RIGHT);
  _ang = 0;
  for (const auto& leaf : _leaves) {
    stopTweens({leaf.get()});
    leaf->visible = true;
    leaf->rotation = 0;
  }
  _leaf = _totalCnt - _cutCnt - 1;
  const int ax = ix(x) + RIGHT_ARROW_DX, ay = ix(y) + ARROW_DY;
  armLater([this, ax, ay] { showArrow(DIR_RIGHT, ax, ay); });
}

void LettuceObj::judge(const rt::Touch& touch) {
  // Looked up anew for each event, so once a tear has moved _leaf on, the release that follows
  // already concerns the next leaf.
  rt::Image& leaf = *_leaves[static_cast<size_t>(_leaf)];
  switch (touch.phase()) {
    case rt::TouchPhase::BEGAN:
      hideArrow();
      break;
    case rt::TouchPhase::MOVED: {
      if (!_cutFlag) break;
      // One px of drag is one degree, and the sum is cut to a whole number at each move: 10 + 2.6
      // becomes 12, while 10 + 0.7 stays at 10, so very slow drags make no headway.
      const float dx = touch.getMovement(this).x;
      // Only a drag the leaf's way turns it, in whole degrees.
      if ((_type == DIR_RIGHT && dx > 0) || (_type == DIR_LEFT && dx < 0))
        _ang = static_cast<int>(static_cast<float>(_ang) + dx);
      // A spring-back from the previous touch would fight the finger over the rotation.
      stopTweens({&leaf});
      leaf.rotation = static_cast<float>(_ang) * DEG;
      if ((_type == DIR_RIGHT && _ang >= TEAR) || (_type == DIR_LEFT && _ang <= -TEAR)) {
        _cutFlag = false;
        tear();
      }
      break;
    }
    case rt::TouchPhase::ENDED:
      // tear() leaves _ang at its tearing value. Clearing it here, before _cutFlag lets moves
      // through again, keeps the next leaf from starting half turned.
      _ang = 0;
      // A flag still set means this touch tore nothing, so the leaf swings back upright.
      if (_cutFlag) {
        if (rt::Juggler* j = juggler()) j->tween(leaf, SPRING_TIME, {{"rotation", 0.f}});
      }
      _cutFlag = true;
      break;
    default:
      break;
  }
}

void LettuceObj::tear() {
  const int n = ++_cutCnt;
  rt::Image& leaf = *_leaves[static_cast<size_t>(_leaf)];
  const std::shared_ptr<rt::Texture> texture = tex(static_cast<size_t>(_leaf));
  const int r = static_cast<int>(rt::random() * PIECE_SPREAD);
  // The branch uses the side just torn and flips _type for the next leaf. n counts both sides
  // together, and the two sides apply it to their drop positions with opposite signs.
  if (_type == DIR_RIGHT) {
    _type = DIR_LEFT;
    setPhisics(texture, PIECE_RADIUS, RIGHT_X0 - PIECE_DX * n, PIECE_Y + r, TEAR * DEG_D);
    showArrow(DIR_LEFT, ix(x) + LEFT_ARROW_DX, ix(y) + ARROW_DY);
  } else {
    _type = DIR_RIGHT;
    showArrow(DIR_RIGHT, ix(x) + RIGHT_ARROW_DX, ix(y) + ARROW_DY);
    setPhisics(texture, PIECE_RADIUS, LEFT_X0 + PIECE_DX * n, PIECE_Y + r, -TEAR * DEG_D);
  }
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_PICK);
  leaf.visible = false;
  if (incBar()) {
    hideArrow();
    complete();
  } else {
    // Must not run after the last leaf: n would equal _totalCnt and the index would become -1,
    // outside _leaves.
    _leaf = _totalCnt - n - 1;
  }
}

// --- ShrimpSObj.

ShrimpSObj::ShrimpSObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = MOVES;
  _holder = holder();
  _tail = picture(tex(0), TAIL_X, TAIL_Y);
  _tail->pivotX = TAIL_PIVOT_X, _tail->pivotY = TAIL_PIVOT_Y;
  _body = picture(tex(1));
  _holder->addChild(_tail);
  // Added after the tail, so the body is drawn over it.
  _holder->addChild(_body);
  addChild(_holder);
  visible = false;
}

void ShrimpSObj::show() {
  beginShow(DIR_SHAKE);
  _rotCnt = 0;
  _dropped = false;
  _tail->x = TAIL_X, _tail->y = TAIL_Y;
  _tail->alpha = 1;
  _tail->rotation = 0;
  armLater([this] { showArrow(DIR_SHAKE, ARROW_X, ARROW_Y); });
}

void ShrimpSObj::destroy() {
  CutTemplete::destroy();
  stopTweens({_tail.get()});
  visible = false;
}

void ShrimpSObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN) {
    if (_rotCnt == 0) hideArrow();
    return;
  }
  if (touch.phase() != rt::TouchPhase::MOVED) return;
  // The tail's pivot sits at this point of the holder, so the centre of the angle stays put while
  // the tail turns.
  const double a = angleFrom(_holder->localToGlobal({TAIL_X, TAIL_Y}), touch);
  _tail->rotation = static_cast<float>((a + TAIL_TURN) * DEG_D);
  ++_rotCnt;
  // With 30 moves to a full bar, a sound plays on moves 1, 31, 61 and so on.
  if (_rotCnt % MOVES == 1)
    SoundMgr::getInstance().playSound(rt::random() < 0.5 ? "SOUND_HOOK_IN" : "SOUND_HOOK_OUT");
  incBar();  // full after 30 moves, and it stays full
  // The tail comes off at move 31 at the earliest, and then only with the finger's angle strictly
  // between the two limits. Until that happens, turning goes on with a full bar.
  if (_rotCnt <= MOVES || a <= DROP_FROM || a >= DROP_TO) return;
  _dropped = true;
  // Listening ends before anything is scheduled, so a further move cannot start a second drop.
  unlisten();
  if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  later(FADE_DELAY, [this] {
    if (rt::Juggler* j = juggler()) {
      j->tween(*_tail, FADE_TIME, {{"alpha", 0.f}, {"x", _tail->x + FADE_DX}, {"y", _tail->y + FADE_DY}});
    }
  });
  later(CALLBACK_DELAY, [this] {
    // The callable is copied first so that it stays alive if the call itself replaces or clears
    // _callBackFunc.
    if (std::function<void()> fn = _callBackFunc) fn();
  });
}

// --- ShrimpBObj.

ShrimpBObj::ShrimpBObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = STEPS;
  _holder = holder();
  _body = picture(tex(0));
  _legs = picture(tex(1), LEGS_X, LEGS_Y);
  _head = picture(tex(2), HEAD_X, HEAD_Y);
  _head->pivotX = HEAD_PIVOT_X, _head->pivotY = HEAD_PIVOT_Y;
  _shell = picture(tex(3), SHELL_X, SHELL_Y);
  // This is also the drawing order, so the shell lies on top and the body at the bottom.
  for (const auto& part : {_body, _legs, _head, _shell}) _holder->addChild(part);
  addChild(_holder);
  _arrow = picture(tex(4), ARROW_X, ARROW_Y);
  _arrow->pivotX = std::floor(_arrow->localBounds().width / 2);
  _arrow->pivotY = std::floor(_arrow->localBounds().height / 2);
  addChild(_arrow);
  visible = false;
}

void ShrimpBObj::show() {
  beginShow(DIR_SHAKE);
  _rotCnt = 0;
  _arrow->visible = true;
  const std::pair<const std::shared_ptr<rt::Image>*, rt::Point> places[] = {{&_body, {0, 0}},
                                                                            {&_legs, {LEGS_X, LEGS_Y}},
                                                                            {&_head, {HEAD_X, HEAD_Y}},
                                                                            {&_shell, {SHELL_X, SHELL_Y}}};
  for (const auto& [part, at] : places) {
    rt::Image& p = **part;
    stopTweens({&p});
    p.x = at.x, p.y = at.y;
    p.alpha = 1;
    p.rotation = 0;
  }
  // No guide is passed because _arrow, a picture of this cutter's own, is already showing.
  armLater(nullptr);
}

void ShrimpBObj::destroy() {
  CutTemplete::destroy();
  stopTweens({_legs.get(), _head.get(), _shell.get()});
  visible = false;
}

void ShrimpBObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN) {
    // A new press arms the next pull, where LettuceObj waits for the release. Wiggling does not
    // look at this flag.
    _cutFlag = true;
    return;
  }
  if (touch.phase() != rt::TouchPhase::MOVED) return;
  if (_type == DIR_SHAKE) {
    wiggle(touch);
    return;
  }
  const rt::Point move = touch.getMovement(this);
  if (!_cutFlag) return;
  if (_type == DIR_DOWN && move.y > PULL) {
    _cutFlag = false;
    incBar();
    hideArrow();
    takeOff(_legs, 0, OFF);
    _type = DIR_RIGHT;
  } else if (_type == DIR_RIGHT && move.x > PULL) {
    _cutFlag = false;
    // The shell is the last part: takeOff() does not resume listening after it, and the callback
    // is scheduled here instead.
    if (incBar()) {
      if (ProgressObj* bar = CookObj::bar()) bar->incScore();
    }
    hideArrow();
    takeOff(_shell, OFF, 0);
    scheduleCallback();
  }
}

void ShrimpBObj::wiggle(const rt::Touch& touch) {
  // Vertical travel alone counts, so sideways moves neither turn the head nor raise the count.
  if (std::abs(touch.getMovement(this).y) <= WIGGLE) return;
  // The head turns toward the finger, aimed from a point of its own picture under its present turn.
  const double a = angleFrom(_head->localToGlobal({AIM_X, AIM_Y}), touch);
  // A finger straight to the left, at 180, gives 360, which is the head's resting pose; at 170 it
  // gives 350, ten degrees short of it.
  _head->rotation = static_cast<float>((a + 180) * DEG_D);
  ++_rotCnt;
  if (_rotCnt == 1) _arrow->visible = false;
  if (_rotCnt % 30 == 1) setSoundEffect(SND_RUB);
  if (_rotCnt < TOTAL_SPIN) return;
  incBar();
  // The finger that finished the wiggle has to press again before it can pull the legs.
  _cutFlag = false;
  _head->rotation = 0;
  takeOff(_head, -OFF, 0);
  _type = DIR_DOWN;
}

void ShrimpBObj::takeOff(const std::shared_ptr<rt::Image>& part, float dx, float dy) {
  if (rt::Juggler* j = juggler())
    j->tween(*part, FADE_TIME, {{"alpha", 0.f}, {"x", part->x + dx}, {"y", part->y + dy}});
  // Touches are ignored from here until the delayed call shows the next arrow and listens again:
  // the legs follow the head, and the shell follows the legs.
  unlisten();
  setSoundEffect(SND_TOUCH);
  if (part == _shell) return;
  const bool legsNext = part == _head;
  const int ax = ix(x) + (legsNext ? 40 : 170), ay = ix(y) + (legsNext ? 140 : 40);
  later(RESUME_DELAY, [this, legsNext, ax, ay] {
    showArrow(legsNext ? DIR_DOWN : DIR_RIGHT, ax, ay);
    listen();
  });
}

// --- MusselObj.

MusselObj::MusselObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = RUBS;
  _clean = picture(tex(1));
  _dirt = picture(tex(0));
  _sponge = std::make_shared<rt::Image>(tex(2));
  // With the pivot in the middle, the sponge's x and y are its centre, which is the point judge()
  // tests against the dirt.
  _sponge->pivotX = std::floor(_sponge->localBounds().width / 2);
  _sponge->pivotY = std::floor(_sponge->localBounds().height / 2);
  addChild(_clean);
  addChild(_dirt);
  addChild(_sponge);
  touchable = false;
  visible = false;
}

void MusselObj::show() {
  beginShow(DIR_SHAKE);
  touchable = true;
  stopTweens({_dirt.get(), _sponge.get()});
  _dirt->alpha = 1;
  _sponge->alpha = 1;
  _sponge->x = SPONGE_X, _sponge->y = SPONGE_Y;
  // The tween starts from the given x and ends at the one set above, so SPONGE_X must be assigned
  // first.
  if (rt::Juggler* j = juggler()) j->tween(*_sponge, SLIDE_TIME, {{"x", SPONGE_X + SLIDE}}, {.from = true});
  later(LISTEN_DELAY, [this] {
    showArrow(DIR_SHAKE, ARROW_X, ARROW_Y);
    listenOn(_sponge);
  });
}

void MusselObj::destroy() {
  CutTemplete::destroy();
  touchable = false;
}

void MusselObj::judge(const rt::Touch& touch) {
  if (touch.phase() != rt::TouchPhase::MOVED) return;
  const rt::Point move = touch.getMovement(this);
  // The sponge follows the finger outside the dirt too; such moves just do not count.
  _sponge->x += move.x;
  _sponge->y += move.y;
  const rt::Rect dirt = _dirt->getBounds(this);
  const bool over = _sponge->x >= dirt.x && _sponge->x <= dirt.x + dirt.width && _sponge->y >= dirt.y &&
                    _sponge->y <= dirt.y + dirt.height;
  if (!over) return;
  if (_cutCnt == 0) hideArrow();
  const int n = ++_cutCnt;
  // The dirt fades evenly with the count, half gone midway through the rubs and at alpha 0 when n
  // reaches RUBS.
  _dirt->alpha = 1 - static_cast<float>(n) / RUBS;
  if (n % SOUND_EVERY == 1) setSoundEffect(SND_RUB);
  if (!incBar()) return;
  complete();
  if (rt::Juggler* j = juggler()) j->tween(*_sponge, FADE_TIME, {{"alpha", 0.f}});
}

// --- GrapeObj.

const PluckRow GrapeObj::ROW = {7, 130, 70, 5, 0, 0, 0, 0, 1, 20, 340, 10, 520};

void GrapeObj::judge(const rt::Touch& touch) {
  // The count is compared across the base call because later events, such as the release after the
  // last pluck, can still find it at _totalCnt. Without the comparison they would drop another
  // stem.
  const int before = _cutCnt;
  PluckObj::judge(touch);
  if (_cutCnt == _totalCnt && before < _cutCnt) setPhisics(tex(STEM_TEXTURE), STEM_RADIUS, STEM_X, STEM_Y);
}

}  // namespace game
