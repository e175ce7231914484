/*
 * Checks the helpers by results the test works out itself. The shuffle is compared with a
 * hand-written run over the same random sequence, so seeding comes before each run. Removal and
 * distance are compared with fixed values. The capture needs a primary renderer, which one test
 * installs over a device with made-up pixels and takes away again.
 */
#include "game/util/TezUtil.h"

#include <gtest/gtest.h>

#include <numeric>

#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace game {
namespace {

std::vector<int> upTo(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 0);
  return v;
}

TEST(TezUtilTest, ShuffleSwapsTwoDrawnPositionsPerElement) {
  for (int n : {0, 1, 2, 3, 10}) {
    SCOPED_TRACE(n);
    // The deal the game has always made: n swaps of two independently drawn positions.
    rt::seedRandom(42);
    std::vector<int> expected = upTo(n);
    for (int i = 0; i < n; ++i) {
      // Two statements fix which draw comes first; the n swaps use 2n draws, and equal positions
      // leave the list as it is.
      int a = static_cast<int>(rt::random() * n);
      int b = static_cast<int>(rt::random() * n);
      std::swap(expected[a], expected[b]);
    }
    // Seeding again rewinds the sequence, so shuffle meets the same draws as the loop above.
    rt::seedRandom(42);
    std::vector<int> list = upTo(n);
    TezUtil::shuffle(list);
    EXPECT_EQ(list, expected);
  }
}

TEST(TezUtilTest, ShuffleOfTwoGivesBothOrdersOverSeeds) {
  bool same = false, swapped = false;
  // The order flips only when exactly one of the two swaps draws different positions.
  for (int seed = 0; seed < 20; ++seed) {
    rt::seedRandom(seed);
    std::vector<std::string> two{"a", "b"};
    TezUtil::shuffle(two);
    (two[0] == "a" ? same : swapped) = true;
  }
  EXPECT_TRUE(same && swapped);
}

TEST(TezUtilTest, FindDeleteRemovesTheFirstEqualElementOnly) {
  struct Row {
    std::vector<int> list;
    int value;
    std::vector<int> expected;
  };
  const Row rows[] = {
      {{1, 2, 3, 2}, 2, {1, 3, 2}},
      {{1, 2, 3}, 4, {1, 2, 3}},
      {{}, 1, {}},
      {{5}, 5, {}},
  };
  // Taken by value because find_delete edits the list in place and the rows are const.
  for (Row row : rows) {
    TezUtil::find_delete(row.list, row.value);
    EXPECT_EQ(row.list, row.expected);
  }
}

TEST(TezUtilTest, Distance) {
  EXPECT_DOUBLE_EQ(TezUtil::getDistance(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(TezUtil::getDistance(3, 4, 0, 0), 5);
  EXPECT_DOUBLE_EQ(TezUtil::getDistance(-1, -1, -1, -1), 0);
}

TEST(TezUtilTest, CaptureWithoutADisplayIsEmpty) {
  rt::Stage stage;
  EXPECT_TRUE(TezUtil::PrismCapture(stage, 40, 300, 400, 354).empty());
}

// A display whose every pixel reads back as half-covered red (premultiplied, as targets hold it).
class HalfRedDevice : public rt::RecordingDevice {
 public:
  bool hasPixels() const override { return true; }
  std::optional<rt::Bitmap> readPixels(const rt::PixelRect& rect) override {
    rt::Bitmap b(rect.width, rect.height);
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        b.at(x, y)[0] = 128;
        b.at(x, y)[3] = 128;
      }
    return b;
  }
};

TEST(TezUtilTest, CaptureIsOpaqueOverTheStageColourAtTheSizeAsked) {
  HalfRedDevice device;
  rt::Renderer renderer(device);
  rt::Renderer::setPrimary(&renderer);
  rt::Stage stage;
  stage.color = 0x0000ff;
  rt::Bitmap shot = TezUtil::PrismCapture(stage, 40, 300, 400, 354);
  // Cleared before the assertions, which may return early, because the renderer is a local and the
  // static pointer would outlive it.
  rt::Renderer::setPrimary(nullptr);

  ASSERT_EQ(shot.width, 400);
  ASSERT_EQ(shot.height, 354);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{399, 353}, std::pair{200, 100}}) {
    const std::uint8_t* p = shot.at(x, y);
    // Source over blue: red 128 + 0, blue 255 * (255 - 128) / 255 = 127, alpha 128 + 127 = 255;
    // one step is left for rounding.
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[2], 127, 1);
    EXPECT_EQ(p[3], 255);
  }
}

}  // namespace
}  // namespace game
