#pragma once
// A contact sheet: every screenshot of a session's folder, scaled down and laid out in a grid in the
// order they were taken, in one PNG, so a person can look at the whole session at once. Each tile has
// a thin frame; the sheet is written beside the shots and lists nothing else.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/image/ImageCodec.h"
#include "tests/support/game/PixelShot.h"

namespace e2e {

struct ContactSheetLayout {
  int columns = 8;
  int tileWidth = 120, tileHeight = 200;  // a 480 x 800 shot at a quarter of its size
  int gap = 4;
};

/// The shots of `folder` (its .png files but `sheetName`), oldest first; shots written in the same
/// instant keep their names' order.
inline std::vector<std::filesystem::path> shotsOf(const std::filesystem::path& folder,
                                                  const std::string& sheetName) {
  namespace fs = std::filesystem;
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png" && entry.path().filename() != sheetName)
      found.emplace_back(entry.last_write_time(), entry.path());
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

/// Writes `folder`/`sheetName` from the shots of `folder`; returns how many it holds (0: no sheet
/// written). A shot that cannot be read stays a dark tile, so the grid keeps the order.
inline int writeContactSheet(const std::filesystem::path& folder,
                             const std::string& sheetName = "contact-sheet.png",
                             const ContactSheetLayout& layout = {}) {
  const std::vector<std::filesystem::path> shots = shotsOf(folder, sheetName);
  if (shots.empty()) return 0;
  const int count = static_cast<int>(shots.size());
  const int columns = std::min(layout.columns, count);
  const int rows = (count + columns - 1) / columns;
  const int cellW = layout.tileWidth + layout.gap, cellH = layout.tileHeight + layout.gap;
  rt::Bitmap sheet(columns * cellW + layout.gap, rows * cellH + layout.gap);
  for (std::size_t i = 0; i < sheet.pixels.size(); i += 4) {
    sheet.pixels[i] = sheet.pixels[i + 1] = sheet.pixels[i + 2] = 235;
    sheet.pixels[i + 3] = 255;
  }
  for (int n = 0; n < count; ++n) {
    const int left = layout.gap + (n % columns) * cellW, top = layout.gap + (n / columns) * cellH;
    const std::optional<rt::Bitmap> shot = rt::loadImageFile(shots[static_cast<std::size_t>(n)].string());
    for (int y = 0; y < layout.tileHeight; ++y) {
      for (int x = 0; x < layout.tileWidth; ++x) {
        std::uint8_t* d = sheet.at(left + x, top + y);
        const bool frame = x == 0 || y == 0 || x == layout.tileWidth - 1 || y == layout.tileHeight - 1;
        if (frame || !shot || shot->empty()) {
          d[0] = d[1] = d[2] = frame ? 90 : 40;
          continue;
        }
        // The mean of the shot's pixels under this tile pixel.
        const int x0 = x * shot->width / layout.tileWidth,
                  x1 = std::max(x0 + 1, (x + 1) * shot->width / layout.tileWidth);
        const int y0 = y * shot->height / layout.tileHeight,
                  y1 = std::max(y0 + 1, (y + 1) * shot->height / layout.tileHeight);
        unsigned sum[3] = {0, 0, 0}, k = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx, ++k)
            for (int c = 0; c < 3; ++c) sum[c] += shot->at(sx, sy)[c];
        for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(sum[c] / k);
      }
    }
  }
  return game::testing::writePng(sheet, folder / sheetName) ? count : 0;
}

}  // namespace e2e
