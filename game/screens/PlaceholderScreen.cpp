#include "game/screens/PlaceholderScreen.h"

#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/trace/Trace.h"

namespace game {

PlaceholderScreen::PlaceholderScreen(Game& game, std::string className, std::string name)
    : Screen(game), _className(std::move(className)), _name(std::move(name)) {}

void PlaceholderScreen::drawGame() {
  if (_drawn) return;
  _drawn = true;
  auto layer = std::make_shared<rt::Quad>(480.f, 800.f, 0x3A3F4B);
  addChild(layer);
  auto label = std::make_shared<rt::TextField>(440.f, 120.f, _className + ": not built yet", "Verdana", 28,
                                               0xFFFFFF, true);
  label->x = 20, label->y = 300;
  label->touchable = false;
  addChild(label);
  auto note = std::make_shared<rt::TextField>(440.f, 60.f, "placeholder screen", "Verdana", 18, 0xC8C8C8);
  note->x = 20, note->y = 420;
  note->touchable = false;
  addChild(note);

  _back = std::make_shared<rt::Sprite>();
  _back->x = BACK_X, _back->y = BACK_Y;
  _back->name = "back";
  _back->addChild(std::make_shared<rt::Quad>(BACK_W, BACK_H, 0xF2A93B));
  auto text =
      std::make_shared<rt::TextField>(BACK_W, BACK_H, "Back: " + backId(), "Verdana", 16, 0x000000, true);
  text->touchable = false;
  _back->addChild(text);
  addChild(_back);
}

void PlaceholderScreen::initialize() {
  drawGame();
  rt::trace("placeholder", _className + " entered (not built yet)");
  _back->addEventListener(rt::Event::TOUCH, this, &PlaceholderScreen::onBack);
  visible = true;
}

void PlaceholderScreen::disposeTemporarily() {
  if (_back) _back->removeEventListener(rt::Event::TOUCH, this, &PlaceholderScreen::onBack);
  visible = false;
}

void PlaceholderScreen::onBack(rt::Event& e) {
  auto& touch = static_cast<rt::TouchEvent&>(e);
  if (!touch.getTouch(_back.get(), rt::TouchPhase::ENDED)) return;
  _back->removeEventListener(rt::Event::TOUCH, this, &PlaceholderScreen::onBack);
  changeScreen(backId());
}

}  // namespace game
