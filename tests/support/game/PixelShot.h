#pragma once
// Frames of the offscreen display written under <build>/gamepixel/ for a reviewer to look at, and the
// kitchen the cooking pictures are drawn over.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/Assets.h"
#include "game/objects/BgObj.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/TextureAtlas.h"

namespace game::testing {

/// <build>/gamepixel/, where the reviewer's pictures go.
inline std::filesystem::path shotDir() {
  return std::filesystem::path(ZELU_CATALOGUE_DIR).parent_path() / "gamepixel";
}

/// Writes `picture` as a PNG to shotDir()/`name`, making its folders; fails the test when it cannot.
inline void writeShot(const rt::Bitmap& picture, const std::string& name) {
  const auto out = shotDir() / name;
  std::filesystem::create_directories(out.parent_path());
  const auto png = rt::encodePng(picture);
  ASSERT_FALSE(png.empty()) << name;
  std::ofstream file(out, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  ASSERT_TRUE(file.good()) << out;
}

/// Draws `stage`, writes the frame to shotDir()/`name` and returns it.
inline rt::Bitmap shoot(rt::Display& display, rt::Stage& stage, const std::string& name) {
  display.renderFrame(stage);
  rt::Bitmap frame = display.readFrame();
  writeShot(frame, name);
  return frame;
}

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

/// The kitchen as the cooking screen shows it, added to `stage`: the room 80 px higher and the table.
inline void stageCookKitchen(rt::Stage& stage) {
  auto room = std::make_shared<BgObj>();
  stage.addChild(room);
  room->initBg(std::nullopt, false);
  room->setY(-80);
  auto table = std::make_shared<rt::MovieClip>(Assets::getAtlasCook()->getTextures("table"));
  table->y = 349;
  stage.addChild(table);
}

}  // namespace game::testing
