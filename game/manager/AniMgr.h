#pragma once
// The skeletal-animation factories every armature of the game is built from, the one clock that moves
// them, and the one heroine all screens share. Four sets from the catalogue go into three factories:
// the title's (released when the title screen is left), the game's and the cooking one's (kept).

#include <memory>
#include <string>

#include "game/util/Singleton.h"
#include "runtime/display/Sprite.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/skeleton/WorldClock.h"

namespace game {

class AniMgr : public Singleton<AniMgr> {
 public:
  static constexpr int INTRO = 0;  // title factory
  static constexpr int CHAR = 1;   // game factory
  static constexpr int ETC = 2;    // game factory
  static constexpr int COOK = 3;   // cooking factory

  /// Throws std::runtime_error("인스턴스 생성 오류") when the manager exists already.
  AniMgr();
  ~AniMgr();

  /// Loads one set: INTRO into a new title factory (disposing an earlier one), CHAR and ETC into the
  /// game factory, COOK into the cooking factory, each made when there is none. A set that cannot be
  /// loaded leaves its factory without it; lastError() and the trace ("asset") name the set and item.
  /// Unknown kinds do nothing.
  void initData(int kind);
  /// Disposes the title factory with its textures and forgets it; the other two are untouched.
  void destroyIntro();

  /// The title, game and cooking factories; null until their first set is loaded. Owned here.
  rt::SkeletonFactory* getFactoryIntro() { return _intro.get(); }
  rt::SkeletonFactory* getFactory() { return _game.get(); }
  rt::SkeletonFactory* getFactoryCook() { return _cook.get(); }

  /// The one heroine, a `CharAni` made from the game factory on the first call and the same object
  /// after. Screens re-parent it into their own tree. Before the CHAR set is loaded, or from a factory
  /// without her armature, it is not made: the call gives an empty sprite (not kept) and lastError()
  /// says why.
  std::shared_ptr<rt::Sprite> getChar();

  /// The one clock of every playing armature. Owners add what plays and remove it when done.
  rt::WorldClock& getClock() { return _clock; }
  /// Moves the clock to the time of the current frame (App::clock()); however many objects call it in
  /// one frame, armatures move once. Call it from per-frame handlers of what is on screen.
  void advanceClock();

  const std::string& lastError() const { return _lastError; }

 private:
  void fail(const std::string& message);

  std::unique_ptr<rt::SkeletonFactory> _intro;
  std::unique_ptr<rt::SkeletonFactory> _game;
  std::unique_ptr<rt::SkeletonFactory> _cook;
  std::shared_ptr<rt::Sprite> _char;
  rt::WorldClock _clock;
  std::string _lastError;
};

}  // namespace game
