/*
 * Runs two armatures that are built once, hidden, and played on AniMgr's shared clock. init()
 * shows the sprite, hooks the frame listener that advances that clock, starts the first armature
 * and leaves init2() to the app's juggler for the second. destroy() cancels the waiting call and
 * the listener before it lets the armatures go. The two are kept or dropped as a pair, so a null
 * _title means there is nothing to play.
 */
#include "game/objects/TitleAni.h"

#include "game/Platform.h"
#include "game/manager/AniMgr.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/display/Filter.h"
#include "runtime/events/Event.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// Works on the caller's own pointer and nulls it, so a second call does nothing. The clock lets go
// of the armature first, before it is disposed.
void dropArmature(std::shared_ptr<rt::Armature>& armature) {
  if (!armature) return;
  AniMgr::getInstance().getClock().remove(armature.get());
  armature->filter.reset();
  armature->removeFromParent();
  armature->dispose();
  armature.reset();
}

}  // namespace

const char* TitleAni::labelFor(const std::string& lang) {
  if (lang == "ko") return "a1";
  if (lang == "ja") return "a3";
  return "a2";
}

TitleAni::TitleAni() {
  buildOnce();
}

TitleAni::~TitleAni() = default;

void TitleAni::build() {
  visible = false;
  rt::SkeletonFactory* factory = AniMgr::getInstance().getFactoryIntro();
  if (factory) {
    _title = factory->buildArmature("title");
    _title2 = factory->buildArmature("title2");
  }
  // One missing armature drops the other as well, which is why init() can test _title alone.
  if (!_title || !_title2) {
    rt::trace("asset", "TitleAni: the title factory lacks \"title\" or \"title2\"");
    _title.reset(), _title2.reset();
    return;
  }
  _title2->x = TITLE2_X, _title2->y = TITLE2_Y;
  _title2->filter = std::make_shared<rt::DropShadowFilter>();
  _title2->visible = false;
  _title2->touchable = false;
  addChild(_title2);
  _title->x = TITLE_X, _title->y = TITLE_Y;
  _title->touchable = false;
  addChild(_title);
}

void TitleAni::init() {
  ensureBuilt();
  visible = true;
  // Comes before the null check, so the clock advances for other armatures even when this title is
  // empty. The flag keeps a repeated init() from adding the listener again.
  if (!_advancing) {
    addEventListener(rt::Event::ENTER_FRAME, this, &TitleAni::onFrame);
    _advancing = true;
  }
  if (!_title) return;
  AniMgr::getInstance().getClock().add(_title);
  _title->animation().gotoAndPlay(labelFor(Lang::current()));
  platform().app->juggler().delayedCall(this, TITLE2_DELAY, [this] { init2(); });
}

void TitleAni::init2() {
  if (!_title2) return;
  AniMgr::getInstance().getClock().add(_title2);
  _title2->animation().gotoAndPlay("a1");
  _title2->visible = true;
}

void TitleAni::destroy() {
  visible = false;
  // An init2() still waiting out its delay is cancelled here, since its lambda holds a bare
  // `this`.
  platform().app->juggler().removeDelayedCalls(this);
  if (_advancing) {
    removeEventListener(rt::Event::ENTER_FRAME, this, &TitleAni::onFrame);
    _advancing = false;
  }
  dropArmature(_title2);
  dropArmature(_title);
}

void TitleAni::onFrame() {
  AniMgr::getInstance().advanceClock();
}

}  // namespace game
