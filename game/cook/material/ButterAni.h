#pragma once
// A block of butter on the board: once it has arrived ("a1") one downward swipe cuts it and it falls
// into the bowl ("a2"); as that clip ends it fades and tells the step once.

#include <cstdint>
#include <memory>

#include "game/cook/ani/CookSkelAni.h"
#include "game/cook/material/MaterialCallBack.h"
#include "runtime/display/Image.h"

namespace rt {
class TouchEvent;
}

namespace game {

class ButterAni : public CookSkelAni {
 public:
  static constexpr float CUT_DY = 2;  // px down a move must exceed
  static constexpr double FADE_SECONDS = 0.5;

  explicit ButterAni(MaterialCallBack callBack);
  ~ButterAni() override;

  void init();
  /// Starts the next clip ("a1", then "a2").
  void ani();
  /// Hides it, takes the skeleton off the clock and ends every handler and what is pending.
  void destroy();

  int clip() const { return _frm; }
  bool acceptsSwipe() const { return _touchFlag; }
  /// Null until built.
  const std::shared_ptr<rt::Image>& arrow() const { return _arrow; }

 private:
  void onBuilt() override;
  void listen(bool on);
  void onClipEnd(rt::Event& e);
  void onClipEvent(rt::Event& e);
  void onTouch(rt::TouchEvent& e);

  MaterialCallBack _callBack;
  int _totalCnt = 1;
  int _frm = 0;
  bool _touchFlag = false;
  std::shared_ptr<rt::Image> _arrow;
};

}  // namespace game
