#include "runtime/render/FontRegistry.h"

namespace rt {

FontRegistry::Table& FontRegistry::table() {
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
  return it != t.fonts.end() ? it->second : t.fallback;
}

}  // namespace rt
