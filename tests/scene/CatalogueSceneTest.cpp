// One frame that draws from the whole generated catalogue: an image of every atlas family, an
// armature in the middle of its animation and a running particle system. Written as
// scene/catalogue_scene.png in the build tree, for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Image.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonFactory.h"

namespace {
namespace fs = std::filesystem;
const fs::path kCatalogue = ZELU_CATALOGUE_DIR;

// A file that cannot be opened gives an empty string, not an error; for the catalogue index the
// JSON parser then throws.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whether any pixel of the stage rectangle is brighter than the black background.
bool hasInk(const rt::Bitmap& frame, int x0, int y0, int w, int h) {
  // The rectangle is clipped to the frame, so bounds that reach past an edge may be passed in; one
  // wholly outside has no ink.
  for (int y = std::max(0, y0); y < std::min(frame.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(frame.width, x0 + w); ++x) {
      const std::uint8_t* p = frame.at(x, y);
      // The three channels are summed, so a very dark pixel such as 20, 20, 20 (60) still counts
      // as background.
      if (p[0] + p[1] + p[2] > 60) return true;
    }
  return false;
}

TEST(CatalogueScene, DrawsEveryAtlasFamilyAnArmatureAndParticles) {
  // Limits the threads of Mesa's software renderer. It has to be set before the display opens, and
  // the last argument 0 keeps a value already in the environment.
  setenv("LP_NUM_THREADS", "2", 0);
  auto display = rt::Display::open({.headless = true});
  rt::FontRegistry::setFallbackFont((kCatalogue / "fonts/DejaVuSans.ttf").string());
  // A fixed seed, so the random numbers repeat from run to run.
  rt::seedRandom(7);
  rt::App app;
  auto index = nlohmann::json::parse(readText(kCatalogue / "catalogue.json"));

  // A grid of cells, one family each.
  constexpr int kCell = 96, kColumns = 5;
  std::map<std::string, std::shared_ptr<rt::TextureAtlas>> atlases;
  std::vector<std::pair<std::string, rt::Rect>> cells;
  int i = 0;
  // Every page is loaded, so a broken one fails the test, but only the first texture of a family's
  // first page is drawn. The atlases are kept by page name because the particle system looks its
  // own up later.
  for (auto& [family, info] : index["atlases"].items()) {
    for (const auto& pageName : info["pages"]) {
      std::string page = pageName.get<std::string>();
      auto atlas = rt::TextureAtlas::load((kCatalogue / "atlases" / (page + ".xml")).string());
      ASSERT_TRUE(atlas) << page;
      atlases[page] = atlas;
    }
    auto atlas = atlases[info["pages"][0].get<std::string>()];
    auto textures = atlas->getTextures();
    ASSERT_FALSE(textures.empty()) << family;
    auto image = std::make_shared<rt::Image>(textures.front());
    // Fits the longer side into 88 px, which leaves 4 px around it: a side of 176 gets 0.5, while
    // one of 40 keeps scale 1 and is not enlarged.
    float scale = std::min(1.0f, (kCell - 8) / std::max(image->width(), image->height()));
    image->setScale(scale);
    // Cells fill row by row: i = 7 is column 2 of row 1, at (192, 96). Five columns of 96 px span
    // the 480 px width.
    rt::Rect cell{float(i % kColumns * kCell), float(i / kColumns * kCell), kCell, kCell};
    image->x = cell.x + (kCell - image->width()) / 2;
    image->y = cell.y + (kCell - image->height()) / 2;
    app.stage().addChild(image);
    cells.emplace_back(family, cell);
    ++i;
  }

  rt::SkeletonFactory factory;
  factory.loadSet("Intro", kCatalogue / "skeleton/Intro");
  auto armature = factory.buildArmature("title");
  ASSERT_TRUE(armature);
  armature->x = 240;
  armature->y = 520;
  app.stage().addChild(armature);
  armature->animation().gotoAndPlay("a1", 0, 0);

  auto particleInfo = index["particles"].begin().value();
  auto config = rt::ParticleConfig::parse(readText(kCatalogue / particleInfo["file"].get<std::string>()),
                                          particleInfo["file"]);
  // at() throws for a page that was not loaded, so this has to come after the atlas loop.
  auto particleAtlas = atlases.at(particleInfo["atlas"].get<std::string>());
  auto particles =
      std::make_shared<rt::ParticleSystem>(config, particleAtlas->requireTexture(config.textureName));
  particles->setEmitterX(240);
  particles->setEmitterY(700);
  app.stage().addChild(particles);
  app.juggler().add(particles);
  particles->start();

  // The armature and the particles must both be on the juggler before advance, or they would not
  // move on with the clock.
  app.juggler().add(armature);
  app.advance(0.5);  // mid-animation, with particles in flight

  display->renderFrame(app.stage());
  rt::Bitmap frame = display->readFrame();
  // hasInk takes stage coordinates as pixels, which holds only when the frame is as wide as the
  // stage.
  ASSERT_EQ(frame.width, 480);
  // The picture is written before the checks below, so a frame that fails them can still be looked
  // at.
  fs::create_directories("scene");
  auto png = rt::encodePng(frame);
  std::ofstream("scene/catalogue_scene.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  for (auto& [family, cell] : cells)
    EXPECT_TRUE(hasInk(frame, int(cell.x), int(cell.y), kCell, kCell)) << "nothing drawn for " << family;
  // The bounds are measured after the advance, in stage space, so they fit the pose that was
  // drawn.
  rt::Rect a = armature->getBounds(&app.stage());
  EXPECT_TRUE(hasInk(frame, int(a.x), int(a.y), int(a.width), int(a.height))) << "no armature";
  EXPECT_GT(particles->numParticles(), 0);
  // The square reaches 100 px to each side of the emitter at (240, 700).
  EXPECT_TRUE(hasInk(frame, 140, 600, 200, 200)) << "no particles";
}

}  // namespace
