/*
 * Runs three success effects from parts built once and reused at every start. init() resets what
 * an earlier start left, then either starts a particle burst with a timed end or plays the title
 * and fireworks, which end with the title's clip. Both ways lead to destroy(), which undoes every
 * registration. The juggler drives bursts and delayed calls, while AniMgr's clock drives the
 * armatures, moved by onFrame() as long as _framing is set.
 */
#include "game/cook/ani/SuccessAni.h"

#include <algorithm>
#include <cctype>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/ArmatureEvent.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// The index is shared with _ps and startBurst(): 0 is the ingredient's burst, 1 the step's.
constexpr std::array<const char*, 2> BURST_CONFIGS{"ParticleConfigClear", "ParticleConfigClear2"};
constexpr const char* BURST_TEXTURE = "clearPs0000";

// The dish title's label of the player's language: "ko", "ja", or "en" for any other.
std::string currentLang() {
  return Lang::pick<std::string>("ko", "ja", "en");
}

// Null without an app; then timed ends and fireworks are not scheduled, and an effect stays until
// destroy() is called.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

}  // namespace

SuccessAni::SuccessAni() {
  // The driver text is lowered before the search, so "Software" and "SOFTWARE" both turn the
  // particles off. The unsigned char parameter matters because std::tolower is undefined for
  // negative values.
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  _particlesOn = driver.find("software") == std::string::npos;
  buildOnce(BuildOn::ADDED);
}

// Covers an effect deleted while playing: the delayed calls capture this and must not outlive it.
SuccessAni::~SuccessAni() {
  rt::WorldClock& clock = AniMgr::getInstance().getClock();
  if (_title) clock.remove(_title.get());
  for (const auto& f : _fireworks)
    if (f) clock.remove(f.get());
  if (rt::Juggler* j = juggler()) {
    for (const auto& ps : _ps)
      if (ps) j->remove(ps.get());
    j->removeDelayedCalls(this);
  }
}

void SuccessAni::build() {
  if (_particlesOn) {
    auto atlas = Assets::getAtlasPng();
    auto texture = atlas ? atlas->getTexture(BURST_TEXTURE) : nullptr;
    for (size_t i = 0; i < _ps.size(); ++i) {
      std::string xml = Assets::getXml(BURST_CONFIGS[i]);
      if (xml.empty()) {
        rt::trace("asset", std::string("no particle configuration ") + BURST_CONFIGS[i]);
        continue;
      }
      // A configuration that fails to parse leaves its slot null, and startBurst() then skips it;
      // the other burst is still built.
      try {
        _ps[i] = rt::ParticleSystem::fromXml(xml, BURST_CONFIGS[i], texture);
      } catch (const rt::ParticleConfigError& err) {
        rt::trace("asset", err.what());
        continue;
      }
      _ps[i]->setEmitterX(EMIT_X);
      _ps[i]->setEmitterY(EMIT_Y);
      // The burst lies over the cooking screen and must not catch touches meant for what is below.
      _ps[i]->touchable = false;
      addChild(_ps[i]);
    }
  }
  rt::SkeletonFactory* factory = AniMgr::getInstance().getFactoryCook();
  if (factory) _title = factory->buildArmature("successTxt");
  if (_title) {
    _title->x = TITLE_X, _title->y = TITLE_Y;
    addChild(_title);
  } else {
    rt::trace("asset", "no cooking armature \"successTxt\"");
  }
  _fireworkBox = std::make_shared<rt::Sprite>();
  _fireworkBox->blendMode = rt::BlendMode::ADD;
  for (size_t i = 0; i < _fireworks.size(); ++i) {
    _fireworks[i] = factory ? factory->buildArmature("fireworkAni") : nullptr;
    if (!_fireworks[i]) continue;
    _fireworks[i]->setScale(FIREWORK_SCALE);
    _fireworks[i]->x = FIREWORK_SPOTS[i].x, _fireworks[i]->y = FIREWORK_SPOTS[i].y;
    _fireworkBox->addChild(_fireworks[i]);
  }
  // Added last, so the fireworks are drawn above the title and the bursts.
  addChild(_fireworkBox);
  visible = false;  // init shows it
}

