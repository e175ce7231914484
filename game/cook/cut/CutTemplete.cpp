/*
 * Holds the behaviour that ingredient cutters share and the step that drives them. addTool makes
 * the class-wide pictures, and since there is one set for all instances, a guide moved by one
 * cutter is moved for every other. showFood starts a cutter from the id table. The cutter is
 * expected to call beginShow, then armLater; from then on touches pass through onStageTouch to the
 * virtual judge. A filled bar leads to complete, which ends the touches and runs the callback
 * later. Waiting work goes through the juggler under the cutter's own pointer, so destroy can
 * cancel it in one call.
 */
#include "game/cook/cut/CutTemplete.h"
#include "game/cook/cut/CutParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/cook/ani/GuideAni.h"
#include "game/cook/cut/PhisicsCut.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Instances.h"
#include "runtime/anim/Juggler.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {

std::shared_ptr<PhisicsCut> CutTemplete::phisics;
std::shared_ptr<rt::MovieClip> CutTemplete::cutAni;
std::shared_ptr<rt::Image> CutTemplete::line, CutTemplete::lineB, CutTemplete::dirArrow,
    CutTemplete::shakeArrow;
std::shared_ptr<GuideAni> CutTemplete::touchGuide;

namespace {

// Angles are handed to these methods in degrees while rotation takes radians, so each one is
// multiplied by this: 90 * DEG is about 1.571.
constexpr float DEG = std::numbers::pi_v<float> / 180;
constexpr float ARROW_X = 80, ARROW_Y = 510;
constexpr float SHAKE_ARROW_Y = 560;
constexpr float BOARD_X = 240, BOARD_Y = 535;
constexpr float CUT_ANI_FPS = 30;
constexpr float SQUASH_X = 1.05f, SQUASH_Y = 0.95f;
constexpr double SQUASH_TIME = 0.5;
constexpr double DROP_TIME = 0.3;
constexpr float DROP_HEIGHT = 100;

using cutparts::juggler;

// Registers the release of the tools once, however many groups addTool makes. The callback clears
// the flag again, so the first addTool after a reset registers anew.
void forgetToolsOnReset() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Instances::onReset([] {
    CutTemplete::releaseTools();
    registered = false;
  });
}

/// The rotation in degrees a guide or the slash takes for a direction; none for the others.
std::optional<float> turnOf(int dir) {
  // Opposite directions share an angle because a line looks the same both ways. The arrow does
  // have a head, so showArrow keeps signed angles of its own.
  switch (dir) {
    case CutTemplete::DIR_DOWN:
    case CutTemplete::DIR_UP:
      return 0.f;
    case CutTemplete::DIR_LEFT:
    case CutTemplete::DIR_RIGHT:
      return 90.f;
    case CutTemplete::DIR_RIGHT_DOWN:
      return -45.f;
    case CutTemplete::DIR_LEFT_DOWN:
      return 45.f;
    default:
      return std::nullopt;
  }
}

// Checks only the first frame of an entry; later frames of a clip are not looked at.
bool hasPicture(const CutTextures& textures, size_t index) {
  return index < textures.size() && !textures[index].empty() && textures[index].front();
}

}  // namespace

// The clip leaves the juggler and the pictures leave their parents before the pointers are reset,
// because both removals need the pointers. Null tools are skipped, so a second call does nothing.
void CutTemplete::releaseTools() {
  if (rt::Juggler* j = juggler(); j && cutAni) j->remove(cutAni.get());
  for (rt::DisplayObject* tool :
       std::initializer_list<rt::DisplayObject*>{phisics.get(), cutAni.get(), line.get(), lineB.get(),
                                                 dirArrow.get(), shakeArrow.get(), touchGuide.get()})
    if (tool) tool->removeFromParent();
  phisics.reset();
  cutAni.reset();
  line.reset();
  lineB.reset();
  dirArrow.reset();
  shakeArrow.reset();
  touchGuide.reset();
}

CutTemplete::CutTemplete() = default;

CutTemplete::~CutTemplete() {
  // The delayed calls and the sound listeners capture this cutter's raw pointer, so both are
  // detached before it goes.
  if (rt::Juggler* j = juggler()) j->removeDelayedCalls(this);
  for (Tracked& t : _vSoundChannel) t.channel.onComplete(nullptr);
}

