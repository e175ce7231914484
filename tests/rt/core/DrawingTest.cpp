/*
 * Checks what display objects ask a painter to draw, with a painter that writes each request into
 * a log instead of drawing. The root is drawn directly, and each child comes back through the
 * painter, which logs its name and lets it draw itself, so the log gives the drawing order. The
 * other tests cover two things a renderer depends on: the size an image keeps and the version
 * number of a text field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Image.h"
#include "runtime/display/Painter.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

using namespace rt;

namespace {

// Stands in for real pixel data: only the size is needed, as nothing here reads or uploads a
// picture.
class FakeSource : public TextureSource {
 public:
  FakeSource(int w, int h) : _w(w), _h(h) {}
  int pixelWidth() const override { return _w; }
  int pixelHeight() const override { return _h; }

 private:
  int _w, _h;
};

std::shared_ptr<Texture> texture(int w, int h) {
  return Texture::fromSource(std::make_shared<FakeSource>(w, h));
}

// Writes down what the tree asks for, walking into children the way the renderer does.
class RecordingPainter : public Painter {
 public:
  std::vector<std::string> log;
  void drawChild(const DisplayObject& child) override {
    log.push_back("child " + child.name);
    child.draw(*this);
  }
  // Required by the interface but not logged, so a triangle request would go unnoticed in these
  // tests.
  void drawTriangles(const Texture*, std::span<const Vertex>, std::span<const std::uint16_t>) override {}
  // Logs the corners 0 and 3 only, enough to tell a single colour from one changed corner; sizes
  // are cut to whole numbers.
  void drawQuad(const Texture* t, float w, float h, const std::array<std::uint32_t, 4>& colors) override {
    log.push_back(std::string(t ? "texture " : "solid ") + std::to_string(static_cast<int>(w)) + "x" +
                  std::to_string(static_cast<int>(h)) + " " + std::to_string(colors[0]) + "," +
                  std::to_string(colors[3]));
  }
  void drawText(const TextField& f) override { log.push_back("text " + f.text()); }
};

}  // namespace

TEST(Drawing, TreeDescribesItselfInOrderInLocalSpace) {
  auto root = std::make_shared<Sprite>();
  auto img = std::make_shared<Image>(texture(30, 20));
  img->name = "img";
  img->setScale(2);  // scale is the renderer's business: the quad stays unscaled
  // Sets all corners, so it must come before the single corner: the other order would overwrite
  // corner 3. In the log 0x112233 reads 1122867 and 0x445566 reads 4478310.
  img->setColor(0x112233);
  img->setVertexColor(3, 0x445566);
  auto quad = std::make_shared<Quad>(5, 6, 0xff);
  quad->name = "quad";
  auto label = std::make_shared<TextField>(100, 20, "hi");
  label->name = "label";
  root->addChild(img);
  root->addChild(quad);
  root->addChild(label);
  RecordingPainter p;
  root->draw(p);
  EXPECT_EQ(p.log, (std::vector<std::string>{"child img", "texture 30x20 1122867,4478310", "child quad",
                                             "solid 5x6 255,255", "child label", "text hi"}));
}

TEST(Drawing, ImageKeepsItsSizeUntilReadjusted) {
  auto img = std::make_shared<Image>(texture(30, 20));
  img->setTexture(texture(60, 10));
  // A new texture alone leaves the layout as it was; the quad takes the size of its texture only
  // when asked.
  EXPECT_FLOAT_EQ(img->width(), 30);
  img->readjustSize();
  EXPECT_FLOAT_EQ(img->width(), 60);
  EXPECT_FLOAT_EQ(img->height(), 10);
}

TEST(Drawing, TextFieldVersionMovesWithEveryVisibleChange) {
  TextField f(100, 20, "a");
  auto v = f.version();
  f.setText("a");
  EXPECT_EQ(f.version(), v);  // same text: the cached picture stays good
  f.setText("b");
  f.setFontSize(20);
  f.setColor(0xff0000);
  f.setBold(true);
  f.setHAlign(HAlign::LEFT);
  f.setVAlign(VAlign::BOTTOM);
  f.setAutoScale(true);
  f.setFontName("other");
  f.setBoxSize(50, 20);
  // Nine setters, one step each. This holds only while every value above differs from the one the
  // field had, since an unchanged value may not count.
  EXPECT_EQ(f.version(), v + 9);
}
