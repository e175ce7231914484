#pragma once
// The game's single instances (managers reached through getInstance()) and class-wide fields register
// here how to let go of themselves, so a test can start every case with a fresh game through one
// reset path instead of clearing each by hand.

#include <functional>

namespace game {

class Instances {
 public:
  /// Adds `reset`, run by resetAll(). A class registers once, when its single instance or its
  /// class-wide state is first made.
  static void onReset(std::function<void()> reset);
  /// Adds `reset`, run by every resetAll() after the one-off resets and never forgotten: for
  /// class-wide settings that always exist (Main's), registered once at program start.
  static void onEveryReset(void (*reset)());
  /// Runs every registered reset, newest first (what was made last depends on what came before),
  /// and forgets them; then the permanent ones.
  static void resetAll();

  /// What a manager's constructor throws when its single instance exists already:
  /// std::runtime_error("인스턴스 생성 오류").
  [[noreturn]] static void refuseSecond();
};

}  // namespace game
