#pragma once
// The catalogue's fonts for a test that draws text.

#include <string>

#include "runtime/render/FontRegistry.h"

namespace game::testing {

/// The catalogue's fonts registered as the host registers them ("Verdana" for Korean and English, the
/// device's for Japanese) for as long as it lives.
class CatalogueFonts {
 public:
  CatalogueFonts() {
    const std::string fonts = std::string(ZELU_CATALOGUE_DIR) + "/fonts/";
    rt::FontRegistry::registerFont("Verdana", fonts + "NanumGothic.ttf");
    rt::FontRegistry::setDeviceFont(fonts + "ipag.ttf");
    rt::FontRegistry::setFallbackFont(fonts + "DejaVuSans.ttf");
  }
  ~CatalogueFonts() { rt::FontRegistry::reset(); }
  CatalogueFonts(const CatalogueFonts&) = delete;
  CatalogueFonts& operator=(const CatalogueFonts&) = delete;
};

}  // namespace game::testing
