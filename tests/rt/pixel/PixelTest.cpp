// Pixel checks on the offscreen GLES2 target (Mesa llvmpipe): a few probes per case, small tolerance.

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/backend/render/Display.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

// Channels run from 0 to 255 in the order of a bitmap's bytes. They are ints here, so solid() has
// to narrow them, and a value outside the range would wrap.
struct Rgba {
  int r, g, b, a;
};

// Steps through the bytes four at a time, one pixel per step in the order red, green, blue, alpha,
// and so relies on rows that follow each other without padding.
Bitmap solid(int w, int h, Rgba c) {
  Bitmap b(w, h);
  for (size_t i = 0; i < b.pixels.size(); i += 4) {
    b.pixels[i] = static_cast<std::uint8_t>(c.r), b.pixels[i + 1] = static_cast<std::uint8_t>(c.g);
    b.pixels[i + 2] = static_cast<std::uint8_t>(c.b), b.pixels[i + 3] = static_cast<std::uint8_t>(c.a);
  }
  return b;
}

/// Left half `left`, right half `right`.
Bitmap halves(int w, int h, Rgba left, Rgba right) {
  Bitmap b = solid(w, h, right);
  Bitmap l = solid(w / 2, h, left);
  // Starts from a picture wholly in the right colour and copies the left one over the start of
  // each row: for a width of 40 that is 20 pixels, 80 bytes. With an odd width the middle column
  // stays in the right colour.
  for (int y = 0; y < h; ++y) std::copy_n(l.at(0, y), (w / 2) * 4, b.at(0, y));
  return b;
}

::testing::AssertionResult near(const Bitmap& frame, int x, int y, Rgba want, int tolerance = 6) {
  const std::uint8_t* p = frame.at(x, y);
  int got[4] = {p[0], p[1], p[2], p[3]}, w[4] = {want.r, want.g, want.b, want.a};
  // The tolerance is inclusive and holds for each channel by itself: at 6, a wanted 200 accepts
  // 194 to 206. Alpha is compared too, so a probe of the frame also requires it to be opaque. The
  // first channel that is off fails the check, but the message prints all four.
  for (int c = 0; c < 4; ++c)
    if (std::abs(got[c] - w[c]) > tolerance)
      return ::testing::AssertionFailure()
             << "at (" << x << ", " << y << ") got " << got[0] << "," << got[1] << "," << got[2] << ","
             << got[3] << " want " << w[0] << "," << w[1] << "," << w[2] << "," << w[3];
  return ::testing::AssertionSuccess();
}

const Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};

// Gives each case a fresh headless display and an empty stage. A test builds its tree with the
// helpers, changes the objects they return, then calls frame() and probes the pixels. Children are
// drawn in the order they were added, so later helpers paint over earlier ones.
class PixelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Before SDL starts: llvmpipe takes one thread per core otherwise, and ctest runs cases in parallel.
    setenv("LP_NUM_THREADS", "2", 1);
  }
  void SetUp() override {
    display = Display::open({.headless = true});
    stage = std::make_shared<Stage>();
  }
  // Draws the stage as it stands now and reads the result back, so a test can change the tree and
  // call it again to see the difference.
  Bitmap frame() {
    display->renderFrame(*stage);
    return display->readFrame();
  }
  // The position is in the parent's coordinates; without a parent the picture goes straight onto
  // the stage. The tree shares ownership, so a caller may drop the returned pointer.
  std::shared_ptr<Image> image(Bitmap pixels, float x = 0, float y = 0, Sprite* parent = nullptr) {
    auto img = std::make_shared<Image>(textureFromBitmap(std::move(pixels)));
    img->x = x, img->y = y;
    (parent ? parent : stage.get())->addChild(img);
    return img;
  }
  std::shared_ptr<Quad> quad(float w, float h, std::uint32_t color, float x = 0, float y = 0,
                             Sprite* parent = nullptr) {
    auto q = std::make_shared<Quad>(w, h, color);
    q->x = x, q->y = y;
    (parent ? parent : stage.get())->addChild(q);
    return q;
  }
  std::shared_ptr<Sprite> sprite(float x = 0, float y = 0) {
    auto s = std::make_shared<Sprite>();
    s->x = x, s->y = y;
    stage->addChild(s);
    return s;
  }

  // Declared before the stage so that it is destroyed after it: members go in reverse order, and
  // the stage's objects let go of their textures while the display still exists.
  std::unique_ptr<Display> display;
  std::shared_ptr<Stage> stage;
};

