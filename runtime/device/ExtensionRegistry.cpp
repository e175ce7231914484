/*
 * Holds the device's extensions in the order they were added and looks them up by a linear scan
 * over their ids. `add`, `open` and `call` all rest on `find`, so they agree on which ids are
 * present.
 */
#include "runtime/device/ExtensionRegistry.h"

#include <stdexcept>

#include "runtime/device/ExtensionError.h"

namespace rt {

Extension& ExtensionRegistry::add(std::unique_ptr<Extension> extension) {
  if (!extension) throw std::logic_error("ExtensionRegistry::add: no extension");
  if (find(extension->id()))
    throw std::logic_error("extension '" + extension->id() + "' is already registered");
  // Each extension has its own heap object, so a growing vector moves only the pointers and
  // references handed out earlier stay valid.
  _extensions.push_back(std::move(extension));
  return *_extensions.back();
}

Extension* ExtensionRegistry::find(std::string_view id) const {
  for (const auto& e : _extensions) {
    if (e->id() == id) return e.get();
  }
  return nullptr;
}

Extension& ExtensionRegistry::open(std::string_view id) const {
  if (Extension* e = find(id)) return *e;
  throw ExtensionError(ExtensionError::kNoSuchExtension,
                       "no native extension '" + std::string(id) + "' on this device");
}

ExtensionValue ExtensionRegistry::call(std::string_view id, std::string_view function,
                                       const ExtensionArgs& args) const {
  return open(id).call(function, args);
}

std::vector<std::string> ExtensionRegistry::ids() const {
  std::vector<std::string> out;
  for (const auto& e : _extensions) out.push_back(e->id());
  return out;
}

}  // namespace rt
