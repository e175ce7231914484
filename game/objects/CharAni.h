#pragma once
// The heroine: the armature "zelu" of the game factory dressed by frame labels, with three invisible
// touch zones, eye, mouth and hand poses, an idle and reaction repertoire and a framed thumbnail of
// her face. One instance for the whole run, made by AniMgr::getChar(); screens re-parent it and arm the
// scene they need with init().
//
// Outfits are seven item indices by FashionSet category, -1 for nothing worn. The own record is what
// storing changes write; previews, friends' looks and customers are shown without storing and last
// until changeAllFashion() or the next init().

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/objects/FashionSet.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
class Event;
class Quad;
class SkeletonFactory;
class TouchEvent;
}  // namespace rt

namespace game {

class CharAni : public rt::Sprite {
 public:
  static constexpr int CATE_CHAR = FashionSet::CATE_CHAR;
  static constexpr int CATE_CLOTH = FashionSet::CATE_CLOTH;
  static constexpr int CATE_CAP = FashionSet::CATE_CAP;
  static constexpr int CATE_GLASS = FashionSet::CATE_GLASS;
  static constexpr int CATE_HAND = FashionSet::CATE_HAND;
  static constexpr int CATE_EAR = FashionSet::CATE_EAR;
  static constexpr int CATE_BAND = FashionSet::CATE_BAND;

  static constexpr int SCENE_DEFAULT = 0;
  static constexpr int SCENE_SHOP = 1;
  static constexpr int SCENE_COOK = 2;
  static constexpr int SCENE_EAT = 3;

  static constexpr const char* ANI_BUY_CLOTH = "buy_cloth";
  static constexpr const char* ANI_BUY_CAP = "buy_cap";
  static constexpr const char* ANI_BUY_TOOL = "buy_tool";
  static constexpr const char* ANI_COOK_CLEAR1 = "cook_clear1";
  static constexpr const char* ANI_COOK_CLEAR2 = "cook_clear2";
  static constexpr const char* ANI_COOK_COMPLETE = "cook_complete";
  static constexpr const char* ANI_EAT = "eat";

  using Look = std::array<int, FashionSet::CATE_NUM>;
  static constexpr Look DEFAULT_LOOK{0, 0, -1, -1, -1, -1, -1};
  /// Customer k's outfit, k 0 to 5.
  static constexpr std::array<Look, 6> CUSTOMER_LOOKS{{
      {15, 26, 27, 19, -1, 16, 19},
      {16, 27, 28, 20, -1, 17, 20},
      {17, 28, 29, 21, -1, 18, 21},
      {18, 29, 30, 22, -1, 19, 22},
      {19, 30, 31, 23, -1, 20, 23},
      {20, 31, 32, 24, -1, 21, 24},
  }};

  /// Builds armature "zelu" of `factory` (which must hold the Char set); throws std::invalid_argument
  /// when it lacks it. Hidden, default look stored, eyes "e1", no touch listeners, not on the clock.
  explicit CharAni(rt::SkeletonFactory& factory);
  ~CharAni() override;

  /// Keeps `game` (weakly) for the thumbnail when given, arms `scene`, shows the heroine on the
  /// shared clock if she was hidden, and re-applies the saved look from DataMgr.
  void init(int scene, const std::shared_ptr<rt::DisplayObject>& game = nullptr);
  /// Takes the touch listeners off; if shown, takes her off the clock and hides her.
  void destroy();

