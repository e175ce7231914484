#pragma once
// The charge shop: hearts and gold without paying, by a rewarded video or an offerwall. Sells and
// credits nothing itself: the video's hearts come with the video reward's reply, and every closing
// sends the upheart request that collects what the offerwalls earned. Its rows act when the touch
// that began on their button ends, however far it moved. Built once when first added to the stage,
// drawn in the 480 x 800 space; all its texts are pictures. Safe to call from a listener.

#include <memory>
#include <string>
#include <vector>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class MovieClip;
class Quad;
class TouchEvent;
}  // namespace rt

namespace game {

class ScrollSprite;

class PopShop : public Popup {
 public:
  /// The list's place: LIST_DY under the panel's top edge.
  static constexpr float LIST_X = 52, LIST_DY = 84, LIST_W = 375, LIST_H = 482;
  static constexpr float ROW_SCALE = 1.12f, PRESSED_SCALE = 1.05f;

  /// One row: its background and its button, both with a frame per language.
  struct Row {
    std::string name;
    std::shared_ptr<rt::Sprite> item;
    std::shared_ptr<rt::MovieClip> vImg, vBtn;
  };

  explicit PopShop(Game* game);

  void init() override;
  /// Closes the shop and sends the upheart request (the close button and the video row).
  void close(bool byCloseButton);

  /// The platform's rows in their order (Android four, iOS the video row only).
  static std::vector<std::string> rowNames();
  /// Whether the hearts offerwall is the analytics service's (the gold one then is TNK): the four
  /// characters after the first of `VOPA_ID` read as a number of 11 or more.
  static bool heartsByAdpop();

  const std::vector<Row>& rows() const { return vItem; }
  /// The rows listed at this opening.
  const std::vector<Row*>& listed() const { return vRealItem; }
  const std::shared_ptr<rt::Button>& closeButton() const { return xBtn; }
  const std::shared_ptr<ScrollSprite>& list() const { return scrollSp; }

 private:
  void build() override;
  void onRowTouch(rt::TouchEvent& e);
  void onClose();
  void act(const std::string& row);

  std::shared_ptr<rt::Quad> dim;
  std::shared_ptr<rt::MovieClip> title;
  std::shared_ptr<rt::Button> xBtn;
  std::vector<Row> vItem;
  std::vector<Row*> vRealItem;
  std::shared_ptr<ScrollSprite> scrollSp;
};

}  // namespace game
