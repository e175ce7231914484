#pragma once
// Advances animatables, tweens and delayed calls. Time moves only through advanceTime(dt).
//
// Ordering within one advance: everything present when the advance starts is advanced once; what is
// added during it waits for the next advance (so a chain of short delayed calls moves one step per
// frame). Delayed calls and tweens that become due in this advance run in the order of their due
// times, equal times in the order they were scheduled; the rest follow in the order they were added.
//
// Ownership: the juggler keeps tweens and plain animatables alive until they finish or are removed.
// Display objects added to it (clips, particle systems) are held weakly: when the tree and every other
// owner drop one, its animation ends. Anything tied to an EventDispatcher (tween targets, owners of
// delayed calls) ends when that object is destroyed or disposed.
//
// Every call is safe from inside a tween callback, a delayed call or an animatable's advanceTime.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/anim/Tween.h"

namespace rt {

/// Identifies a tween, delayed call or added animatable for cancel(). Never 0.
using JuggleId = std::uint64_t;

/// Who scheduled something: removeDelayedCalls(owner) cancels it. An EventDispatcher owner also ends it
/// when it is destroyed or disposed; any other pointer is only a key.
struct JuggleOwner {
  JuggleOwner(const EventDispatcher* d)
      : key(d),
        life(d ? d->lifeToken() : std::weak_ptr<void>{}),
        ref(d ? d->weak_from_this() : std::weak_ptr<const EventDispatcher>{}),
        tracked(d) {}
  JuggleOwner(const void* p) : key(p) {}
  JuggleOwner(std::nullptr_t) {}
  const void* key = nullptr;
  std::weak_ptr<void> life;
  std::weak_ptr<const EventDispatcher> ref;
  bool tracked = false;
};

/// Options of Juggler::tween.
struct TweenOptions {
  Transition transition = Transitions::linear;
  double delay = 0;
  int repeatCount = 1;
  double repeatDelay = 0;
  bool reverse = false;
  /// The values given are start values: the properties run from them back to their present values.
  bool from = false;
  std::function<void()> onStart = {}, onUpdate = {}, onComplete = {}, onRepeat = {};
  /// Who else the tween belongs to, besides its target: removeDelayedCalls(owner) cancels it too, and
  /// it ends when an EventDispatcher owner is destroyed or disposed (a screen tweening its parts).
  JuggleOwner owner = nullptr;
};

class Juggler : public Animatable {
 public:
  Juggler() = default;
  ~Juggler() override;
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;

  /// Adds `obj` (a no-op returning its id when already in). Null gives 0.
  JuggleId add(std::shared_ptr<Animatable> obj);
  /// Removes `obj` when present. Safe while it is being advanced.
  void remove(const Animatable* obj);
  bool contains(const Animatable* obj) const;

  /// Adds a tween built by hand; its owner for removeDelayedCalls is its target. A tween without a
  /// delay takes its properties over from running tweens at once, so a value set just before (a
  /// popup put back to half size) is where it starts.
  JuggleId add(std::shared_ptr<Tween> tween);
  /// The same, with a further owner (see TweenOptions::owner).
  JuggleId add(std::shared_ptr<Tween> tween, JuggleOwner owner);
  /// Tweens `props` of `target` over `seconds`. Names: x, y, scaleX, scaleY, scale, rotation, alpha,
  /// currentFrame, color (as a tint), and any defined with EventDispatcher::defineProperty.
  JuggleId tween(EventDispatcher& target, double seconds,
                 std::initializer_list<std::pair<std::string_view, float>> props, TweenOptions options = {});
  /// The tween behind `id`, to read or adjust it; null when finished or cancelled.
  std::shared_ptr<Tween> getTween(JuggleId id) const;

  /// Calls `fn` at the first advance that reaches `seconds` from now (never in the advance that is
  /// running when it is scheduled). Pass arguments through the lambda's captures.
  JuggleId delayedCall(JuggleOwner owner, double seconds, std::function<void()> fn);

  /// Cancels one tween, delayed call or animatable. Returns whether it was pending.
  bool cancel(JuggleId id);
  bool isPending(JuggleId id) const;
  /// Cancels every tween of `target`.
  void removeTweens(const EventDispatcher* target);
  /// Cancels everything `owner` scheduled: its delayed calls, the tweens of which it is the target and
  /// the tweens given it as their owner.
  void removeDelayedCalls(JuggleOwner owner);
  /// Whether `target` has a tween running or waiting.
  bool containsTweens(const EventDispatcher* target) const;
  /// Removes everything.
  void purge();

  void advanceTime(double seconds) override;
  /// Seconds this juggler has advanced in total.
  double elapsedTime() const { return _elapsed; }
  size_t size() const;

  /// Hands `property` of `target` to `owner`: other tweens of that target stop driving it, and one
  /// left with nothing to drive ends silently (see Tween::release). Called by a tween when it starts.
  void claim(const Tween& owner, std::string_view property);

 private:
  enum class Kind { ANIMATABLE, TWEEN, CALL };
  struct Entry {
    JuggleId id = 0;
    Kind kind = Kind::ANIMATABLE;
    std::shared_ptr<Animatable> strong;
    std::weak_ptr<Animatable> weak;
    bool tracked = false;  // held weakly: a display object
    std::shared_ptr<Tween> tween;
    const void* owner = nullptr;
    std::weak_ptr<void> life;
    bool ownerTracked = false;
    std::weak_ptr<const EventDispatcher> ref;
    const void* extraOwner = nullptr;  // tweens: TweenOptions::owner
    std::weak_ptr<void> extraLife;
    bool extraTracked = false;
    double due = 0;  // calls: juggler time at which to run
    std::function<void()> fn;
    bool removed = false;
  };
  bool alive(const Entry& e) const;
  /// Takes `e` out; a tween taken out before its end stops at once, even inside its own callback.
  void drop(Entry& e);
  void compact();

  std::vector<std::shared_ptr<Entry>> _entries;
  JuggleId _nextId = 1;
  double _elapsed = 0;
  int _advancing = 0;
};

}  // namespace rt
