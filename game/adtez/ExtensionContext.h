#pragma once
// The game's handle on one native extension of the device (the maker's bridges and the outside ad and
// offerwall services): calls by function name, status events back. Made only through `open`; a device
// without the extension gives none, and the wrappers then go on without a native side.
//
// The runtime reports a missing extension as error 3501 where phone runtimes report 3500 ("this
// platform has no such native side"); `errorId` gives the game's reading, so every wrapper compares
// with 3500 alone.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/device/Extension.h"
#include "runtime/device/ExtensionError.h"

namespace game {

class ExtensionContext {
 public:
  /// The error number of a platform without the native side.
  static constexpr int NO_NATIVE_SIDE = 3500;

  /// The context of extension `id` on this run's device; null when there is no device or no such
  /// extension. Throws nothing.
  static std::unique_ptr<ExtensionContext> open(const std::string& id);
  /// The runtime's error number as the game reads it: a missing extension counts as 3500.
  static int errorId(const rt::ExtensionError& error);

  /// Stops delivering status events. Never touches the extension itself, which may be gone already
  /// (the device can end before the game's single instances do).
  ~ExtensionContext();
  ExtensionContext(const ExtensionContext&) = delete;
  ExtensionContext& operator=(const ExtensionContext&) = delete;

  /// The native function's answer. Throws rt::ExtensionError as the native side raises it, and
  /// kDisposed after `dispose`.
  rt::ExtensionValue call(std::string_view function, const rt::ExtensionArgs& args = {});
  /// Every later status event goes to `listener` (replacing an earlier one), on the game's thread,
  /// never from inside `call`.
  void onStatus(std::function<void(const rt::ExtensionStatus&)> listener);
  /// Releases the context: no more calls, no more events.
  void dispose();

  const std::string& id() const { return _id; }

 private:
  ExtensionContext(std::string id, rt::Extension& extension);

  std::string _id;
  rt::Extension* _extension;
  // Shared with the listener registered on the extension, which outlives this context.
  std::shared_ptr<std::function<void(const rt::ExtensionStatus&)>> _listener;
  bool _registered = false;
};

}  // namespace game
