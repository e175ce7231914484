#pragma once
// The animated title of the title screen: the armature "title" of the title factory, and under it a
// second title element "title2" with a drop shadow, hidden until it starts half a second later.
// Built when first added to the stage, hidden. While it plays it advances AniMgr's clock every
// frame, which also drives the Play button's armature on the title screen.
//
// The title factory must be loaded (AniMgr::initData(INTRO)) before the title is added; without it
// the title stays empty (traced under "asset") and its calls only show and hide it.

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
}

namespace game {

class TitleAni : public rt::Sprite {
 public:
  /// Where the two armatures stand, in the title's (stage) coordinates.
  static constexpr float TITLE_X = 240, TITLE_Y = 424;
  static constexpr float TITLE2_X = 248, TITLE2_Y = 263;
  static constexpr double TITLE2_DELAY = 0.5;

  /// The label "title" plays for a language: "a1" Korean, "a3" Japanese, "a2" otherwise.
  static const char* labelFor(const std::string& lang);

  TitleAni();
  ~TitleAni() override;

  /// Plays the title in the player's language, shows it, advances the clock every frame from now on,
  /// and starts "title2" TITLE2_DELAY seconds later.
  void init();
  /// Starts "title2": on the clock, "a1", shown.
  void init2();
  /// Hides the title, drops the shadow, takes both armatures off the clock, stops the per-frame
  /// advance, removes and disposes both armatures. Nothing of the title plays again.
  void destroy();

  /// Null until built, and after destroy().
  const std::shared_ptr<rt::Armature>& title() const { return _title; }
  const std::shared_ptr<rt::Armature>& title2() const { return _title2; }

 private:
  void build() override;
  void onFrame();

  std::shared_ptr<rt::Armature> _title, _title2;
  bool _advancing = false;
};

}  // namespace game
