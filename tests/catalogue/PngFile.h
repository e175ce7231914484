#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelu::test {

/// A decoded PNG (RGBA) for checks on generated pictures. Load throws std::runtime_error when the
/// file is missing or does not decode.
struct PngFile {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  static PngFile load(const std::filesystem::path& file);
  /// The pixels of one rectangle, row by row; the rectangle must lie inside the picture.
  std::vector<std::uint8_t> crop(int x, int y, int w, int h) const;
};

}  // namespace zelu::test
