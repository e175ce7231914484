#pragma once
// Which font file draws a font name. Registered once at start (the catalogue's fonts), read by the
// text rasterizer. Process-wide because fonts are: every renderer and render texture draws with the
// same set.

#include <map>
#include <string>
#include <vector>

namespace rt {

class FontRegistry {
 public:
  /// Maps `name` (as text fields name it, e.g. "Verdana") to the font file at `path`.
  static void registerFont(const std::string& name, const std::string& path);
  /// The font of fields that name no font (the device's own).
  static void setDeviceFont(const std::string& path);
  /// The font of names nobody registered.
  static void setFallbackFont(const std::string& path);
  /// The file for `name`: its registered file, the device font for an empty name, else the fallback
  /// (empty when none is set).
  static std::string pathFor(const std::string& name);
  /// Every registered file: the name's own first, then the device font, the others and the fallback.
  /// The text rasterizer takes the first that has every character of a text, as a phone's system
  /// falls back to another font for a script the chosen one lacks.
  static std::vector<std::string> candidatesFor(const std::string& name);
  /// Forgets every registration (tests).
  static void reset();

 private:
  struct Table {
    std::map<std::string, std::string> fonts;
    std::string deviceFont, fallback;
  };
  static Table& table();
};

}  // namespace rt
