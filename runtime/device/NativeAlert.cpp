#include "runtime/device/NativeAlert.h"

#include <stdexcept>

#include "runtime/trace/Trace.h"

namespace rt {

void NativeAlert::show(std::string title, std::string text, std::vector<std::string> buttons,
                       std::function<void(int)> onAnswer) {
  if (buttons.empty() || buttons.size() > 2) {
    throw std::invalid_argument("an alert takes one or two buttons, not " + std::to_string(buttons.size()));
  }
  trace("alert", title + ": " + text);
  _shownTitles.push_back(title);
  bool wasOpen = isOpen();
  _queue.push_back({std::move(title), std::move(text), std::move(buttons), std::move(onAnswer)});
  if (!wasOpen) {
    _openedFrame = _frame;
    ++_revision;
  }
}

bool NativeAlert::answer(int index) {
  if (_queue.empty() || index < 0 || index >= static_cast<int>(_queue.front().buttons.size())) return false;
  AlertRequest done = std::move(_queue.front());
  _queue.pop_front();
  trace("alert", "answered '" + done.buttons[index] + "'");
  _openedFrame = _frame;
  ++_revision;
  if (done.onAnswer) done.onAnswer(index);
  return true;
}

void NativeAlert::scriptAnswers(std::vector<int> answers) {
  _scripted.insert(_scripted.end(), answers.begin(), answers.end());
}

void NativeAlert::update() {
  ++_frame;
  if (_queue.empty() || _scripted.empty() || _openedFrame >= _frame) return;
  int index = _scripted.front();
  _scripted.pop_front();
  // A scripted index the alert does not have is a mistake in the script: it is reported and the alert
  // stays open, as it would for a player who never answers.
  if (!answer(index)) trace("alert", "scripted answer " + std::to_string(index) + " is not a button");
}

}  // namespace rt
