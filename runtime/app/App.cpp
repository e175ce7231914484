#include "runtime/app/App.h"

#include <algorithm>

#include "runtime/app/Timer.h"
#include "runtime/events/EnterFrameEvent.h"

namespace rt {

App::App() : _stage(std::make_shared<Stage>()), _touches(std::make_unique<TouchProcessor>(*_stage)) {}

App::~App() {
  // Timers that outlive the App must not call back into it.
  _timers.clear();
}

void App::frame(double dt) {
  if (_inFrame) return;
  _inFrame = true;
  if (!(dt > 0)) dt = 0;  // also catches NaN from a broken host clock
  _clock += dt;
  double step = _resumed ? 0 : std::min(dt, MAX_FRAME_TIME);
  _resumed = false;
  ++_frames;

  runHooks(FramePhase::Input, step);
  _touches->process(_clock);
  dispatchKeys();
  runHooks(FramePhase::Requests, step);
  runHooks(FramePhase::DeviceEvents, step);
  _juggler.advanceTime(step);
  auto timers = _timers;
  for (Timer* t : timers) {
    // A timer destroyed by an earlier timer's listener has left the list.
    if (std::find(_timers.begin(), _timers.end(), t) != _timers.end()) t->advance(step);
  }
  // An object taken off the stage by an earlier listener in this frame is skipped.
  EnterFrameEvent e(step);
  for (auto& obj : _stage->listenersInSubtree(Event::ENTER_FRAME)) {
    if (obj->stage() == _stage.get()) obj->dispatchEvent(e);
  }
  runHooks(FramePhase::Render, step);
  _inFrame = false;
}

void App::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame(FRAME_TIME);
}

void App::advance(double seconds) {
  double done = 0;
  while (done < seconds - 1e-9) {
    frame(FRAME_TIME);
    done += FRAME_TIME;
  }
}

int App::addFrameHook(FramePhase phase, std::function<void(double)> fn) {
  _hooks.push_back(std::make_shared<Hook>(Hook{_nextHook, phase, std::move(fn)}));
  return _nextHook++;
}

void App::removeFrameHook(int id) {
  for (auto& h : _hooks) {
    if (h->id == id) h->removed = true;
  }
  std::erase_if(_hooks, [](const auto& h) { return h->removed; });
}

void App::runHooks(FramePhase phase, double dt) {
  auto hooks = _hooks;
  for (auto& h : hooks) {
    if (h->phase == phase && !h->removed) h->fn(dt);
  }
}

void App::keyDown(int keyCode) {
  _keys.emplace_back(true, keyCode);
}
void App::keyUp(int keyCode) {
  _keys.emplace_back(false, keyCode);
}

void App::dispatchKeys() {
  auto keys = std::move(_keys);
  _keys.clear();
  for (auto [down, code] : keys)
    _stage->dispatchEventWith(down ? Event::KEY_DOWN : Event::KEY_UP, false, code);
}

void App::addTimer(Timer* t) {
  _timers.push_back(t);
}
void App::removeTimer(Timer* t) {
  std::erase(_timers, t);
}

}  // namespace rt
