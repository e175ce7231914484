#pragma once
// The card menu of the cooking: picture cards (MenuObj) that appear one after another or all at
// once, an optional prompt in the speech bubble, and a callback with the position of the card
// touched. The cards are made anew at every opening.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class Image;
class MovieClip;
}  // namespace rt

namespace game {

class CookObj;

/// One card: a picture clip, an optional caption clip in the player's language and a check mark.
class MenuObj : public rt::Sprite {
 public:
  explicit MenuObj(std::string picture, std::string caption = "");
  /// Shows the card with its check mark hidden.
  void init();
  void setChk(bool shown);
  void destroy() {}

  int idx() const { return _idx; }
  void idx(int i) { _idx = i; }
  void frm(int frame);
  void color(std::uint32_t tint);
  bool checked() const;
  const std::shared_ptr<rt::MovieClip>& caption() const { return _caption; }
  const std::shared_ptr<rt::MovieClip>& picture() const { return _picture; }

 private:
  void build() override;

  std::string _pictureName, _captionName;
  int _idx = 0;
  std::shared_ptr<rt::MovieClip> _picture;
  std::shared_ptr<rt::MovieClip> _caption;
  std::shared_ptr<rt::Image> _chk;
};

class MatMenuObj : public rt::Sprite {
 public:
  static constexpr int SEQUENCE = 0;
  static constexpr int SAMETIME = 1;
  static constexpr double SHOW_DELAY = 0.5, TOUCH_DELAY = 0.8;

  explicit MatMenuObj(CookObj& cookObj);
  ~MatMenuObj() override;

  void init(std::function<void(int)> callBack, const std::string& picture, const std::string& caption = "",
            int count = 6, const std::string& prompt = "", int mode = SEQUENCE,
            const std::vector<int>& frames = {});
  void showMenu();
  void hideMenu(bool fade = false, bool check = true, bool grey = false);
  void inactive();
  void destroy();

  /// The centre of card `i` of `count` in `mode`.
  static std::pair<float, float> placeOf(int mode, int count, int i);

  const std::vector<std::shared_ptr<MenuObj>>& cards() const { return _cards; }
  int chosen() const { return _chosen; }

 private:
  void onTouch(rt::Event& e);

  CookObj& _cookObj;
  std::function<void(int)> _callBack;
  int _mode = SEQUENCE;
  std::string _prompt;
  int _chosen = -1;
  std::vector<std::shared_ptr<MenuObj>> _cards;
};

}  // namespace game
