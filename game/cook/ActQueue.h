#pragma once
// The queue of named acts ("powder", "cream", "cut2", ...) that a cooking step or a many-stroke
// cutter runs one after another. The owner sets the acts, takes one when the previous one is done
// and decides what running an act, and running out, mean.

#include <deque>
#include <initializer_list>
#include <iterator>
#include <string>

namespace game {

class ActQueue {
 public:
  /// The act running now: empty before the first and once the queue has run out.
  const std::string& nowAct() const { return _nowAct; }
  /// The acts still to come, the next one first.
  const std::deque<std::string>& actArr() const { return _actArr; }

 protected:
  /// Replaces the queue with `acts`; no act runs until the next take.
  void setActs(std::initializer_list<std::string> acts) { setActs<>(acts); }
  template <class Range>
  void setActs(const Range& acts) {
    _actArr.assign(std::begin(acts), std::end(acts));
    _nowAct.clear();
  }
  /// Moves the next act into `_nowAct`; false, with `_nowAct` emptied, when none is left.
  bool takeAct() {
    if (_actArr.empty()) {
      _nowAct.clear();
      return false;
    }
    _nowAct = _actArr.front();
    _actArr.pop_front();
    return true;
  }

  std::deque<std::string> _actArr;
  std::string _nowAct;
};

}  // namespace game
