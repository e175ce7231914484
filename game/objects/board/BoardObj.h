#pragma once
// One entry place of the contest board: the entry's frame, its photo (the default picture until the
// photo has arrived), the winner mark, the date, nickname and like count, and the like and remove
// buttons. The board screen owns ten of them for a visit and hands each a record at every list.
//
// A like counts only once the server has accepted it: the liked picture and the raised count show
// after a "TRUE" reply, and a refused or failed like leaves the entry votable with its old count.
// The two hearts still fly at the touch.
//
// Children are built when it is first added to the stage (or at the first init). Every call is safe
// from a listener.

#include <memory>
#include <string>

#include "game/objects/board/BoardData.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class MovieClip;
class TextField;
}  // namespace rt

namespace game {

class InBoard;
class LoadImage;

class BoardObj : public rt::Sprite {
 public:
  static constexpr float PICTURE_X = 39, PICTURE_Y = 60;
  static constexpr float MARK_X = 374, MARK_Y = 45;
  static constexpr float LIKE_X = 309, LIKE_Y = 355;
  static constexpr float REMOVE_X = 311, REMOVE_Y = 350;
  static constexpr std::uint32_t TEXT_COLOUR = 0x501B18;

  /// `board` owns the view and outlives it.
  explicit BoardObj(InBoard& board);
  ~BoardObj() override;

  /// Shows `record` with its vote state (BoardMgr::VOTE_*), the remove button when `removable`, and
  /// its photo from the device (`local`) or the contest server; without a record the view is cleared.
  void init(std::shared_ptr<BoardData> record = nullptr, int voteState = 0, bool removable = false,
            bool local = false);
  /// The server accepted the like: the count rises by 1 and the button shows its liked picture.
  void afterVote();
  /// The two buttons stop answering.
  void destroy();
  /// Removes and releases the children.
  void disposeData() {
    removeChildren(0, -1, true);
    rebuildWhenAdded();
  }
  const std::shared_ptr<BoardData>& getData() const { return _data; }

  // State, for the board's tests and the trace.
  int voteState() const { return _voteState; }
  bool removable() const { return _removable; }
  const std::shared_ptr<rt::Button>& likeBtn() const { return _likeBtn; }
  const std::shared_ptr<rt::Button>& remBtn() const { return _remBtn; }
  const std::shared_ptr<LoadImage>& picture() const { return _img; }
  const std::shared_ptr<rt::MovieClip>& winMark() const { return _winMark; }
  const std::shared_ptr<rt::TextField>& dateText() const { return _dateTxt; }
  const std::shared_ptr<rt::TextField>& nickText() const { return _nickTxt; }
  const std::shared_ptr<rt::TextField>& countText() const { return _countTxt; }
  /// The address of the photo asked for last ("" when none was).
  const std::string& pictureUrl() const { return _pictureUrl; }

  /// The like count's text in the player's language ("LIKE: 3").
  static std::string countLabel(int votes);
  static std::string nickLabel(const std::string& nick);

 private:
  void build() override;
  void newPicture();
  void listen(bool on);
  void setLikePicture(bool liked);
  void onLike();
  void onRemove();

  InBoard& _board;
  bool _listening = false;
  std::shared_ptr<BoardData> _data;
  int _voteState = 0;
  bool _removable = false;
  std::string _pictureUrl;

  std::shared_ptr<LoadImage> _img;
  std::shared_ptr<rt::MovieClip> _winMark;
  std::shared_ptr<rt::Button> _likeBtn, _remBtn;
  std::shared_ptr<rt::TextField> _dateTxt, _nickTxt, _countTxt;
};

}  // namespace game
