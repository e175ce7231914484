/*
 * Runs the device services on a frame count: requests and host notices are queued with a frame
 * stamp, and update() delivers those whose stamp has passed. attach() joins them to the app by
 * hooking the overlay into the input phase and update() plus the views into the device-events
 * phase. Opening addresses, the system locale and keep-awake go through the backend, which may be
 * null. The active state changes at once, while listeners hear of it at a later update().
 */
#include "runtime/device/Device.h"

#include "runtime/app/App.h"
#include "runtime/device/DeviceBackend.h"
#include "runtime/device/DeviceViews.h"
#include "runtime/device/KeyboardEvent.h"
#include "runtime/device/standin/AdBridgeStandIn.h"
#include "runtime/device/standin/AdMobSdkStandIn.h"
#include "runtime/device/standin/AnalyticsStandIn.h"
#include "runtime/device/standin/ContactStandIn.h"
#include "runtime/device/standin/OfferwallSdkStandIn.h"
#include "runtime/device/standin/TnkStandIn.h"
#include "runtime/device/standin/VideoSdkStandIn.h"
#include "runtime/trace/Trace.h"

#include <stdexcept>

namespace rt {
namespace {
// The setting wins, then the backend's answer, then en_US, so the name is never empty, even
// without a backend.
std::string chooseLocale(const DeviceSettings& settings, DeviceBackend* backend) {
  if (!settings.locale.empty()) return settings.locale;
  std::string system = backend ? backend->systemLocale() : std::string();
  return system.empty() ? "en_US" : system;
}
}  // namespace

// _locale is chosen from the member _settings, not from the moved-from parameter, so _settings
// must stay declared before _locale.
Device::Device(DeviceSettings settings, DeviceBackend* backend)
    : _settings(std::move(settings)),
      _backend(backend),
      _locale(chooseLocale(_settings, backend)),
      _keyboard(backend) {}

// The frame hooks and delayed calls capture this, so they are taken off the app before the members
// go. The app must still be alive here.
Device::~Device() {
  if (_app) {
    for (int id : _hooks) _app->removeFrameHook(id);
    _app->juggler().removeDelayedCalls(static_cast<const void*>(this));
  }
}

void Device::attach(App& app) {
  if (_app) throw std::logic_error("Device::attach: already attached");
  _app = &app;
  _overlay.setGameRoot(app.stagePtr());
  DelayedCall schedule = [this](double seconds, std::function<void()> fn) {
    _app->juggler().delayedCall(static_cast<const void*>(this), seconds, std::move(fn));
  };
  _views = std::make_unique<DeviceViews>(_overlay, _alert, schedule);
  addStandInExtensions(schedule, _views.get());
  _hooks.push_back(app.addFrameHook(FramePhase::Input, [this](double) { _overlay.process(_app->clock()); }));
  _hooks.push_back(app.addFrameHook(FramePhase::DeviceEvents, [this](double) {
    // The services step before the views, so an alert that a notice opens or a script answers is
    // drawn or removed in the same frame.
    update();
    _views->update();
  }));
}
void Device::requestAdvertisingId(std::function<void(const std::string&)> answer) {
  if (!answer) return;
  // Stamped one frame ahead: whichever phase of a frame asks, the answer comes on a later frame.
  _pending.emplace_back(_frame + 1, [this, answer = std::move(answer)] { answer(_settings.advertisingId); });
}

std::string Device::systemAddressFor(const std::string& url) {
  // Addresses come from the game's servers: only web pages and store pages go to the system's opener,
  // so a reply cannot make the desktop open local files or hand options to the opener.
  static constexpr std::string_view kMarket = "market://details?id=";
  if (url.starts_with(kMarket)) {
    return "https://play.google.com/store/apps/details?id=" + url.substr(kMarket.size());
  }
  if (url.starts_with("http://") || url.starts_with("https://")) return url;
  return {};
}

void Device::openUrl(const std::string& url) {
  trace("device", "open " + url);
  // Recorded ahead of the checks, so the list also holds addresses that are refused or asked for
  // without a backend.
  _openedUrls.push_back(url);
  if (!_backend) return;
  std::string address = systemAddressFor(url);
  if (address.empty()) {
    trace("device", "not opened: only web and store addresses are handed to the system: " + url);
  } else if (!_backend->openUrl(address)) {
    trace("device", "the system could not open " + address);
  }
}

void Device::setKeepAwake(bool awake) {
  _keepAwake = awake;
  if (_backend) _backend->keepScreenAwake(awake);
}

void Device::exit() {
  if (!_exitRequested) trace("device", "exit requested");
  _exitRequested = true;
}

void Device::activate() {
  if (_active) return;
  _active = true;
  trace("device", "activate");
  _pending.emplace_back(_frame, [this] { _events->dispatchEventWith(Event::ACTIVATE); });
}

// Touches are cancelled within this call, ahead of the queued DEACTIVATE notice.
void Device::deactivate() {
  if (!_active) return;
  _active = false;
  trace("device", "deactivate");
  _overlay.cancelTouches();
  if (_app) _app->touches().cancelAll();
  _pending.emplace_back(_frame, [this] { _events->dispatchEventWith(Event::DEACTIVATE); });
}

void Device::backKey() {
  trace("device", "back key");
  _pending.emplace_back(_frame, [this] {
    KeyboardEvent key(Event::KEY_DOWN, KeyboardEvent::BACK);
    _events->dispatchEvent(key);
  });
}

void Device::addStandInExtensions(DelayedCall schedule, NativeViews* views) {
  _extensions.emplace<AdBridgeStandIn>(schedule, views);
  _extensions.emplace<TnkStandIn>(views);
  auto& contact = _extensions.emplace<ContactStandIn>(views);
  contact.deviceId = _settings.serviceDeviceId;
  _extensions.emplace<VideoSdkStandIn>(schedule, views);
  _extensions.emplace<AdMobSdkStandIn>(schedule, views);
  _extensions.emplace<AnalyticsStandIn>(views);
  _extensions.emplace<OfferwallSdkStandIn>(views);
}

void Device::update() {
  ++_frame;
  // What came before this frame; whatever is asked for while these run waits for the next frame.
  std::vector<std::function<void()>> due;
  // An entry is due once its stamp is below the new count. With _frame at 5, a notice stamped 5
  // runs at the next update (6), while an advertising id request, stamped 6, waits for the one
  // after (7). Due entries are moved out before any of them runs, because a callback may append to
  // _pending.
  std::erase_if(_pending, [&](auto& p) {
    if (p.first >= _frame) return false;
    due.push_back(std::move(p.second));
    return true;
  });
  for (auto& fn : due) fn();
  _alert.update();
}

}  // namespace rt
