/*
 * Drains queued raw input in arrival order and turns each record into a change of touch state plus
 * the events that announce it. process() passes the records to handle(), which updates the held
 * touches in _touches or the mouse touch in _hover and then notifies listeners, mostly through
 * dispatch(). dispatch() climbs from each target through its parents. letGo(), run by the stage's
 * leave hook, clears targets in the same touches, which is why dispatch() has to cope with a touch
 * that has none.
 */
#include "runtime/display/TouchProcessor.h"

#include <algorithm>
#include <unordered_set>

#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"

namespace rt {

TouchProcessor::TouchProcessor(Stage& stage) : _stage(stage) {
  // The hook captures this, so the destructor must unregister it before the processor goes away.
  _leaveHook = _stage.addLeaveHook([this](DisplayObject& subtree) { letGo(subtree); });
}

TouchProcessor::~TouchProcessor() {
  _stage.removeLeaveHook(_leaveHook);
}

void TouchProcessor::touchBegan(int id, float x, float y) {
  _queue.push_back({Kind::BEGAN, id, x, y});
}
void TouchProcessor::touchMoved(int id, float x, float y) {
  _queue.push_back({Kind::MOVED, id, x, y});
}
void TouchProcessor::touchEnded(int id, float x, float y) {
  _queue.push_back({Kind::ENDED, id, x, y});
}
void TouchProcessor::hover(int id, float x, float y) {
  _queue.push_back({Kind::HOVER, id, x, y});
}
void TouchProcessor::cancelAll() {
  _queue.push_back({Kind::CANCEL, 0, 0, 0});
}

void TouchProcessor::process(double now) {
  // Listeners may queue more input (scripted tests); that waits for the next frame.
  auto queue = std::move(_queue);
  // A moved-from vector has an unspecified content; clearing makes it surely empty before
  // listeners can queue into it.
  _queue.clear();
  for (const Raw& r : queue) handle(r, now);
}

std::shared_ptr<Touch> TouchProcessor::find(int id) const {
  for (const auto& t : _touches) {
    if (t->id() == id) return t;
  }
  return nullptr;
}

namespace {
DisplayObject* hitAt(Stage& stage, Point p) {
  return stage.hitTest(stage.globalToLocal(p));
}

std::weak_ptr<DisplayObject> weakOf(DisplayObject* o) {
  if (!o) return {};
  // weak_from_this() is typed for EventDispatcher, hence the lock and downcast. An object not
  // owned by a shared_ptr gives an empty result.
  return std::static_pointer_cast<DisplayObject>(o->weak_from_this().lock());
}
}  // namespace

void TouchProcessor::handle(const Raw& r, double now) {
  Point p{r.x, r.y};
  // Levelling _prev with _pos makes getMovement() zero for touches this record does not concern;
  // otherwise their last movement would be reported again.
  auto holdStill = [&](const Touch* except) {
    for (auto& t : _touches) {
      if (t.get() == except) continue;
      t->_phase = TouchPhase::STATIONARY;
      t->_prev = t->_pos;
    }
  };
  switch (r.kind) {
    case Kind::BEGAN: {
      if (auto stale = find(r.id)) {
        // The end of the old touch went missing (released outside the window): end it as cancelled, so
        // its owner lets go without acting on it.
        holdStill(stale.get());
        stale->_phase = TouchPhase::ENDED;
        stale->_cancelled = true;
        stale->_timestamp = now;
        // The copy still carries the ended touch for the event, while _touches has already dropped
        // it when listeners run.
        auto touches = _touches;
        std::erase(_touches, stale);
        dispatch(touches);
      }
      auto t = std::make_shared<Touch>(r.id);
      t->_pos = t->_prev = t->_start = p;
      t->_timestamp = now;
      t->_target = weakOf(hitAt(_stage, p));
      holdStill(nullptr);
      t->_phase = TouchPhase::BEGAN;
      _touches.push_back(t);
      if (_hover) {
        // Pressing ends hovering: the hovered object sees the mouse leave.
        auto h = std::move(_hover);
        _hover.reset();
        DisplayObject* old = h->target();
        // Clearing the target first makes getTouch(old) return null, which is how the object
        // learns of the leave. dispatch() would skip a touch without a target, so the path is
        // built from `old` here.
        h->_target.reset();
        if (old) {
          std::vector<std::shared_ptr<Touch>> one{h};
          TouchEvent e(one);
          auto keep = old->keepAlive();
          std::vector<EventDispatcher*> path;
          for (DisplayObject* o = old; o; o = o->parent()) path.push_back(o);
          EventDispatcher::dispatchAlong(e, old, path);
        }
      }
      dispatch(_touches);
      break;
    }
    case Kind::MOVED:
    case Kind::ENDED: {
      auto t = find(r.id);
      if (!t) return;
      holdStill(t.get());
      // _prev must be taken before _pos is overwritten: going from x 10 to x 14 gives a movement
      // of 4, and an end at 14 then gives 0.
      t->_prev = t->_pos;
      t->_pos = p;
      t->_timestamp = now;
      t->_phase = r.kind == Kind::MOVED ? TouchPhase::MOVED : TouchPhase::ENDED;
      auto touches = _touches;
      if (r.kind == Kind::ENDED) std::erase(_touches, t);
      dispatch(touches);
      break;
    }
    case Kind::HOVER: {
      if (find(r.id)) return;  // a held button moves, it does not hover
      if (!_hover || _hover->id() != r.id) {
        _hover = std::make_shared<Touch>(r.id);
        // With _pos preset, the first hover of a new id reports no movement instead of a jump from
        // the origin.
        _hover->_pos = _hover->_start = p;
      }
      auto h = _hover;
      // The strong reference keeps the former target alive through the first dispatch, so it can
      // still be told of the leave afterwards.
      std::shared_ptr<DisplayObject> old = h->_target.lock();
      h->_prev = h->_pos;
      h->_pos = p;
      h->_phase = TouchPhase::HOVER;
      h->_timestamp = now;
      h->_target = weakOf(hitAt(_stage, p));
      std::vector<std::shared_ptr<Touch>> one{h};
      dispatch(one);
      if (old && old.get() != h->target()) {
        // The old object finds no touch of its own in this event: the mouse left it.
        TouchEvent e(one);
        std::vector<EventDispatcher*> path;
        for (DisplayObject* o = old.get(); o; o = o->parent()) path.push_back(o);
        EventDispatcher::dispatchAlong(e, old.get(), path);
      }
      break;
    }
    case Kind::CANCEL: {
      if (_touches.empty()) return;
      for (auto& t : _touches) {
        t->_prev = t->_pos;
        t->_phase = TouchPhase::ENDED;
        t->_cancelled = true;
        t->_timestamp = now;
      }
      // Emptying the list before dispatching means listeners that read touches() find nothing
      // held.
      auto touches = std::move(_touches);
      _touches.clear();
      dispatch(touches);
      break;
    }
  }
}

void TouchProcessor::dispatch(const std::vector<std::shared_ptr<Touch>>& touches) {
  TouchEvent event(touches);
  // Each object hears the event once, however many of its touches changed.
  std::unordered_set<const EventDispatcher*> reached;
  for (const auto& t : touches) {
    std::shared_ptr<DisplayObject> target = t->_target.lock();
    if (!target) continue;
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<EventDispatcher*> path;
    for (DisplayObject* o = target.get(); o; o = o->parent()) {
      // Objects count as reached before their listeners run. With touches on siblings A and B
      // under P, the first pass covers A and P, the second only B. If A stops propagation, P is
      // not visited for B either, but B is, since each pass resets the stop flags.
      if (!reached.insert(o).second) continue;
      keep.push_back(o->keepAlive());
      path.push_back(o);
    }
    if (!path.empty()) EventDispatcher::dispatchAlong(event, target.get(), path);
  }
}

void TouchProcessor::letGo(DisplayObject& subtree) {
  for (auto& t : _touches) {
    // Only the target is cleared. The touch stays held and keeps tracking its position until its
    // end arrives.
    if (t->isTouching(&subtree)) t->_target.reset();
  }
  if (_hover && _hover->isTouching(&subtree)) _hover->_target.reset();
}

}  // namespace rt
