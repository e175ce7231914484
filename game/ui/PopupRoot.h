#pragma once
// The root of the display tree (Game) as the rest of the game reaches it: its popups by key and its
// loading spinner. Game installs itself when it builds its layers (PopupRoot::Link::install); until
// then the unwired stand-in opens nothing, shows no spinner and says so in the trace. Tests install a
// recorder in its place.

#include <any>
#include <memory>
#include <string>

#include "game/util/Wired.h"

namespace rt {
class DisplayObject;
}

namespace game {

class PopupRoot {
 public:
  virtual ~PopupRoot() = default;
  /// Opens the root's popup `key` with `a` and `b` (empty when none).
  virtual void showCustomPopup(const std::string& key, const std::any& a = {}, const std::any& b = {}) = 0;
  /// The root's popup object for `key`, or null.
  virtual std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string& key) = 0;
  /// The loading spinner, one on/off state: a second showMk keeps it on, one hideMk takes it off.
  virtual void showMk() = 0;
  virtual void hideMk() = 0;

  class Unwired;
  using Link = Wired<PopupRoot, Unwired>;
  static PopupRoot& get() { return Link::get(); }
};

class PopupRoot::Unwired : public PopupRoot {
 public:
  void showCustomPopup(const std::string& key, const std::any& a = {}, const std::any& b = {}) override;
  std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string& key) override;
  void showMk() override;
  void hideMk() override;
};

}  // namespace game
