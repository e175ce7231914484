/*
 * Shows a labelled layer with one button for each change id in _ways. drawGame stores the id as
 * the button's name, and onTouch sends that name when a touch ends on the button. The touch
 * listener lives from initialize to the first accepted button or to the leave.
 */
#include "game/screens/PlaceholderScreen.h"

#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/trace/Trace.h"

namespace game {

PlaceholderScreen::PlaceholderScreen(Game& game, std::string className, std::string name,
                                     std::vector<std::string> ways)
    : Screen(game), _className(std::move(className)), _name(std::move(name)), _ways(std::move(ways)) {
  // Reads the member, since the parameter has been moved from. The name "cook" gives "cookToGame".
  if (_ways.empty()) _ways.push_back(_name + "ToGame");
}

void PlaceholderScreen::drawGame() {
  // initialize calls this at every entry, so the guard keeps later visits from stacking a second
  // set of children and buttons.
  if (_drawn) return;
  _drawn = true;
  addChild(std::make_shared<rt::Quad>(480.f, 800.f, 0x3A3F4B));
  auto label = std::make_shared<rt::TextField>(440.f, 120.f, _className + ": not built yet", "Verdana", 28,
                                               0xFFFFFF, true);
  label->x = 20, label->y = 250;
  label->touchable = false;
  addChild(label);
  auto note = std::make_shared<rt::TextField>(440.f, 60.f, "placeholder screen", "Verdana", 18, 0xC8C8C8);
  note->x = 20, note->y = 370;
  note->touchable = false;
  addChild(note);

  for (std::size_t i = 0; i < _ways.size(); ++i) {
    auto button = std::make_shared<rt::Sprite>();
    // The tops lie at 460, 504, 548 and so on, which leaves 4 pixels between buttons 40 high.
    button->x = BACK_X, button->y = BACK_Y + BUTTON_STEP * static_cast<float>(i);
    button->name = _ways[i];
    button->addChild(std::make_shared<rt::Quad>(BACK_W, BACK_H, 0xF2A93B));
    auto text = std::make_shared<rt::TextField>(BACK_W, BACK_H, _ways[i], "Verdana", 16, 0x000000, true);
    text->touchable = false;
    button->addChild(text);
    addChild(button);
    _buttons.push_back(button);
  }
}

void PlaceholderScreen::initialize() {
  drawGame();
  rt::trace("placeholder", _className + " entered (not built yet)");
  addEventListener(rt::Event::TOUCH, this, &PlaceholderScreen::onTouch);
  visible = true;
}

void PlaceholderScreen::disposeTemporarily() {
  removeEventListener(rt::Event::TOUCH, this, &PlaceholderScreen::onTouch);
  visible = false;
}

void PlaceholderScreen::onTouch(rt::Event& e) {
  // The cast relies on this handler being registered for TOUCH alone.
  auto& touch = static_cast<rt::TouchEvent&>(e);
  for (const auto& button : _buttons) {
    if (!touch.getTouch(button.get(), rt::TouchPhase::ENDED)) continue;
    // One way out per visit: the change leaves this screen.
    removeEventListener(rt::Event::TOUCH, this, &PlaceholderScreen::onTouch);
    changeScreen(button->name);
    return;
  }
}

}  // namespace game
