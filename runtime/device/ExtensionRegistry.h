#pragma once
// The native extensions present on this device, by id. The host registers the desktop stand-ins at
// start; tests register only what they need. Owned by the host's Device; no global instance.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/Extension.h"

namespace rt {

class ExtensionRegistry {
 public:
  /// Takes ownership of `extension`. A second extension with an id already present is a programming
  /// error (std::logic_error): wrappers hold references to the first.
  Extension& add(std::unique_ptr<Extension> extension);
  template <class T, class... A>
  T& emplace(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    add(std::move(owned));
    return ref;
  }

  /// The extension with that id, or null when this device has none (as on a platform the extension
  /// was not built for). The pointer stays valid as long as the registry.
  Extension* find(std::string_view id) const;
  /// Like `find`, but a missing id throws ExtensionError(kNoSuchExtension).
  Extension& open(std::string_view id) const;
  /// `open(id).call(function, args)`.
  ExtensionValue call(std::string_view id, std::string_view function, const ExtensionArgs& args = {}) const;

  std::vector<std::string> ids() const;

 private:
  std::vector<std::unique_ptr<Extension>> _extensions;
};

}  // namespace rt
