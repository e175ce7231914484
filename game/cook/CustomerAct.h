#pragma once
// The customer scene that opens and closes every cake. As the first scene a customer (the heroine
// in a customer's outfit) walks in, orders and waits at an empty plate; a tap on the plate starts a
// cake. As the serving scene the finished cake stands on the plate, the player drags it to the
// customer's mouth three times, the reward bursts out and the cake's unlocks are saved; the next
// customer walks in and an exit button lets the player leave instead.

#include <memory>
#include <string>
#include <vector>

#include "game/cook/CookScene.h"

namespace rt {
class Event;
class Image;
class MovieClip;
class Quad;
class RenderTexture;
}  // namespace rt

namespace game {

class BubbleObj;
class CharAni;
class FoodObj;

class CustomerAct : public CookScene {
 public:
  static constexpr int ORDER = 0, FINISH = 1, EAT = 2, REORDER = 3;
  static constexpr float CANVAS_Y = 500;
  static constexpr int TOTAL_BAR = 3;
  static constexpr float PLATE_Y = 540, PLATE_SERVE_Y = 585;
  static constexpr float PHOTO_X = 60, EXIT_X = 425, BUTTON_Y = 650;

  explicit CustomerAct(CookObj& cookObj);
  ~CustomerAct() override;

  void setChar(CharAni* heroine) { _char = heroine; }
  void setFoodObj(FoodObj* food) { _food = food; }
  void setBubbleObj(BubbleObj* bubble) { _bubble = bubble; }

  /// Starts the scene in mode ORDER or FINISH.
  void init(int mode) override;
  void destroy() override;
  std::string sceneName() const override { return "CustomerAct"; }
  /// The bite sequence, stage 0 to 3.
  void eatCus(int stage = 0);

  /// Whether a cake let go with its centre at (x, y) is a bite.
  static bool inMouth(float x, float y);
  /// The cake's scale at height y while dragged.
  static float dragScale(float y);

  int mode() const { return _mode; }
  int bitesLeft() const { return _bitesLeft; }
  int customer() const { return _cus; }
  const std::vector<int>& customerList() const { return _cusList; }
  const std::shared_ptr<rt::Sprite>& plate() const { return _plate; }
  const std::shared_ptr<rt::Sprite>& cakePicture() const { return _cakePic; }
  const std::shared_ptr<rt::Sprite>& photoBtn() const { return _photoBtn; }
  /// Whether the cake on the plate has had its photo hearts (the first press pays, the others only
  /// take photos).
  bool photoPaid() const { return _photoPaid; }
  const std::shared_ptr<rt::Sprite>& exitBtn() const { return _exitBtn; }
  const std::shared_ptr<rt::MovieClip>& eatHint() const { return _eatHint; }

 private:
  void build() override;
  void order();
  void serve();
  void eat();
  void reward();
  void showButton(rt::Sprite& button);
  void fadeButton(rt::Sprite& button);
  void onPlate(rt::Event& e);
  void onCake(rt::Event& e);
  void onPhoto(rt::Event& e);
  void onExit(rt::Event& e);
  void cakeBack(bool drop);
  void heroineAni(const std::string& ani);

  int _mode = ORDER;
  int _bitesLeft = TOTAL_BAR;
  std::vector<int> _cusList{0, 1, 2, 3, 4, 5};
  int _cus = 0;
  CharAni* _char = nullptr;
  FoodObj* _food = nullptr;
  BubbleObj* _bubble = nullptr;
  bool _plateOn = false, _cakeOn = false, _photoOn = false, _exitOn = false;
  bool _photoPaid = false;  // the served cake's photo hearts have been given
  bool _hintGone = false;
  rt::JuggleId _waitCall = 0;
  std::shared_ptr<rt::Sprite> _plate;
  std::shared_ptr<rt::Sprite> _cakePic;
  std::shared_ptr<rt::Image> _cakeImage;
  std::unique_ptr<rt::RenderTexture> _texture;
  std::shared_ptr<rt::MovieClip> _eatHint;
  std::shared_ptr<rt::Quad> _mouth;
  std::shared_ptr<rt::Sprite> _photoBtn;
  std::shared_ptr<rt::Sprite> _exitBtn;
};

}  // namespace game
