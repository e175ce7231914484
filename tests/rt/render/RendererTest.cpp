#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/RenderTargetSource.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/trace/Trace.h"

namespace rt {
namespace {

// Returns blank pictures of the size asked for and counts the calls, so a test can tell a cached
// text from one drawn again.
struct CountingText : TextRasterizer {
  int renders = 0;
  Bitmap render(const TextLayout& layout) override {
    ++renders;
    // A layout without a width or height still gets a picture of at least 1 x 1.
    return Bitmap(std::max(1, layout.width), std::max(1, layout.height));
  }
};

class RendererTest : public ::testing::Test {
 protected:
  // Without this the tests that read vertexData would have no vertices to look at.
  RendererTest() { device.keepVertices = true; }

  std::shared_ptr<Texture> atlas = textureFromBitmap(Bitmap(256, 128), "atlas");
  std::shared_ptr<Texture> other = textureFromBitmap(Bitmap(16, 16), "other");
  RecordingDevice device;
  CountingText text;
  // Holds on to the device and the rasterizer, so both are declared above it: they are built first
  // and destroyed last.
  Renderer renderer{device, &text};
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();

  std::shared_ptr<Image> addImage(const std::shared_ptr<Texture>& t, Sprite* parent = nullptr) {
    auto img = std::make_shared<Image>(t);
    (parent ? parent : root.get())->addChild(img);
    return img;
  }
  // For tests that expect a single batch. A wrong count is reported without stopping the test, and
  // at() then throws on an empty list instead of reading past it. The reference is good only until
  // the device is reset or records more.
  const RecordingDevice::Batch& only() {
    EXPECT_EQ(device.batches().size(), 1u);
    return device.batches().at(0);
  }
};

TEST_F(RendererTest, ImagesOfOneAtlasAreOneBatchAndChangesSplitIt) {
  for (int i = 0; i < 600; ++i) {
    // The images cycle through eight regions of 32 x 32, so they differ in texture coordinates but
    // share one source, which is what lets them share a batch.
    auto img = addImage(Texture::fromRegion(atlas, {float(i % 8) * 32, 0, 32, 32}));
    img->x = float(i % 20) * 24;
    img->rotation = 0.01f * i;
  }
  renderer.render(*root);
  ASSERT_EQ(device.batches().size(), 1u);
  // Four vertices and six indices for each of the 600 images. Their different positions and
  // rotations do not split the batch, because the vertices are already transformed.
  EXPECT_EQ(device.batches()[0].vertices, 2400u);
  EXPECT_EQ(device.batches()[0].indices, 3600u);
  EXPECT_EQ(device.batches()[0].texture, atlas->source().get());

  // Another texture, a blend mode and a quad each start a batch; the next image of the atlas another.
  device.reset();
  root->removeChildren();
  addImage(atlas);
  addImage(other);
  addImage(atlas)->blendMode = BlendMode::ADD;
  root->addChild(std::make_shared<Quad>(10, 10));
  addImage(atlas);
  renderer.render(*root);
  // Order is kept, so the atlas takes three batches: before the other texture, with the ADD blend,
  // and after the quad. Joining them would change what covers what.
  ASSERT_EQ(device.batches().size(), 5u);
  EXPECT_EQ(device.batches()[2].blend, DrawBlend::Add);
  EXPECT_EQ(device.batches()[3].texture, nullptr);
}

TEST_F(RendererTest, TransformAlphaAndTintComposeDownTheTree) {
  auto group = std::make_shared<Sprite>();
  group->x = 100;
  group->y = 50;
  group->setScale(2);
  group->alpha = 0.5f;
  root->addChild(group);
  auto img = addImage(Texture::fromRegion(atlas, {0, 0, 10, 20}), group.get());
  img->rotation = deg(90);
  img->alpha = 0.5f;
  img->setColor(0xff8000);
  renderer.render(*root);
  // The corners come in the order top left, top right, bottom left, bottom right, as seen before
  // any transform.
  const auto& v = only().vertexData;
  ASSERT_EQ(v.size(), 4u);
  // (0,0) -> (100,50); (10,0) turned a quarter clockwise and doubled -> (100,70); (0,20) -> (60,50).
  EXPECT_NEAR(v[0].x, 100, 1e-3);
  EXPECT_NEAR(v[0].y, 50, 1e-3);
  EXPECT_NEAR(v[1].x, 100, 1e-3);
  EXPECT_NEAR(v[1].y, 70, 1e-3);
  EXPECT_NEAR(v[2].x, 60, 1e-3);
  EXPECT_NEAR(v[2].y, 50, 1e-3);
  // A quarter of 255 rounds to 64. The red beside it stays 255, so the vertex colours are not
  // multiplied by alpha.
  EXPECT_EQ(v[0].a, 64);  // 0.5 * 0.5
  EXPECT_EQ(v[0].r, 255);
  EXPECT_EQ(v[0].g, 128);
  EXPECT_EQ(v[0].b, 0);
  // The last corner is the bottom right of the 10 x 20 region, divided by the size of the atlas,
  // 256 x 128.
  EXPECT_NEAR(v[3].u, 10.0f / 256, 1e-6);
  EXPECT_NEAR(v[3].v, 20.0f / 128, 1e-6);
}

TEST_F(RendererTest, TrimmedAndRotatedRegionsMapToTheirPixels) {
  // 30 x 20 of pixels inside a 40 x 34 picture, 5 from the left and 7 from the top.
  auto trimmed = Texture::fromRegion(atlas, {100, 10, 30, 20}, Rect{-5, -7, 40, 34});
  auto img = addImage(trimmed);
  img->x = 10;
  renderer.render(*root);
  // A copy rather than a reference, because it has to stay valid and be assigned again after the
  // device is reset.
  auto v = only().vertexData;
  // The image's x of 10 plus the 5 trimmed from the left gives 15, and 30 pixels of width lead to
  // 45. The trimmed margin moves the corners but is not drawn.
  EXPECT_FLOAT_EQ(v[0].x, 15);
  EXPECT_FLOAT_EQ(v[0].y, 7);
  EXPECT_FLOAT_EQ(v[3].x, 45);
  EXPECT_FLOAT_EQ(v[3].y, 27);
  EXPECT_FLOAT_EQ(v[0].u, 100.0f / 256);

  // Stored turned a quarter clockwise: the shown top-left corner is the stored top-right one.
  device.reset();
  root->removeChildren();
  addImage(Texture::fromRegion(atlas, {200, 0, 10, 30}, std::nullopt, true));
  renderer.render(*root);
  v = only().vertexData;
  EXPECT_FLOAT_EQ(v[1].x, 30);  // shown 30 wide
  // The stored region spans 200 to 210 across and 0 to 30 down. Shown, it is 30 x 10, and its top
  // edge reads the stored right edge, so u stays at 210 while v goes from 0 to 30.
  EXPECT_FLOAT_EQ(v[0].u, 210.0f / 256);
  EXPECT_FLOAT_EQ(v[0].v, 0);
  EXPECT_FLOAT_EQ(v[1].u, 210.0f / 256);  // along the shown top edge the stored v runs down
  EXPECT_FLOAT_EQ(v[1].v, 30.0f / 128);
}

TEST_F(RendererTest, HiddenTransparentAndUnscaledObjectsDrawNothing) {
  addImage(atlas)->visible = false;
  addImage(atlas)->alpha = 0;
  // Scaled to no height, it covers no pixels and is dropped before it reaches a batch.
  addImage(atlas)->scaleY = 0;
  renderer.render(*root);
  EXPECT_TRUE(device.batches().empty());
}

TEST_F(RendererTest, ClipRectanglesBecomeScissorsAndNest) {
  auto outer = std::make_shared<Sprite>();
  outer->x = 10;
  outer->clipRect = Rect{0, 0, 100, 100};
  root->addChild(outer);
  addImage(atlas, outer.get());
  auto inner = std::make_shared<Sprite>();
  inner->x = 50;
  inner->y = 20;
  inner->clipRect = Rect{0, 0, 100, 30};
  outer->addChild(inner);
  addImage(atlas, inner.get());
  addImage(atlas);
  renderer.render(*root);
  ASSERT_EQ(device.batches().size(), 3u);
  EXPECT_EQ(device.batches()[0].clip, (PixelRect{10, 0, 100, 100}));
  // The inner clip starts at 10 + 50 = 60 and would reach 160, but the outer one ends at 110,
  // which leaves 50. Downwards 20 to 50 fits inside 0 to 100 and stays whole.
  EXPECT_EQ(device.batches()[1].clip, (PixelRect{60, 20, 50, 30}));  // cut by the outer clip
  // The clip ends with its subtree: a later sibling is drawn without one.
  EXPECT_EQ(device.batches()[2].clip, std::nullopt);

  // A clip that ends up outside its parent's draws nothing.
  device.reset();
  // Now the inner clip starts at 210, past the outer end at 110. The overlap is empty, so its
  // image is left out and the other two batches remain.
  inner->x = 200;
  renderer.render(*root);
  EXPECT_EQ(device.batches().size(), 2u);
}

TEST_F(RendererTest, TextIsRasterizedOnlyWhenTextOrStyleChanges) {
  auto field = std::make_shared<TextField>(100, 20, "hello");
  root->addChild(field);
  for (int i = 0; i < 3; ++i) {
    renderer.render(*root);
    renderer.endFrame();
  }
  EXPECT_EQ(text.renders, 1);
  // The device was not reset between the frames, so this counts one batch for each of the three,
  // all drawn from the picture made in the first.
  EXPECT_EQ(device.batches().size(), 3u);
  field->setText("bye");
  renderer.render(*root);
  field->setColor(0xff0000);
  renderer.render(*root);
  EXPECT_EQ(text.renders, 3);

  // A field that stops being drawn lets go of its picture.
  field->visible = false;
  renderer.render(*root);
  renderer.endFrame();
  // The renders since the last endFrame() include ones that drew the field, so the first call ends
  // a frame that still used it. This one ends a frame without it, and its picture goes.
  renderer.endFrame();
  EXPECT_EQ(renderer.cachedTexts(), 0u);
}

TEST_F(RendererTest, EachTextDrawnIsTracedOnceARun) {
  std::vector<std::string> traced;
  // The sink refers to the local list, so it must be taken away again before the test returns.
  setTraceSink([&](std::string_view category, std::string_view message) {
    if (category == "text") traced.emplace_back(message);
  });
  auto a = std::make_shared<TextField>(100, 20, "first line\nsecond");
  auto b = std::make_shared<TextField>(100, 20, "first line\nsecond");
  auto hidden = std::make_shared<TextField>(100, 20, "never drawn");
  hidden->visible = false;
  for (auto& f : {a, b, hidden}) root->addChild(f);
  renderer.render(*root);
  renderer.render(*root);
  a->setText("changed");
  renderer.render(*root);
  setTraceSink({});
  // Two fields with the same text over two renders give one entry, with the line break written as
  // an escape. The hidden field gives none.
  EXPECT_EQ(traced, (std::vector<std::string>{"first line\\nsecond", "changed"}));
}

// A screen's text fields draw from shared pages: consecutive ones are one batch, as images of one
// atlas are, and a changed text renders only itself.
TEST_F(RendererTest, ConsecutiveTextFieldsAreOneBatch) {
  std::vector<std::shared_ptr<TextField>> fields;
  for (int i = 0; i < 20; ++i) {
    auto f = std::make_shared<TextField>(200, 30, "Score " + std::to_string(i), "Verdana", 18, 0xffffff);
    f->y = 32.f * float(i);
    root->addChild(f);
    fields.push_back(f);
  }
  renderer.render(*root);
  renderer.endFrame();
  ASSERT_EQ(device.batches().size(), 1u);
  EXPECT_EQ(device.batches()[0].vertices, 80u);
  EXPECT_EQ(renderer.textPages(), 1u);

  device.reset();
  text.renders = 0;
  fields[7]->setText("Score 7000");
  renderer.render(*root);
  renderer.endFrame();
  EXPECT_EQ(device.batches().size(), 1u);
  EXPECT_EQ(text.renders, 1);

  // An image between two texts splits them, as any other texture would.
  device.reset();
  // Ten texts come before the image and ten after, so the batches are texts, image, texts.
  root->addChildAt(std::make_shared<Image>(other), 10);
  renderer.render(*root);
  EXPECT_EQ(device.batches().size(), 3u);

  // Texts nobody draws any more give their page back.
  root->removeChildren();
  renderer.endFrame();
  // The first call ends the frame that last drew the texts, the second one that drew none; only
  // then are the pictures and their page free.
  renderer.endFrame();
  EXPECT_EQ(renderer.cachedTexts(), 0u);
  EXPECT_EQ(renderer.textPages(), 0u);
}

TEST_F(RendererTest, ColorMatrixDrawsAFilteredCopyRenewedWhenPixelsChange) {
  Bitmap red(4, 4);
  // Sets red and alpha to full; green and blue keep the zeros of a new bitmap.
  for (size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
  auto source = std::make_shared<BitmapSource>(red);
  auto img = addImage(Texture::fromSource(source));
  auto grey = std::make_shared<ColorMatrixFilter>();
  grey->adjustSaturation(-1);
  img->filter = grey;
  renderer.render(*root);
  const TextureSource* copy = only().texture;
  ASSERT_NE(copy, source.get());
  const auto& pixels = dynamic_cast<const BitmapSource*>(copy)->bitmap();
  EXPECT_EQ(pixels.pixels[0], pixels.pixels[1]);
  EXPECT_EQ(pixels.pixels[1], pixels.pixels[2]);
  EXPECT_EQ(pixels.pixels[3], 255);
  // Kept as a number, because the copy it comes from is replaced once the source's pixels change.
  const int redGrey = pixels.pixels[0];

  device.reset();
  renderer.render(*root);
  EXPECT_EQ(only().texture, copy);  // cached

  // Solid colours go through the matrix as vertex colours.
  device.reset();
  auto quad = std::make_shared<Quad>(4, 4, 0xff0000);
  quad->filter = grey;
  root->addChild(quad);
  renderer.render(*root);
  ASSERT_EQ(device.batches().size(), 2u);
  const auto& qv = device.batches()[1].vertexData[0];
  EXPECT_EQ(qv.r, qv.g);
  EXPECT_EQ(qv.g, qv.b);
  // The two paths, filtered pixels and filtered vertex colours, have to give exactly the same grey
  // for the same red.
  EXPECT_EQ(qv.r, redGrey);

  // Inside a greyed container a tinted child is tinted first, then greyed.
  device.reset();
  auto container = std::make_shared<Sprite>();
  container->filter = grey;
  quad->filter = std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::Values{
      0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 255, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 1, 0});  // all green
  // Also takes the quad off the root, so removing the container later leaves the image alone there
  // and only() can be used again.
  container->addChild(quad);
  root->addChild(container);
  renderer.render(*root);
  const auto& gv = device.batches().back().vertexData[0];
  EXPECT_EQ(gv.r, gv.b);
  // The order matters: greying first and colouring last would end in plain green, with red at 0.
  EXPECT_GT(gv.r, redGrey);  // the grey of green is lighter than the grey of red
  root->removeChild(container);

  Bitmap blue = red;
  for (size_t i = 0; i < blue.pixels.size(); i += 4) blue.pixels[i] = 0, blue.pixels[i + 2] = 255;
  // The source object stays the same and only its pixels change, so a cached copy found by the
  // source alone would still be the grey of red.
  source->setBitmap(blue);
  device.reset();
  renderer.render(*root);
  const auto& renewed = dynamic_cast<const BitmapSource*>(only().texture)->bitmap();
  EXPECT_LT(renewed.pixels[0], redGrey);  // blue turns a darker grey than red
}

TEST_F(RendererTest, MasksAndShadowsOnANullDeviceDrawTheContentOnly) {
  auto img = addImage(atlas);
  img->mask = std::make_shared<Quad>(10, 10);
  auto shadowed = addImage(other);
  shadowed->filter = std::make_shared<DropShadowFilter>();
  renderer.render(*root);
  // One batch for each image: the mask's quad and the shadow add none, since no offscreen pass is
  // made here.
  EXPECT_EQ(device.batches().size(), 2u);
  EXPECT_EQ(renderer.stats().offscreenPasses, 0);
}

// Both descriptions are static and outlive a test, so this one ends by clearing what it set.
TEST(DriverDescription, OverrideWinsUntilCleared) {
  Renderer::setDetectedDriverDescription("llvmpipe (LLVM 15.0.6, 256 bits)");
  Renderer::setDriverDescriptionOverride("Software Rasterizer");
  EXPECT_EQ(Renderer::driverDescription(), "Software Rasterizer");
  Renderer::setDriverDescriptionOverride("");
  EXPECT_EQ(Renderer::driverDescription(), "llvmpipe (LLVM 15.0.6, 256 bits)");
  Renderer::setDetectedDriverDescription("");
  EXPECT_EQ(Renderer::driverDescription(), "none");
}

TEST(RenderTextureQueue, DrawsQueueUntilReplayedAndClearDropsThem) {
  RenderTexture canvas(64, 64);
  auto brush = std::make_shared<Quad>(8, 8, 0xff0000);
  brush->blendMode = BlendMode::ERASE;
  canvas.draw(*brush, Matrix::translation(4, 4));
  canvas.draw(*brush);
  EXPECT_TRUE(canvas.source()->hasPending());

  RecordingDevice gpu(480, 800);
  gpu.keepVertices = true;
  canvas.source()->replay(gpu);
  EXPECT_FALSE(canvas.source()->hasPending());
  ASSERT_EQ(gpu.batches().size(), 2u);
  // Replaying switches the device to the canvas for the queued draws and back to the frame at the
  // end, so drawing that follows does not land in the canvas.
  EXPECT_EQ(gpu.batches()[0].target, canvas.source().get());
  EXPECT_EQ(gpu.batches()[0].blend, DrawBlend::Erase);
  EXPECT_FLOAT_EQ(gpu.batches()[0].vertexData[0].x, 4);  // the given matrix, not the brush's own
  EXPECT_EQ(gpu.target(), nullptr);                      // the frame is current again

  // Drawing the canvas performs its queued draws first, into the canvas.
  canvas.draw(*brush);
  gpu.reset();
  auto shown = std::make_shared<Image>(canvas.texture());
  Renderer frame(gpu);
  frame.render(*shown);
  ASSERT_EQ(gpu.batches().size(), 2u);
  // The canvas has to be brought up to date before the frame reads it, hence its batch comes
  // first. It is then drawn with the premultiplied blend, as its pixels already carry their alpha.
  EXPECT_EQ(gpu.batches()[0].target, canvas.source().get());
  EXPECT_EQ(gpu.batches()[1].target, nullptr);
  EXPECT_EQ(gpu.batches()[1].blend, DrawBlend::Premultiplied);
  EXPECT_FALSE(canvas.source()->hasPending());

  canvas.draw(*brush);
  canvas.clear();
  gpu.reset();
  canvas.source()->replay(gpu);
  EXPECT_TRUE(gpu.batches().empty());
  // Clearing throws away the draw queued before it, so the replay performs one clear and nothing
  // else.
  EXPECT_EQ(gpu.clears(), 1);
}

}  // namespace
}  // namespace rt