void CutTemplete::addTool(int kind, const CutTextures& textures) {
  forgetToolsOnReset();
  // The number of leading entries the kind must have. An unknown kind gets 0 and returns without
  // making anything.
  const size_t need = kind == TOOL_BOARD ? 1 : kind == CUT_ANI ? 1 : kind == CUT_GUIDE ? 4 : 0;
  if (need == 0) return;
  // All entries are checked before the first tool is made, so a refused list leaves the existing
  // tools as they were.
  for (size_t i = 0; i < need; ++i) {
    if (!hasPicture(textures, i)) {
      rt::trace("cut",
                "addTool " + std::to_string(kind) + " refused: texture " + std::to_string(i) + " is missing");
      return;
    }
  }
  if (kind == TOOL_BOARD) {
    cboard = std::make_shared<rt::Image>(textures[0].front());
    // Rounded down so the board sits on whole pixels: a width of 301 gives a pivot of 150, not
    // 150.5.
    cboard->pivotX = std::floor(cboard->localBounds().width / 2);
    cboard->pivotY = std::floor(cboard->localBounds().height / 2);
    cboard->x = BOARD_X, cboard->y = BOARD_Y;
    cboard->touchable = false;
    addChild(cboard);
    // Added after the board, so cut pieces are drawn over it.
    phisics = std::make_shared<PhisicsCut>();
    phisics->touchable = false;
    addChild(phisics);
  } else if (kind == CUT_ANI) {
    // An earlier clip is taken off the clock before its pointer is overwritten; afterwards there
    // would be no handle left to remove it by.
    if (rt::Juggler* j = juggler(); j && cutAni) j->remove(cutAni.get());
    cutAni = std::make_shared<rt::MovieClip>(textures[0], CUT_ANI_FPS);
    cutAni->touchable = false;
    cutAni->pivotX = cutAni->localBounds().width / 2;
    cutAni->pivotY = cutAni->localBounds().height / 2;
    cutAni->loop = false;
    cutAni->stop();
    cutAni->visible = false;
    if (rt::Juggler* j = juggler()) j->add(cutAni);
    addChild(cutAni);
  } else {
    // Roles of the guide entries: 0 is the direction arrow, 1 the shake arrow, 2 the first line
    // and 3 the second.
    line = std::make_shared<rt::Image>(textures[2].front());
    lineB = std::make_shared<rt::Image>(textures[3].front());
    dirArrow = std::make_shared<rt::Image>(textures[0].front());
    shakeArrow = std::make_shared<rt::Image>(textures[1].front());
    for (auto* picture : {line.get(), lineB.get(), dirArrow.get(), shakeArrow.get()}) {
      picture->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
      picture->touchable = false;
    }
    addChild(line);
    addChild(lineB);
    addChild(dirArrow);
    addChild(shakeArrow);
    touchGuide = std::make_shared<GuideAni>(GuideAni::TOUCH);
    touchGuide->touchable = false;
    addChild(touchGuide);
    // The lines need more than a false visible flag: onLine ignores visibility, so hiding also
    // parks them at PARKED_X, away from touches. The arrows are not hit-tested here and are only
    // made invisible.
    hideLine();
    hideLineB();
    dirArrow->visible = false;
    shakeArrow->visible = false;
    shakeArrow->y = SHAKE_ARROW_Y;
  }
}

void CutTemplete::showFood(int id) {
  std::shared_ptr<CutTemplete> obj = cutter(id);
  if (!obj) {
    rt::trace("cut", "showFood " + std::to_string(id) + ": no cutter made for this id");
    return;
  }
  _nowType = id;
  obj->show();
  if (rt::Juggler* j = juggler()) {
    // With from set, the listed y is the start and the present y the end: a cutter placed at 535
    // begins at 435 and falls to 535.
    j->tween(*obj, DROP_TIME, {{"y", obj->y - DROP_HEIGHT}},
             {.transition = rt::Transitions::easeOutBack, .from = true});
  }
}

void CutTemplete::destroyObj() {
  // Before the first showFood the current id is -1, for which cutter() returns null; the pieces
  // are still cleared.
  if (std::shared_ptr<CutTemplete> obj = cutter(_nowType)) {
    obj->destroy();
    obj->visible = false;
  }
  destroyPhisics();
}

