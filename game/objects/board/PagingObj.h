#pragma once
// One page button of the contest board: the two-frame picture (another page, the current page) with
// its page number (index + 1) on it. The board listens to its touches.

#include <memory>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class TextField;
}  // namespace rt

namespace game {

class PagingObj : public rt::Sprite {
 public:
  /// `index` from 0; the number shown is index + 1.
  explicit PagingObj(int index);

  /// Frame 1 for the current page, frame 0 for another.
  void active(bool current);
  bool isActive() const;
  int idx() const { return _index; }
  const std::shared_ptr<rt::TextField>& label() const { return _label; }

 private:
  int _index;
  std::shared_ptr<rt::MovieClip> _picture;
  std::shared_ptr<rt::TextField> _label;
};

}  // namespace game