  /// With a look: it becomes the own record and is applied; without: changeResetFashion().
  void parseObj(const std::optional<FashionSet>& saved);
  /// The own record in its saved form.
  FashionSet returnSaveObj() const;
  /// Shows `index` in `category`; with `store` writes it into the own record first. With `cascade`,
  /// taking the earrings off takes the bracelet off too. Categories outside 0-6 change nothing.
  void changeOneFashion(int category, int index, bool cascade = true, bool store = true);
  /// Re-applies the own record, category by category, storing, without the earring cascade (a
  /// bracelet kept without earrings stays on).
  void changeAllFashion();
  /// Shows `look` (the default look without one) without storing.
  void changeAllFriendFashion(const std::optional<Look>& look = std::nullopt);
  /// Shows customer k's outfit; k outside 0-5 changes nothing.
  void changeCusFashion(int k);
  void changeResetFashion();
  int getCateFashion(int category) const { return getMyFashion(category); }
  /// The own record's index; -1 for a category outside 0-6.
  int getMyFashion(int category) const;
  /// The index on show in `category` (own record, preview, friend or customer); -1 outside 0-6.
  int shownFashion(int category) const;

  /// The `fa` form: parseJSON takes the seven values (without them: changeResetFashion());
  /// returnWebObj is a copy of the own record: a caller that changes it cannot dress the heroine
  /// behind her back.
  void parseJSON(const std::optional<Look>& fa);
  Look returnWebObj() const { return _record; }

  rt::Armature& getArmature() { return *_armature; }
  const std::shared_ptr<rt::Armature>& armaturePtr() const { return _armature; }

  /// Plays `aniName` from its start (also when it plays already); with `pose`, its pose applies now.
  void ani(const std::string& aniName, bool pose = false);
  /// ani() unless `aniName` is the animation started last; true when it started.
  bool playAni(const std::string& aniName, bool pose = false);
  void initSceneAni(int scene);
  void eyeAni(const std::string& label);
  void mouthAni(const std::string& label);

  /// The framed thumbnail (98 x 95, the capture at (6, 6), "BitmapImg1" drawn over), cached until
  /// forced or reset. Owned here; callers read it. Null when nothing can be rendered (no display):
  /// then nothing is cached and the next call tries again.
  std::shared_ptr<const rt::Bitmap> getCharThumb(bool force = false);
  /// The cached thumbnail as PNG bytes; empty when none is cached.
  std::vector<std::uint8_t> getCharThumbPng() const;
  void resetCharThumb() { _thumb.reset(); }

  /// For tests and screens that look: state as the heroine keeps it.
  const std::string& currentAni() const { return _nowAni; }
  const std::string& eyeLabel() const { return _eye; }
  const std::string& mouthLabel() const { return _mouth; }
  int scene() const { return _scene; }
  int touchCount() const { return _touchCount; }
  rt::Quad& headZone() { return *_zones[0]; }
  rt::Quad& bodyZone() { return *_zones[1]; }
  rt::Quad& legZone() { return *_zones[2]; }
  rt::Quad& photoBack() { return *_photoBack; }

 private:
  void setChild(const char* bone, const std::string& label, bool play = false);
  void setChildIn(const char* bone, const char* inner, const std::string& label);
  void setAlpha(const char* bone, float shownAlpha);
  void showNow();
  void applyPose(const std::string& aniName);
  void applyTokens(std::string_view label);
  void applyToken(std::string_view token);
  void setHand(bool left, char letter);
  void hitSound();
  void reaction(int zone);
  void listenZones(bool on, int scene);
  void onTouch(rt::TouchEvent& e);
  void onFrame();
  void onStart(rt::Event& e);
  void onComplete(rt::Event& e);
  void onFrameEvent(rt::Event& e);

  std::shared_ptr<rt::Armature> _armature;
  std::shared_ptr<rt::Quad> _photoBack;
  std::array<std::shared_ptr<rt::Quad>, 3> _zones;
  Look _record = DEFAULT_LOOK;
  // The look on show (own, previewed, a friend's or a customer's): the hands, the held tool and the
  // eating mouth follow it, not the own record.
  Look _onShow = DEFAULT_LOOK;
  std::string _nowAni, _eye, _mouth;
  char _handL = 'a', _handR = 'a';
  int _scene = SCENE_DEFAULT;
  int _touchCount = 0;
  bool _shown = false;
  std::weak_ptr<rt::DisplayObject> _game;
  std::shared_ptr<const rt::Bitmap> _thumb;
};

}  // namespace game
