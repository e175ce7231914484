#pragma once
// PLACEHOLDER: the stand-in of a popup that is not built yet. The root constructs one under the real
// popup's class name; the issue that builds the popup replaces that one construction line. `init`
// shows a plainly labelled box ("PopShop: not built yet") with a close button and says so in the
// trace.

#include <memory>
#include <string>

#include "game/ui/Popup.h"

namespace rt {
class Event;
}

namespace game {

class PlaceholderPopup : public Popup {
 public:
  PlaceholderPopup(Game* game, std::string className);

  void init() override;
  void close();

  const std::string& className() const { return _className; }
  /// How many times it was opened.
  int openings() const { return _openings; }
  /// The close button's area around the popup's origin (the stage centre), for scripts and tests.
  static constexpr float CLOSE_X = -60, CLOSE_Y = 60, CLOSE_W = 120, CLOSE_H = 50;

 private:
  void build();
  void onClose(rt::Event& e);

  std::string _className;
  bool _built = false;
  int _openings = 0;
  std::shared_ptr<rt::Sprite> _close;
};

}  // namespace game
