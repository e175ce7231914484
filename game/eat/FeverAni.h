#pragma once
// The two skeletal animations of an eating fever, each one armature of the game skeleton factory:
// the stars behind the heroine and the fever title. Built when added to a parent, hidden until init;
// while playing, a per-frame handler moves the shared animation clock.

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
class Event;
}  // namespace rt

namespace game {

class FeverAni : public rt::Sprite {
 public:
  ~FeverAni() override;

  /// Shows it, puts the armature on the clock and plays "a1".
  void init();
  /// Hides it; when it was playing, takes the armature off the clock and ends the handler.
  void destroy();

  bool isPlaying() const { return _running; }
  const std::shared_ptr<rt::Armature>& armature() const { return _armature; }

 protected:
  FeverAni(std::string armatureName, float atX, float atY);

 private:
  void build() override;
  void onFrame();

  std::string _name;
  float _x, _y;
  bool _running = false;
  std::shared_ptr<rt::Armature> _armature;
};

class FeverStarAni : public FeverAni {
 public:
  FeverStarAni() : FeverAni("feverStar", 240, 200) {}
};

class FeverTxtAni : public FeverAni {
 public:
  FeverTxtAni() : FeverAni("feverTxt", 240, 150) {}
};

}  // namespace game
