/*
 * Keeps one list of entries and moves them on by the seconds given to advanceTime(). Each advance
 * takes a sorted snapshot of the live entries, then checks each again just before running it,
 * since an earlier callback may have cancelled it. Removal only marks an entry; compact() erases
 * marked and expired ones once no advance is running. A tween points back to its juggler from
 * add() until it is dropped unfinished or the juggler is destroyed.
 */
#include "runtime/anim/Juggler.h"

#include <algorithm>

namespace rt {
namespace {
// Slack for rounding in summed frame times: ten advances of 0.1 add up to just under 1.0, yet a
// call due at 1.0 still runs on the tenth.
constexpr double kEpsilon = 1e-9;
}

Juggler::~Juggler() {
  // A tween kept by its maker must not call back into a juggler that is gone.
  for (auto& e : _entries) {
    // A tween that has since joined another juggler keeps its link to that one.
    if (e->tween && e->tween->_juggler == this) e->tween->_juggler = nullptr;
  }
}

// Expired life tokens count as removal, so a dying owner need not tell the juggler. An empty
// weak_ptr also reads as expired, hence the tracked flags: without them, a plain pointer key would
// look like a dead owner.
bool Juggler::alive(const Entry& e) const {
  if (e.removed) return false;
  if (e.ownerTracked && e.life.expired()) return false;
  if (e.extraTracked && e.extraLife.expired()) return false;
  if (e.kind == Kind::ANIMATABLE && e.tracked && e.weak.expired()) return false;
  return true;
}

// Only marks, so it may be called while _entries is being walked; callers run compact() after
// their loop. A tween that is already complete keeps its own state.
void Juggler::drop(Entry& e) {
  e.removed = true;
  if (e.tween && !e.tween->isComplete()) {
    e.tween->_stopped = true;
    e.tween->_juggler = nullptr;
  }
}

JuggleId Juggler::add(std::shared_ptr<Animatable> obj) {
  if (!obj) return 0;
  // A tween passed as a plain Animatable has to take this path, or it would be stored without its
  // target's life and without claiming its properties.
  if (auto tw = std::dynamic_pointer_cast<Tween>(obj)) return add(std::move(tw));
  // Dead entries are skipped, so an object removed and added again during one advance gets a fresh
  // entry and id.
  for (const auto& e : _entries) {
    if (alive(*e) && e->kind == Kind::ANIMATABLE && (e->strong ? e->strong == obj : e->weak.lock() == obj))
      return e->id;
  }
  auto e = std::make_shared<Entry>();
  e->id = _nextId++;
  e->kind = Kind::ANIMATABLE;
  if (auto* d = dynamic_cast<EventDispatcher*>(obj.get())) {
    // Display objects live by the tree, not by the juggler.
    e->tracked = true;
    e->weak = obj;
    e->owner = d;
    e->life = d->lifeToken();
    e->ownerTracked = true;
  } else {
    e->strong = std::move(obj);
  }
  _entries.push_back(e);
  return e->id;
}

JuggleId Juggler::add(std::shared_ptr<Tween> tween, JuggleOwner owner) {
  JuggleId id = add(std::move(tween));
  // Adding a tween that is already in replaces its further owner; a null key leaves the old one.
  // The id 0 of a null tween matches no entry, as ids start at 1.
  for (auto& e : _entries) {
    if (e->id == id && owner.key) {
      e->extraOwner = owner.key;
      e->extraLife = owner.life;
      e->extraTracked = owner.tracked;
    }
  }
  return id;
}

JuggleId Juggler::add(std::shared_ptr<Tween> tween) {
  if (!tween) return 0;
  for (const auto& e : _entries) {
    if (e->tween == tween && alive(*e)) return e->id;
  }
  auto e = std::make_shared<Entry>();
  e->id = _nextId++;
  e->kind = Kind::TWEEN;
  e->tween = tween;
  e->owner = static_cast<const void*>(tween->target());
  e->life = tween->_life;
  e->ownerTracked = true;
  tween->_juggler = this;
  // Lets a tween that was dropped earlier run again.
  tween->_stopped = false;
  _entries.push_back(e);
  if (tween->delay() <= 0 && !tween->isComplete()) {
    for (const auto& name : tween->properties()) claim(*tween, name);
  }
  return e->id;
}

JuggleId Juggler::tween(EventDispatcher& target, double seconds,
                        std::initializer_list<std::pair<std::string_view, float>> props,
                        TweenOptions options) {
  // The tween is fully set up before add(), which reads its delay and property names to decide
  // what to claim at once.
  auto t = std::make_shared<Tween>(target, seconds, options.transition);
  for (const auto& [name, value] : props) {
    if (options.from) {
      t->from(name, value);
    } else {
      t->animate(name, value);
    }
  }
  t->setDelay(options.delay)
      .setRepeatCount(options.repeatCount)
      .setRepeatDelay(options.repeatDelay)
      .setReverse(options.reverse);
  if (options.onRepeat) t->onRepeat(std::move(options.onRepeat));
  if (options.onStart) t->onStart(std::move(options.onStart));
  if (options.onUpdate) t->onUpdate(std::move(options.onUpdate));
  if (options.onComplete) t->onComplete(std::move(options.onComplete));
  return add(std::move(t), options.owner);
}

std::shared_ptr<Tween> Juggler::getTween(JuggleId id) const {
  for (const auto& e : _entries) {
    if (e->id == id && e->kind == Kind::TWEEN && alive(*e)) return e->tween;
  }
  return nullptr;
}

JuggleId Juggler::delayedCall(JuggleOwner owner, double seconds, std::function<void()> fn) {
  auto e = std::make_shared<Entry>();
  e->id = _nextId++;
  e->kind = Kind::CALL;
  e->owner = owner.key;
  e->life = owner.life;
  e->ownerTracked = owner.tracked;
  e->ref = owner.ref;
  // During an advance _elapsed already holds the end time. In an advance from 2.0 to 2.1, a call
  // that schedules another 0.05 ahead makes it due at 2.15, whatever its own due time was.
  // Negative delays count as 0.
  e->due = _elapsed + std::max(0.0, seconds);
  e->fn = std::move(fn);
  _entries.push_back(e);
  return e->id;
}

void Juggler::remove(const Animatable* obj) {
  // Null would equal the empty tween pointer of every entry that is not a tween, and drop them
  // all.
  if (!obj) return;
  for (auto& e : _entries) {
    if (e->tween.get() == obj || e->strong.get() == obj || (e->tracked && e->weak.lock().get() == obj))
      drop(*e);
  }
  compact();
}

bool Juggler::contains(const Animatable* obj) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
    return alive(*e) &&
           (e->tween.get() == obj || e->strong.get() == obj || (e->tracked && e->weak.lock().get() == obj));
  });
}

