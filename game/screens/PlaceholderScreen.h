#pragma once
// PLACEHOLDER: the stand-in of a screen that is not built yet. The root constructs one under the real
// screen's class name and change-screen name; the issue that builds the screen replaces that one
// construction line. It shows a plainly labelled empty layer ("InCook: not built yet") with buttons
// for its ways out (by default "<name>ToGame", the back way to the hub), and says in the trace that it
// was entered.

#include <memory>
#include <string>
#include <vector>

#include "game/screens/Screen.h"

namespace rt {
class Event;
}

namespace game {

class PlaceholderScreen : public Screen {
 public:
  /// `className` labels it ("InCook"); `name` is its change-screen name ("cook"); `ways` are the
  /// change ids of its buttons, top to bottom (empty: "<name>ToGame").
  PlaceholderScreen(Game& game, std::string className, std::string name, std::vector<std::string> ways = {});

  void drawGame() override;
  void initialize() override;
  void disposeTemporarily() override;

  const std::string& className() const { return _className; }
  const std::vector<std::string>& ways() const { return _ways; }
  /// The first button's area, in the screen's coordinates; each further one stands BUTTON_STEP lower.
  static constexpr float BACK_X = 140, BACK_Y = 460, BACK_W = 200, BACK_H = 40, BUTTON_STEP = 44;

 private:
  void onTouch(rt::Event& e);

  std::string _className;
  std::string _name;
  std::vector<std::string> _ways;
  bool _drawn = false;
  std::vector<std::shared_ptr<rt::Sprite>> _buttons;
};

}  // namespace game