void SuccessAni::init(int kind) {
  visible = true;
  // Hidden first because the parts are reused: a burst started after a dish's effect would
  // otherwise show the old title with it.
  if (_title) _title->visible = false;
  if (_fireworkBox) _fireworkBox->visible = false;
  rt::Juggler* j = juggler();
  // The end of an earlier start must not cut this one short: a step's burst that follows an
  // ingredient's burst still pending would otherwise vanish with it.
  if (_endCall && j) j->cancel(_endCall);
  _endCall = 0;
  // Removed before every start, so a repeated dish effect holds one listener and a title still
  // playing cannot end a burst that replaced it.
  if (_title) _title->removeEventListener(rt::ArmatureEvent::COMPLETE, this, &SuccessAni::onTitleComplete);
  switch (kind) {
    case CLEAR_MAT:
      // The burst is started for 0.1 s but the end comes after 1 s, which leaves 0.9 s for its
      // particles to fade; the step's burst below leaves 2.5 - 1.0 = 1.5 s.
      startBurst(0, 0.1);
      endAfter(1.0);
      playSound("SOUND_MAT_SUCCESS");
      break;
    case CLEAR_SCENE:
      startBurst(1, 1.0);
      endAfter(2.5);
      playSound("SOUND_SCENE_CHANGE");
      break;
    case CLEAR_FOOD: {
      _fireworkBox->visible = true;
      rt::WorldClock& clock = AniMgr::getInstance().getClock();
      AniMgr::getInstance().advanceClock();  // what already plays moves now, not the newcomers
      if (_title) {
        _title->visible = true;
        _title->animation().gotoAndPlay("a1");
        // The wording sits in an armature nested in the "body" bone, with one clip per language
        // label, so it is started separately from the title's own motion.
        rt::Bone* body = _title->getBone("body");
        if (rt::Armature* lang = body ? body->childArmature() : nullptr)
          lang->animation().gotoAndPlay(currentLang());
        _title->addEventListener(rt::ArmatureEvent::COMPLETE, this, &SuccessAni::onTitleComplete);
        clock.add(_title);
      }
      // The flag keeps a second dish effect from registering the frame handler twice.
      if (!_framing) {
        _framing = true;
        addEventListener(rt::Event::ENTER_FRAME, this, &SuccessAni::onFrame);
      }
      for (const auto& f : _fireworks) {
        if (!f) continue;
        // Each firework joins the clock hidden and is revealed by its own delayed call below.
        f->visible = false;
        clock.add(f);
      }
      // This second call in the same frame poses the newcomers, so the title does not appear in a
      // stale pose.
      AniMgr::getInstance().advanceClock();
      playSound("SOUND_COOK_COMPLETE");
      for (size_t i = 0; i < _fireworks.size(); ++i) {
        if (!j) break;
        // With a step of 0.25 s the four start at 0.25, 0.5, 0.75 and 1.0 s. The index is captured
        // by value, since the loop is over when the calls run.
        j->delayedCall(this, FIREWORK_STEP * static_cast<double>(i + 1), [this, i] {
          if (!_fireworks[i]) return;
          _fireworks[i]->visible = true;
          _fireworks[i]->animation().gotoAndPlay("a1");
        });
      }
      // Without the title nothing would end the effect; end it when the fireworks are done.
      if (!_title) endAfter(FIREWORK_STEP * 4);
      break;
    }
    default:
      break;
  }
}

void SuccessAni::endAfter(double seconds) {
  rt::Juggler* j = juggler();
  if (j)
    _endCall = j->delayedCall(this, seconds, [this] {
      // The id is spent once the call runs; clearing it keeps a later init() from cancelling a
      // call that is gone.
      _endCall = 0;
      destroy();
    });
}

void SuccessAni::startBurst(int i, double seconds) {
  if (!_ps[i]) return;
  // The juggler advances the particles, so a burst that is not added to it would stand still.
  if (rt::Juggler* j = juggler()) j->add(_ps[i]);
  _ps[i]->start(seconds);
}

void SuccessAni::destroy() {
  visible = false;
  rt::Juggler* j = juggler();
  for (const auto& ps : _ps) {
    if (!ps) continue;
    ps->stop(true);
    if (j) j->remove(ps.get());
  }
  rt::WorldClock& clock = AniMgr::getInstance().getClock();
  if (_title) {
    clock.remove(_title.get());
    _title->removeEventListener(rt::ArmatureEvent::COMPLETE, this, &SuccessAni::onTitleComplete);
  }
  for (const auto& f : _fireworks)
    if (f) clock.remove(f.get());
  if (_framing) {
    _framing = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &SuccessAni::onFrame);
  }
  // Also drops fireworks not yet started, which would otherwise begin playing inside the hidden
  // effect.
  if (j) j->removeDelayedCalls(this);
  _endCall = 0;
}

void SuccessAni::onTitleComplete(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  // Only the end of "a1" counts; the end of another clip leaves the effect running.
  if (ae && ae->animationName() != "a1") return;
  destroy();
}

void SuccessAni::onFrame() {
  AniMgr::getInstance().advanceClock();
}

void SuccessAni::playSound(const char* sound) {
  SoundMgr::getInstance().playSound(sound);
}

}  // namespace game
