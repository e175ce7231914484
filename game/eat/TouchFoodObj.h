#pragma once
// The plate and the food on it of the eating screen. The food is its picture painted into a texture
// of its own (one per food object, repainted for every food), from which bite marks are erased; it
// drops in when served, shakes when tapped and vanishes when finished. Builds its children when added
// to the stage and starts hidden. Positions are the eating screen's (the object lies at its origin).
//
// Draws go into the canvas at once; the brushes are never on show and serve every draw.

#include <memory>
#include <vector>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class RenderTexture;
}

namespace game {

class TouchFoodObj : public rt::Sprite {
 public:
  static constexpr float DISH_X = 240, DISH_Y = 570;
  static constexpr float FOOD_X = 240, FOOD_Y = 490;
  /// Marks of the three sets, and the scale of a critical bite's marks.
  static constexpr int LIP_SET[3] = {3, 4, 3};
  static constexpr float CRITICAL_SCALE = 1.4f;

  /// One bite mark as drawn: its point in the canvas and its scale.
  struct Mark {
    float x, y, scale;
  };

  TouchFoodObj();
  ~TouchFoodObj() override;

  /// Shows the food of `menu` whole (every mark gone), dropping in over 0.5 s.
  void show(int menu);
  /// Hides the food; the plate stays.
  void hide();
  /// The tap reaction: from 1.2 (strong) or 1.05 back to scale 1 with an elastic ease.
  void shake(bool strong = false);
  /// Erases set `set` (0, 1 or 2) of bite marks at random points of the food's area.
  void makeLip(int set, bool critical = false);
  /// Hides the object and releases the canvas and brushes; it cannot be shown again.
  void destroy();

  int idx() const { return _idx; }
  bool foodShown() const { return foodSp && foodSp->visible; }
  /// The marks drawn since the last show.
  const std::vector<Mark>& marks() const { return _marks; }
  const std::shared_ptr<rt::Sprite>& container() const { return foodSp; }
  const std::shared_ptr<rt::Image>& canvasImage() const { return canvas; }

 private:
  void build() override;

  int _idx = -1;
  bool _destroyed = false;
  std::shared_ptr<rt::MovieClip> dish;
  std::shared_ptr<rt::Sprite> foodSp;
  std::unique_ptr<rt::RenderTexture> renderT;
  std::shared_ptr<rt::Image> canvas;
  std::shared_ptr<rt::Image> food;
  std::shared_ptr<rt::Image> lip;
  std::vector<Mark> _marks;
};

}  // namespace game