void CutTemplete::destroy() {
  unlisten();
  // This also cancels a pending armLater, so touches cannot be switched on after the end, and a
  // completion callback that has not run yet.
  if (rt::Juggler* j = juggler()) j->removeDelayedCalls(this);
}

std::shared_ptr<CutTemplete> CutTemplete::cutter(int id) const {
  if (id < 0 || id >= ID_COUNT) return nullptr;
  return _vBody[static_cast<size_t>(id)];
}

bool CutTemplete::onLine(const rt::DisplayObject& guide, rt::Point global) {
  // Testing in the guide's own frame makes the check follow its rotation and scale. Points exactly
  // on an edge count as hits.
  const rt::Point local = guide.globalToLocal(global);
  const rt::Rect r = guide.localBounds();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

void CutTemplete::setPhisics(const std::shared_ptr<rt::Texture>& texture, int radius, int px, int py,
                             double angle) {
  if (!phisics || !texture) {
    rt::trace("cut", "a cut piece was dropped before the board was made, or without a picture");
    return;
  }
  phisics->init(texture, radius, px, py, angle, true);
}

void CutTemplete::destroyPhisics() {
  if (phisics) phisics->destroy();
}

// Zero means "not given" here. The final two lines move the direction arrow only if ax and ay are
// both non-zero, and turn it only if angle is non-zero; they run for every direction, even when
// another guide is the one shown. Down and up first return the arrow to its standard place, while
// the sideways and diagonal ones leave it where it last stood.
void CutTemplete::showArrow(int dir, int ax, int ay, double angle) {
  if (!dirArrow) return;
  switch (dir) {
    case DIR_DOWN:
    case DIR_UP:
      dirArrow->visible = true;
      dirArrow->rotation = (dir == DIR_DOWN ? 0 : 180) * DEG;
      dirArrow->x = ARROW_X, dirArrow->y = ARROW_Y;
      break;
    case DIR_LEFT:
    case DIR_RIGHT:
    case DIR_RIGHT_DOWN:
    case DIR_LEFT_DOWN: {
      static constexpr float turns[] = {90, -90, -45, 45};
      dirArrow->visible = true;
      // The table starts at DIR_LEFT and relies on the four constants being consecutive:
      // DIR_RIGHT_DOWN is 4, so index 4 - 2 = 2 gives -45.
      dirArrow->rotation = turns[dir - DIR_LEFT] * DEG;
      break;
    }
    case DIR_SHAKE:
      shakeArrow->visible = true;
      shakeArrow->x = static_cast<float>(ax), shakeArrow->y = static_cast<float>(ay);
      shakeArrow->rotation = static_cast<float>(angle) * DEG;
      break;
    case DIR_TOUCH:
      touchGuide->init();
      touchGuide->x = static_cast<float>(ax), touchGuide->y = static_cast<float>(ay);
      break;
    default:
      break;
  }
  if (ax != 0 && ay != 0) dirArrow->x = static_cast<float>(ax), dirArrow->y = static_cast<float>(ay);
  if (angle != 0) dirArrow->rotation = static_cast<float>(angle) * DEG;
}

void CutTemplete::hideArrow() {
  if (dirArrow) dirArrow->visible = false;
  if (shakeArrow) shakeArrow->visible = false;
  if (touchGuide) touchGuide->destroy();
}

void CutTemplete::showLine(int dir, int lx, int ly, double lineScaleX, double lineScaleY, int angle) {
  if (!line) return;
  // A direction without a turn leaves visibility and rotation alone, yet scale and position below
  // are still applied.
  if (std::optional<float> turn = turnOf(dir)) {
    line->visible = true;
    line->rotation = *turn * DEG;
  }
  line->scaleX = static_cast<float>(lineScaleX), line->scaleY = static_cast<float>(lineScaleY);
  // -1 stands for "no override", so any other angle, 0 included, replaces the one derived from the
  // direction.
  if (angle != -1) line->rotation = static_cast<float>(angle) * DEG;
  line->x = static_cast<float>(lx), line->y = static_cast<float>(ly);
}

void CutTemplete::hideLine() {
  if (!line) return;
  line->visible = false;
  line->x = PARKED_X;
}

void CutTemplete::showLineB(int lx, int ly) {
  if (!lineB) return;
  lineB->visible = true;
  lineB->rotation = 0;
  lineB->x = static_cast<float>(lx), lineB->y = static_cast<float>(ly);
}

void CutTemplete::hideLineB() {
  if (!lineB) return;
  lineB->visible = false;
  lineB->x = PARKED_X;
}

void CutTemplete::showCutAni(int dir, int sx, int sy, rt::DisplayObject* target, int angle) {
  if (cutAni) {
    cutAni->visible = true;
    cutAni->stop();
    cutAni->play();
    cutAni->x = static_cast<float>(sx), cutAni->y = static_cast<float>(sy);
    // A direction without a turn cancels the slash just started; the squash of the target below
    // still takes place.
    if (std::optional<float> turn = turnOf(dir)) {
      cutAni->rotation = *turn * DEG;
    } else {
      cutAni->visible = false;
      cutAni->stop();
    }
    if (angle != -1) cutAni->rotation = static_cast<float>(angle) * DEG;
  }
  if (target) {
    // The target is set wide and flat at once, then springs back to scale 1, so its resting scale
    // must be 1 on both axes.
    target->scaleX = SQUASH_X, target->scaleY = SQUASH_Y;
    if (rt::Juggler* j = juggler()) {
      j->tween(*target, SQUASH_TIME, {{"scaleX", 1.f}, {"scaleY", 1.f}},
               {.transition = rt::Transitions::easeOutElastic});
    }
  }
}

void CutTemplete::setSoundEffect(int kind, int loops) {
  SoundMgr* mgr = &SoundMgr::getInstance();
  auto knife = [mgr] { mgr->playSound(rt::random() < 0.5 ? "SOUND_DOMA_KNIFE0" : "SOUND_DOMA_KNIFE1"); };
  switch (kind) {
    case SND_VEGETABLE:
      mgr->playSound("SOUND_CUT_VEGETABLE");
      knife();
      break;
    case SND_FRUITS:
      mgr->playSound("SOUND_CUT_FRUITS");
      knife();
      break;
    case SND_MEAT:
      mgr->playSound("SOUND_CUT_MEAT");
      knife();
      break;
    case SND_PEEL: {
      const std::string sound = "SOUND_PEEL_MAT";
      // While the peel sound is tracked, repeated requests are ignored, so continuous peeling does
      // not stack channels.
      if (_soundCl == sound) return;
      _soundCl = sound;
      // The serial identifies this play in the completion listener, since positions in the list
      // shift as others are erased.
      const int serial = ++_soundSerial;
      rt::SoundChannel channel = mgr->playSound(sound, loops);
      if (channel) {
        std::weak_ptr<void> life = lifeToken();
        // A play that ends by itself is dropped from the list, so a later stop never reaches past
        // it to a channel that is still wanted, and the sound may be tracked anew.
        channel.onComplete([this, life, serial] {
          if (life.expired()) return;
          std::erase_if(_vSoundChannel, [serial](const Tracked& t) { return t.serial == serial; });
          if (_soundCl == "SOUND_PEEL_MAT") _soundCl.clear();
        });
      }
      _vSoundChannel.push_back({serial, std::move(channel)});
      break;
    }
    case SND_TOUCH:
      mgr->playSound("SOUND_TOUCH_MAT");
      break;
    case SND_PICK: {
      const double r = rt::random();
      // One draw decides among three: 0.2 plays the first sound, 0.45 the second, and 0.6 or more
      // the third.
      mgr->playSound(r < 0.3   ? "SOUND_PICK_LETTUCE0"
                     : r < 0.6 ? "SOUND_PICK_LETTUCE1"
                               : "SOUND_PICK_LETTUCE2");
      break;
    }
    case SND_RUB:
      mgr->playSound(rt::random() < 0.5 ? "SOUND_HOOK_IN" : "SOUND_HOOK_OUT");
      break;
    case SND_CHOP:
      mgr->playSound("SOUND_CHOP_MAT");
      break;
    default:
      knife();
      break;
  }
}

void CutTemplete::stopSound(bool all) {
  // Forgetting the name lets the next SND_PEEL start a new play.
  _soundCl.clear();
  if (all) {
    for (Tracked& t : _vSoundChannel) {
      // The listener is removed before the stop, because it erases from the very list being walked
      // here.
      t.channel.onComplete(nullptr);
      t.channel.stop();
    }
    _vSoundChannel.clear();
  } else if (!_vSoundChannel.empty()) {
    // Without all, only the most recently started channel is stopped; earlier ones play on.
    _vSoundChannel.back().channel.onComplete(nullptr);
    _vSoundChannel.back().channel.stop();
    _vSoundChannel.pop_back();
  }
}

void CutTemplete::beginShow(int firstGesture) {
  // Clears touches and delayed calls left from an earlier show, so a restart cannot arm twice or
  // fire an old callback. _totalCnt must be set by now, as the bar is sized from it below.
  destroy();
  visible = true;
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt);
  _cutCnt = 0;
  _cutFlag = true;
  _type = firstGesture;
}

