#pragma once
// One row of the eating ranking (and of the kitchen ranking, which shares the form): a background
// (the own row's differs), the player's nickname, their place in a digit style chosen by its size,
// their count with its label, and their heroine's thumbnail, downloaded from the contest server once
// per row and run. Built empty; the first fill makes its parts and starts the download.

#include <memory>
#include <string>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {
class UrlLoader;
}

namespace game {

class NumObj;

class PopRankObj : public rt::Sprite {
 public:
  static constexpr float THUMB_X = 76, THUMB_Y = 7, THUMB_SCALE = 0.8f;

  PopRankObj();
  ~PopRankObj() override;

  /// Stores the row's data and fills it. The first call also makes the parts and starts the
  /// thumbnail download for `id`; later calls keep that picture.
  void init(int place, const std::string& nick, const std::string& id, int count, const std::string& thumb,
            bool own = false);

  /// The height of a row (its background), whatever it shows.
  static float rowHeight();

  int place() const { return _place; }
  const std::string& nick() const { return _nick; }
  const std::string& id() const { return _id; }
  int count() const { return _count; }
  bool own() const { return _own; }
  /// How many thumbnail downloads this row started (at most one).
  int downloads() const { return _downloads; }
  const std::shared_ptr<NumObj>& placeNum() const { return _placeNum; }
  const std::shared_ptr<NumObj>& countNum() const { return _countNum; }
  const std::shared_ptr<rt::MovieClip>& label() const { return _label; }
  const std::shared_ptr<rt::TextField>& nickField() const { return _nickField; }
  const std::shared_ptr<rt::Image>& thumbnail() const { return _thumb; }

 private:
  void make();
  void onThumb();

  int _place = 0;
  std::string _nick, _id, _thumbText;
  int _count = 0;
  bool _own = false;
  bool _made = false;
  int _downloads = 0;
  std::shared_ptr<rt::Image> _bg, _thumb;
  std::shared_ptr<rt::MovieClip> _label;
  std::shared_ptr<rt::TextField> _nickField;
  std::shared_ptr<NumObj> _countNum, _placeNum;
  std::shared_ptr<rt::UrlLoader> _loader;
};

}  // namespace game
