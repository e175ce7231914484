#pragma once
// One card of the collection popup: the locked card, or the dish and its name once the menu has been
// cooked, and a "new" mark for a card added since the popup was last opened. Draws its pictures when
// first added to the stage (or at the first init); takes no touches.

#include <memory>

#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace game {

class CollectObj : public rt::Sprite {
 public:
  explicit CollectObj(int menu);

  /// Hides the new mark; cooked shows the dish and its name, else the locked card.
  void init(bool cooked);
  /// Shows the new mark.
  void setNew();

  int idx() const { return _idx; }
  bool cooked() const { return _cooked; }
  bool isNew() const { return newMark && newMark->visible; }
  /// The name's frame: menu x 3 + the language offset (Korean 0, English 1, Japanese 2).
  static int nameFrame(int menu);

 private:
  void build() override;

  int _idx;
  bool _cooked = false;
  std::shared_ptr<rt::Image> bg, img, txt, newMark;
};

}  // namespace game
