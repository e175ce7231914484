#pragma once
// The system's alert dialog: a title, a text and one or two buttons; the answer is the index of the
// button pressed. One alert shows at a time; one opened while another shows waits behind it. The
// desktop draws the open alert in the overlay layer (AlertView); tests script the answers.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace rt {

struct AlertRequest {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // one or two
  std::function<void(int button)> onAnswer;
};

class NativeAlert {
 public:
  /// Opens an alert. `buttons` must hold one or two labels (std::invalid_argument otherwise).
  /// `onAnswer` runs later, from the frame loop or the overlay's touch, never from inside `show`.
  void show(std::string title, std::string text, std::vector<std::string> buttons,
            std::function<void(int button)> onAnswer);

  bool isOpen() const { return !_queue.empty(); }
  /// The alert showing now; null when none.
  const AlertRequest* current() const { return _queue.empty() ? nullptr : &_queue.front(); }
  /// Presses button `index` of the open alert; false (and nothing happens) when none is open or the
  /// index is not one of its buttons. The next waiting alert shows after this one's answer ran.
  bool answer(int index);

  /// Tests and scripted runs: the coming alerts are answered with these button indices, one each, in
  /// order, on the frame after they open.
  void scriptAnswers(std::vector<int> answers);
  /// The frame step: gives a scripted answer to an alert that opened on an earlier frame.
  void update();

  /// Titles of every alert opened so far, for tests and the trace.
  const std::vector<std::string>& shownTitles() const { return _shownTitles; }
  /// Bumped whenever the open alert changes, so a view knows to rebuild.
  int revision() const { return _revision; }

 private:
  std::deque<AlertRequest> _queue;
  std::deque<int> _scripted;
  std::vector<std::string> _shownTitles;
  int _revision = 0;
  long _frame = 0;
  long _openedFrame = 0;
};

}  // namespace rt
