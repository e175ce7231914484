#pragma once
// What a stand-in advert looks like in the overlay: a labelled coloured box where the real advert
// would be; full-screen formats cover the screen and carry a close button at the top right.

#include <functional>
#include <memory>
#include <string>

#include "runtime/device/NativeViews.h"
#include "runtime/display/Sprite.h"

namespace rt {

class TouchEvent;

class PlaceholderAdvert : public Sprite {
 public:
  /// Side of the close button, in screen units (the overlay's).
  static constexpr float kCloseSize = 64;

  /// `screenWidth` x `screenHeight` in the overlay's units; `onClose` runs when the close button is tapped
  /// (a touch that begins and ends on it).
  PlaceholderAdvert(AdFormat format, const std::string& label, AdPlacement placement, int screenWidth,
                    int screenHeight, std::function<void()> onClose);

  /// The close button (null for banners and medium rectangles), for tests and scripted taps.
  DisplayObject* closeButton() const { return _close.get(); }
  /// The box of the advert on the screen, in the overlay's units.
  Rect box() const { return _box; }

 private:
  void onCloseTouch(TouchEvent& event);

  std::shared_ptr<Sprite> _close;
  std::function<void()> _onClose;
  Rect _box;
};

}  // namespace rt
