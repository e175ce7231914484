/*
 * Turns a finished tilt into an animation of falling pieces and one delayed report. init() picks
 * the look; when the tilt ends, onTiltEnd() shows the skeleton and plays "a1", whose start event
 * dresses the pieces and whose end event leads to finishDrop(). _onClock records whether the
 * skeleton is on the shared animation clock, so that joining and leaving stay paired.
 */
#include "game/cook/material/ChocoObj.h"

#include <cmath>
#include <string>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/ArmatureEvent.h"
#include "runtime/skeleton/Bone.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/trace/Trace.h"

namespace game {

ChocoObj::ChocoObj(MaterialCallBack callBack) : TiltObj(REST, END), _callBack(std::move(callBack)) {}

ChocoObj::~ChocoObj() {
  // The object may go without a destroy() before it, so a skeleton still on the shared clock is
  // taken off here.
  if (_onClock && _fall) AniMgr::getInstance().getClock().remove(_fall.get());
}

void ChocoObj::makeParts() {
  if (rt::SkeletonFactory* factory = AniMgr::getInstance().getFactoryCook())
    _fall = factory->buildArmature("chocolate");
  // The skeleton is optional: without it _fall stays null, and onTiltEnd() goes straight to the
  // report. It is added before the tablet, so the pieces fall from behind it.
  if (_fall) {
    _fall->x = FALL_X, _fall->y = FALL_Y;
    _fall->touchable = false;
    _fall->visible = false;
    addChild(_fall);
  } else {
    rt::trace("asset", "no cooking armature \"chocolate\"");
  }
  auto atlas = Assets::getAtlasCook();
  auto tablet = std::make_shared<rt::MovieClip>(atlas->getTextures("chocoT"));
  // Rounding down keeps the pivot on a whole pixel: a width of 75 gives 37, not 37.5.
  tablet->pivotX = std::floor(tablet->width() / 2);
  tablet->pivotY = std::floor(tablet->height() / 2);
  _body = tablet;
  addChild(_body);
  // The arrow takes touches here: a touch on it tips the tablet as one on the tablet does.
  _arrow = std::make_shared<rt::Image>(atlas->getTexture("dirArrow0000"));
  _arrow->pivotX = std::floor(_arrow->width() / 2);
  _arrow->pivotY = std::floor(_arrow->height() / 2);
  _arrow->rotation = static_cast<float>(180 * DEG);
  _arrow->x = 50, _arrow->y = -30;
  addChild(_arrow);
}

void ChocoObj::init(int type) {
  _type = type;
  arm(false);
  // The frame chosen here and the _type read in onFallStart() come from the same number, which
  // keeps tablet and pieces alike.
  if (auto tablet = std::dynamic_pointer_cast<rt::MovieClip>(_body)) tablet->setCurrentFrame(type);
  if (_fall) _fall->visible = false;
}

void ChocoObj::listen(bool on) {
  if (!_fall) return;
  if (on) {
    _fall->addEventListener(rt::ArmatureEvent::START, this, &ChocoObj::onFallStart);
    _fall->addEventListener(rt::ArmatureEvent::FRAME_EVENT, this, &ChocoObj::onFallEvent);
    _fall->addEventListener(rt::ArmatureEvent::COMPLETE, this, &ChocoObj::onFallComplete);
  } else {
    _fall->removeEventListener(rt::ArmatureEvent::START, this, &ChocoObj::onFallStart);
    _fall->removeEventListener(rt::ArmatureEvent::FRAME_EVENT, this, &ChocoObj::onFallEvent);
    _fall->removeEventListener(rt::ArmatureEvent::COMPLETE, this, &ChocoObj::onFallComplete);
  }
}

void ChocoObj::onTiltEnd() {
  endTouch();
  // Without a skeleton no end event would ever come, so the drop is finished by hand and the step
  // still gets its report.
  if (!_fall) {
    finishDrop();  // nothing to watch fall
    return;
  }
  _fall->visible = true;
  // The clock is advanced before a new skeleton joins it, so this call cannot move the fall.
  AniMgr::getInstance().advanceClock();
  if (!_onClock) {
    _onClock = true;
    AniMgr::getInstance().getClock().add(_fall);
    addEventListener(rt::Event::ENTER_FRAME, this, &ChocoObj::onClockFrame);
  }
  // The handlers are connected before the clip starts, because its start event is what dresses the
  // pieces.
  listen(true);
  _fall->animation().gotoAndPlay("a1");
}

void ChocoObj::onClockFrame() {
  AniMgr::getInstance().advanceClock();
}

void ChocoObj::onFallStart(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  if (ae && ae->animationName() != "a1") return;
  const std::string look = "t" + std::to_string(_type);
  // Bones are numbered from 1, "choco_1" to "choco_17"; with _type 2 each piece plays "t2". A
  // missing bone, or one without a child skeleton, is skipped and the others still get their look.
  for (int i = 1; i <= PIECES; ++i) {
    rt::Bone* bone = _fall->getBone("choco_" + std::to_string(i));
    if (rt::Armature* piece = bone ? bone->childArmature() : nullptr) piece->animation().gotoAndPlay(look);
  }
}

void ChocoObj::onFallEvent(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  if (ae && ae->eventName() == "sound") SoundMgr::getInstance().playSound("SOUND_MAT_PUTDOWN");
}

void ChocoObj::onFallComplete(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  if (ae && ae->animationName() != "a1") return;
  finishDrop();
}

void ChocoObj::finishDrop() {
  // Disconnecting first means that another end of the clip cannot schedule a second report.
  listen(false);
  if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
  // The report is scheduled before the destroy of the same moment, so that destroy cannot cancel it.
  later(REPORT_AFTER, [this] {
    if (MaterialCallBack fn = _callBack) fn(0, 0);
  });
  hideAndDestroy(REPORT_AFTER);
}

void ChocoObj::destroy() {
  TiltObj::destroy();
  listen(false);
  // The flag makes a repeated destroy() skip the clock and the frame handler, and lets the next
  // tilt join the clock again.
  if (_onClock) {
    _onClock = false;
    if (_fall) AniMgr::getInstance().getClock().remove(_fall.get());
    removeEventListener(rt::Event::ENTER_FRAME, this, &ChocoObj::onClockFrame);
  }
}

}  // namespace game