void CutTemplete::armLater(std::function<void()> guides) {
  later(LISTEN_DELAY, [this, guides = std::move(guides)] {
    // The guides are placed before touches are heard, so the first touch is judged against lines
    // already in position.
    if (guides) guides();
    listen();
  });
}

void CutTemplete::later(double seconds, std::function<void()> fn) {
  if (rt::Juggler* j = juggler()) j->delayedCall(this, seconds, std::move(fn));
}

void CutTemplete::listen() {
  // A picture left in _heard would make onStageTouch filter out touches elsewhere on the stage, so
  // that mode is ended first.
  if (_heard) unlisten();
  if (!platform().app) return;
  platform().app->stage().addEventListener(rt::Event::TOUCH, this, &CutTemplete::onStageTouch);
  _listening = true;
}

void CutTemplete::listenOn(const std::shared_ptr<rt::DisplayObject>& own) {
  unlisten();
  if (!own) return;
  _heard = own;
  _heard->addEventListener(rt::Event::TOUCH, this, &CutTemplete::onStageTouch);
  _listening = true;
}

void CutTemplete::unlisten() {
  // Both kinds of listener are removed whichever was in use, so callers need not know the mode and
  // may call this repeatedly.
  if (platform().app)
    platform().app->stage().removeEventListener(rt::Event::TOUCH, this, &CutTemplete::onStageTouch);
  if (_heard) _heard->removeEventListener(rt::Event::TOUCH, this, &CutTemplete::onStageTouch);
  _heard.reset();
  _listening = false;
}

