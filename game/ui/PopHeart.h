#pragma once
// The level popup. The normal view shows the hearts of the levels reached, the experience inside the
// current level on a bar, the items the next level unlocks and a charge row (a rewarded video or an
// offerwall). The level-up view celebrates a new level: a heart animation fills the new level's heart,
// a light turns behind and the level's bonus gold is shown. It pays nothing: the bonus was credited,
// saved and the level sent to the server when the level was reached (HeartMgr). Drawn in a 480 x 800 space of
// its own that the root centres 50 px above the stage's centre. Built when first added to the stage. Safe to
// call from a listener.

#include <array>
#include <memory>
#include <string>

#include "game/ui/Popup.h"

namespace rt {
class Button;
class Image;
class MovieClip;
class ParticleSystem;
class Quad;
class TextField;
}  // namespace rt

namespace game {

class BarObj;
class HeartAni;
class NumObj;
class ScrollSprite;

class PopHeart : public Popup {
 public:
  static constexpr int ITEM_LENGTH = 40;
  static constexpr std::array<int, 6> LEVEL_ITEM_LIST{0, 11, 24, 48, 76, 116};
  static constexpr float LIGHT_TURN = 0.03f;  // radians a frame
  static constexpr float STRIP_X = 80, STRIP_Y = 432, STRIP_W = 320, STRIP_H = 100;

  /// Where the heart animation (and the particles) stand for the new level, and its turn in degrees.
  struct HeartPlace {
    float x, y, degrees;
  };
  static constexpr std::array<HeartPlace, 5> HEART_PLACES{
      {{104, 291, -45}, {165.3f, 251, -15}, {239.65f, 239, 0}, {314.1f, 251, 15}, {375.4f, 291, 45}}};

  explicit PopHeart(Game* game);
  ~PopHeart() override;

  /// The normal view.
  void init() override { init(false); }
  /// The level-up view for the level now reached when `levelUp`, else the normal view.
  void init(bool levelUp);
  /// Scales the popup away and hides it (the buttons' common part; no click sound).
  void close();

  static const char* congratulations();
  static const char* askForHearts();

  bool levelUp() const { return _levelup; }
  int nowShowLv() const { return _nowShowLv; }
  /// Whether the buttons react (from the end of the opening to the start of the closing).
  bool armed() const { return _armed; }
  const std::shared_ptr<rt::MovieClip>& titleClip() const { return _title; }
  const std::shared_ptr<rt::MovieClip>& heartsFilled() const { return _hearts2; }
  const std::shared_ptr<rt::Sprite>& heartsRow() const { return _heartsRow; }
  const std::shared_ptr<BarObj>& bar() const { return _bar; }
  const std::shared_ptr<rt::Image>& caption() const { return _caption; }
  const std::shared_ptr<rt::Sprite>& goldPlate() const { return _goldPlate; }
  const std::shared_ptr<NumObj>& goldNum() const { return _goldNum; }
  const std::shared_ptr<rt::TextField>& message() const { return _msg; }
  const std::array<std::shared_ptr<rt::MovieClip>, ITEM_LENGTH>& slots() const { return _slots; }
  const std::shared_ptr<ScrollSprite>& strip() const { return _strip; }
  const std::shared_ptr<rt::Button>& closeButton() const { return _xBtn; }
  const std::shared_ptr<rt::Button>& videoButton() const { return _videoBtn; }
  const std::shared_ptr<rt::Button>& offerwallButton() const { return _wallBtn; }
  const std::shared_ptr<rt::Sprite>& videoRow() const { return _videoRow; }
  const std::shared_ptr<rt::Sprite>& offerwallRow() const { return _wallRow; }
  const std::shared_ptr<HeartAni>& heartAni() const { return _heartAni; }
  const std::shared_ptr<rt::Image>& light() const { return _light; }

 private:
  void build() override;
  void showItems(int group);
  void arm();
  void disarm();
  void onFrame();
  void onCloseButton();
  void onVideo();
  void onOfferwall();

  bool _hardware = false;
  bool _levelup = false;
  bool _armed = false;
  bool _turning = false;
  int _nowShowLv = -1;
  std::shared_ptr<rt::Quad> _dim;
  std::shared_ptr<rt::Image> _light, _bg, _caption;
  std::shared_ptr<rt::Button> _xBtn, _videoBtn, _wallBtn;
  std::shared_ptr<rt::MovieClip> _title, _hearts2;
  std::shared_ptr<rt::Sprite> _heartsRow, _goldPlate, _videoRow, _wallRow;
  std::shared_ptr<BarObj> _bar;
  std::shared_ptr<NumObj> _goldNum;
  std::shared_ptr<rt::TextField> _msg;
  std::array<std::shared_ptr<rt::MovieClip>, ITEM_LENGTH> _slots;
  std::shared_ptr<ScrollSprite> _strip;
  std::shared_ptr<rt::ParticleSystem> _ps;
  std::shared_ptr<HeartAni> _heartAni;
};

}  // namespace game
