// Counters and texts where a player reads them: the digits inside their plates at every value the
// game can show, nothing past the stage's edges, and neighbours that do not print over each other.
// Built from the real catalogue, so a picture too small for what the game lays on it fails here.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Assets.h"
#include "game/cook/BubbleObj.h"
#include "game/objects/BarObj.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopShop.h"
#include "game/ui/RankFrame.h"
#include "game/ui/TopInter.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/render/TextureAtlas.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using Getter = std::shared_ptr<rt::TextureAtlas> (*)();

bool inside(const rt::Rect& inner, const rt::Rect& outer) {
  constexpr float slack = 0.5f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
         inner.bottom() <= outer.bottom() + slack;
}

std::string str(const rt::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

class LayoutFitTest : public GameHarness {};

// A counter on a plate, as the screen lays them: the plate picture at its place and the display at
// its own, each with the smallest and the largest value it shows.
TEST_F(LayoutFitTest, CountersStayInsideTheirPlatesAtEveryValue) {
  const struct {
    const char* what;
    Getter family;
    const char* plate;
    float plateX, plateY;
    int digits, style, align;
    float x, y;
    int low, high;
  } cases[] = {
      // The friend's kitchen: the like count on its plate by the screen's right edge.
      {"like count", &Assets::getAtlas, "likeBg0000", 339, 607, 6, NumObj::FYB, NumObj::RIGNT, 355, 619, 0,
       999999},
      // The fill bar's two numbers on its back: the level popup shows up to 1520 of 1520.
      {"bar's number", &Assets::getPopup, "progressBar0001", 0, 0, 4, NumObj::PWM, NumObj::RIGNT, 90, 12, 0,
       1520},
      {"bar's maximum", &Assets::getPopup, "progressBar0001", 0, 0, 4, NumObj::PWM, NumObj::LEFT, 170, 12, 6,
       1520},
      // The eating upgrade's level on its button, 1 to 20.
      {"upgrade level", &Assets::getAtlasEat, "upgradeBtn0000", 0, 0, 2, NumObj::EWS, NumObj::CENTER, 50, 12,
       1, 20},
  };
  for (const auto& c : cases) {
    auto plate = std::make_shared<rt::Image>(c.family()->getTexture(c.plate));
    ASSERT_TRUE(plate->texture()) << c.plate;
    plate->x = c.plateX, plate->y = c.plateY;
    auto num = std::make_shared<NumObj>(c.digits, c.style, false, c.align);
    num->x = c.x, num->y = c.y;
    app->stage().addChild(plate);
    app->stage().addChild(num);
    const rt::Rect room = plate->getBounds(nullptr);
    for (int value : {c.low, c.high}) {
      num->num(value);
      const rt::Rect digits = num->shownBounds(nullptr);
      EXPECT_TRUE(inside(digits, room))
          << c.what << " " << value << ": " << str(digits) << " on " << str(room);
      EXPECT_TRUE(inside(digits, rt::Rect{0, 0, 480, 800})) << c.what << " " << value << " past the stage";
    }
    plate->removeFromParent();
    num->removeFromParent();
  }
}

// The top bar's gold: four-digit gold and the largest total it shows stay on the plate.
TEST_F(LayoutFitTest, TheGoldTotalStaysOnTheTopBarsPlate) {
  auto bar = std::make_shared<TopInter>(nullptr);
  app->stage().addChild(bar);
  bar->drawGame();
  const rt::Rect plate = bar->goldPlate()->getChildAt(0)->getBounds(nullptr);
  for (int gold : {0, 4468, 999999999}) {
    bar->showGold(gold);
    EXPECT_TRUE(inside(bar->goldNum()->shownBounds(nullptr), plate)) << gold;
  }
}

// The cooking bubble where the controller puts it: on the stage, its text field inside the picture.
TEST_F(LayoutFitTest, TheCookingBubbleAndItsTextStayOnTheStage) {
  auto bubble = std::make_shared<BubbleObj>();
  bubble->x = 330, bubble->y = 170;
  app->stage().addChild(bubble);
  bubble->show("Let's prepare\n the ingredients for cooking.");
  app->advance(1);
  const rt::Rect picture = bubble->picture()->getBounds(nullptr);
  EXPECT_TRUE(inside(picture, rt::Rect{0, 0, 480, 800})) << str(picture);
  EXPECT_TRUE(inside(bubble->field()->getBounds(nullptr), picture));
}

// The charge shop's rows fit the width of the list that shows them, each with its button on it; the
// rankings' frame stays on the stage and their rows on the inner panel.
TEST_F(LayoutFitTest, ShopRowsAndTheRankingFrameStayInsideTheirRoom) {
  auto shop = std::make_shared<PopShop>(nullptr);
  app->stage().addChild(shop);
  ASSERT_FALSE(shop->rows().empty());
  for (const PopShop::Row& row : shop->rows()) {
    const rt::Rect item = row.item->getBounds(row.item.get());
    EXPECT_LE(item.right(), PopShop::LIST_W) << row.name;
    EXPECT_TRUE(inside(row.vBtn->getBounds(row.item.get()), row.vImg->getBounds(row.item.get()))) << row.name;
  }

  auto ranking = std::make_shared<rt::Sprite>();
  app->stage().addChild(ranking);
  addRankFrame(*ranking, "rankTitle", 120);
  const rt::Rect frame = ranking->getChildAt(1)->getBounds(nullptr),
                 panel = ranking->getChildAt(2)->getBounds(nullptr);
  EXPECT_TRUE(inside(frame, rt::Rect{0, 0, 480, 800})) << str(frame);
  // Rows stand at x 61 in the list (the rankings' own place).
  const float rowWidth = static_cast<float>(Assets::getPopup()->getTexture("rankObj0000")->width());
  EXPECT_LE(61 + rowWidth, panel.right()) << str(panel);
}

}  // namespace
}  // namespace game::testing
