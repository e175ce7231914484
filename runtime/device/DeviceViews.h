#pragma once
// The desktop's drawing of native services in the overlay's system layer: placeholder adverts and
// offerwalls, toasts, and the system alert of NativeAlert with its buttons. They are the system's, so
// their texts use the device font (the empty font name), not the game's.

#include <map>
#include <memory>

#include "runtime/device/NativeAlert.h"
#include "runtime/device/NativeViews.h"
#include "runtime/device/Overlay.h"
#include "runtime/device/standin/PlaceholderAdvert.h"
#include "runtime/device/standin/StandInTimers.h"

namespace rt {

class TextField;

class DeviceViews : public NativeViews {
 public:
  /// `overlay` and `alert` must outlive the views. `schedule`: the game clock's delayed calls (toasts).
  DeviceViews(Overlay& overlay, NativeAlert& alert, DelayedCall schedule);
  ~DeviceViews() override;

  int showAdvert(AdFormat format, const std::string& label, AdPlacement placement,
                 std::function<void()> onClose) override;
  void hideAdvert(int handle) override;
  void showToast(const std::string& text, double seconds) override;

  /// The frame step: shows the alert that is open now, or takes away one that was answered.
  void update();

  /// The advert behind `handle`, or null once hidden.
  PlaceholderAdvert* advert(int handle) const;
  /// The buttons of the alert on the screen (empty when none shows), left to right.
  const std::vector<std::shared_ptr<Sprite>>& alertButtons() const { return _alertButtons; }
  /// The toast on the screen, or null.
  const TextField* toast() const { return _toastText.get(); }

 private:
  void buildAlert();

  Overlay& _overlay;
  NativeAlert& _alert;
  StandInTimers _timers;
  std::shared_ptr<Sprite> _adverts = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> _alertLayer = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> _toastLayer = std::make_shared<Sprite>();
  std::map<int, std::shared_ptr<PlaceholderAdvert>> _shown;
  int _nextHandle = 1;
  int _alertRevision = -1;
  std::vector<std::shared_ptr<Sprite>> _alertButtons;
  std::shared_ptr<TextField> _toastText;
  long _toastSerial = 0;
};

}  // namespace rt
