#pragma once
// The kitchen ranking: the player's own row on top, then up to 50 players ranked by the likes their
// kitchens received, each with the heroine's thumbnail, nickname, place and likes. A tap on a ranked
// player's thumbnail closes the popup at once and visits that kitchen (as a ranking visit).
//
// Made once by the root and opened with "houserank" once the ranking has arrived. The rows are
// filled at the first opening of the run and keep that content (and their thumbnails) for the run.

#include <array>
#include <memory>

#include "game/ui/Popup.h"

namespace rt {
class Button;
}

namespace game {

class PopHouseRankObj;
class ScrollSprite;

class PopHouseRank : public Popup {
 public:
  static constexpr int RANK_MAX = 50;
  static constexpr float LIST_X = 61, LIST_Y = 164, LIST_W = 385, LIST_H = 460;

  explicit PopHouseRank(Game* game);
  ~PopHouseRank() override;

  /// Opens the popup (fills the rows at the first opening).
  void init() override;
  /// Closes it, scaling down when `animated`, else at once.
  void hide(bool animated = true);

  // State, for tests.
  bool firstOpening() const { return _firstOpen; }
  const std::array<std::shared_ptr<PopHouseRankObj>, RANK_MAX + 1>& rows() const { return _rows; }
  const std::shared_ptr<ScrollSprite>& list() const { return _list; }
  const std::shared_ptr<rt::Button>& closeBtn() const { return _xBtn; }

 private:
  void build() override;
  void onClose();

  bool _firstOpen = true;
  bool _armed = false;
  std::array<std::shared_ptr<PopHouseRankObj>, RANK_MAX + 1> _rows;
  std::shared_ptr<ScrollSprite> _list;
  std::shared_ptr<rt::Button> _xBtn;
};

}  // namespace game
