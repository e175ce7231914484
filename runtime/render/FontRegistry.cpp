/*
 * Stores font paths in one process-wide table and answers lookups by name, either with a single
 * path or with an ordered list to try.
 */
#include "runtime/render/FontRegistry.h"

#include <algorithm>

namespace rt {

FontRegistry::Table& FontRegistry::table() {
  // Built at the first call, so registration works even from another file's static initialiser.
  static Table t;
  return t;
}

void FontRegistry::registerFont(const std::string& name, const std::string& path) {
  table().fonts[name] = path;
}
void FontRegistry::setDeviceFont(const std::string& path) {
  table().deviceFont = path;
}
void FontRegistry::setFallbackFont(const std::string& path) {
  table().fallback = path;
}
void FontRegistry::reset() {
  table() = {};
}

std::string FontRegistry::pathFor(const std::string& name) {
  const Table& t = table();
  if (name.empty()) return t.deviceFont.empty() ? t.fallback : t.deviceFont;
  auto it = t.fonts.find(name);
  // An unknown name goes straight to the fallback, not to the device font.
  return it != t.fonts.end() ? it->second : t.fallback;
}

std::vector<std::string> FontRegistry::candidatesFor(const std::string& name) {
  const Table& t = table();
  std::vector<std::string> out;
  auto add = [&out](const std::string& path) {
    // Skips unset paths and repeats, so a file registered under two names is listed once, at its
    // earliest place.
    if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
  };
  add(pathFor(name));
  add(t.deviceFont);
  for (const auto& [n, path] : t.fonts) add(path);
  add(t.fallback);
  return out;
}

}  // namespace rt
