#pragma once
// The device services of one run, made by the host: locale, application version, the advertising id,
// the device-id service, opening addresses, keep-awake, exit, the application's lifecycle and back
// key, the system alert, the keyboard focus, the overlay layer and the native extensions. No global
// instance: the host hands references to whoever needs them.
//
// The millisecond counter and the date are the App's (App::getTimer, App::dateMs).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/device/ExtensionRegistry.h"
#include "runtime/device/Keyboard.h"
#include "runtime/device/Locale.h"
#include "runtime/device/NativeAlert.h"
#include "runtime/device/Overlay.h"
#include "runtime/device/standin/StandInTimers.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class App;
class DeviceBackend;
class DeviceViews;
class NativeViews;

struct DeviceSettings {
  /// The locale name (host: --locale); "" takes the system's, or "en_US" when it says nothing.
  std::string locale;
  /// The version text the application package declares.
  std::string appVersion = "1.0";
  /// The advertising id the device answers; the zero id is what a device with ad tracking limited gives.
  std::string advertisingId = "00000000-0000-0000-0000-000000000000";
  /// What the device-id service answers; "" when it has none.
  std::string serviceDeviceId;
};

class Device {
 public:
  /// `backend` (not owned, may be null) reaches the system; without one nothing leaves the process.
  explicit Device(DeviceSettings settings = {}, DeviceBackend* backend = nullptr);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const Locale& locale() const { return _locale; }
  const std::string& appVersion() const { return _settings.appVersion; }

  /// Asks for the advertising id; `answer` gets it on a later frame (from `update`), as the phone's
  /// service answers asynchronously.
  void requestAdvertisingId(std::function<void(const std::string& id)> answer);
  /// The id of the device-id service ("" when it has none).
  const std::string& serviceDeviceId() const { return _settings.serviceDeviceId; }

  /// Opens a web or store address with the system's opener; every address is also recorded. Only
  /// http, https and store ("market://details?id=") addresses reach the system; others are refused.
  void openUrl(const std::string& url);
  /// What the desktop's opener gets for `url`: store links become the store's web page; "" for an
  /// address that is not handed to the system.
  static std::string systemAddressFor(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return _openedUrls; }

  /// Keeps the screen on while true. The host lets it sleep again on deactivation by calling false.
  void setKeepAwake(bool awake);
  bool keepAwake() const { return _keepAwake; }

  /// Asks the host to end the application after this frame. Safe from any listener.
  void exit();
  bool exitRequested() const { return _exitRequested; }

  /// The application's events, as the game listens to them: Event::ACTIVATE, Event::DEACTIVATE and
  /// Event::KEY_DOWN (a KeyboardEvent; KeyboardEvent::BACK for the back key).
  EventDispatcher& events() { return *_events; }
  /// The host's notices, delivered to `events()` at the next `update`. Activation and deactivation
  /// count only when the state changes (the desktop reports focus and background changes, often both
  /// for one switch); the application starts active. Deactivation also ends every touch, cancelled.
  void activate();
  void deactivate();
  bool isActive() const { return _active; }
  /// The back key (Escape on the desktop). The desktop has no default action to take over.
  void backKey();

  NativeAlert& alert() { return _alert; }
  Keyboard& keyboard() { return _keyboard; }
  Overlay& overlay() { return _overlay; }
  ExtensionRegistry& extensions() { return _extensions; }

  /// Plugs the services into `app`'s frame (which must outlive this device): the overlay's touches in
  /// the input phase; `update` and the drawing of adverts, toasts and the alert in the device-events
  /// phase; the stand-in extensions registered with their timers on the app's juggler. The stage's
  /// root becomes the root that setVisibleGame and touchableGame switch unless the host sets another.
  void attach(App& app);
  /// The drawing of native services; null until `attach`.
  DeviceViews* views() const { return _views.get(); }

  /// Registers the desktop stand-ins of every native extension the game uses: the maker's ad bridge,
  /// offerwall bridge and device services, the video and AdMob SDKs, the analytics SDK and the second
  /// offerwall. `schedule` is the game clock's delayed call; `views` draws their placeholders.
  /// `attach` calls it; tests without an App call it themselves.
  void addStandInExtensions(DelayedCall schedule, NativeViews* views);

  /// The frame step of the device services: answers and notices due on this frame, in the order they
  /// came, then a scripted alert answer. `attach` runs it once a frame.
  void update();

 private:
  DeviceSettings _settings;
  DeviceBackend* _backend;
  Locale _locale;
  std::vector<std::pair<long, std::function<void()>>> _pending;  // (frame asked, answer or notice)
  long _frame = 0;
  std::vector<std::string> _openedUrls;
  bool _keepAwake = false;
  bool _exitRequested = false;
  bool _active = true;
  std::shared_ptr<EventDispatcher> _events = std::make_shared<EventDispatcher>();
  NativeAlert _alert;
  Keyboard _keyboard;
  Overlay _overlay{&_keyboard};
  App* _app = nullptr;
  std::vector<int> _hooks;
  std::unique_ptr<DeviceViews> _views;
  // Last, so it goes first: the stand-ins draw through the views and schedule on the app.
  ExtensionRegistry _extensions;
};

}  // namespace rt