TEST_F(PixelTest, FrameIsStageSizedOnTheGlesDriver) {
  Bitmap f = frame();
  EXPECT_EQ(f.width, 480);
  EXPECT_EQ(f.height, 800);
  // Ties the suite to Mesa's software driver: on another GLES driver this line fails, and the
  // colours probed elsewhere could differ slightly.
  EXPECT_NE(display->driverName().find("llvmpipe"), std::string::npos) << display->driverName();
  // Opening a display also fills the renderer's static state: the driver description and the
  // primary renderer have to be those of this display.
  EXPECT_EQ(Renderer::driverDescription(), display->driverName());
  EXPECT_EQ(Renderer::primary(), &display->renderer());
}

TEST_F(PixelTest, RotatedAndScaledImageLandsWhereTheTransformSays) {
  // 20 x 10, red left, green right; tripled and turned a quarter clockwise about its origin at (200, 300):
  // it covers x 170..200, y 300..360, red at the top half.
  auto img = image(halves(20, 10, kRed, kGreen), 200, 300);
  img->setScale(3);
  img->rotation = deg(90);
  Bitmap f = frame();
  // A picture point (x, y) lands at (200 - 3y, 300 + 3x). So (5, 5) in the red half gives (185,
  // 315) and (15, 5) in the green half gives (185, 345).
  EXPECT_TRUE(near(f, 185, 315, kRed));
  EXPECT_TRUE(near(f, 185, 345, kGreen));
  EXPECT_TRUE(near(f, 205, 330, kBlack));
  EXPECT_TRUE(near(f, 185, 295, kBlack));
  EXPECT_TRUE(near(f, 185, 365, kBlack));
  EXPECT_TRUE(near(f, 215, 310, kBlack));  // where it would be unturned
}

TEST_F(PixelTest, AlphaMultipliesDownTheTreeAndAddBrightens) {
  auto group = sprite(0, 0);
  group->alpha = 0.5f;
  image(solid(40, 40, kWhite), 10, 10, group.get())->alpha = 0.5f;
  quad(40, 40, 0x646464, 100, 10);
  quad(40, 40, 0x646464, 100, 10)->blendMode = BlendMode::ADD;
  Bitmap f = frame();
  // Both alphas multiply: 255 * 0.5 * 0.5 is about 64 over the black background. The frame itself
  // stays opaque.
  EXPECT_TRUE(near(f, 30, 30, {64, 64, 64, 255}));
  // 0x64 is 100, so the quad added on top of its equal gives 100 + 100 = 200. Normal blending
  // would have left 100.
  EXPECT_TRUE(near(f, 120, 30, {200, 200, 200, 255}));
}

TEST_F(PixelTest, ClipRectangleCutsItsContentIncludingWhenTurned) {
  auto box = sprite(100, 100);
  // The clip is in the sprite's own coordinates, so it covers 100 to 150 on the stage. The quad
  // starts at 80 both ways, which makes the probe at y 95 show that the near edges are cut as well
  // as the far ones.
  box->clipRect = Rect{0, 0, 50, 50};
  quad(200, 200, 0xffffff, -20, -20, box.get());
  auto turned = sprite(300, 500);
  turned->rotation = deg(45);
  turned->clipRect = Rect{0, 0, 40, 40};  // a diamond below (300, 500)
  quad(200, 200, 0xffffff, -100, -100, turned.get());
  Bitmap f = frame();
  EXPECT_TRUE(near(f, 125, 125, kWhite));
  EXPECT_TRUE(near(f, 155, 125, kBlack));
  EXPECT_TRUE(near(f, 125, 95, kBlack));
  // Turned by 45 degrees, the clip has its corners near (300, 500), (328, 528), (300, 557) and
  // (272, 528). An upright rectangle around them would also let (320, 505) through, so the turned
  // clip has to follow the real shape.
  EXPECT_TRUE(near(f, 300, 528, kWhite));  // inside the diamond
  EXPECT_TRUE(near(f, 320, 505, kBlack));  // inside its bounding box, outside the diamond
  EXPECT_TRUE(near(f, 300, 490, kBlack));
}

TEST_F(PixelTest, PictureMaskHidesWhatLiesOutsideItsOpaquePixels) {
  auto box = sprite(100, 100);
  quad(100, 100, 0xffffff, 0, 0, box.get());
  // The mask lies in the coordinates of the box: its opaque half covers x 100 to 150 on the stage,
  // and the transparent half hides the quad from 150 to 200.
  box->mask = std::make_shared<Image>(textureFromBitmap(halves(100, 100, kWhite, {0, 0, 0, 0})));
  quad(20, 20, 0x0000ff, 300, 300);  // after the masked object: drawing goes on normally
  Bitmap f = frame();
  EXPECT_TRUE(near(f, 120, 150, kWhite));
  EXPECT_TRUE(near(f, 180, 150, kBlack));
  EXPECT_TRUE(near(f, 310, 310, kBlue));
}

