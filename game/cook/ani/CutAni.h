#pragma once
// The sawing knife: its owner starts the clip with the first stroke, pauses it while the finger rests
// and resumes it while the finger moves; the end of the clip is the end of the cut.

#include <functional>

#include "game/cook/ani/CookSkelAni.h"

namespace rt {
class Event;
}

namespace game {

class CutAni : public CookSkelAni {
 public:
  CutAni();

  /// Shows the knife parked on the first frame of "a1", stopped. `onComplete` runs once when the clip
  /// ends, after the knife has been destroyed (hidden, off the clock). It may call init() again.
  void init(std::function<void()> onComplete);
  /// Starts "a1" from its beginning (the first stroke).
  void ani();
  /// Pauses the clip where it is (finger lifted).
  void stop();
  /// Resumes the clip (finger moving again); nothing once it has ended.
  void play();
  /// Hides; when on the clock leaves it and stops listening for the clip's end.
  void destroy();

 private:
  void onComplete(rt::Event& e);

  std::function<void()> _onComplete;
};

}  // namespace game
