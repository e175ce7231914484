#pragma once
// A gesture hint of the cooking screen (tap, drag, press, eat). Its owner places and turns it, starts
// it with init() and ends it with destroy().

#include <string>

#include "game/cook/ani/CookSkelAni.h"

namespace game {

class GuideAni : public CookSkelAni {
 public:
  static constexpr const char* TOUCH = "touchGuide";
  static constexpr const char* DRAG = "dragGuide";
  static constexpr const char* PRESS = "pressGuide";
  static constexpr const char* EAT = "eatGuide";

  /// `kind` is one of the constants above (the armature's name).
  explicit GuideAni(std::string kind);

  /// Joins the clock (once), plays "a1" and shows; the EAT kind stays hidden and still until ani().
  /// `flag` is accepted for the callers' sake and changes nothing.
  void init(bool flag = true);
  /// Plays clip "a<n>" from its start and shows the hint.
  void ani(int n = 1);
  /// Hides; leaves the clock when on it.
  void destroy();
};

}  // namespace game
