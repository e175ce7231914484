/*
 * Turns touches on a picture into a pressed look and a bubbling TRIGGERED event. Background and
 * label sit in an inner sprite, so a press can shrink them without touching the button's own
 * scale. Touch phases, setters and leaving the stage change the state and then go through refresh,
 * which works out the whole look from the flags and the two textures.
 */
#include "runtime/display/Button.h"

#include "runtime/display/TouchEvent.h"

namespace rt {

Button::Button(std::shared_ptr<Texture> upState, std::string text, std::shared_ptr<Texture> downState)
    : _up(std::move(upState)), _down(std::move(downState)) {
  _contents = std::make_shared<Sprite>();
  _background = std::make_shared<Image>(_up);
  _contents->addChild(_background);
  addChild(_contents);
  if (!text.empty()) setText(std::move(text));
  addEventListener(Event::TOUCH, this, &Button::onTouch);
  // Leaving the stage drops the touch, so the press must not outlive it.
  addEventListener(Event::REMOVED_FROM_STAGE, this, &Button::release);
}

void Button::setUpState(std::shared_ptr<Texture> t) {
  _up = std::move(t);
  _background->setTexture(_up);
  _background->readjustSize();
  refresh();
}

void Button::setDownState(std::shared_ptr<Texture> t) {
  _down = std::move(t);
  refresh();
}

void Button::setEnabled(bool on) {
  if (_enabled == on) return;
  _enabled = on;
  // The press must be dropped here: onTouch ignores everything while disabled, so the end of the
  // touch would not clear it.
  if (!on) _pressed = false;
  refresh();
}

TextField& Button::textField() {
  if (!_label) {
    // The label takes the background's size at this moment; a later change of texture does not
    // resize it.
    Rect b = localBounds();
    _label = std::make_shared<TextField>(b.width, b.height);
    _contents->addChild(_label);
  }
  return *_label;
}

const std::string& Button::text() const {
  static const std::string kEmpty;
  return _label ? _label->text() : kEmpty;
}

void Button::setText(std::string text) {
  textField().setText(std::move(text));
}

Rect Button::localBounds() const {
  return _background->localBounds();
}

DisplayObject* Button::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (!maskAllows(local)) return nullptr;
  // Children added by the game still count as the button.
  if (localBounds().contains(local) || Sprite::hitTest(local)) return this;
  return nullptr;
}

void Button::onTouch(TouchEvent& e) {
  if (!_enabled) return;
  Touch* t = e.getTouch(this);
  if (!t) return;
  switch (t->phase()) {
    case TouchPhase::BEGAN:
      if (!_pressed) {
        _pressed = true;
        refresh();
      }
      break;
    case TouchPhase::MOVED:
      if (_pressed) {
        // These are stage bounds, so the margin is in stage pixels: a button reaching to x = 200
        // keeps its press at 250 and loses it at 251. Moving back does not restore it, since only
        // BEGAN sets the press.
        Rect b = getBounds(nullptr);
        float d = MAX_DRAG_DIST;
        if (t->globalX() < b.x - d || t->globalY() < b.y - d || t->globalX() > b.right() + d ||
            t->globalY() > b.bottom() + d) {
          release();
        }
      }
      break;
    case TouchPhase::ENDED:
      if (_pressed) {
        // The press ends before the event goes out, so a listener already sees the button
        // released.
        release();
        if (!t->cancelled()) dispatchEventWith(Event::TRIGGERED, true);
      }
      break;
    default:
      break;
  }
}

void Button::release() {
  if (!_pressed) return;
  _pressed = false;
  refresh();
}

void Button::refresh() {
  bool showDown = _pressed && _down;
  _background->setTexture(showDown ? _down : _up);
  // Scaling only stands in for a missing down picture. At 0.9, a background 100 wide moves by 100
  // * 0.1 / 2 = 5, which leaves 5 free on either side.
  float s = (_pressed && !_down) ? scaleWhenDown : 1.0f;
  Rect b = _background->localBounds();
  _contents->setScale(s);
  // Shrink about the centre.
  _contents->x = b.width * (1 - s) / 2;
  _contents->y = b.height * (1 - s) / 2;
  _contents->alpha = _enabled ? 1 : disabledAlpha;
}

}  // namespace rt
