#pragma once
// The eating ranking popup: the player's own row on top, then up to RANK_MAX players in ranking
// order in a clipped, dragged list. The list comes from the player state (DataMgr), which fetches it
// once a run; the ranking state says what an opening fills: "set" every row, "update" (after a
// ranking entry) the own row only, anything else nothing.
//
// The root makes it once, with its turning point at (240, 400) placed at (240, 400), so its own
// coordinates are the stage's at scale 1. Builds its 51 rows when first added to the stage and keeps
// them, with their thumbnails, for the run. Opens without a sound. Safe from a listener.

#include <array>
#include <memory>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class Event;
}  // namespace rt

namespace game {

class PopRankObj;
class ScrollSprite;

class PopRank : public Popup {
 public:
  static constexpr int RANK_MAX = 50;
  static constexpr float LIST_X = 61, LIST_Y = 164, LIST_W = 385, LIST_H = 460;

  explicit PopRank(Game* game);

  void init() override;
  void close();

  /// Row 0 is the own row, rows 1 to RANK_MAX the ranked players. Null before the popup is built.
  const std::shared_ptr<PopRankObj>& rankRow(int i) const { return _rows[static_cast<size_t>(i)]; }
  const std::shared_ptr<rt::Button>& closeButton() const { return xBtn; }
  const std::shared_ptr<ScrollSprite>& list() const { return scrollSp; }

 private:
  void build() override;
  void onClose(rt::Event& e);
  void fillOwn();

  std::array<std::shared_ptr<PopRankObj>, RANK_MAX + 1> _rows;
  std::shared_ptr<rt::Button> xBtn;
  std::shared_ptr<ScrollSprite> scrollSp;
};

}  // namespace game
