/*
 * Draws adverts, toasts and the system alert as three sprite layers on the overlay's system layer.
 * Adverts and toasts appear as soon as they are asked for; adverts stay until hidden by handle,
 * and toasts leave on a timer. The alert is polled instead: update() compares the alert's revision
 * with the one last drawn and rebuilds the whole box when they differ. A tap on a button answers
 * the alert and runs the same update.
 */
#include "runtime/device/DeviceViews.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"

namespace rt {
namespace {
// Labels ignore touches so that a tap on a button's text reaches the button, and auto-scale lets
// long text shrink into its box.
std::shared_ptr<TextField> label(float w, float h, const std::string& text, float size, std::uint32_t color,
                                 bool bold) {
  auto t = std::make_shared<TextField>(w, h, text, "", size, color, bold);
  t->setAutoScale(true);
  t->touchable = false;
  return t;
}
}  // namespace

DeviceViews::DeviceViews(Overlay& overlay, NativeAlert& alert, DelayedCall schedule)
    : _overlay(overlay), _alert(alert), _timers(std::move(schedule)) {
  // Adverts under the alert, toasts above everything, as phones draw them.
  for (const auto& layer : {_adverts, _alertLayer, _toastLayer}) _overlay.system()->addChild(layer);
  // A toast lets touches through to whatever lies under it.
  _toastLayer->touchable = false;
}

DeviceViews::~DeviceViews() {
  for (const auto& layer : {_adverts, _alertLayer, _toastLayer}) layer->removeFromParent(true);
}

// Handles count up from 1 and are not reused, so a stale handle cannot hide a later advert.
int DeviceViews::showAdvert(AdFormat format, const std::string& text, AdPlacement placement,
                            std::function<void()> onClose) {
  int handle = _nextHandle++;
  auto advert = std::make_shared<PlaceholderAdvert>(format, text, placement, _overlay.screenWidth(),
                                                    _overlay.screenHeight(), std::move(onClose));
  _adverts->addChild(advert);
  _shown[handle] = advert;
  return handle;
}

void DeviceViews::hideAdvert(int handle) {
  auto it = _shown.find(handle);
  if (it == _shown.end()) return;
  // Removed, not disposed: this may run inside the advert's own close-button listener.
  it->second->removeFromParent();
  _shown.erase(it);
}

PlaceholderAdvert* DeviceViews::advert(int handle) const {
  auto it = _shown.find(handle);
  return it == _shown.end() ? nullptr : it->second.get();
}

void DeviceViews::showToast(const std::string& text, double seconds) {
  // A new toast replaces the one showing.
  _toastLayer->removeChildren(0, -1, true);
  // The toast keeps 20 units free on each side of a narrow screen: 360 wide gives 320, while 800
  // wide gives the full 440.
  float w = std::min(440.0f, _overlay.screenWidth() - 40.0f), h = 48;
  auto box = std::make_shared<Sprite>();
  auto back = std::make_shared<Quad>(w, h, 0x303030);
  back->alpha = 0.85f;
  box->addChild(back);
  _toastText = label(w - 24, h, text, 16, 0xffffff, false);
  _toastText->x = 12;
  box->addChild(_toastText);
  box->x = std::floor((_overlay.screenWidth() - w) / 2);
  box->y = _overlay.screenHeight() - h - 64;
  _toastLayer->addChild(box);
  // The serial ties each timer to its own toast. If toast 1 is shown for 3 seconds and toast 2
  // replaces it after 2, the first timer finds serial 2 instead of 1 and leaves the new toast
  // alone.
  long serial = ++_toastSerial;
  _timers.after(seconds, [this, serial] {
    if (serial != _toastSerial) return;
    _toastLayer->removeChildren(0, -1, true);
    _toastText.reset();
  });
}

void DeviceViews::update() {
  if (_alert.revision() != _alertRevision) buildAlert();
}

void DeviceViews::buildAlert() {
  // Stored before the early return below, so a closed alert is cleared once and not again on every
  // frame.
  _alertRevision = _alert.revision();
  _alertLayer->removeChildren(0, -1, true);
  _alertButtons.clear();
  const AlertRequest* request = _alert.current();
  if (!request) return;

  float sw = _overlay.screenWidth(), sh = _overlay.screenHeight();
  // The dim takes every touch, so nothing below the alert reacts while it is open.
  auto dim = std::make_shared<Quad>(sw, sh, 0x000000);
  dim->alpha = 0.5f;
  _alertLayer->addChild(dim);

  float w = std::min(400.0f, sw - 40), h = 200;
  auto box = std::make_shared<Sprite>();
  box->x = std::floor((sw - w) / 2);
  box->y = std::floor((sh - h) / 2);
  box->addChild(std::make_shared<Quad>(w, h, 0xf4f4f4));
  auto title = label(w - 32, 36, request->title, 20, 0x101010, true);
  title->x = 16, title->y = 12;
  box->addChild(title);
  auto text = label(w - 32, 70, request->text, 16, 0x303030, false);
  text->x = 16, text->y = 52;
  box->addChild(text);

  int count = static_cast<int>(request->buttons.size());
  // Buttons share the width with gaps of 16 between them and at both edges. With w = 400 and two
  // buttons, bw is (400 - 48) / 2 = 176, so they start at 16 and 208 and the last ends at 384.
  float bw = (w - 16.0f * (count + 1)) / count, bh = 44;
  int revision = _alertRevision;
  for (int i = 0; i < count; ++i) {
    auto button = std::make_shared<Sprite>();
    button->name = request->buttons[i];
    button->addChild(std::make_shared<Quad>(bw, bh, 0xd8dde6));
    button->addChild(label(bw - 8, bh, request->buttons[i], 18, 0x1a4f9c, true));
    button->x = 16 + i * (bw + 16);
    button->y = h - bh - 16;
    // The listener belongs to the button, so it captures a raw pointer; a shared one would make
    // the button keep itself alive.
    Sprite* raw = button.get();
    button->addEventListener(Event::TOUCH, raw, [this, raw, i, revision](Event& e) {
      auto* touches = dynamic_cast<TouchEvent*>(&e);
      Touch* touch = touches ? touches->getTouch(raw, TouchPhase::ENDED) : nullptr;
      // Only a release inside the button counts: sliding off before letting go, or a cancelled
      // touch, answers nothing.
      if (!touch || touch->cancelled() || !raw->containsPoint(touch->getLocation(raw))) return;
      // A second tap before the view was rebuilt must not answer the next alert in the queue.
      if (revision != _alert.revision()) return;
      _alert.answer(i);
      // Refreshes at once, so the answered box need not wait for the next frame step.
      update();
    });
    box->addChild(button);
    _alertButtons.push_back(button);
  }
  _alertLayer->addChild(box);
}

}  // namespace rt
