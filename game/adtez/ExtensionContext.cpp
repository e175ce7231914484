/*
 * Finds a native extension on the current device and wraps it in a handle that forwards calls and
 * relays status events. The extension is borrowed, not owned. Its registered callback reaches the
 * game's listener only through a weak pointer, so the callback can remain registered after the
 * handle has gone.
 */
#include "game/adtez/ExtensionContext.h"

#include "game/Platform.h"
#include "runtime/device/Device.h"

namespace game {

std::unique_ptr<ExtensionContext> ExtensionContext::open(const std::string& id) {
  rt::Device* device = platform().device;
  if (!device) return nullptr;
  rt::Extension* extension = device->extensions().find(id);
  if (!extension) return nullptr;
  return std::unique_ptr<ExtensionContext>(new ExtensionContext(id, *extension));
}

int ExtensionContext::errorId(const rt::ExtensionError& error) {
  return error.errorId() == rt::ExtensionError::kNoSuchExtension ? NO_NATIVE_SIDE : error.errorId();
}

ExtensionContext::ExtensionContext(std::string id, rt::Extension& extension)
    : _id(std::move(id)),
      _extension(&extension),
      _listener(std::make_shared<std::function<void(const rt::ExtensionStatus&)>>()) {}

ExtensionContext::~ExtensionContext() {
  if (_listener) *_listener = nullptr;
}

rt::ExtensionValue ExtensionContext::call(std::string_view function, const rt::ExtensionArgs& args) {
  if (!_extension) throw rt::ExtensionError(rt::ExtensionError::kDisposed, _id + " was disposed");
  return _extension->call(function, args);
}

// Registers on the extension once; later calls only swap the function in the shared slot, so one
// event never reaches two listeners.
void ExtensionContext::onStatus(std::function<void(const rt::ExtensionStatus&)> listener) {
  *_listener = std::move(listener);
  if (_registered || !_extension) return;
  _registered = true;
  std::weak_ptr<std::function<void(const rt::ExtensionStatus&)>> weak = _listener;
  _extension->addStatusListener([weak](const rt::ExtensionStatus& status) {
    auto fn = weak.lock();
    if (fn && *fn) (*fn)(status);
  });
}

// Clearing the pointer makes later calls throw kDisposed and keeps onStatus() from registering.
void ExtensionContext::dispose() {
  *_listener = nullptr;
  _extension = nullptr;
}

}  // namespace game
