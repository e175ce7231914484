#pragma once
// Listener lists by event type, with bubbling along bubbleParent().
//
// A listener's identity is its key: (object, member function) for the member-function overloads, or
// (key pointer, nothing) for the std::function overloads. Adding a listener whose key is already
// registered for that type does nothing, so removeEventListener with the same key always removes it.
//
// Changes during dispatch: a listener removed while an event is being dispatched is not called any
// more (even later in that same dispatch); a listener added during a dispatch is first called at the
// next dispatch. The dispatcher keeps itself (and every object on the bubble path) alive until the
// dispatch returns, when it is owned by a std::shared_ptr.
//
// Lifetime of member-function listeners: when the listening object is itself an EventDispatcher (a
// popup listening on the stage for the back key), the listener holds its existence token weakly. Once
// that object is destroyed its listeners elsewhere are skipped and dropped, so nothing is ever called
// on freed memory; while one runs, the object is kept alive when it is shared-owned. Listeners of
// other classes and std::function listeners are the registrant's to remove.

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

/// Identity of a listener: who registered it and which member function (empty for explicit keys).
struct ListenerKey {
  const void* owner = nullptr;
  std::string method;  // the bytes of a member-function pointer
  bool operator==(const ListenerKey&) const = default;

  template <class T, class F>
  static ListenerKey of(const T* obj, F fn) {
    ListenerKey k{static_cast<const void*>(obj), std::string(sizeof(F), '\0')};
    std::memcpy(k.method.data(), &fn, sizeof(F));
    return k;
  }
};

/// A named float property a tween can drive (see Juggler). Getter and setter are called only while
/// the owning object is alive.
struct FloatProperty {
  std::function<float()> get;
  std::function<void(float)> set;
};

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
 public:
  using Listener = std::function<void(Event&)>;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  /// Drops every listener; tweens and delayed calls owned by this object stop (see lifeToken()).
  virtual ~EventDispatcher();

  /// Registers `fn` under `key` (any pointer the caller can give again to remove it).
  void addEventListener(const std::string& type, const void* key, Listener fn);
  /// Registers obj->method(event). The event is passed as E& (a subclass of Event); when the dispatched
  /// event is not an E the listener is skipped. `method` may belong to a base class of T.
  template <class T, class C, class E>
  void addEventListener(const std::string& type, T* obj, void (C::*method)(E&)) {
    static_assert(std::is_base_of_v<Event, E>);
    C* self = obj;
    addListenerWithKey(
        type, ListenerKey::of(self, method),
        [self, method](Event& e) {
          if constexpr (std::is_same_v<E, Event>) {
            (self->*method)(e);
          } else if (auto* typed = dynamic_cast<E*>(&e)) {
            (self->*method)(*typed);
          }
        },
        guardOf(obj));
  }
  /// Registers obj->method() (for listeners that ignore the event).
  template <class T, class C>
  void addEventListener(const std::string& type, T* obj, void (C::*method)()) {
    C* self = obj;
    addListenerWithKey(
        type, ListenerKey::of(self, method), [self, method](Event&) { (self->*method)(); }, guardOf(obj));
  }

  void removeEventListener(const std::string& type, const void* key);
  template <class T, class C, class M>
  void removeEventListener(const std::string& type, T* obj, M C::*method) {
    const C* self = obj;
    removeListenerWithKey(type, ListenerKey::of(self, method));
  }
  /// Removes every listener of `type`, or every listener at all when `type` is empty.
  void removeEventListeners(const std::string& type = {});
  bool hasEventListener(const std::string& type) const;
  bool hasEventListener(const std::string& type, const void* key) const;
  template <class T, class C, class M>
  bool hasEventListener(const std::string& type, T* obj, M C::*method) const {
    const C* self = obj;
    return hasListenerWithKey(type, ListenerKey::of(self, method));
  }

  /// Calls this object's listeners of event.type(), then, when the event bubbles, those of each
  /// bubbleParent() in turn (the path is fixed when the dispatch starts). Sets target to this.
  /// Safe to call from a listener (a nested dispatch).
  void dispatchEvent(Event& event);
  /// Calls the listeners of each object of `path` in order, with `target` as the event's target, until
  /// one stops propagation. The caller keeps the objects alive. Used for touches, which reach several
  /// targets' paths in one go.
  static void dispatchAlong(Event& event, EventDispatcher* target, const std::vector<EventDispatcher*>& path);
  /// Builds and dispatches a plain Event; skips the work when nobody could hear it.
  void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

  /// The next object an event bubbles to. Display objects return their parent.
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

  /// A token that lives as long as this object is in service: it is dropped when the object is
  /// destroyed or disposed (see resetLifeToken). The juggler holds it weakly, so a tween or delayed call
  /// never touches an object that is gone. Created on first use.
  std::weak_ptr<void> lifeToken() const;
  /// A token that lives exactly as long as this object: only the destructor drops it (dispose does
  /// not). Guards the member-function listeners this object registers elsewhere. Created on first use.
  std::weak_ptr<void> existenceToken() const;

  /// Adds a named float property (e.g. the number a digit display shows) for tweens to drive.
  /// Replaces a property of the same name.
  void defineProperty(const std::string& name, std::function<float()> get, std::function<void(float)> set);
  /// The property `name`: those of the class (DisplayObject gives "x", "alpha" and so on), then those
  /// added with defineProperty. Empty when unknown.
  virtual std::optional<FloatProperty> findProperty(std::string_view name);

 protected:
  /// Ends this object's service: its tweens and delayed calls stop. A later lifeToken() starts anew.
  void resetLifeToken() { _life.reset(); }
  /// Dispatches to this object's own listeners only (no bubbling), with target = this. Used by broadcasts.
  void dispatchHere(Event& event);
  void invokeListeners(Event& event);
  /// Whether an event of `type` dispatched here could reach any listener through bubbling.
  bool anyBubbleListener(const std::string& type) const;

 private:
  /// The listening object, when it is a dispatcher: its listener ends with it.
  struct Guard {
    std::weak_ptr<void> existence;
    const EventDispatcher* who = nullptr;  // read only while `existence` is alive
  };
  template <class T>
  static Guard guardOf(T* obj) {
    if constexpr (std::is_base_of_v<EventDispatcher, T>) {
      const EventDispatcher* d = obj;
      if (d) return Guard{d->existenceToken(), d};
    }
    return {};
  }
  struct Entry {
    ListenerKey key;
    Listener fn;
    Guard guard;
    bool removed = false;
    bool gone() const { return removed || (guard.who && guard.existence.expired()); }
  };
  void addListenerWithKey(const std::string& type, ListenerKey key, Listener fn, Guard guard);
  void dropGone(const std::string& type);
  void removeListenerWithKey(const std::string& type, const ListenerKey& key);
  bool hasListenerWithKey(const std::string& type, const ListenerKey& key) const;

  std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> _listeners;
  mutable std::shared_ptr<int> _life;
  mutable std::shared_ptr<int> _existence;
  std::unique_ptr<std::map<std::string, FloatProperty, std::less<>>> _properties;
};

}  // namespace rt
