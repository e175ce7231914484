/*
 * Keeps a list of shared listener entries per event type and calls them for one object, a bubble
 * path or a path supplied by the caller. Each dispatch ends in invokeListeners(), which walks a
 * copy of the list, so a removal must mark the shared entry as well as erase it from the live
 * list. Entries whose guarded owner has died are swept by dropGone(), when a listener of that type
 * is added or after a dispatch that met one. Life tokens and named properties are created on first
 * use.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(const std::string& type, const void* key, Listener fn) {
  // The empty method part keeps this key distinct from a member-function key on the same pointer,
  // whose method holds sizeof(F) bytes.
  addListenerWithKey(type, ListenerKey{key, {}}, std::move(fn), Guard{});
}

void EventDispatcher::addListenerWithKey(const std::string& type, ListenerKey key, Listener fn, Guard guard) {
  // A listener of a destroyed object must not hold the key for a new object at the same address.
  dropGone(type);
  // Looked up only after dropGone(), which may erase the map node and would leave an earlier
  // reference dangling.
  auto& list = _listeners[type];
  for (const auto& e : list) {
    if (!e->removed && e->key == key) return;
  }
  // Entries are shared, not copied, so a flag set through the live list is seen in a running
  // dispatch's snapshot.
  list.push_back(std::make_shared<Entry>(Entry{std::move(key), std::move(fn), std::move(guard)}));
}

void EventDispatcher::dropGone(const std::string& type) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  for (auto& e : it->second) {
    if (e->gone()) e->removed = true;
  }
  std::erase_if(it->second, [](const auto& e) { return e->removed; });
  if (it->second.empty()) _listeners.erase(it);
}

void EventDispatcher::removeEventListener(const std::string& type, const void* key) {
  removeListenerWithKey(type, ListenerKey{key, {}});
}

void EventDispatcher::removeListenerWithKey(const std::string& type, const ListenerKey& key) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  auto& list = it->second;
  for (auto& e : list) {
    // Flagged as well as erased: a dispatch in progress holds its own copy of the list.
    if (e->key == key) e->removed = true;
  }
  std::erase_if(list, [](const auto& e) { return e->removed; });
  if (list.empty()) _listeners.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  auto flagAll = [](auto& list) {
    for (auto& e : list) e->removed = true;
  };
  // The empty string selects all types; entries are flagged before the lists go, so running
  // dispatches skip them too.
  if (type.empty()) {
    for (auto& [t, list] : _listeners) flagAll(list);
    _listeners.clear();
  } else if (auto it = _listeners.find(type); it != _listeners.end()) {
    flagAll(it->second);
    _listeners.erase(it);
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = _listeners.find(type);
  // A list may still hold entries of dead owners, so its presence alone does not prove that
  // someone listens.
  return it != _listeners.end() &&
         std::any_of(it->second.begin(), it->second.end(), [](const auto& e) { return !e->gone(); });
}

bool EventDispatcher::hasEventListener(const std::string& type, const void* key) const {
  return hasListenerWithKey(type, ListenerKey{key, {}});
}

bool EventDispatcher::hasListenerWithKey(const std::string& type, const ListenerKey& key) const {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const auto& e) { return !e->gone() && e->key == key; });
}

void EventDispatcher::invokeListeners(Event& event) {
  auto it = _listeners.find(event.type());
  if (it == _listeners.end()) return;
  auto snapshot = it->second;  // listeners added now wait for the next dispatch
  event._currentTarget = this;
  bool anyGone = false;
  for (const auto& e : snapshot) {
    if (e->gone()) {
      // Entries already flagged have left the live list; only an expired guard calls for a sweep,
      // which waits until the loop is over.
      anyGone = anyGone || !e->removed;
      continue;
    }
    // The listening object stays alive through its own call.
    std::shared_ptr<const EventDispatcher> keep;
    // `who` may be dereferenced because gone() has just shown its existence token to be alive. The
    // lock gives null for an owner that is not shared-owned, and the call goes ahead without that
    // protection.
    if (e->guard.who) keep = e->guard.who->weak_from_this().lock();
    e->fn(event);
    if (event._stopsImmediatePropagation) break;
  }
  if (anyGone) dropGone(event.type());
}

void EventDispatcher::dispatchEvent(Event& event) {
  // Clearing the flags lets one event object be dispatched again after an earlier listener stopped
  // it.
  event._stopsPropagation = event._stopsImmediatePropagation = false;
  event._target = this;

  // The path is fixed before any listener runs, and every object on it is kept alive.
  std::vector<EventDispatcher*> path{this};
  if (event.bubbles()) {
    for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) path.push_back(p);
  }
  std::vector<std::shared_ptr<EventDispatcher>> keep;
  keep.reserve(path.size());
  for (EventDispatcher* d : path) {
    // Objects without a shared_ptr owner yield null here and stay on the path, but nothing extends
    // their life.
    if (auto s = d->weak_from_this().lock()) keep.push_back(std::move(s));
  }
  for (EventDispatcher* d : path) {
    d->invokeListeners(event);
    // Checked after the object's own list, so its remaining listeners still run. An immediate stop
    // sets this flag too and thus ends both loops.
    if (event._stopsPropagation) break;
  }
}

void EventDispatcher::dispatchHere(Event& event) {
  event._stopsPropagation = event._stopsImmediatePropagation = false;
  event._target = this;
  invokeListeners(event);
}

void EventDispatcher::dispatchAlong(Event& event, EventDispatcher* target,
                                    const std::vector<EventDispatcher*>& path) {
  event._stopsPropagation = event._stopsImmediatePropagation = false;
  // The target is set independently of the path, which may leave it out when an earlier pass
  // already reached it.
  event._target = target;
  for (EventDispatcher* d : path) {
    d->invokeListeners(event);
    if (event._stopsPropagation) break;
  }
}

bool EventDispatcher::anyBubbleListener(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->bubbleParent()) {
    if (d->hasEventListener(type)) return true;
  }
  return false;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
  // A bubbling event is worth building if any ancestor listens; a non-bubbling one only if this
  // object does.
  if (bubbles ? !anyBubbleListener(type) : !hasEventListener(type)) return;
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

std::weak_ptr<void> EventDispatcher::existenceToken() const {
  // This object holds the sole lasting strong reference, so the weak copies expire when it is
  // destroyed.
  if (!_existence) _existence = std::make_shared<int>(0);
  return _existence;
}

std::weak_ptr<void> EventDispatcher::lifeToken() const {
  // Kept apart from _existence because resetLifeToken() can drop it early, while listeners guarded
  // by the other token go on working.
  if (!_life) _life = std::make_shared<int>(0);
  return _life;
}

void EventDispatcher::defineProperty(const std::string& name, std::function<float()> get,
                                     std::function<void(float)> set) {
  if (!_properties) _properties = std::make_unique<std::map<std::string, FloatProperty, std::less<>>>();
  (*_properties)[name] = FloatProperty{std::move(get), std::move(set)};
}

std::optional<FloatProperty> EventDispatcher::findProperty(std::string_view name) {
  if (!_properties) return std::nullopt;
  auto it = _properties->find(name);
  if (it == _properties->end()) return std::nullopt;
  // Returns a copy, so the caller's functions survive a later redefinition of the property, though
  // not necessarily what they capture.
  return it->second;
}

}  // namespace rt