bool Juggler::cancel(JuggleId id) {
  for (auto& e : _entries) {
    if (e->id == id && alive(*e)) {
      drop(*e);
      compact();
      return true;
    }
  }
  return false;
}

bool Juggler::isPending(JuggleId id) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const auto& e) { return e->id == id && alive(*e); });
}

void Juggler::removeTweens(const EventDispatcher* target) {
  if (!target) return;
  for (auto& e : _entries) {
    if (e->kind == Kind::TWEEN && e->tween->target() == target) drop(*e);
  }
  compact();
}

void Juggler::removeDelayedCalls(JuggleOwner owner) {
  // A null key would match every tween and call without a further owner.
  if (!owner.key) return;
  for (auto& e : _entries) {
    // Added display objects also carry themselves as owner; the kind test keeps them running.
    if ((e->kind == Kind::CALL || e->kind == Kind::TWEEN) &&
        (e->owner == owner.key || e->extraOwner == owner.key)) {
      drop(*e);
    }
  }
  compact();
}

bool Juggler::containsTweens(const EventDispatcher* target) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
    return e->kind == Kind::TWEEN && alive(*e) && e->tween->target() == target;
  });
}

void Juggler::purge() {
  for (auto& e : _entries) drop(*e);
  compact();
}

size_t Juggler::size() const {
  return static_cast<size_t>(
      std::count_if(_entries.begin(), _entries.end(), [&](const auto& e) { return alive(*e); }));
}

