#pragma once
// The new-games popup: the maker's other games that the server announces with a banner, one banner a
// row in a vertical list, each opening its store page on a tap. Opened by the hub's first arrival.
// Opens and closes without animation or opening sound; closing releases all its content, which the
// next opening builds again. Placed at the stage origin. Safe to call from a listener.

#include <memory>
#include <string>
#include <vector>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class Image;
class Quad;
class Texture;
class TouchEvent;
}  // namespace rt

namespace game {

class LoadImage;
class ScrollSprite;

/// One listed game: a 364 x 188 row that shows its banner once loaded.
class PopNewGameObj : public rt::Sprite {
 public:
  static constexpr float W = 364, H = 188;
  static constexpr const char* IMG_PATH = "/minigame/mozelu/";
  static constexpr const char* CACHE_FOLDER = "/sdcard/Android/data/com.tez.vz/.img";
  static constexpr const char* CACHE_PREFIX = "com.tez.newgame.";

  PopNewGameObj(int index, std::string appId, const std::string& ko, const std::string& en,
                const std::string& ja);
  ~PopNewGameObj() override;

  /// The banner's file name for a language: Korean for "ko"; for "ja" the Japanese one, or the English
  /// one when the Japanese is empty; English otherwise.
  static std::string bannerFor(const std::string& lang, const std::string& ko, const std::string& en,
                               const std::string& ja);
  /// Opens the row's store page.
  void linkMarket();
  /// Stops listening, drops the load and releases the banner, the row and the new mark.
  void destroy();

  int index() const { return _idx; }
  const std::string& imgName() const { return _imgName; }
  bool bannerShown() const { return _shown; }
  const std::shared_ptr<LoadImage>& banner() const { return _img; }
  const std::shared_ptr<rt::Image>& newMark() const { return _newMark; }

 private:
  void build() override;
  void onFrame();
  void arrived();
  void onTouch(rt::TouchEvent& e);

  int _idx;
  std::shared_ptr<rt::Quad> qd;
  std::string _app_id;
  std::shared_ptr<LoadImage> _img;
  std::shared_ptr<rt::Texture> _default;
  std::string _imgName;
  std::shared_ptr<rt::Image> _newMark;
  float _tapY = 0;
  bool _waiting = false, _shown = false;
};

class PopNewGame : public Popup {
 public:
  static constexpr float LIST_X = 58, LIST_Y = 81, LIST_W = 368, LIST_H = 540, ROW_STEP = 188;

  explicit PopNewGame(Game* game);

  void init() override;
  /// The close button's action: everything released, not built, hidden.
  void close();

  bool isDraw() const { return isBuilt(); }
  const std::vector<std::shared_ptr<PopNewGameObj>>& rows() const { return gameData; }
  const std::shared_ptr<rt::Button>& closeButton() const { return xBtn; }

 private:
  void build() override;

  std::shared_ptr<rt::Quad> _qd;
  std::shared_ptr<rt::Image> _bg, _title;
  std::shared_ptr<rt::Button> xBtn;
  std::shared_ptr<ScrollSprite> _sp;
  std::vector<std::shared_ptr<PopNewGameObj>> gameData;
};

}  // namespace game