TEST_F(PixelTest, PaintedRenderTextureMaskShowsOnlyWherePainted) {
  RenderTexture cream(100, 100);
  auto brush = std::make_shared<Quad>(30, 30, 0xffffff);
  // The brush covers 10 to 40 both ways. The rest of the texture was never painted and stays
  // transparent, so as a mask it lets (25, 25) through and hides (60, 60).
  cream.draw(*brush, Matrix::translation(10, 10));
  auto box = sprite(0, 0);
  quad(100, 100, 0xff0000, 0, 0, box.get());
  box->mask = std::make_shared<Image>(cream.texture());
  Bitmap f = frame();
  EXPECT_TRUE(near(f, 25, 25, kRed));
  EXPECT_TRUE(near(f, 60, 60, kBlack));
}

TEST_F(PixelTest, GreyOutMakesAColouredPictureGrey) {
  auto img = image(solid(40, 40, {230, 40, 40, 255}), 10, 10);
  auto grey = std::make_shared<ColorMatrixFilter>();
  grey->adjustSaturation(-1);
  img->filter = grey;
  Bitmap f = frame();
  const std::uint8_t* p = f.at(30, 30);
  EXPECT_NEAR(p[0], p[1], 3);
  EXPECT_NEAR(p[1], p[2], 3);
  // A grey mixed from 230, 40 and 40 lies between those values. The bounds catch a picture that
  // came out black or white, which would pass the equality checks above.
  EXPECT_GT(p[0], 40);
  EXPECT_LT(p[0], 200);
}

TEST_F(PixelTest, RenderTextureShowsWhatWasDrawnAndEraseClearsIt) {
  RenderTexture canvas(100, 100);
  auto paint = std::make_shared<Quad>(100, 100, 0x00ff00);
  canvas.draw(*paint);
  auto bite = std::make_shared<Quad>(50, 100, 0xffffff);
  bite->blendMode = BlendMode::ERASE;
  canvas.draw(*bite);
  // Lies under the canvas, so the erased left half shows blue while the right half still covers it
  // with green.
  quad(100, 100, 0x0000ff, 0, 0);
  stage->addChild(std::make_shared<Image>(canvas.texture()));
  Bitmap f = frame();
  EXPECT_TRUE(near(f, 25, 50, kBlue));
  EXPECT_TRUE(near(f, 75, 50, kGreen));

  // Later draws land on what is there; the texture keeps its pixels between frames.
  auto dot = std::make_shared<Quad>(10, 10, 0xff0000);
  canvas.draw(*dot, Matrix::translation(80, 80));
  f = frame();
  EXPECT_TRUE(near(f, 85, 85, kRed));
  EXPECT_TRUE(near(f, 75, 50, kGreen));
}

TEST_F(PixelTest, CaptureRectGivesThePixelsOfASubtree) {
  auto group = sprite(100, 100);
  quad(20, 20, 0xff0000, 10, 10, group.get());
  auto half = quad(20, 20, 0x00ff00, 30, 10, group.get());
  half->alpha = 0.5f;
  quad(480, 800, 0xffffff, 0, 0)->visible = true;  // not in the subtree: must not appear
  // Moves the group in front of the white quad, which now lies directly behind it. A capture that
  // took the frame's pixels would show white wherever the group is empty.
  stage->setChildIndex(group.get(), 1);
  // The rectangle starts at the group's position, so (0, 0) in the shot is the group's origin: red
  // covers 10 to 30 across and the half-transparent green 30 to 50.
  Bitmap shot = display->renderer().captureRect(*group, {100, 100, 60, 40});
  ASSERT_EQ(shot.width, 60);
  ASSERT_EQ(shot.height, 40);
  EXPECT_TRUE(near(shot, 15, 15, kRed));
  EXPECT_TRUE(near(shot, 35, 15, {0, 255, 0, 128}));  // straight alpha
  EXPECT_TRUE(near(shot, 5, 35, {0, 0, 0, 0}));
}

