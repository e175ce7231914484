#include "game/cook/tool/StirDrag.h"

#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {

void StirDrag::reset() {
  _count = 0;
  _done = false;
}

void StirDrag::attach(std::shared_ptr<rt::DisplayObject> tool, const rt::DisplayObject& space, Hooks hooks) {
  detach();
  if (!tool) return;
  _tool = std::move(tool);
  _space = &space;
  _hooks = std::move(hooks);
  _tool->addEventListener(rt::Event::TOUCH, this, [this](rt::Event& e) { onTouch(e); });
}

void StirDrag::detach() {
  if (!_tool) return;
  _tool->removeEventListener(rt::Event::TOUCH, this);
  _tool.reset();
}

void StirDrag::onTouch(rt::Event& e) {
  auto* te = dynamic_cast<rt::TouchEvent*>(&e);
  if (!te || !_tool) return;
  rt::Touch* touch = te->getTouch(_tool.get());
  if (!touch || _done) return;
  // Held for the call: a hook may detach and so drop the last references.
  std::shared_ptr<rt::DisplayObject> tool = _tool;
  Hooks hooks = _hooks;
  if (touch->phase() == rt::TouchPhase::BEGAN) {
    _turn.begin(0);
    if (hooks.began) hooks.began();
    return;
  }
  if (touch->phase() != rt::TouchPhase::MOVED) return;
  const rt::Point move = touch->getMovement(_space);
  tool->x += move.x, tool->y += move.y;
  if (hooks.over && !hooks.over({tool->x, tool->y})) return;
  const int counter = _turn.feed(move.x, move.y);
  if (counter != 0 && hooks.stirred) hooks.stirred(_count++, counter > 0 ? 1 : -1);
  // The last stir has just stopped the stir sound: starting it again would leave it running until
  // the step's clear.
  if (!_done && hooks.moved) hooks.moved();
}

}  // namespace game
