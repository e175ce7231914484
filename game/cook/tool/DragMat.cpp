/*
 * Moves a picture along with a finger by listening to the picture's own touch events and reports
 * the start, each move and the end through hooks. attach() and detach() work as a pair, with the
 * listener registered and removed under this object as its owner.
 */
#include "game/cook/tool/DragMat.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {

void DragMat::attach(std::shared_ptr<rt::DisplayObject> obj, Hooks hooks) {
  // Comes before the null test, so attaching null still ends the earlier attachment.
  detach();
  if (!obj) return;
  _obj = std::move(obj);
  _hooks = std::move(hooks);
  _obj->addEventListener(rt::Event::TOUCH, this, [this](rt::Event& e) { onTouch(e); });
}

void DragMat::detach() {
  if (!_obj) return;
  _obj->removeEventListener(rt::Event::TOUCH, this);
  _obj.reset();
}

void DragMat::onTouch(rt::Event& e) {
  auto* te = dynamic_cast<rt::TouchEvent*>(&e);
  if (!te || !_obj) return;
  rt::Touch* touch = te->getTouch(_obj.get());
  if (!touch) return;
  // Held for the call: a hook may detach and so drop the last reference.
  std::shared_ptr<rt::DisplayObject> obj = _obj;
  // A copy, because a hook that calls attach() replaces _hooks while it is still running.
  Hooks hooks = _hooks;
  switch (touch->phase()) {
    case rt::TouchPhase::BEGAN:
      if (hooks.began) hooks.began();
      break;
    case rt::TouchPhase::MOVED: {
      const rt::Point move = touch->getMovement(obj->parent());
      obj->x += move.x;
      obj->y += move.y;
      if (hooks.moved) hooks.moved({obj->x, obj->y});
      break;
    }
    case rt::TouchPhase::ENDED:
      if (hooks.released) hooks.released({obj->x, obj->y});
      break;
    default:
      break;
  }
}

}  // namespace game