TEST_F(PixelTest, DropShadowFallsAtItsOffset) {
  // The frame's background is black, so a black shadow could be seen only on something lighter.
  quad(480, 800, 0xffffff);
  auto img = image(solid(40, 40, kRed), 100, 100);
  img->filter = std::make_shared<DropShadowFilter>(10, 0.0f, 0x000000, 1.0f, 0.0f);
  Bitmap f = frame();
  EXPECT_TRUE(near(f, 120, 120, kRed));
  // The picture ends at x 140 and its shadow, moved 10 to the right without blur, at 150. That
  // leaves a black strip of ten pixels, and 155 is past both.
  EXPECT_TRUE(near(f, 145, 120, kBlack, 10));
  EXPECT_TRUE(near(f, 155, 120, kWhite));
}

TEST_F(PixelTest, TexturesComeBackAfterALostDevice) {
  image(solid(20, 20, kRed), 10, 10);
  EXPECT_TRUE(near(frame(), 20, 20, kRed));
  // This picture has no function to read it again, so the second upload depends on the pixels its
  // source still holds.
  display->handleDeviceReset();
  EXPECT_TRUE(near(frame(), 20, 20, kRed));
}

// A picture read from a file lets go of its pixels once uploaded; a lost device and a grey-out read
// the file again, and the GPU's count follows the textures made and let go.
TEST_F(PixelTest, AFilePictureFreesItsPixelsOnceUploadedAndComesBackAfterALostDevice) {
  // Both counts are compared with their values at the start, because the renderer and other live
  // pictures may already account for some bytes.
  const std::size_t gpuBefore = display->renderer().memory().textureBytes;
  int reads = 0;
  auto reload = [&reads]() -> std::optional<Bitmap> {
    ++reads;
    return halves(40, 20, kRed, kBlue);
  };
  const std::size_t heldBefore = BitmapSource::heldBytes();
  auto picture = std::make_shared<Image>(textureFromBitmap(halves(40, 20, kRed, kBlue), reload, "file"));
  picture->x = 10, picture->y = 10;
  stage->addChild(picture);
  // A reference into the source that the picture's texture owns; it must not be used once the
  // picture is let go below.
  const auto& source = dynamic_cast<const BitmapSource&>(*picture->texture()->source());
  EXPECT_EQ(BitmapSource::heldBytes(), heldBefore + 40 * 20 * 4);

  Bitmap f = frame();
  EXPECT_TRUE(near(f, 15, 20, kRed));
  EXPECT_TRUE(near(f, 45, 20, kBlue));
  EXPECT_TRUE(source.bitmap().empty());
  // The size has to outlive the pixels, since layout and texture coordinates still need it when
  // the bitmap is empty.
  EXPECT_EQ(source.pixelWidth(), 40);
  EXPECT_EQ(BitmapSource::heldBytes(), heldBefore);
  EXPECT_EQ(display->renderer().memory().textureBytes, gpuBefore + 40 * 20 * 4);
  EXPECT_EQ(reads, 0);

  display->handleDeviceReset();
  f = frame();
  EXPECT_TRUE(near(f, 15, 20, kRed));
  EXPECT_TRUE(near(f, 45, 20, kBlue));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(BitmapSource::heldBytes(), heldBefore);  // read for the upload only

  auto grey = std::make_shared<ColorMatrixFilter>();
  grey->adjustSaturation(-1);
  picture->filter = grey;
  f = frame();
  const std::uint8_t* p = f.at(15, 20);
  EXPECT_NEAR(p[0], p[1], 3);
  EXPECT_GT(p[0], 40);
  // The colour matrix is worked out on the pixels, which were freed after the upload, so setting
  // the filter costs one more read.
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(BitmapSource::heldBytes(), heldBefore);  // the grey copy went to the GPU as well
  display->handleDeviceReset();
  // p points into f, so f must not be assigned again before this line; the new frame is a bitmap
  // of its own.
  EXPECT_NEAR(frame().at(15, 20)[0], p[0], 3);  // the grey copy is made again from the file

  // The stage holds a reference as well, so the picture has to leave it before the reset below can
  // free it and its texture.
  picture->removeFromParent();
  picture.reset();
  frame();  // the filtered copy is swept at the end of a frame nobody drew it in
  frame();
  EXPECT_EQ(display->renderer().memory().textureBytes, gpuBefore);
}

