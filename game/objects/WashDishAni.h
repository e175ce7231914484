#pragma once
// The pile of dirty dishes on the kitchen table: the armature "dish" of the game factory, which shows
// one to six dishes (its animations "c1" to "c6", each a still at its start), with a bone "fly" whose
// child armature plays the buzzing flies ("b1"). The hub and the friend's kitchen add it when they
// build their controls; it builds its armature when first added to the stage and stays hidden until
// init(). While shown it is on AniMgr's clock; destroy() takes it off.
//
// The game factory must hold the Etc set when the pile is added; without it the pile stays an empty
// container (traced under "asset") and every call below only shows or hides it.

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
}

namespace game {

class WashDishAni : public rt::Sprite {
 public:
  static constexpr int MAX_DISHES = 6;

  WashDishAni();
  ~WashDishAni() override;

  /// Shows `count` dishes (held to 1 .. MAX_DISHES), on the clock, with or without the flies.
  void init(int count, bool flies);
  /// Shows the pile stopped at the start of animation `label` ("c2").
  void ani(const std::string& label);
  /// Hides the pile and takes it off the clock.
  void destroy();

  /// Null until built (or when the factory lacks "dish").
  const std::shared_ptr<rt::Armature>& armature() const { return _armature; }
  /// The pile's animation now ("c3"); empty before init or ani.
  std::string shownLabel() const;
  /// Whether the flies show now (never while the pile is hidden).
  bool fliesShown() const;
  bool onClock() const;

 private:
  void build() override;

  std::shared_ptr<rt::Armature> _armature;
};

}  // namespace game
