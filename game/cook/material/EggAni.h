#pragma once
// An egg of the mixing step: the step drags it onto the bowl and calls ani() ("a2"); then each of
// three taps breaks it further ("a3" to "a5"), with the session's tap hint after 0.5 s of waiting.
// Code 1 comes at the frame event "fall" of the last clip; the end of that clip hides the egg.
// Only the end of the clip now playing counts, so an egg armed again is never ended by the clip it
// played before.

#include <cstdint>

#include "game/cook/ani/CookSkelAni.h"
#include "game/cook/material/MaterialCallBack.h"

namespace rt {
class TouchEvent;
}

namespace game {

class CookObj;

class EggAni : public CookSkelAni {
 public:
  static constexpr int TAPS = 3;
  static constexpr int LAST_CLIP = 5;
  static constexpr double HINT_DELAY = 0.5;
  static constexpr float HINT_DX = 10, HINT_DY = -110;

  EggAni(CookObj* cookObj, MaterialCallBack callBack);
  ~EggAni() override;

  void init();
  /// Starts the next clip; the step calls it when the egg is dropped on the bowl.
  void ani();
  /// Hides it, takes the skeleton off the clock and ends every handler and what is pending.
  void destroy();

  int clip() const { return _frm; }
  bool acceptsTap() const { return _touchFlag; }

 private:
  void listen(bool on);
  void onClipEnd(rt::Event& e);
  void onClipEvent(rt::Event& e);
  void onTouch(rt::TouchEvent& e);

  CookObj* _cookObj;
  MaterialCallBack _callBack;
  int _totalCnt = TAPS;
  int _frm = 0;
  bool _touchFlag = false;
  std::uint64_t _hintCall = 0;
};

}  // namespace game
