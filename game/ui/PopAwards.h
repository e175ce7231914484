#pragma once
// The series-games popup: one card per game of the maker's series as the server lists it, with the
// player's level in each, a bar of the games played out of the games listed, and the store page of a
// game not played on a tap of its card. This game always counts as played, at the current level.
// The cards are made at the first opening and kept for the run. Built once when first added to the
// stage, drawn in the 480 x 800 space. Safe to call from a listener.

#include <memory>
#include <string>
#include <vector>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class Quad;
class TextField;
}  // namespace rt

namespace game {

class AwardObj;
class BarObj;
class ScrollSprite;

class PopAwards : public Popup {
 public:
  static constexpr float LIST_X = 50, LIST_Y = 300, LIST_W = 380, LIST_H = 376;

  explicit PopAwards(Game* game);

  void init() override;
  /// The close button's action.
  void close();
  /// Opens the store page of package `appId` (Android: the market address; iOS: the id itself).
  void linkMarket(const std::string& appId);

  static const char* hintText();
  const std::vector<std::shared_ptr<AwardObj>>& cards() const { return vAward; }
  const std::shared_ptr<BarObj>& bar() const { return barObj; }
  const std::shared_ptr<rt::Button>& closeButton() const { return xBtn; }
  const std::shared_ptr<ScrollSprite>& list() const { return scrollSp; }
  int played() const { return _played; }
  int total() const { return _total; }

 private:
  void build() override;
  void makeCards();

  std::shared_ptr<rt::Quad> dim;
  std::shared_ptr<rt::Button> xBtn;
  std::shared_ptr<BarObj> barObj;
  std::shared_ptr<rt::TextField> hint;
  std::shared_ptr<ScrollSprite> scrollSp;
  std::vector<std::shared_ptr<AwardObj>> vAward;
  int _played = 0, _total = 0;
};

}  // namespace game
