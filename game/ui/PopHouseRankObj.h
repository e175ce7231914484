#pragma once
// One row of the kitchen ranking: its background (the own row's or a ranked one's), label, nickname,
// place, like count, and the heroine's thumbnail over a tap area. A tap on a ranked row's tap area
// visits that player's kitchen; a touch that moves 5 px or more drags the list instead.

#include <memory>
#include <optional>
#include <string>

#include "game/manager/FriendData.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class Quad;
class TextField;
class TouchEvent;
}  // namespace rt

namespace game {

class Game;
class LoadImage;
class NumObj;
class PopHouseRank;

class PopHouseRankObj : public rt::Sprite {
 public:
  static constexpr float THUMB_X = 76, THUMB_Y = 7, THUMB_SCALE = 0.8f;
  static constexpr float TAP_X = 75, TAP_Y = 5, TAP_SIZE = 80;

  PopHouseRankObj(Game* game, PopHouseRank& popup);
  ~PopHouseRankObj() override;

  /// Stores the data and builds the row (once a run: later calls change nothing).
  void init(int place, const std::string& nick, const std::string& id, int likes, const std::string& thumb,
            bool own = false, std::optional<FriendData> friendData = std::nullopt);
  void initEvent();
  void disposeEvent();

  bool filled() const { return _filled; }
  int place() const { return _place; }
  int likes() const { return _likes; }
  bool own() const { return _own; }
  const std::optional<FriendData>& friendData() const { return _friend; }
  const std::shared_ptr<rt::Quad>& tapArea() const { return _tap; }
  const std::shared_ptr<LoadImage>& thumbnail() const { return _thumb; }
  const std::shared_ptr<NumObj>& placeNum() const { return _placeNum; }
  const std::shared_ptr<NumObj>& likeNum() const { return _likeNum; }
  const std::shared_ptr<rt::TextField>& nickText() const { return _nickTxt; }
  /// The row's background height: rows stand this far apart.
  static float rowHeight();

 private:
  void build() override;
  void onTap(rt::TouchEvent& e);

  Game* _game;
  PopHouseRank& _popup;
  bool _filled = false;
  bool _listening = false;
  int _place = 0;
  std::string _nick, _id, _thumbText;
  int _likes = 0;
  bool _own = false;
  std::optional<FriendData> _friend;

  std::shared_ptr<rt::Quad> _tap;
  std::shared_ptr<LoadImage> _thumb;
  std::shared_ptr<NumObj> _placeNum, _likeNum;
  std::shared_ptr<rt::TextField> _nickTxt;
};

}  // namespace game
