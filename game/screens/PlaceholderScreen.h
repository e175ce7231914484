#pragma once
// PLACEHOLDER: the stand-in of a screen that is not built yet. The root constructs one under the real
// screen's class name and change-screen name; the issue that builds the screen replaces that one
// construction line. It shows a plainly labelled empty layer ("InCook: not built yet") with a back
// button sending "<name>ToGame", and says in the trace that it was entered.

#include <memory>
#include <string>

#include "game/screens/Screen.h"

namespace rt {
class TextField;
class Event;
}  // namespace rt

namespace game {

class PlaceholderScreen : public Screen {
 public:
  /// `className` labels it ("InCook"); `name` is its change-screen name ("cook").
  PlaceholderScreen(Game& game, std::string className, std::string name);

  void drawGame() override;
  void initialize() override;
  void disposeTemporarily() override;

  const std::string& className() const { return _className; }
  /// The change id of the back button: "<name>ToGame".
  std::string backId() const { return _name + "ToGame"; }
  /// The back button's area, in the screen's coordinates (for scripts and tests).
  static constexpr float BACK_X = 140, BACK_Y = 560, BACK_W = 200, BACK_H = 70;

 private:
  void onBack(rt::Event& e);

  std::string _className;
  std::string _name;
  bool _drawn = false;
  std::shared_ptr<rt::Sprite> _back;
};

}  // namespace game
