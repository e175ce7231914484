/*
 * Sends generated bitmaps through the PNG and JPEG encoders and back through the shared decoder,
 * then feeds damaged input to the decoder, the encoders and the file loader. PNG must return the
 * same bytes, while JPEG is held only to a small mean error and opaque alpha. A failure shows as
 * an empty result with its reason in lastImageError, which the tests read after the failing call.
 */
#include "runtime/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// Every pixel different in every channel, alpha included, on a non-square size so swapped width and
// height or a wrong stride show.
rt::Bitmap patterned(int w, int h) {
  rt::Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = b.at(x, y);
      // The cast keeps the low 8 bits, so large products wrap: x = 63 gives 441, stored as 185.
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>(x * y);
      p[3] = static_cast<std::uint8_t>(255 - x - y);
    }
  return b;
}

// A smooth picture such as a photo: what JPEG is meant for, so its loss stays small.
rt::Bitmap gradient(int w, int h) {
  rt::Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = b.at(x, y);
      // Dividing by w - 1 makes the last column exactly 255, so both sides must be at least 2
      // pixels.
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
      p[2] = 128;
      p[3] = 40;  // dropped by JPEG
    }
  return b;
}

// Mean difference per colour byte; every fourth byte is alpha and is left out, as JPEG drops it.
// For 64 x 48 that is 9216 of 12288 bytes. Both bitmaps must have the same size, so the caller
// checks width and height first.
double meanColourError(const rt::Bitmap& a, const rt::Bitmap& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (i % 4 != 3) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
  return sum / (a.pixels.size() * 3 / 4);
}

TEST(ImageCodec, PngRoundTripIsExact) {
  const auto original = patterned(37, 21);
  const auto png = rt::encodePng(original);
  ASSERT_FALSE(png.empty());
  const auto back = rt::decodeImage(png);
  ASSERT_TRUE(back) << rt::lastImageError();
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(back->height, 21);
  EXPECT_EQ(back->pixels, original.pixels);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
  const auto original = gradient(64, 48);
  const auto jpeg = rt::encodeJpeg(original);
  ASSERT_FALSE(jpeg.empty());
  const auto back = rt::decodeImage(jpeg);
  ASSERT_TRUE(back) << rt::lastImageError();
  ASSERT_EQ(back->width, 64);
  ASSERT_EQ(back->height, 48);
  EXPECT_LT(meanColourError(original, *back), 2.0);
  // The source alpha was 40 throughout, so 255 can only come from decoding.
  for (size_t i = 3; i < back->pixels.size(); i += 4) ASSERT_EQ(back->pixels[i], 255);
}

TEST(ImageCodec, JpegQualityIsApplied) {
  // The busy pattern, unlike the gradient, has plenty of detail for a low quality to discard.
  const auto photo = patterned(64, 64);
  const auto fine = rt::encodeJpeg(photo, 90);
  const auto coarse = rt::encodeJpeg(photo, 10);
  EXPECT_GT(fine.size(), coarse.size());
  // The default quality must give the same bytes as an explicit 90.
  EXPECT_EQ(rt::encodeJpeg(photo), fine);
}

// A PNG whose header claims `w` x `h`: enough for the size check, no pixel data.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Writes each size with its highest byte first, as PNG requires: 10000 becomes 00 00 27 10.
  for (auto v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

TEST(ImageCodec, BadBytesAreRefusedWithAReason) {
  // The truncated cases are cut from valid files, so the missing bytes are their only defect.
  const auto png = rt::encodePng(patterned(16, 16));
  const auto jpeg = rt::encodeJpeg(gradient(16, 16));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason = "";
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", {'<', 'h', 't', 'm', 'l', '>', 'e', 'r', 'r', 'o', 'r'}},
      {"zeros (a headerless TGA to stb)", std::vector<std::uint8_t>(64, 0), "not a PNG or JPEG"},
      {"BMP",
       {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24}},
      {"PNG cut in half", {png.begin(), png.begin() + png.size() / 2}},
      {"PNG signature only", {png.begin(), png.begin() + 8}},
      {"JPEG header only", {jpeg.begin(), jpeg.begin() + 20}},
      {"PNG claiming 10000 x 10", pngHeaderOnly(10000, 10), "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(rt::decodeImage(c.bytes));
    EXPECT_FALSE(rt::lastImageError().empty());
    // Two rows, the zeros and the oversized PNG, name the text that the message must contain.
    EXPECT_NE(rt::lastImageError().find(c.reason), std::string::npos) << rt::lastImageError();
  }
}

TEST(ImageCodec, EncodersRefuseMalformedBitmaps) {
  rt::Bitmap wrongCount(4, 4);
  // A 4 x 4 bitmap needs 64 bytes, so 10 contradict its width and height.
  wrongCount.pixels.resize(10);
  for (const auto& b : {rt::Bitmap{}, wrongCount}) {
    EXPECT_TRUE(rt::encodePng(b).empty());
    EXPECT_TRUE(rt::encodeJpeg(b).empty());
    EXPECT_FALSE(rt::lastImageError().empty());
  }
}

TEST(ImageCodec, LoadsFilesAndNamesAMissingOne) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("zelu_image_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = (dir / "p.png").string();
  const auto png = rt::encodePng(patterned(5, 3));
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());

  const auto loaded = rt::loadImageFile(path);
  ASSERT_TRUE(loaded) << rt::lastImageError();
  EXPECT_EQ(loaded->pixels, patterned(5, 3).pixels);

  const auto missing = (dir / "none.png").string();
  EXPECT_FALSE(rt::loadImageFile(missing));
  EXPECT_NE(rt::lastImageError().find(missing), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
