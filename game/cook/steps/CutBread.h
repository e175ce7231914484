#pragma once
// The sponge sawing step (scene 9 of every cake): the player saws the baked sponge in two by moving
// a finger up and down anywhere on the stage. The knife clip runs from the first vertical move of a
// touch until the finger lifts, pauses then and resumes where it stopped with the next vertical
// move; the cut is done when the clip has played to its end. No bar; the prompt shows in the bubble.

#include <memory>
#include <string>

#include "game/cook/CookScene.h"

namespace rt {
class Event;
class Image;
class MovieClip;
class Stage;
}  // namespace rt

namespace game {

class CutAni;

class CutBread : public CookScene {
 public:
  /// Vertical movement (stage px, either way) a move needs to saw.
  static constexpr float SAW_DY = 1;
  static constexpr float BOTTOM_X = 240, BOTTOM_Y = 530, TOP_X = 240, TOP_Y = 500;

  explicit CutBread(CookObj& cookObj);
  ~CutBread() override;

  /// Starts the step for cake 0-5.
  void init(int cake = 0) override;
  void destroy() override;
  /// The knife clip has ended: the halves slide apart.
  void act(int code = 0, double value = 0) override;
  std::string sceneName() const override { return "CutBread"; }

  static std::string prompt(const std::string& lang);
  /// 0 before the first stroke, 1 after it and after each release, 2 while sawing again.
  int cutFlag() const { return _cutFlag; }
  // Null until built.
  const std::shared_ptr<rt::MovieClip>& breadB() const { return _breadB; }
  const std::shared_ptr<rt::MovieClip>& breadT() const { return _breadT; }
  const std::shared_ptr<rt::MovieClip>& line() const { return _line; }
  const std::shared_ptr<rt::Image>& guide() const { return _guide; }
  const std::shared_ptr<CutAni>& cutAni() const { return _cutAni; }

 private:
  void build() override;
  void onAct() override;
  void onStageTouch(rt::Event& e);
  void listenToStage(bool on);

  int _cutFlag = 0;
  rt::Stage* _stage = nullptr;  // the stage heard while sawing
  std::weak_ptr<void> _stageLife;
  std::shared_ptr<rt::Image> _board;
  std::shared_ptr<rt::MovieClip> _breadB, _breadT, _line;
  std::shared_ptr<CutAni> _cutAni;
  std::shared_ptr<rt::Image> _guide;
};

}  // namespace game
