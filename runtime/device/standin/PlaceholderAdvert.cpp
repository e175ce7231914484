/*
 * Builds the advert's box once, in the constructor: size and position first, then background,
 * label and, for full-screen formats, the close button on top. A tap on that button is passed to
 * the owner through _onClose; the advert does not remove itself.
 */
#include "runtime/device/standin/PlaceholderAdvert.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"

namespace rt {
namespace {
struct Look {
  AdFormat format;
  std::uint32_t color;
};
// Needs a row for each format in use, because the constructor dereferences the search result
// without checking for the end.
constexpr Look kLooks[] = {
    {AdFormat::Banner, 0x3a6ea5},       {AdFormat::MediumRectangle, 0x5a8f3c},
    {AdFormat::Interstitial, 0x20242c}, {AdFormat::RewardedVideo, 0x2c2040},
    {AdFormat::Offerwall, 0x40302a},
};

// 0 is the near edge, 1 the middle, anything else the far edge; the H and V values are cast to
// match. A 728 wide box on an 800 wide screen leaves 72 free, so it starts at 0, 36 or 72.
float alignedStart(float free, int align) {
  return align == 0 ? 0 : align == 1 ? std::floor(free / 2) : free;
}
}  // namespace

PlaceholderAdvert::PlaceholderAdvert(AdFormat format, const std::string& label, AdPlacement placement,
                                     int screenWidth, int screenHeight, std::function<void()> onClose)
    : _onClose(std::move(onClose)) {
  const Look& look =
      *std::find_if(std::begin(kLooks), std::end(kLooks), [&](const Look& l) { return l.format == format; });
  bool fullScreen =
      format == AdFormat::Interstitial || format == AdFormat::RewardedVideo || format == AdFormat::Offerwall;
  // A negative width means the screen's width; other sizes are cut to the screen.
  float w = fullScreen            ? screenWidth
            : placement.width < 0 ? screenWidth
                                  : std::min(placement.width, screenWidth);
  float h = fullScreen ? screenHeight : std::min(placement.height, screenHeight);
  float left = fullScreen ? 0 : alignedStart(screenWidth - w, static_cast<int>(placement.h));
  float top = fullScreen ? 0 : alignedStart(screenHeight - h, static_cast<int>(placement.v));
  _box = {left, top, w, h};
  x = left;
  y = top;

  addChild(std::make_shared<Quad>(w, h, look.color));
  auto text = std::make_shared<TextField>(w - 16, std::min(h, 120.0f), label + " (stand-in)", "",
                                          fullScreen ? 22 : 14, 0xffffff, true);
  text->x = 8;
  text->y = std::floor((h - text->boxHeight()) / 2);
  text->setAutoScale(true);
  text->touchable = false;
  addChild(text);

  if (fullScreen) {
    _close = std::make_shared<Sprite>();
    _close->name = "close";
    _close->addChild(std::make_shared<Quad>(kCloseSize, kCloseSize, 0xdddddd));
    auto cross = std::make_shared<TextField>(kCloseSize, kCloseSize, "X", "", 32, 0x202020, true);
    cross->touchable = false;
    _close->addChild(cross);
    _close->x = w - kCloseSize - 12;
    _close->y = 12;
    _close->addEventListener(Event::TOUCH, this, &PlaceholderAdvert::onCloseTouch);
    addChild(_close);
  }
}

void PlaceholderAdvert::onCloseTouch(TouchEvent& event) {
  Touch* touch = event.getTouch(_close.get(), TouchPhase::ENDED);
  if (!touch || touch->cancelled()) return;
  // A tap: the finger is still over the button as it lifts.
  Point local = touch->getLocation(_close.get());
  if (!_close->containsPoint(local)) return;
  // Comes last because a StandInAd's callback hides this advert straight away.
  if (_onClose) _onClose();
}

}  // namespace rt
