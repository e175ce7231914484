#pragma once
// Picture files in memory: PNG and JPEG in, PNG and JPEG out. Pure functions of their input; no
// state but the text of the last failure, so they are safe to call from any listener.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/Bitmap.h"

namespace rt {

/// Pictures larger than this on either side are refused before any pixel memory is taken: a
/// downloaded file claiming 60000 x 60000 would otherwise ask for gigabytes.
inline constexpr int kMaxImageSide = 8192;

/// The largest picture one use takes: a side over `maxSide` or more than `maxPixels` pixels is refused
/// from the file's header, before any pixel is decoded.
struct ImageLimit {
  int maxSide = kMaxImageSide;
  std::int64_t maxPixels = std::int64_t{kMaxImageSide} * kMaxImageSide;
};

/// Whether `bytes` start as a PNG file / a JPEG file do (the signature only).
bool isPngData(std::span<const std::uint8_t> bytes);
bool isJpegData(std::span<const std::uint8_t> bytes);

/// The width and height a PNG or JPEG file's header gives, or nullopt (and lastImageError()) when
/// `bytes` is not one of those formats or its header is unreadable.
std::optional<std::pair<int, int>> imageSize(std::span<const std::uint8_t> bytes);

/// Decodes a PNG or JPEG file held in `bytes` into straight-alpha RGBA (JPEG and opaque PNG come out
/// with alpha 255). Anything else (other formats, truncated or corrupt data, empty input, pictures
/// over kMaxImageSide) gives nullopt and sets lastImageError().
std::optional<Bitmap> decodeImage(std::span<const std::uint8_t> bytes);
/// As above, refusing a picture over `limit` (lastImageError() says "picture too large: W x H").
std::optional<Bitmap> decodeImage(std::span<const std::uint8_t> bytes, const ImageLimit& limit);

/// Reads the whole file at `path` and decodes it as decodeImage does. A missing or unreadable file
/// gives nullopt with an error naming the path.
std::optional<Bitmap> loadImageFile(const std::string& path);

/// A PNG file of `bitmap`, alpha kept. Empty when the bitmap is empty or its pixel count does not
/// match its size (lastImageError() says which).
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);

/// A baseline JPEG file of `bitmap` at `quality` (clamped to 1..100); JPEG has no alpha, so alpha is
/// dropped, not blended. Empty on the same faults as encodePng.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality = 90);

/// Why the last failing call of this header failed; left unchanged by calls that succeed.
const std::string& lastImageError();

}  // namespace rt
