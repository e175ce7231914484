// The runtime's own readers accept every generated skeleton set and particle configuration: the two
// sides of the formats agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/particles/ParticleConfig.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/SkeletonParser.h"
#include "tests/catalogue/PngFile.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RuntimeReadsCatalogue, EverySkeletonSetAndParticleConfiguration) {
  const fs::path catalogue = ZELU_CATALOGUE_DIR;
  int sets = 0, configs = 0;
  for (const auto& e : fs::directory_iterator(catalogue / "skeleton")) {
    fs::path file = e.path() / "skeleton.xml";
    EXPECT_NO_THROW(rt::SkeletonParser::parse(readFile(file), file.string())) << file;
    ++sets;
  }
  for (const auto& e : fs::directory_iterator(catalogue / "particles")) {
    EXPECT_NO_THROW(rt::ParticleConfig::parse(readFile(e.path()), e.path().string())) << e.path();
    ++configs;
  }
  EXPECT_EQ(sets, 4);
  EXPECT_EQ(configs, 50);
}

// A piping bag that has piped is put away: its animation ends with every picture of it faded out, so
// the bag does not hang over the cake for the rest of the step.
TEST(RuntimeReadsCatalogue, PipingBagsFadeOutAtTheEndOfTheirPiping) {
  const fs::path file = fs::path(ZELU_CATALOGUE_DIR) / "skeleton" / "Cook" / "skeleton.xml";
  const rt::SkeletonData data = rt::SkeletonParser::parse(readFile(file), file.string());
  for (const char* name : {"cream", "cream2", "cream3"}) {
    const rt::ArmatureData* bag = data.armature(name);
    ASSERT_NE(bag, nullptr) << name;
    const rt::AnimationData* piping = bag->animation("a1");
    ASSERT_NE(piping, nullptr) << name;
    ASSERT_FALSE(piping->slots.empty()) << name << " keys none of its pictures";
    for (const rt::SlotTimeline& slot : piping->slots) {
      const rt::SlotKey& last = slot.keys.back();
      EXPECT_FLOAT_EQ(last.t, piping->duration) << name;
      EXPECT_EQ(last.alpha.value_or(1.0f), 0.0f) << name << " still shows at the end of its piping";
    }
  }
}

// The atlas reader only needs the picture's size to check that regions lie inside it.
class SizedSource : public rt::TextureSource {
 public:
  SizedSource(int w, int h) : _w(w), _h(h) {}
  int pixelWidth() const override { return _w; }
  int pixelHeight() const override { return _h; }

 private:
  int _w, _h;
};

rt::TextureAtlas readAtlas(const fs::path& xml) {
  fs::path png = xml;
  png.replace_extension(".png");
  auto picture = zelu::test::PngFile::load(png);
  auto texture = rt::Texture::fromSource(std::make_shared<SizedSource>(picture.width, picture.height));
  return rt::TextureAtlas(texture, readFile(xml), xml.filename().string());
}

TEST(RuntimeReadsCatalogue, EveryAtlasAndItsFrameClipsInFrameOrder) {
  int pages = 0;
  for (const auto& e : fs::directory_iterator(fs::path(ZELU_CATALOGUE_DIR) / "atlases"))
    if (e.path().extension() == ".xml") {
      EXPECT_NO_THROW(readAtlas(e.path())) << e.path();
      ++pages;
    }
  EXPECT_GE(pages, 15);

  // A clip of "numObjWS" in the eating family gathers the "numObjWSS" strip after its own ten frames,
  // and its digits come first, in digit order.
  rt::TextureAtlas eat = readAtlas(fs::path(ZELU_CATALOGUE_DIR) / "atlases/eat.xml");
  std::vector<std::string> names = eat.getNames("numObjWS");
  ASSERT_EQ(names.size(), 20u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(names[i], "numObjWS000" + std::to_string(i));
  EXPECT_EQ(names[10], "numObjWSS0000");
  // Language variants: Korean, English, Japanese in frame order.
  rt::TextureAtlas popup2 = readAtlas(fs::path(ZELU_CATALOGUE_DIR) / "atlases/popup2.xml");
  EXPECT_EQ(popup2.getNames("okBtn"), (std::vector<std::string>{"okBtn0000", "okBtn0001", "okBtn0002"}));
}

}  // namespace
