#pragma once
// A chocolate tablet tipped over the pan: at its end angle it lets go of the finger and its pieces
// fall (the skeleton "chocolate", each piece in the tablet's look); 0.5 s after the fall it tells the
// step once, as it is gone. It never touches the bar.

#include <memory>

#include "game/cook/material/MaterialCallBack.h"
#include "game/cook/material/TiltObj.h"
#include "runtime/display/MovieClip.h"

namespace rt {
class Armature;
}

namespace game {

class ChocoObj : public TiltObj {
 public:
  static constexpr int REST = -40, END = -70;
  static constexpr int PIECES = 17;
  static constexpr float FALL_X = -126, FALL_Y = 119;
  static constexpr double REPORT_AFTER = 0.5;  // s after the fall ends; also when it is destroyed

  explicit ChocoObj(MaterialCallBack callBack);
  ~ChocoObj() override;

  /// Arms it; `type` is the tablet's frame and the look of its pieces ("t" + type).
  void init(int type = 0);
  void destroy() override;

  int type() const { return _type; }
  /// Null until built, or when the cooking set lacks it.
  const std::shared_ptr<rt::Armature>& fall() const { return _fall; }

 private:
  void makeParts() override;
  void onTiltEnd() override;
  void onClockFrame();
  void finishDrop();
  void onFallStart(rt::Event& e);
  void onFallEvent(rt::Event& e);
  void onFallComplete(rt::Event& e);
  void listen(bool on);

  MaterialCallBack _callBack;
  int _type = 0;
  bool _onClock = false;
  std::shared_ptr<rt::Armature> _fall;
};

}  // namespace game