void CutTemplete::onStageTouch(rt::TouchEvent& e) {
  if (_heard) {
    // Touches that are not on the listened picture give null and are ignored.
    if (rt::Touch* mine = e.getTouch(_heard.get())) judge(*mine);
    return;
  }
  if (e.touches().empty()) return;
  // Holding a shared pointer keeps the touch alive while judge runs, whatever that does to the
  // event.
  const std::shared_ptr<rt::Touch> first = e.touches().front();
  if (first) judge(*first);
}

void CutTemplete::judge(const rt::Touch&) {}

bool CutTemplete::cutsDown(const rt::Touch& touch, float threshold, const rt::DisplayObject& guide) const {
  // The comparison is strict: with a threshold of 5, a move of exactly 5 is no cut. Movement is
  // taken in this cutter's frame, but the guide test uses the global point.
  return touch.getMovement(this).y > threshold && onLine(guide, {touch.globalX(), touch.globalY()});
}

bool CutTemplete::incBar() {
  ProgressObj* bar = CookObj::bar();
  return bar && bar->incBar();
}

void CutTemplete::complete() {
  if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  // Touches end before the wait begins, so nothing further is counted during the 0.5 s until the
  // callback.
  unlisten();
  scheduleCallback();
}

void CutTemplete::scheduleCallback() {
  later(CALLBACK_DELAY, [this] {
    // The function is copied before the call, so a callback that replaces _callBackFunc does not
    // destroy the function being run.
    if (std::function<void()> fn = _callBackFunc) fn();
  });
}

std::shared_ptr<rt::Texture> CutTemplete::tex(size_t index) const {
  if (index >= _texturesArray.size() || _texturesArray[index].empty()) return nullptr;
  return _texturesArray[index].front();
}

}  // namespace game
