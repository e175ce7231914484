/*
 * Saws a sponge in two under up-and-down finger moves. init puts the halves back in place and
 * queues one sub-act, "cut", whose start in onAct gives the knife clip a callback and begins
 * listening to the stage. Stage touches then run and pause the clip, with _cutFlag remembering how
 * far the sawing has got. The clip's callback arrives in act, which slides the halves apart and
 * stops listening before the next sub-act is asked for.
 */
#include "game/cook/steps/CutBread.h"

#include <cmath>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/ani/CutAni.h"
#include "game/util/Lang.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

namespace {

constexpr float PI = 3.14159265358979f;

}  // namespace

CutBread::CutBread(CookObj& cookObj) : CookScene(cookObj) {}

// The stage listener captures a bare this, so it has to go before the object does.
CutBread::~CutBread() {
  listenToStage(false);
}

std::string CutBread::prompt(const std::string& lang) {
  return Lang::of<std::string>(lang, "빵을 잘라\n크림을 바르자!", "パンを切ってクリームを塗ろう.",
                               "Cut bread and put cream on it.");
}

void CutBread::build() {
  auto atlas = Assets::getAtlasCook2();
  _board = Assets::image(*atlas, "woodBoard0000", {.x = 240, .y = 545, .centred = true, .wholePixel = true});
  addChild(_board);
  _breadB =
      Assets::clip(*Assets::getAtlasCook2(), "cakeBread",
                   {.x = BOTTOM_X, .y = BOTTOM_Y, .centred = true, .wholePixel = true, .playing = false});
  addChild(_breadB);
  // Between the halves, so the blade shows inside the sponge.
  _cutAni = std::make_shared<CutAni>();
  _cutAni->x = 420, _cutAni->y = 590;
  _cutAni->touchable = false;
  addChild(_cutAni);
  _breadT = Assets::clip(*Assets::getAtlasCook2(), "cakeBread",
                         {.x = TOP_X, .y = TOP_Y, .centred = true, .wholePixel = true, .playing = false});
  addChild(_breadT);
  _line = Assets::clip(*Assets::getAtlasCook2(), "cakeLine",
                       {.x = 240, .y = 573, .centred = true, .wholePixel = true, .playing = false});
  addChild(_line);
  _guide = Assets::image(*atlas, "shakeArrow0000", {.x = 320, .y = 570, .centred = true, .wholePixel = true});
  _guide->rotation = PI / 2;
  addChild(_guide);
  visible = false;
}

void CutBread::init(int cake) {
  ensureBuilt();
  visible = true;
  _cookObj.showBubble(prompt(Lang::current()));
  _cutFlag = 0;
  _guide->visible = false;
  _line->visible = false;
  _breadB->x = BOTTOM_X, _breadB->y = BOTTOM_Y;
  _breadT->x = TOP_X, _breadT->y = TOP_Y;
  // The frames repeat in threes except for cake 4, which has frame 3 to itself: cake 5 gives 2,
  // and the added 3 keeps a negative number in range, so -1 also gives 2.
  const int bread = cake == 4 ? 3 : ((cake % 3) + 3) % 3;
  _breadB->setCurrentFrame(bread);
  _breadT->setCurrentFrame(bread);
  _line->setCurrentFrame(cake == 4 ? 1 : bread);
  setActs({"cut"});
  nextActLater(0.5);
}

void CutBread::onAct() {
  if (_nowAct == "cut") {
    _cutAni->init([this] { act(0, 0); });
    _guide->visible = true;
    _line->visible = true;
    listenToStage(true);
  }
}

// Removes the old listener before adding one, so repeated calls never leave two. The bare _stage
// pointer is used for removal only while its life token is still held; otherwise the stage has
// gone and there is nothing to remove from.
void CutBread::listenToStage(bool on) {
  if (_stage && !_stageLife.expired()) _stage->removeEventListener(rt::Event::TOUCH, this);
  _stage = nullptr;
  _stageLife.reset();
  if (!on) return;
  _stage = stage();
  if (!_stage) return;
  _stageLife = _stage->lifeToken();
  _stage->addEventListener(rt::Event::TOUCH, static_cast<const void*>(this),
                           [this](rt::Event& e) { onStageTouch(e); });
}

void CutBread::onStageTouch(rt::Event& e) {
  auto* te = dynamic_cast<rt::TouchEvent*>(&e);
  if (!te || te->touches().empty()) return;
  const rt::Touch& touch = *te->touches().front();
  switch (touch.phase()) {
    case rt::TouchPhase::BEGAN:
      _guide->visible = false;
      break;
    case rt::TouchPhase::MOVED:
      if (std::abs(touch.getMovement(nullptr).y) <= SAW_DY) break;
      // The first stroke starts the clip with ani, later ones resume it with play. Move, move,
      // lift, move takes the flag 0, 1, 2, 1, 2; at 2 further moves change nothing, so clip and
      // sound aren't restarted on each one.
      if (_cutFlag == 0) {
        _cutFlag = 1;
        _cutAni->ani();
        _cookObj.playSound("SOUND_PEEL_MAT", 999);
      } else if (_cutFlag == 1) {
        _cutFlag = 2;
        _cutAni->play();
        _cookObj.playSound("SOUND_PEEL_MAT", 999);
      }
      break;
    case rt::TouchPhase::ENDED:
      // A tap without a stroke leaves the flag at 0, so the next move still starts the clip
      // through ani.
      if (_cutFlag == 2) _cutFlag = 1;
      _cutAni->stop();
      _cookObj.stopSound();
      break;
    default:
      break;
  }
}

void CutBread::act(int, double) {
  if (_nowAct != "cut") return;
  // Clearing the sub-act makes a second report from the clip fall out at the check above.
  _nowAct.clear();
  _cookObj.stopSound();
  _line->visible = false;
  tweenOf(*_breadB, 0.3, {{"x", _breadB->x - 40}, {"y", _breadB->y - 13}});
  tweenOf(*_breadT, 0.3, {{"x", _breadT->x + 50}, {"y", _breadT->y + 24}});
  listenToStage(false);
  nextActLater(0.5);
}

void CutBread::destroy() {
  CookScene::destroy();
  listenToStage(false);
  if (_cutAni) _cutAni->destroy();
}

}  // namespace game
