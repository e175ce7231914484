// The picture codecs on stb_image and stb_image_write. Debian's libstb carries the compiled
// implementations, so this file only includes the declarations.

#include "runtime/image/ImageCodec.h"
#include "runtime/io/ReadFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>

namespace rt {
namespace {

std::string& errorText() {
  static thread_local std::string text;  // pictures are decoded ahead on worker threads too
  return text;
}

void fail(std::string why) {
  errorText() = std::move(why);
}

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// stb also reads BMP, GIF, TGA, PSD and more; TGA has no signature at all, so random bytes can pass
// as a TGA. Only the two formats the game exchanges are let through.
bool isPngOrJpeg(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::array<std::uint8_t, 3> jpeg{0xff, 0xd8, 0xff};
  return startsWith(bytes, png) || startsWith(bytes, jpeg);
}

bool checkEncodable(const Bitmap& bitmap) {
  if (bitmap.empty()) {
    fail("cannot encode an empty bitmap");
    return false;
  }
  if (bitmap.width > kMaxImageSide || bitmap.height > kMaxImageSide) {
    fail("bitmap too large to encode");
    return false;
  }
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
    fail("bitmap pixel count does not match its size");
    return false;
  }
  return true;
}

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* first = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), first, first + size);
}

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

std::optional<Bitmap> decodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    fail("no picture data");
    return std::nullopt;
  }
  if (!isPngOrJpeg(bytes)) {
    fail("not a PNG or JPEG picture");
    return std::nullopt;
  }
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    fail("picture data too large");
    return std::nullopt;
  }
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) {
    fail(std::string("corrupt picture: ") + stbi_failure_reason());
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    fail("picture too large: " + std::to_string(w) + " x " + std::to_string(h));
    return std::nullopt;
  }
  std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4));
  if (!pixels) {
    fail(std::string("corrupt picture: ") + stbi_failure_reason());
    return std::nullopt;
  }
  Bitmap bitmap(w, h);
  std::copy_n(pixels.get(), bitmap.pixels.size(), bitmap.pixels.begin());
  return bitmap;
}

std::optional<Bitmap> loadImageFile(const std::string& path) {
  const auto bytes = readFileBytes(path);
  if (!bytes) {
    fail("cannot open picture file " + path);
    return std::nullopt;
  }
  auto bitmap = decodeImage(*bytes);
  if (!bitmap) fail(errorText() + " (" + path + ")");
  return bitmap;
}

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out;
  if (!checkEncodable(bitmap)) return out;
  if (!stbi_write_png_to_func(appendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.pixels.data(),
                              bitmap.width * 4)) {
    fail("PNG encoding failed");
    out.clear();
  }
  return out;
}

std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality) {
  std::vector<std::uint8_t> out;
  if (!checkEncodable(bitmap)) return out;
  // stbi_write_jpg takes no stride: it reads rows of exactly width * 4 bytes, which Bitmap guarantees.
  if (!stbi_write_jpg_to_func(appendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.pixels.data(),
                              std::clamp(quality, 1, 100))) {
    fail("JPEG encoding failed");
    out.clear();
  }
  return out;
}

const std::string& lastImageError() {
  return errorText();
}

}  // namespace rt
