#pragma once
// An event: a type name, whether it bubbles up the display tree, who sent it and an optional payload.

#include <any>
#include <string>

namespace rt {

class EventDispatcher;

class Event {
 public:
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* TRIGGERED = "triggered";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* TOUCH = "touch";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* SELECT = "select";
  static constexpr const char* OPEN = "open";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit Event(std::string type, bool bubbles = false, std::any data = {})
      : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data)) {}
  virtual ~Event() = default;

  const std::string& type() const { return _type; }
  bool bubbles() const { return _bubbles; }
  /// The object the event was dispatched on. Valid for the duration of the dispatch.
  EventDispatcher* target() const { return _target; }
  /// The object whose listeners are being called right now (differs from target while bubbling).
  EventDispatcher* currentTarget() const { return _currentTarget; }
  template <class T>
  T* targetAs() const {
    return dynamic_cast<T*>(_target);
  }
  template <class T>
  T* currentTargetAs() const {
    return dynamic_cast<T*>(_currentTarget);
  }

  const std::any& data() const { return _data; }
  void setData(std::any data) { _data = std::move(data); }
  /// The payload as a T, or null when there is none or it holds another type.
  template <class T>
  const T* dataAs() const {
    return std::any_cast<T>(&_data);
  }

  /// Listeners of the current object still run; no further object along the bubble path is called.
  void stopPropagation() { _stopsPropagation = true; }
  /// No further listener runs, not even the remaining ones of the current object.
  void stopImmediatePropagation() { _stopsPropagation = _stopsImmediatePropagation = true; }
  bool stopsPropagation() const { return _stopsPropagation; }
  bool stopsImmediatePropagation() const { return _stopsImmediatePropagation; }

 private:
  friend class EventDispatcher;
  std::string _type;
  bool _bubbles = false;
  std::any _data;
  EventDispatcher* _target = nullptr;
  EventDispatcher* _currentTarget = nullptr;
  bool _stopsPropagation = false;
  bool _stopsImmediatePropagation = false;
};

}  // namespace rt
