#pragma once
// What the message box asks of the root of the display tree: its popups by key and its loading
// spinner. The root implements it and hands itself to PopMsg::setGame; until then the box's
// forwarders do nothing.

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
  /// Opens the root's popup `key` with `data` (empty when none).
  virtual void showCustomPopup(const std::string& key, const std::any& data) = 0;
  /// The root's popup object for `key`, or null.
  virtual std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string& key) = 0;
  /// The loading spinner, one on/off state: a second showMk keeps it on, one hideMk takes it off.
  virtual void showMk() = 0;
  virtual void hideMk() = 0;
};

}  // namespace game