TEST_F(PixelTest, APictureGoingUpInSlicesDrawsWholeWhenDrawnBeforeItsLastSlice) {
  // Top half red, bottom half blue, 40 rows; a slice is ten rows.
  Bitmap picture = solid(40, 40, kBlue);
  for (int y = 0; y < 20; ++y) std::copy_n(solid(40, 1, kRed).pixels.data(), 40 * 4, picture.at(0, y));
  // Ten rows of 40 pixels at four bytes each, 1600 bytes, so four slices make up the whole
  // picture.
  constexpr std::size_t SLICE = 40 * 4 * 10;
  const struct {
    int slices;  // put up before the first draw
    bool whole;  // what the last of them answers
  } cases[] = {{0, false}, {1, false}, {3, false}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slices);
    const std::size_t gpuBefore = display->renderer().memory().textureBytes;
    const std::size_t heldBefore = BitmapSource::heldBytes();
    int reads = 0;
    auto image = std::make_shared<Image>(textureFromBitmap(
        picture,
        [&reads, &picture]() -> std::optional<Bitmap> {
          ++reads;
          return picture;
        },
        "sliced"));
    image->x = 10, image->y = 10;
    stage->addChild(image);
    auto& source = dynamic_cast<BitmapSource&>(*image->texture()->source());
    bool whole = false;
    for (int i = 0; i < c.slices; ++i) whole = display->renderer().device().uploadSome(source, SLICE);
    EXPECT_EQ(whole, c.whole);
    // The pixels stay until the last row is up; the texture takes its whole size from the first.
    EXPECT_EQ(source.bitmap().empty(), c.whole);
    // With no slice put up there is no texture yet, and so nothing to count.
    if (c.slices > 0) {
      EXPECT_EQ(display->renderer().memory().textureBytes, gpuBefore + 40 * 40 * 4);
    }

    const Bitmap f = frame();
    // The picture starts at y 10, so these are its rows 2, 18, 28 and 38, one in each slice. Its
    // red half ends at row 20, which is y 30 in the frame. A slice that was lost or put in the
    // wrong place shows up in one of them.
    for (int y : {12, 28, 38, 48}) EXPECT_TRUE(near(f, 30, y, y < 30 ? kRed : kBlue)) << "row " << y;
    EXPECT_TRUE(source.bitmap().empty());
    EXPECT_EQ(BitmapSource::heldBytes(), heldBefore);
    EXPECT_EQ(reads, 0);  // every slice came from the pixels held, none from a fresh read
    image->removeFromParent();
  }
}

TEST_F(PixelTest, TextInKoreanJapaneseAndEnglishInksInsideItsBox) {
  const struct {
    const char* text;
    const char* font;
  } cases[] = {
      {"안녕하세요", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"},
      {"こんにちは", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"},
      {"Hello, world", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
  };
  for (const auto& c : cases) {
    // Drops the font of the case before; it could otherwise stand in for characters the new font
    // lacks and hide a failure.
    FontRegistry::reset();
    FontRegistry::registerFont("Verdana", c.font);
    stage->removeChildren();
    auto field = std::make_shared<TextField>(200, 40, c.text, "Verdana", 24, 0xffffff);
    field->x = 140, field->y = 380;
    stage->addChild(field);
    Bitmap f = frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        bool ink = f.at(x, y)[0] > 100;
        // The box of the field, 200 x 40 at (140, 380), with its right and bottom edges left out.
        // White text on black makes the red channel enough to tell ink.
        bool in = x >= 140 && x < 340 && y >= 380 && y < 420;
        (in ? inside : outside) += ink;
      }
    EXPECT_GT(inside, 60) << c.text;
    EXPECT_EQ(outside, 0) << c.text;
  }
  FontRegistry::reset();
}

TEST_F(PixelTest, WindowFrameEqualsTheHeadlessOne) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
  // Run once for each display, so that the second frame is drawn from new objects and textures
  // rather than those used with the first display. It empties the stage first so that nothing is
  // drawn twice.
  auto build = [&] {
    stage->removeChildren();
    auto img = image(halves(40, 20, kRed, kGreen), 240, 400);
    img->rotation = deg(30);
    quad(60, 60, 0x3366cc, 20, 20)->alpha = 0.7f;
  };
  build();
  Bitmap headless = frame();
  display.reset();
  display = Display::open({.headless = false});
  build();
  display->renderFrame(*stage);
  Bitmap windowed = display->readFrame();
  display->present();
  // Holds only while the window has the stage's size, with a scale of 1 and no bars.
  EXPECT_EQ(display->windowToStage(240, 400), (Point{240, 400}));
  ASSERT_EQ(windowed.width, headless.width);
  ASSERT_EQ(windowed.height, headless.height);
  int differing = 0;
  // Counts channels, not pixels: of the 480 * 800 * 4 values fewer than 50 may differ by more than
  // 8, which leaves room for edge pixels of the turned picture. The size checks above keep the
  // index inside both bitmaps.
  for (size_t i = 0; i < headless.pixels.size(); ++i)
    differing += std::abs(headless.pixels[i] - windowed.pixels[i]) > 8;
  EXPECT_LT(differing, 50);
}

}  // namespace
}  // namespace rt
