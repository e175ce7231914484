/*
 * Shows a labelled box with a working close button in place of a real popup. init builds the
 * display on its first call only, then counts and traces the opening and listens for touches.
 * close stops the listening and hides the box, which stays built for the next init.
 */
#include "game/ui/PlaceholderPopup.h"

#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/trace/Trace.h"

namespace game {

PlaceholderPopup::PlaceholderPopup(Game* game, std::string className)
    : Popup(game), _className(std::move(className)) {}

void PlaceholderPopup::build() {
  if (_built) return;
  _built = true;
  addChild(makeDimBox(0.5f));
  // The origin is the centre: 360 x 240 placed at (-180, -120) reaches equally far each way, and
  // the close button, from y 60 to 110, ends inside the lower edge at 120.
  auto box = std::make_shared<rt::Quad>(360.f, 240.f, 0xFFF4DC);
  box->x = -180, box->y = -120;
  addChild(box);
  auto label = std::make_shared<rt::TextField>(340.f, 120.f, _className + ": not built yet", "Verdana", 22,
                                               0x402010, true);
  label->x = -170, label->y = -100;
  label->touchable = false;
  addChild(label);
  _close = std::make_shared<rt::Sprite>();
  _close->name = "close";
  _close->x = CLOSE_X, _close->y = CLOSE_Y;
  _close->addChild(std::make_shared<rt::Quad>(CLOSE_W, CLOSE_H, 0xF2A93B));
  auto text = std::make_shared<rt::TextField>(CLOSE_W, CLOSE_H, "Close", "Verdana", 16, 0x000000, true);
  text->touchable = false;
  _close->addChild(text);
  addChild(_close);
}

void PlaceholderPopup::init() {
  build();
  ++_openings;
  rt::trace("placeholder", _className + " shown (not built yet)");
  _close->addEventListener(rt::Event::TOUCH, this, &PlaceholderPopup::onClose);
  visible = true;
  setScale(1);
}

void PlaceholderPopup::close() {
  if (_close) _close->removeEventListener(rt::Event::TOUCH, this, &PlaceholderPopup::onClose);
  visible = false;
}

void PlaceholderPopup::onClose(rt::Event& e) {
  if (static_cast<rt::TouchEvent&>(e).getTouch(_close.get(), rt::TouchPhase::ENDED)) close();
}

}  // namespace game
