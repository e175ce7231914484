// The mixing-bowl step put together from the generated cooking pictures as the step places them: the
// table, the bowl with its contents, the ingredients waiting beside it and the whisk. Written as
// scene/cooking_step.png in the build tree, for a person to look at; the check is that each
// ingredient shows in a colour of its own, so the step can be followed by eye.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "runtime/app/App.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/TextureAtlas.h"

namespace {
namespace fs = std::filesystem;
const fs::path kCatalogue = ZELU_CATALOGUE_DIR;

// A family with the regions of every page its index lists, as the game loads it: the cooking family
// is packed over several.
std::shared_ptr<rt::TextureAtlas> loadFamily(const std::string& family) {
  std::ifstream in(kCatalogue / "catalogue.json");
  const nlohmann::json index = nlohmann::json::parse(in);  // kept: the loop walks inside it
  std::shared_ptr<rt::TextureAtlas> atlas;
  for (const auto& page : index["atlases"][family]["pages"]) {
    const fs::path xml = kCatalogue / "atlases" / (page.get<std::string>() + ".xml");
    auto one = rt::TextureAtlas::load(xml.string());
    if (!atlas) {
      atlas = one;
      continue;
    }
    std::ifstream text(xml);
    atlas->addPage(one->texture(), std::string(std::istreambuf_iterator<char>(text), {}));
  }
  return atlas;
}

TEST(CookingStepScene, IngredientsOfTheMixingBowlCanBeToldApart) {
  setenv("LP_NUM_THREADS", "2", 0);
  auto display = rt::Display::open({.headless = true});
  rt::App app;
  auto atlas = loadFamily("cook");
  ASSERT_TRUE(atlas);

  app.stage().addChild(std::make_shared<rt::Quad>(480, 800, 0xf6e3d0));
  auto place = [&](const char* region, float x, float y) {
    auto image = std::make_shared<rt::Image>(atlas->requireTexture(region));
    image->pivotX = image->width() / 2;
    image->pivotY = image->height() / 2;
    image->x = x;
    image->y = y;
    app.stage().addChild(image);
    return image;
  };
  place("table0000", 240, 650);
  place("bowlB0000", 240, 500);
  place("bowlPowderMix0000", 240, 540);
  place("bowlF0000", 240, 583);
  struct Waiting {
    const char* region;
    float x, y;
  } waiting[] = {{"powder0000", 60, 380},  {"milk0000", 150, 380},  {"sugar0000", 240, 380},
                 {"butter0000", 330, 380}, {"egg0000", 420, 380},   {"strawberry00000", 100, 250},
                 {"choco0000", 200, 250},  {"cream0000", 300, 250}, {"syrup0000", 400, 250}};
  for (const Waiting& w : waiting) place(w.region, w.x, w.y);
  place("whisk0000", 420, 520);

  display->renderFrame(app.stage());
  rt::Bitmap frame = display->readFrame();
  ASSERT_EQ(frame.width, 480);
  fs::create_directories("scene");
  auto png = rt::encodePng(frame);
  std::ofstream("scene/cooking_step.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  // Each ingredient's colours near its middle, coarsely binned (those covering a tenth or more): no two
  // ingredients alike, none only the background.
  const std::uint32_t background = 0xf6u / 32 << 16 | 0xe3u / 32 << 8 | 0xd0u / 32;
  std::set<std::set<std::uint32_t>> looks;
  for (const Waiting& w : waiting) {
    std::map<std::uint32_t, int> votes;
    for (int dy = -14; dy <= 14; ++dy)
      for (int dx = -14; dx <= 14; ++dx) {
        const std::uint8_t* p = frame.at(int(w.x) + dx, int(w.y) + dy);
        votes[(p[0] / 32u) << 16 | (p[1] / 32u) << 8 | (p[2] / 32u)]++;
      }
    std::set<std::uint32_t> colours;
    for (auto [bin, n] : votes)
      if (n * 10 >= 29 * 29) colours.insert(bin);
    colours.erase(background);
    EXPECT_FALSE(colours.empty()) << w.region << " does not show";
    EXPECT_TRUE(looks.insert(colours).second) << w.region << " looks like another ingredient";
  }
}

}  // namespace
