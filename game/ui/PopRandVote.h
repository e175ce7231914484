#pragma once
// The random vote: two contest entries picked by the server, one above the other, of which the
// player likes one. The like earns two hearts at the touch; once the server has accepted it, both
// like counts show and the popup closes by itself 3 s later. A refused or failed like leaves both
// entries votable. Opened by the root's chance after a screen change ("randvote").
//
// Made once by the root; its content is built when it is first added to the stage and serves every
// opening, each of which starts afresh from the default pictures. Every call is safe from a listener.

#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class Image;
class MovieClip;
class TextField;
}  // namespace rt

namespace game {

class LoadImage;
class NumObj;

class PopRandVote : public Popup {
 public:
  static constexpr double CLOSE_DELAY = 3;
  static constexpr float CLOSED_SCALE = 0.3f;
  /// Where the liked entry's hearts start, upper and lower, in stage pixels.
  static constexpr std::array<float, 2> LIKE_Y{324, 626};
  static constexpr float LIKE_X = 283;

  explicit PopRandVote(Game* game);
  ~PopRandVote() override;

  /// Opens the popup and asks the server for two entries.
  void init() override;
  /// Shows the two entries of `select` (the first above); anything but two objects shows
  /// "select_no_data".
  void initData(const nlohmann::json& select);
  /// Hides the popup and takes the plus effect off the clock.
  void destroy();
  /// Closes it: the close button, or 3 s after an accepted like.
  void close();

  /// The plate frame for a like count: 1 below 10, 2 below 100, 3 below 1000, else 4.
  static int plateFrame(int votes);

  // State, for tests and the trace.
  int idx(int i) const { return _idx[i]; }
  int vote(int i) const { return _vote[i]; }
  bool likesAnswer() const { return _likesArmed; }
  bool closeAnswers() const { return _closeArmed; }
  /// The entry whose like the server accepted in this opening, or -1.
  int liked() const { return _liked; }
  const std::shared_ptr<rt::Button>& closeBtn() const { return _xBtn; }
  const std::shared_ptr<rt::Button>& likeBtn(int i) const { return _likeBtn[i]; }
  const std::shared_ptr<LoadImage>& photo(int i) const { return _photo[i]; }
  const std::shared_ptr<NumObj>& count(int i) const { return _count[i]; }
  const std::shared_ptr<rt::MovieClip>& plate(int i) const { return _plate[i]; }
  const std::shared_ptr<rt::TextField>& nick(int i) const { return _nick[i]; }
  const std::shared_ptr<rt::MovieClip>& plus() const { return _plus; }
  /// Whether like button `i` shows its liked picture.
  bool likeShownDone(int i) const;

 private:
  void build() override;
  void resetPhoto(int i);
  void armLikes(bool on);
  void armClose(bool on);
  void onLike(int i);
  void accepted(int i);
  void showCounts(int i);

  bool _likesArmed = false;
  bool _closeArmed = false;
  int _liked = -1;
  int _opening = 0;
  /// The hearts of this opening's like have flown: a like tried again after a refusal pays none.
  bool _likePaid = false;
  std::array<int, 2> _idx{0, 0};
  std::array<int, 2> _vote{0, 0};

  std::shared_ptr<rt::Button> _xBtn;
  std::array<std::shared_ptr<LoadImage>, 2> _photo;
  std::array<std::shared_ptr<rt::MovieClip>, 2> _plate;
  std::array<std::shared_ptr<NumObj>, 2> _count;
  std::array<std::shared_ptr<rt::Image>, 2> _nickBg;
  std::array<std::shared_ptr<rt::TextField>, 2> _nick;
  std::array<std::shared_ptr<rt::Button>, 2> _likeBtn;
  std::shared_ptr<rt::MovieClip> _plus;
};

}  // namespace game
