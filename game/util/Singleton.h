#pragma once
// The one way the game makes a single instance: `class DataMgr : public Singleton<DataMgr>`.
// getInstance() makes the instance on the first call and returns a reference to it, for managers and
// display objects alike (a display object reaches its shared pointer with shared()). The instance is
// registered with Instances, so a test's reset lets it go and the next getInstance() makes a fresh
// one; a display object is taken off the tree first. A class with class-wide state of its own besides
// the instance defines `static void resetClassState()`, which the same reset runs.
//
// Constructing a second instance while one lives throws the class's refusal: by default
// std::runtime_error("인스턴스 생성 오류"); a class may define `static void refuseSecond()` of its own.

#include <memory>
#include <type_traits>

#include "game/util/Instances.h"

namespace rt {
class DisplayObject;
}

namespace game {

namespace detail {
/// Takes a display object off its parent, for the reset of a single instance that is one.
void detachFromTree(rt::DisplayObject& object);
}  // namespace detail

template <class T>
class Singleton {
 public:
  /// The one instance, made on the first call (and again after a reset). Never null.
  static T& getInstance() {
    std::shared_ptr<T>& slot = instanceSlot();
    if (!slot) {
      // make_shared needs a public constructor; the classes keep theirs public, the refusal guards it.
      slot = std::make_shared<T>();
      Instances::onReset([] { resetInstance(); });
    }
    return *slot;
  }

  /// Whether the instance exists now (it is made by getInstance).
  static bool hasInstance() { return static_cast<bool>(instanceSlot()); }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() {
    if (live()) {
      if constexpr (requires { T::refuseSecond(); })
        T::refuseSecond();
      else
        Instances::refuseSecond();
    }
    if (!live()) live() = this;
  }
  ~Singleton() {
    if (live() == this) live() = nullptr;
  }

 private:
  static std::shared_ptr<T>& instanceSlot() {
    static std::shared_ptr<T> slot;
    return slot;
  }
  /// The instance that counts as living: a reset lets go of it even while someone still holds it.
  static const Singleton*& live() {
    static const Singleton* made = nullptr;
    return made;
  }
  static void resetInstance() {
    std::shared_ptr<T> old = std::move(instanceSlot());
    instanceSlot().reset();
    live() = nullptr;
    if constexpr (std::is_base_of_v<rt::DisplayObject, T>) {
      if (old) detail::detachFromTree(*old);
    }
    old.reset();
    if constexpr (requires { T::resetClassState(); }) T::resetClassState();
  }
};

}  // namespace game
