#pragma once
// Shared pieces of the skeleton tests: a small rig, textures on a stub source, and a painter that
// records the quads it is asked to draw.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Painter.h"
#include "runtime/display/Texture.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonParser.h"

namespace rt::test {

class StubSource : public TextureSource {
 public:
  int pixelWidth() const override { return 256; }
  int pixelHeight() const override { return 256; }
};

/// Every drawQuad with the texture's name and the alpha composed down the tree.
class RecordingPainter : public Painter {
 public:
  struct Quad {
    std::string texture;
    float alpha;
    Matrix matrix;  // the quad's local space in the space of the object drawn first
  };
  std::vector<Quad> quads;
  int triangleCalls = 0;

  void drawChild(const DisplayObject& child) override {
    if (!child.visible) return;
    Matrix saved = _matrix;
    float savedAlpha = _alpha;
    _matrix = _matrix * child.transformationMatrix();
    _alpha *= child.alpha;
    child.draw(*this);
    _matrix = saved, _alpha = savedAlpha;
  }
  void drawTriangles(const Texture*, std::span<const Vertex>, std::span<const std::uint16_t>) override {
    ++triangleCalls;
  }
  void drawQuad(const Texture* texture, float, float, const std::array<std::uint32_t, 4>&) override {
    quads.push_back({texture ? texture->name() : "", _alpha, _matrix});
  }
  void drawText(const TextField&) override {}

  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const Quad& q : quads) n.push_back(q.texture);
    return n;
  }

 private:
  Matrix _matrix;
  float _alpha = 1;
};

/// Textures named after atlas regions, all on one source the test can watch.
struct Regions {
  std::shared_ptr<StubSource> source = std::make_shared<StubSource>();
  std::map<std::string, std::shared_ptr<Texture>> byName;

  explicit Regions(std::initializer_list<std::string> names) {
    auto whole = Texture::fromSource(source, "atlas");
    float x = 0;
    for (const std::string& n : names)
      byName[n] = Texture::fromRegion(whole, {x, 0, 16, 16}, {}, false, n), x += 16;
  }
  Armature::RegionLookup lookup() const {
    return [this](const std::string& n) {
      auto it = byName.find(n);
      return it == byName.end() ? nullptr : it->second;
    };
  }
};

/// A rig: an arm bone turned by "wave" from 0 to 90 degrees in 1 s, a body slot whose outfit is
/// picked by label, and a hand slot holding a digit child armature used as a frame selector.
inline const char* kRig = R"(
<skeleton name="rig" version="1">
  <armature name="hero">
    <bone name="root"/>
    <bone name="arm" parent="root" x="10" y="0"/>
    <bone name="hand" parent="arm" x="20" y="0"/>
    <slot name="body" bone="root">
      <display label="default" region="body0"/>
      <display label="cloth1" region="body1"/>
      <display label="cloth3" region="body3"/>
    </slot>
    <slot name="hand" bone="hand">
      <display label="digit" armature="digit"/>
    </slot>
    <animation name="wave" duration="1" loop="0">
      <bone name="arm"><key t="0" rotation="0"/><key t="1" rotation="90"/></bone>
      <event t="0.5" name="hit" label="handLA_legRB"/>
    </animation>
    <animation name="twice" duration="0.5" loop="2">
      <bone name="arm"><key t="0" x="0"/><key t="0.5" x="100"/></bone>
    </animation>
    <animation name="dress" duration="1" loop="1">
      <slot name="body"><key t="0" display="cloth1"/><key t="0.5" display="default" alpha="0.5"/></slot>
    </animation>
  </armature>
  <armature name="digit">
    <bone name="root"/>
    <slot name="face" bone="root"><display label="n1" region="digit1"/><display label="n2" region="digit2"/></slot>
    <animation name="i1" duration="1" loop="0"><slot name="face"><key t="0" display="n1"/></slot></animation>
    <animation name="i2" duration="1" loop="0"><slot name="face"><key t="0" display="n2"/></slot></animation>
  </armature>
</skeleton>)";

inline std::shared_ptr<const SkeletonData> rigData() {
  return std::make_shared<const SkeletonData>(SkeletonParser::parse(kRig, "rig.xml"));
}

}  // namespace rt::test
