#include "game/cook/CookObj.h"

#include "game/cook/ani/ChangeAni.h"
#include "game/cook/ani/GuideAni.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Instances.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {

std::shared_ptr<ProgressObj> CookObj::progressObj;

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

void forgetBarOnReset() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Instances::onReset([] {
    CookObj::progressObj.reset();
    registered = false;
  });
}

}  // namespace

ProgressObj* CookObj::bar() {
  if (!progressObj) rt::trace("cook", "no progress bar: no cooking controller was drawn");
  return progressObj.get();
}

CookObj::CookObj(Game* game) : _game(game) {
  addEventListener(rt::Event::ADDED, this, &CookObj::onAdded);
}

CookObj::~CookObj() {
  for (auto& channel : _channels) channel.stop();
  if (progressObj && progressObj->session() == this) progressObj->setSession(nullptr);
}

void CookObj::onAdded(rt::Event& e) {
  if (e.target() != this || _built) return;
  _built = true;
  removeEventListener(rt::Event::ADDED, this, &CookObj::onAdded);
  // One bar for the whole run: a second controller (a test, a rebuilt screen) takes it over.
  if (!progressObj) {
    forgetBarOnReset();
    progressObj = std::make_shared<ProgressObj>(this);
  }
  progressObj->setSession(this);
  progressObj->x = BAR_X, progressObj->y = BAR_Y;
  progressObj->touchable = false;
  addChild(progressObj);

  _touchGuide = std::make_shared<GuideAni>(GuideAni::TOUCH);
  _touchGuide->touchable = false;
  addChild(_touchGuide);
  _successAni = std::make_shared<SuccessAni>();
  _successAni->touchable = false;
  addChild(_successAni);
  _changeAni = std::make_shared<ChangeAni>();
  addChild(_changeAni);
  visible = false;
}

void CookObj::showClear(int kind) {
  if (!_successAni) {
    rt::trace("cook", "success effect asked for before the controller was drawn");
    return;
  }
  _successAni->init(kind);
}

void CookObj::clearScene() {
  stopSound(true);
  showClear(CLEAR_SCENE);
  rt::trace("cook", "clearScene: no scene list yet, the step ends at its success effect");
}

void CookObj::playSound(const std::string& sound, int loops) {
  if (sound == _lastSound) return;
  _lastSound = sound;
  rt::SoundChannel channel = SoundMgr::getInstance().playSound(sound, loops);
  if (channel) {
    std::weak_ptr<void> life = lifeToken();
    channel.onComplete([this, life] {
      if (!life.expired()) stopSound();
    });
  }
  _channels.push_back(std::move(channel));
}

void CookObj::stopSound(bool all) {
  _lastSound.clear();
  if (all) {
    for (auto& channel : _channels) {
      channel.onComplete(nullptr);
      channel.stop();
    }
  } else if (!_channels.empty()) {
    _channels.back().onComplete(nullptr);
    _channels.back().stop();
  }
}

void CookObj::showTouchGuide(float hintX, float hintY, float turn, bool flag) {
  if (!_touchGuide) {
    rt::trace("cook", "tap hint asked for before the controller was drawn");
    return;
  }
  _touchGuide->x = hintX, _touchGuide->y = hintY;
  _touchGuide->rotation = static_cast<float>(turn * DEG);
  _touchGuide->init(flag);
}

void CookObj::hideTouchGuide() {
  if (_touchGuide) _touchGuide->destroy();
}

}  // namespace game