void Juggler::claim(const Tween& owner, std::string_view property) {
  auto takeOver = [&](Tween& other, std::string_view name) {
    other.release(name);
    // "scale" is both axes: taking one over takes the combined one too.
    if (name == "scale") other.release("scaleX"), other.release("scaleY");
    // An axis claimed alone releases the other tween's combined "scale" whole, so that tween stops
    // driving the second axis too.
    if (name == "scaleX" || name == "scaleY") other.release("scale");
  };
  for (auto& e : _entries) {
    if (e->kind != Kind::TWEEN || e->tween.get() == &owner || !alive(*e)) continue;
    // A tween still waiting out its delay keeps its properties.
    if (e->tween->target() != owner.target() || !e->tween->hasStarted()) continue;
    takeOver(*e->tween, property);
    // Left with nothing to drive, it ends here, silently.
    if (e->tween->isOverwritten()) drop(*e);
  }
  compact();
}

// Also sweeps out entries whose owner died without a removal call.
void Juggler::compact() {
  if (_advancing > 0) return;  // the running advance holds indices into the list
  std::erase_if(_entries, [&](const auto& e) { return !alive(*e); });
}

void Juggler::advanceTime(double seconds) {
  if (seconds < 0) seconds = 0;
  double start = _elapsed;
  _elapsed += seconds;
  double end = _elapsed;

  // What is due in this advance runs in order of its due time; ties and the rest by id.
  struct Step {
    double at;
    JuggleId id;
    std::shared_ptr<Entry> entry;
  };
  // Shared pointers keep the entries valid whatever callbacks do to _entries, and additions made
  // meanwhile are not in this list.
  std::vector<Step> steps;
  steps.reserve(_entries.size());
  for (const auto& e : _entries) {
    if (!alive(*e)) continue;
    // Sort time of the step. Advancing from 10.0 to 10.1, a call due at 10.04 runs first, then a
    // tween with 0.06 left (10.06), then whatever does not end in this advance (10.1).
    double at = end;
    if (e->kind == Kind::CALL) {
      if (e->due > end + kEpsilon) continue;
      at = e->due;
    } else if (e->kind == Kind::TWEEN) {
      double left = e->tween->remainingTime();
      if (left <= seconds + kEpsilon) at = start + left;
    }
    steps.push_back({at, e->id, e});
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const Step& a, const Step& b) { return a.at < b.at || (a.at == b.at && a.id < b.id); });

  // A counter, not a flag: a nested advance must not let compact() run before the outer one ends.
  ++_advancing;
  for (auto& s : steps) {
    Entry& e = *s.entry;
    if (!alive(e)) continue;
    switch (e.kind) {
      case Kind::CALL: {
        // Marked before the call, so the callback sees itself as no longer pending and a nested
        // advance cannot run it twice.
        e.removed = true;
        auto keep = e.ref.lock();  // the owner outlives its own call
        auto fn = std::move(e.fn);
        if (fn) fn();
        break;
      }
      case Kind::TWEEN: {
        auto tween = e.tween;
        tween->advanceTime(seconds);
        if (tween->isComplete() || !tween->isTargetAlive()) e.removed = true;
        break;
      }
      case Kind::ANIMATABLE: {
        // The local shared pointer keeps a weakly held object alive through its own advanceTime().
        std::shared_ptr<Animatable> obj = e.strong ? e.strong : e.weak.lock();
        if (obj) obj->advanceTime(seconds);
        break;
      }
    }
  }
  --_advancing;
  compact();
}

}  // namespace rt
