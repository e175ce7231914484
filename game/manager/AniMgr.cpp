/*
 * Turns a set number into a loaded skeleton set: a constant table gives the set's factory and its
 * three catalogue items, the items are looked up, and their shared folder goes to the factory.
 * Load errors do not leave as exceptions; they are kept as the last message and traced. The Char
 * set has to be in the game factory before the heroine is asked for, since she is built from it.
 */
#include "game/manager/AniMgr.h"

#include <stdexcept>

#include "game/AssetEmbeds_1x.h"
#include "game/Platform.h"
#include "game/objects/CharAni.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

enum class Slot { Intro, Game, Cook };

struct SetKind {
  int kind;
  const char* set;  // the set's name in its factory
  Slot factory;
  const char* skeleton;
  const char* picture;
  const char* description;
};

// Char and Etc share one slot, so loading the second adds to the factory that holds the first.
constexpr SetKind SETS[] = {
    {AniMgr::INTRO, "Intro", Slot::Intro, "IntroTextureS", "IntroTextureT", "IntroTextureX"},
    {AniMgr::CHAR, "Char", Slot::Game, "CharTextureS", "CharTextureT", "CharTextureX"},
    {AniMgr::ETC, "Etc", Slot::Game, "EtcTextureS", "EtcTextureT", "EtcTextureX"},
    {AniMgr::COOK, "Cook", Slot::Cook, "CookTextureS", "CookTextureT", "CookTextureX"},
};

}  // namespace

AniMgr::AniMgr() = default;
AniMgr::~AniMgr() = default;

// A later success does not clear the message, so it tells about the last failure, not about the
// last call.
void AniMgr::fail(const std::string& message) {
  _lastError = message;
  rt::trace("asset", message);
}

void AniMgr::initData(int kind) {
  const SetKind* set = nullptr;
  for (const SetKind& s : SETS)
    if (s.kind == kind) set = &s;
  if (!set) return;

  // Points at the owning member, so the creation below fills the right one.
  std::unique_ptr<rt::SkeletonFactory>* factory = nullptr;
  switch (set->factory) {
    case Slot::Intro:
      // The title factory is replaced on each load; raw pointers from getFactoryIntro() are dead
      // after this.
      if (_intro) _intro->dispose();
      _intro = std::make_unique<rt::SkeletonFactory>();
      factory = &_intro;
      break;
    case Slot::Game:
      factory = &_game;
      break;
    case Slot::Cook:
      factory = &_cook;
      break;
  }
  // Made before the items are looked up, so a failed load can leave a factory without its set.
  // That is why getChar() tests hasSet() as well as null.
  if (!*factory) *factory = std::make_unique<rt::SkeletonFactory>();

  const std::string label = std::string("skeleton set \"") + set->set + "\"";
  const AssetEmbeds_1x::Item* items[3] = {nullptr, nullptr, nullptr};
  const char* names[3] = {set->skeleton, set->picture, set->description};
  for (int i = 0; i < 3; ++i) {
    items[i] = AssetEmbeds_1x::find(names[i]);
    if (!items[i]) return fail(label + ": " + AssetEmbeds_1x::lastError());
  }
  // The runtime reads a set as one folder; the three items must be the files of one folder.
  const std::filesystem::path folder = items[0]->file.parent_path();
  if (items[1]->file.parent_path() != folder || items[2]->file.parent_path() != folder)
    return fail(label + ": its items are not in one folder of the catalogue");
  try {
    (*factory)->loadSet(set->set, folder);
  } catch (const std::exception& e) {
    fail(label + ": " + e.what());
  }
}

void AniMgr::destroyIntro() {
  if (!_intro) return;
  _intro->dispose();
  _intro.reset();
}

// The empty sprite of a failed call is not stored in _char, so a later call, once Char is loaded,
// can still make the heroine.
std::shared_ptr<rt::Sprite> AniMgr::getChar() {
  if (_char) return _char;
  if (!_game || !_game->hasSet("Char")) {
    fail("getChar: the heroine is made once the game factory holds the Char set");
    return std::make_shared<rt::Sprite>();
  }
  // A factory without her armature gives none, and the failure below says so.
  if (_game->buildArmature("zelu")) _char = std::make_shared<CharAni>(*_game);
  if (!_char) {
    fail("getChar: the heroine could not be built from the game factory");
    return std::make_shared<rt::Sprite>();
  }
  return _char;
}

void AniMgr::advanceClock() {
  // Without an app the clock keeps its time.
  if (platform().app) _clock.advanceTo(platform().app->clock());
}

}  // namespace game
