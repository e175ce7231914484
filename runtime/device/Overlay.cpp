/*
 * Decides at the start of a touch whether the overlay owns it, and keeps the ids of owned touches.
 * Later phases go by id alone, so a drag that leaves the overlay's objects still belongs to it.
 * Accepted touches are handed to the touch processor, which `process` runs.
 */
#include "runtime/device/Overlay.h"

#include "runtime/device/Keyboard.h"
#include "runtime/device/TextInput.h"

namespace rt {

Overlay::Overlay(Keyboard* keyboard) : _keyboard(keyboard) {
  _root->addChild(_content);
  _root->addChild(_system);
  _touches = std::make_unique<TouchProcessor>(*_root);
}

Overlay::~Overlay() = default;

void Overlay::setScreenSize(int width, int height) {
  _width = width;
  _height = height;
}

DisplayObject* Overlay::hit(float x, float y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return nullptr;
  // The bare root is no hit: the stage answers itself for empty places, the overlay must not.
  DisplayObject* target = _root->Sprite::hitTest({x, y});
  return target == _root.get() ? nullptr : target;
}

bool Overlay::takesTouch(float x, float y) const {
  return hit(x, y) != nullptr;
}

bool Overlay::touchBegan(int id, float x, float y) {
  DisplayObject* target = hit(x, y);
  if (_keyboard) {
    // Runs before the miss returns, so a tap on the game also ends typing. The hit object is
    // usually a child of the input, hence the walk up the parents.
    if (auto* input = dynamic_cast<TextInput*>(_keyboard->focused())) {
      bool onInput = false;
      for (DisplayObject* o = target; o; o = o->parent()) onInput = onInput || o == input;
      if (!onInput) _keyboard->focus(nullptr);
    }
  }
  if (!target) return false;
  _owned.insert(id);
  _touches->touchBegan(id, x, y);
  return true;
}

bool Overlay::touchMoved(int id, float x, float y) {
  if (!_owned.count(id)) return false;
  _touches->touchMoved(id, x, y);
  return true;
}

bool Overlay::touchEnded(int id, float x, float y) {
  // Erasing frees the id, so a new touch that reuses it is judged afresh.
  if (!_owned.erase(id)) return false;
  _touches->touchEnded(id, x, y);
  return true;
}

void Overlay::cancelTouches() {
  _owned.clear();
  _touches->cancelAll();
}

void Overlay::process(double now) {
  _touches->process(now);
}

void Overlay::setVisibleGame(bool visible) {
  if (auto game = _game.lock()) game->visible = visible;
}

void Overlay::touchableGame(bool touchable) {
  if (auto game = _game.lock()) game->touchable = touchable;
}

}  // namespace rt
