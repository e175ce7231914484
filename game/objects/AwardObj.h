#pragma once
// One card of the series-games popup: a game of the maker's series with its picture, its title and
// the player's level in it as a strip of hearts, flattened into one render texture of 123 x 161 so the
// list draws one picture per card. A card without a row is an empty card. A game the player has not
// played is greyed and faded, and a tap on it opens its store page through the popup.
//
// Composed once, when first added to the stage; the picture follows when it has loaded (from the card
// cache on Android when there is one, else from the portal server, which then fills the cache).

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class RenderTexture;
class TouchEvent;
}  // namespace rt

namespace game {

class LoadImage;
class PopAwards;

class AwardObj : public rt::Sprite {
 public:
  static constexpr int W = 123, H = 161;
  static constexpr float PICTURE_X = 12, PICTURE_Y = 32, PICTURE_W = 99, PICTURE_H = 92;
  /// The folder of the card cache on the device's shared storage.
  static constexpr const char* CACHE_FOLDER = "/sdcard/Android/data/com.tez.vz/.img";

  enum class Kind { EMPTY, PLAYED, TOP, NOT_PLAYED };

  /// `row`: the game row (null json for an empty card); `popup` (not owned, may be null) hears taps.
  AwardObj(nlohmann::json row, PopAwards* popup);
  ~AwardObj() override;

  /// Sets the heart strip to `level` and draws it into the card again.
  void updateHeart(int level);
  /// The card's game row, or nullopt for an empty card.
  std::optional<nlohmann::json> getData() const;
  /// Whether the row is this game's own (its fcode is VOPA_ID).
  bool isThisGame() const;
  /// Whether the row holds a level (the player has played the game).
  bool hasLevel() const;
  Kind kind() const { return _kind; }
  /// The frame of the card for a row, by the rules of the four frames.
  static Kind kindOf(const nlohmann::json& row);
  /// The title colour of a kind.
  static std::uint32_t titleColor(Kind kind);
  /// Starts or stops hearing taps (cards of games not played).
  void listenTaps(bool on);

  const std::shared_ptr<rt::Image>& canvas() const { return _canvas; }
  /// Whether the picture has been drawn into the card.
  bool pictureShown() const { return _pictureShown; }
  int heartLevel() const { return _heartLevel; }

 private:
  void build() override;
  void onFrame();
  void drawPicture();
  void onTouch(rt::TouchEvent& e);

  nlohmann::json _data;
  PopAwards* _popup;
  Kind _kind;
  std::unique_ptr<rt::RenderTexture> rt_;
  std::shared_ptr<rt::Image> _canvas;
  std::shared_ptr<rt::MovieClip> awardObjHeart;
  std::shared_ptr<LoadImage> imgLoader;
  bool _pictureShown = false;
  bool _waiting = false;
  int _heartLevel = 0;
  float _tapY = 0;
};

}  // namespace game
