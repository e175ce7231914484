#pragma once
// Frames of the offscreen display: drawn and read back, and written as PNG shots under
// <build>/gamepixel/ for a reviewer to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/backend/render/Display.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"

namespace game::testing {

/// <build>/gamepixel/, where the reviewer's pictures go.
inline std::filesystem::path shotDir() {
  return std::filesystem::path(ZELU_CATALOGUE_DIR).parent_path() / "gamepixel";
}

/// Writes `picture` as a PNG to `path`, making its folders; whether the whole file was written.
inline bool writePng(const rt::Bitmap& picture, const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const auto png = rt::encodePng(picture);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return file.good();
}

/// Writes `picture` as a PNG to shotDir()/`name`; fails the test when it cannot.
inline void writeShot(const rt::Bitmap& picture, const std::string& name) {
  EXPECT_TRUE(writePng(picture, shotDir() / name)) << shotDir() / name;
}

/// Draws `stage` on `display` and reads the frame back.
inline rt::Bitmap drawnFrame(rt::Display& display, rt::Stage& stage) {
  display.renderFrame(stage);
  return display.readFrame();
}

/// Draws `stage`, writes the frame to shotDir()/`name` and returns it.
inline rt::Bitmap shoot(rt::Display& display, rt::Stage& stage, const std::string& name) {
  rt::Bitmap frame = drawnFrame(display, stage);
  writeShot(frame, name);
  return frame;
}

}  // namespace game::testing
