#pragma once
// What the message box and the top bar ask of the root of the display tree (Game): its popups by key
// and its loading spinner. Game implements it and hands itself to PopMsg::setGame; until then the
// box's forwarders open nothing and say so in the trace. Tests stand in for the root with a recorder.

#include <any>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
}

namespace game {

class PopMsgRoot {
 public:
  virtual ~PopMsgRoot() = default;
  /// Opens the root's popup `key` with `a` and `b` (empty when none).
  virtual void showCustomPopup(const std::string& key, const std::any& a, const std::any& b) = 0;
  /// The root's popup object for `key`, or null.
  virtual std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string& key) = 0;
  /// The loading spinner, one on/off state: a second showMk keeps it on, one hideMk takes it off.
  virtual void showMk() = 0;
  virtual void hideMk() = 0;
};

}  // namespace game
