/*
 * Runs a dressed skeleton figure: outfit, poses, touch reactions, sounds and a cached portrait.
 * Outfit changes go through changeOneFashion(), which turns item indices into frame labels on
 * child armatures. Animations start in ani(); the armature's START event then applies the matching
 * row of POSES, frame events change hands and legs through the same tokens, and COMPLETE picks
 * what follows. init() must come before the figure is visible, ticking and touchable, and
 * destroy() undoes that. Hands, mouth and outfit share _onShow, so a change of figure keeps the
 * current hand pose.
 */
#include "game/objects/CharAni.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/Assets.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Instances.h"
#include "game/util/TezUtil.h"
#include "runtime/app/Random.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/ArmatureEvent.h"
#include "runtime/skeleton/SkeletonFactory.h"

namespace game {
namespace {

constexpr float BODY_SCALE = 1.2f;
constexpr float PHOTO_SCALE = 0.5f;
constexpr int THUMB_W = 98, THUMB_H = 95, THUMB_MARGIN = 6;

// What an animation's start poses. mouth null: the eating mouth "i6_" + CHAR + 1.
struct PoseRow {
  const char* name;
  const char* eye;
  const char* mouth;
  // True makes the "Stick" bone visible; false leaves its alpha as it is rather than hiding it.
  bool stick;
  const char* hands;  // tokens, "_"-joined; empty for none
};

// Looked up by animation name in poseOf(). An animation without a row, or a row with empty hands,
// leaves the matching parts as the previous pose set them.
constexpr PoseRow POSES[] = {
    {"photo", "ef", "i1", false, ""},
    {"d1", "e1", "i1", true, "handLA_handRA"},
    {"d2", "e1", "i2", true, "handLA_handRA"},
    {"d3", "e1", "i2", true, "handLA_handRA"},
    {"act_head1", "ei4", "i4", true, "handLA_handRA"},
    {"act_head2", "e3", "i3", true, "handLA_handRA"},
    {"act_body1", "ei4", "i3", false, "handLA_handRA"},
    {"act_leg1", "ei4", "i3", false, "handLA_handRA"},
    {"buy_cloth", "e1", "i2", true, "handLB_handRB"},
    {"buy_cap", "c2", "i3", false, "handLB_handRB"},
    {"buy_tool", "c1", "i5", true, "handLC_handRA"},
    {"cook_clear1", "ei4", "i1", false, "handLA_handRA"},
    {"cook_clear2", "ei4", "i4", false, "handLA_handRA"},
    {"cook_complete", "ei4", "i3", false, "handLB_handRB"},
    {"eat", "e1", nullptr, false, "handLD_handRD"},
    {"eat_ready", "e1", "i1", false, "handLD_handRD"},
    {"cook_ready1", "e1", "i1", true, "handLA_handRA"},
    {"cook_ready2", "e1", "i1", true, "handLA_handRA"},
};

// Bones whose child armature shows the figure's item: top-level ones, then (outer, inner) pairs.
constexpr const char* CHAR_BONES[] = {"Hair_1", "Hair_2", "Hair_3", "Hair_4", "Head", "Nose"};
constexpr std::pair<const char*, const char*> CHAR_INNER[] = {
    {"Eyes", "lashL"},    {"Eyes", "lashR"},    {"Eyes", "eyeL"},     {"Eyes", "eyeR"},
    {"Body_1", "Body_1"}, {"Body_2", "Body_2"}, {"L_arm_1", "Arm_1"}, {"R_arm_1", "Arm_1"},
    {"L_arm_2", "Arm_2"}, {"R_arm_2", "Arm_2"}, {"L_leg_1", "Leg_1"}, {"L_leg_2", "Leg_2"},
    {"L_leg_3", "Leg_3"}, {"R_leg_1", "Leg_1"}, {"R_leg_2", "Leg_2"}, {"R_leg_3", "Leg_3"},
};
// Clothes take "t" labels on the outer armatures, while the figure's "i" labels go to armatures
// nested inside some of the same bones, such as Body_1 within Body_1. The two categories can
// therefore change independently.
constexpr const char* CLOTH_BONES[] = {"Body_1", "L_arm_1", "L_arm_2", "R_arm_1", "R_arm_2", "Body_2"};
constexpr std::pair<const char*, const char*> CLOTH_INNER[] = {
    {"L_leg_1", "Pants_2"}, {"R_leg_1", "Pants_2"}, {"L_leg_2", "Pants_3"},
    {"R_leg_2", "Pants_3"}, {"L_leg_3", "Shoes_1"}, {"R_leg_3", "Shoes_1"},
};
constexpr const char* LEGS[2][3] = {{"L_leg_1", "L_leg_2", "L_leg_3"}, {"R_leg_1", "R_leg_2", "R_leg_3"}};

constexpr const char* EAT_VOICES[] = {"SOUND_ZELU_EAT0", "SOUND_ZELU_EAT1", "SOUND_ZELU_EAT2"};
constexpr const char* HIT_VOICES[] = {"SOUND_HIT_ZELU0", "SOUND_HIT_ZELU1", "SOUND_HIT_ZELU2"};

// Reactions by touch zone (head, body, legs).
constexpr const char* REACTIONS[] = {"act_head1", "act_body1", "act_leg1"};

const PoseRow* poseOf(const std::string& name) {
  for (const PoseRow& row : POSES)
    if (name == row.name) return &row;
  return nullptr;
}

// Accepts a null parent and returns null for a missing bone, so calls can be nested to reach an
// inner armature without checks in between.
rt::Armature* childOf(rt::Armature* parent, const char* bone) {
  if (!parent) return nullptr;
  rt::Bone* b = parent->getBone(bone);
  return b ? b->childArmature() : nullptr;
}

// Labels count from 1 while indices count from 0: prefix 'i' and index 0 give "i1".
std::string item(char prefix, int index) {
  return prefix + std::to_string(index + 1);
}

// The frame drawn over every thumbnail, read once for the run.
const rt::Bitmap& thumbFrame() {
  static std::optional<rt::Bitmap> frame;
  if (!frame) {
    frame = Assets::getBitmap2("BitmapImg1");
    // The frame is dropped on a reset of the instances and read again at the next use.
    Instances::onReset([] { frame.reset(); });
  }
  return *frame;
}

// Straight-alpha "over" of `src` onto `dst` at (0, 0), clipped to `dst`.
void drawOver(rt::Bitmap& dst, const rt::Bitmap& src) {
  const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* s = src.at(x, y);
      std::uint8_t* d = dst.at(x, y);
      const float sa = s[3] / 255.f, da = d[3] / 255.f;
      const float oa = sa + da * (1 - sa);
      // Both pixels are fully transparent here; skipping them avoids a division by zero below.
      if (oa <= 0) continue;
      // Each colour is weighted by its alpha, then divided by the resulting alpha. A source value
      // of 200 at half alpha over an opaque 100 gives about (100 + 50) / 1 = 150.
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
      d[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }
  }
}

}  // namespace

CharAni::CharAni(rt::SkeletonFactory& factory) {
  _armature = factory.buildArmature("zelu");
  if (!_armature) throw std::invalid_argument("CharAni: the game factory has no armature \"zelu\"");

  // Backdrop for the portrait, centred on x 0 and added before the armature so it lies behind her.
  // It is visible only while getCharThumb() captures.
  _photoBack = std::make_shared<rt::Quad>(86.f, 82.f, 0x009EBA);
  _photoBack->x = -43, _photoBack->y = -142;
  _photoBack->touchable = false;
  _photoBack->visible = false;
  addChild(_photoBack);

  _armature->setScale(BODY_SCALE);
  _armature->touchable = false;
  addChild(_armature);

  // The three zones stack without gaps: head from -334 to -174, body from -174 to -74, legs from
  // -74 to 6. Their order matches REACTIONS and the index handed to reaction().
  constexpr float ZONE_Y[] = {-334, -174, -74}, ZONE_H[] = {160, 100, 80};
  for (int i = 0; i < 3; ++i) {
    _zones[i] = std::make_shared<rt::Quad>(170.f, ZONE_H[i]);
    _zones[i]->x = -85, _zones[i]->y = ZONE_Y[i];
    _zones[i]->alpha = 0;  // invisible, still hit
    addChild(_zones[i]);
  }

  _armature->addEventListener(rt::ArmatureEvent::START, this, &CharAni::onStart);
  _armature->addEventListener(rt::ArmatureEvent::COMPLETE, this, &CharAni::onComplete);
  _armature->addEventListener(rt::ArmatureEvent::FRAME_EVENT, this, &CharAni::onFrameEvent);

  // _eye is still empty, so this label differs and reaches the armature.
  eyeAni("e1");
  changeResetFashion();
  visible = false;
}

// The clock holds armatures weakly: the heroine leaves it by herself, even while AniMgr is going.
CharAni::~CharAni() = default;

void CharAni::init(int scene, const std::shared_ptr<rt::DisplayObject>& game) {
  if (game) _game = game;
  initSceneAni(scene);
  // Guards against adding the armature and the frame listener twice when a screen calls init()
  // again without destroy().
  if (!_shown) {
    AniMgr::getInstance().getClock().add(_armature);
    addEventListener(rt::Event::ENTER_FRAME, this, &CharAni::onFrame);
    _shown = true;
    visible = true;
  }
  _touchCount = 0;
  // Comes last so that the saved look replaces any preview, friend or customer outfit left on
  // show.
  parseObj(DataMgr::getInstance().getZeluObj());
}

void CharAni::destroy() {
  // Uses the armed scene, since that decides how many zones have listeners. It runs even when she
  // is hidden, because initSceneAni() can arm zones without init().
  listenZones(false, _scene);
  if (_shown) {
    AniMgr::getInstance().getClock().remove(_armature.get());
    removeEventListener(rt::Event::ENTER_FRAME, this, &CharAni::onFrame);
    _shown = false;
    visible = false;
  }
}

void CharAni::parseObj(const std::optional<FashionSet>& saved) {
  if (!saved) return changeResetFashion();
  _record = saved->items;
  changeAllFashion();
}

FashionSet CharAni::returnSaveObj() const {
  FashionSet set;
  set.items = _record;
  return set;
}

void CharAni::parseJSON(const std::optional<Look>& fa) {
  if (!fa) return changeResetFashion();
  _record = *fa;
  changeAllFashion();
}

int CharAni::getMyFashion(int category) const {
  return category >= 0 && category < FashionSet::CATE_NUM ? _record[category] : -1;
}

int CharAni::shownFashion(int category) const {
  return category >= 0 && category < FashionSet::CATE_NUM ? _onShow[category] : -1;
}

// A bone that is missing or has no child armature is skipped silently.
void CharAni::setChild(const char* bone, const std::string& label, bool play) {
  if (rt::Armature* child = childOf(_armature.get(), bone))
    play ? (void)child->animation().gotoAndPlay(label) : (void)child->animation().gotoAndStop(label);
}

void CharAni::setChildIn(const char* bone, const char* inner, const std::string& label) {
  if (rt::Armature* child = childOf(childOf(_armature.get(), bone), inner))
    child->animation().gotoAndStop(label);
}

void CharAni::setAlpha(const char* bone, float shownAlpha) {
  if (rt::Bone* b = _armature->getBone(bone)) b->setDisplayAlpha(shownAlpha);
}

// The one place where an index becomes visible. _onShow is updated even without storing, because
// setHand(), applyToken() and the eating mouth read it.
void CharAni::changeOneFashion(int category, int index, bool cascade, bool store) {
  if (category < 0 || category >= FashionSet::CATE_NUM) return;
  if (store) _record[category] = index;
  _onShow[category] = index;
  switch (category) {
    case CATE_CHAR: {
      const std::string label = item('i', index);
      for (const char* bone : CHAR_BONES) setChild(bone, label);
      for (auto [outer, inner] : CHAR_INNER) setChildIn(outer, inner, label);
      // Hand labels join the current pose letter and the figure: letter 'c' with index 2 gives
      // "ic3". Using the stored letters keeps the pose when the figure changes.
      setChild("L_hand_1", std::string("i") + _handL + std::to_string(index + 1));
      setChild("R_hand_1", std::string("i") + _handR + std::to_string(index + 1));
      // Figure 13 goes without Hair_3 and figure 8 without Hair_4; every other index turns them
      // back on, so nothing stays hidden from the figure before.
      setAlpha("Hair_3", index == 13 ? 0 : 1);
      setAlpha("Hair_4", index == 8 ? 0 : 1);
      break;
    }
    case CATE_CLOTH: {
      const std::string label = item('t', index);
      for (const char* bone : CLOTH_BONES) setChild(bone, label);
      for (auto [outer, inner] : CLOTH_INNER) setChildIn(outer, inner, label);
      break;
    }
    case CATE_CAP:
    case CATE_GLASS: {
      const char* bone = category == CATE_CAP ? "Headband" : "Glasses";
      setAlpha(bone, index < 0 ? 0 : 1);
      if (index >= 0) setChild(bone, item('i', index));
      break;
    }
    case CATE_HAND:
      // An empty hand is a frame, "none", and not alpha 0 as for caps and glasses: applyPose()
      // sets this bone's alpha to 1 for many animations.
      setChild("Stick", index < 0 ? std::string("none") : item('i', index));
      break;
    case CATE_EAR:
      for (const char* bone : {"L_earring", "R_earring"}) {
        setAlpha(bone, index < 0 ? 0 : 1);
        if (index >= 0) setChild(bone, item('i', index));
      }
      // The nested call passes `store` on, so a preview without earrings leaves the recorded
      // bracelet alone.
      if (index < 0 && cascade) changeOneFashion(CATE_BAND, -1, cascade, store);
      break;
    case CATE_BAND:
      setAlpha("Bracelet", index < 0 ? 0 : 1);
      // The bracelet is the one item here that plays from its label instead of stopping on it.
      if (index >= 0) setChild("Bracelet", item('i', index), true);
      break;
  }
  showNow();
}

void CharAni::showNow() {
  AniMgr::getInstance().advanceClock();
  // Off the clock (hidden, before init) the change must still reach the displays.
  if (!_shown) _armature->advanceTime(0);
}

void CharAni::changeAllFashion() {
  // No cascade: the bracelet goes with the earrings only when they are taken off, so re-applying a
  // record that holds a bracelet without earrings (bought that way) keeps it, as the saved look does.
  for (int c = 0; c < FashionSet::CATE_NUM; ++c) changeOneFashion(c, _record[c], false, true);
}

void CharAni::changeAllFriendFashion(const std::optional<Look>& look) {
  const Look& shown = look ? *look : DEFAULT_LOOK;
  for (int c = 0; c < FashionSet::CATE_NUM; ++c) changeOneFashion(c, shown[c], true, false);
}

void CharAni::changeCusFashion(int k) {
  if (k < 0 || k >= static_cast<int>(CUSTOMER_LOOKS.size())) return;
  changeAllFriendFashion(CUSTOMER_LOOKS[k]);
}

// Overwrites the own record, so the former outfit is lost unless the caller saved it with
// returnSaveObj().
void CharAni::changeResetFashion() {
  _record = DEFAULT_LOOK;
  changeAllFashion();
}

void CharAni::ani(const std::string& aniName, bool pose) {
  // Set for every start, because playAni(), reaction() and onComplete() decide by this name.
  _nowAni = aniName;
  // Drops any speed that was set on the animation before.
  _armature->animation().timeScale = 1;
  _armature->animation().gotoAndPlay(aniName);
  if (pose) {
    // Without `pose`, the row is applied when the START event reaches onStart().
    applyPose(aniName);
    AniMgr::getInstance().advanceClock();
  }
  SoundMgr& sound = SoundMgr::getInstance();
  if (aniName == "act_head2") {
    sound.playSound("SOUND_TASTE_BAD1");
  } else if (aniName == ANI_EAT) {
    // Six equally likely outcomes share three voices, so about half the bites are silent: 0.4
    // gives k 2 and the third voice, 0.7 gives k 4 and none.
    const int k = static_cast<int>(rt::random() * 6);
    if (k >= 0 && k <= 2) sound.playSound(EAT_VOICES[k]);
  } else if (aniName == ANI_COOK_CLEAR1 || aniName == ANI_COOK_CLEAR2 || aniName == ANI_COOK_COMPLETE) {
    const int k = static_cast<int>(rt::random() * 2);
    sound.playSound(k == 0 ? "SOUND_TASTE_GOOD0" : "SOUND_TASTE_GOOD1");
  }
}

bool CharAni::playAni(const std::string& aniName, bool pose) {
  // The name stays after an animation has ended, so one without a follow-up, such as
  // "cook_clear1", is not replayed here; ani() does that.
  if (aniName == _nowAni) return false;
  ani(aniName, pose);
  return true;
}

void CharAni::applyPose(const std::string& aniName) {
  const PoseRow* row = poseOf(aniName);
  if (!row) return;
  eyeAni(row->eye);
  // The eating mouth depends on the figure on show: index 2 gives "i6_3".
  mouthAni(row->mouth ? std::string(row->mouth) : "i6_" + std::to_string(_onShow[CATE_CHAR] + 1));
  // Must precede the hand tokens: applyToken() reads this alpha to decide whether the left hand
  // grips the tool.
  if (row->stick) setAlpha("Stick", 1);
  applyTokens(row->hands);
}

void CharAni::applyTokens(std::string_view label) {
  while (true) {
    const size_t cut = label.find('_');
    // "handLA_handRA" yields "handLA", then "handRA"; for the last token `cut` is npos and takes
    // the rest. An empty string yields one empty token, which applyToken() ignores.
    applyToken(label.substr(0, cut));
    if (cut == std::string_view::npos) break;
    label.remove_prefix(cut + 1);
  }
}

// The letter is remembered as well as shown, so changeOneFashion() can rebuild the label for
// another figure.
void CharAni::setHand(bool left, char letter) {
  (left ? _handL : _handR) = letter;
  setChild(left ? "L_hand_1" : "R_hand_1",
           std::string("i") + letter + std::to_string(_onShow[CATE_CHAR] + 1));
}

// Understands "hand" + L or R + A to D, and "leg" + L or R + A or B. Frame event labels also
// arrive here, and anything else is ignored.
void CharAni::applyToken(std::string_view token) {
  if (token.size() == 6 && token.substr(0, 4) == "hand" && token[5] >= 'A' && token[5] <= 'D') {
    const bool left = token[4] == 'L';
    if (!left && token[4] != 'R') return;
    char letter = static_cast<char>(token[5] - 'A' + 'a');
    if (left && letter != 'c') {
      // The left hand grips the held tool whenever the tool shows.
      const rt::Bone* stick = _armature->getBone("Stick");
      const rt::Slot* slot = _armature->getSlot("Stick");
      // A missing slot counts as visible, a missing bone as hidden. With a tool in view, "handLA"
      // therefore ends as letter 'c', while "handRA" stays 'a'.
      const bool toolShown = stick && stick->displayAlpha() == 1 && (!slot || slot->alpha == 1);
      if (_onShow[CATE_HAND] != -1 && toolShown) letter = 'c';
    }
    setHand(left, letter);
  } else if (token.size() == 5 && token.substr(0, 3) == "leg" && (token[4] == 'A' || token[4] == 'B')) {
    if (token[3] != 'L' && token[3] != 'R') return;
    const std::string stance(1, token[4]);
    // "legLA" puts label "A" on all three left leg parts.
    for (const char* bone : LEGS[token[3] == 'L' ? 0 : 1]) setChild(bone, stance);
  }
}

void CharAni::eyeAni(const std::string& label) {
  // The eyes play from their label, so repeating the current one would restart their animation.
  if (label != _eye) {
    _eye = label;
    setChild("Eyes", label, true);
  }
}

void CharAni::mouthAni(const std::string& label) {
  if (label != _mouth) {
    _mouth = label;
    setChild("Mouth", label);
  }
  // Outside the check above on purpose: an "i6_" mouth restarts its inner "m1" on every call, even
  // when the label has not changed.
  if (_mouth.find("i6_") != std::string::npos)
    if (rt::Armature* inner = childOf(childOf(_armature.get(), "Mouth"), "MouthI"))
      inner->animation().gotoAndPlay("m1");
}

void CharAni::listenZones(bool on, int scene) {
  // The default and shop scenes arm all three zones, cooking only the head, and other scenes none.
  // Switching off must name the scene that was armed, or listeners remain on the other zones.
  const int count = scene == SCENE_DEFAULT || scene == SCENE_SHOP ? 3 : scene == SCENE_COOK ? 1 : 0;
  for (int i = 0; i < count; ++i) {
    if (on)
      _zones[i]->addEventListener(rt::Event::TOUCH, this, &CharAni::onTouch);
    else
      _zones[i]->removeEventListener(rt::Event::TOUCH, this, &CharAni::onTouch);
  }
}

void CharAni::initSceneAni(int scene) {
  // Has to run before _scene changes, as it needs the old value to find the armed zones.
  listenZones(false, _scene);
  _scene = scene;
  listenZones(true, scene);
  if (scene == SCENE_DEFAULT || scene == SCENE_SHOP)
    ani("d1", true);
  else if (scene == SCENE_COOK)
    ani(rt::random() < 0.5 ? "cook_ready1" : "cook_ready2", true);
  else if (scene == SCENE_EAT)
    ani("eat_ready", true);
}

void CharAni::onTouch(rt::TouchEvent& e) {
  // The first zone with a touch that just began wins, so one event causes at most one reaction.
  for (int i = 0; i < 3; ++i) {
    if (e.getTouch(_zones[i].get(), rt::TouchPhase::BEGAN)) return reaction(i);
  }
}

void CharAni::reaction(int zone) {
  const std::string own = REACTIONS[zone];
  if (_nowAni == own) {
    // Counts repeats while the zone's own reaction is still the current one. The first touch
    // starts it with count 0, the second and third replay it with 1 and 2, and the fourth reaches
    // 3 and turns to "act_head2".
    ++_touchCount;
    ani(_touchCount >= 3 ? "act_head2" : own);
    return hitSound();
  }
  // "act_head2" blocks touches on every zone until it ends; the cooking results block just the
  // head. A blocked touch makes no sound and leaves the count alone.
  const bool busy =
      _nowAni == "act_head2" || (zone == 0 && (_nowAni == ANI_COOK_CLEAR1 || _nowAni == ANI_COOK_CLEAR2 ||
                                               _nowAni == ANI_COOK_COMPLETE));
  if (busy) return;
  ani(own);
  _touchCount = 0;
  hitSound();
}

void CharAni::hitSound() {
  SoundMgr& sound = SoundMgr::getInstance();
  // Three of ten outcomes add a voice; the plain hit sound plays each time.
  const int k = static_cast<int>(rt::random() * 10);
  if (k >= 0 && k <= 2) sound.playSound(HIT_VOICES[k]);
  sound.playSound("SOUND_HIT");
}

void CharAni::onFrame() {
  // While she is shown, each frame moves the shared clock on, and with it her armature.
  AniMgr::getInstance().advanceClock();
}

void CharAni::onStart(rt::Event& e) {
  // Takes the name from the event and not from _nowAni, so the pose belongs to the animation that
  // really started.
  if (auto* event = dynamic_cast<rt::ArmatureEvent*>(&e)) applyPose(event->animationName());
}

void CharAni::onFrameEvent(rt::Event& e) {
  if (auto* event = dynamic_cast<rt::ArmatureEvent*>(&e)) applyTokens(event->label());
}

void CharAni::onComplete(rt::Event&) {
  static constexpr const char* BACK_TO_IDLE[] = {
      "d2", "d3", "act_head1", "act_head2", "act_body1", "act_leg1", "buy_cloth", "buy_cap", "buy_tool"};
  if (_nowAni == "d1") {
    // The second draw happens only if the first fails: "d2" follows in 10% of cases, "d3" in 0.9 x
    // 0.1 = 9%, and "d1" repeats in the other 81%.
    if (rt::random() < 0.1)
      ani("d2");
    else if (rt::random() < 0.1)
      ani("d3");
    else
      ani("d1");
  } else if (std::find(std::begin(BACK_TO_IDLE), std::end(BACK_TO_IDLE), _nowAni) != std::end(BACK_TO_IDLE)) {
    // Reactions and purchase animations return to the idle of the armed scene; cooking has two,
    // picked evenly.
    if (_scene == SCENE_COOK)
      ani(rt::random() < 0.5 ? "cook_ready1" : "cook_ready2");
    else
      ani("d1");
  } else if (_nowAni == ANI_EAT) {
    ani("eat_ready");
  }
}

// The portrait shows the outfit on show at capture time. Changing clothes does not clear the
// cache, so callers need `force` or resetCharThumb() to get a new one.
std::shared_ptr<const rt::Bitmap> CharAni::getCharThumb(bool force) {
  if (force) _thumb.reset();
  if (_thumb) return _thumb;

  _photoBack->x = -43, _photoBack->y = -142;
  _photoBack->visible = true;
  _armature->setScale(PHOTO_SCALE);
  ani("photo", true);
  _armature->advanceTime(0);  // the photo pose shows even off the clock

  rt::Bitmap capture;
  if (rt::Stage* stage = this->stage()) {
    const auto game = _game.lock();
    // The capture area is measured in the coordinates of the object given to init(), or of the
    // root if that is gone or was not given.
    const rt::Rect r = _photoBack->getBounds(game ? game.get() : root());
    capture = TezUtil::PrismCapture(*stage, r.x, r.y, r.width, r.height);
  }

  // Restores backdrop and scale before the empty check below, so a failed capture leaves nothing
  // behind. The animation played before the photo is not resumed; she goes on with "d1".
  _photoBack->visible = false;
  _armature->setScale(BODY_SCALE);
  ani("d1");

  // Nothing rendered (no display, or not on the stage): nothing to cache, a later call tries again.
  if (capture.empty()) return nullptr;
  auto thumb = std::make_shared<rt::Bitmap>(THUMB_W, THUMB_H);
  // Limits keep the copy inside the thumbnail: at most 95 - 6 = 89 rows and 98 - 6 = 92 columns.
  // An 86 x 82 capture fits whole, and the pixels around it stay as the new bitmap has them.
  for (int row = 0; row < capture.height && row + THUMB_MARGIN < THUMB_H; ++row) {
    const int n = std::min(capture.width, THUMB_W - THUMB_MARGIN);
    std::copy_n(capture.at(0, row), n * 4, thumb->at(THUMB_MARGIN, row + THUMB_MARGIN));
  }
  // Drawn last so the frame lies over the edges of the portrait.
  drawOver(*thumb, thumbFrame());
  _thumb = std::move(thumb);
  return _thumb;
}

// Encodes what is cached and takes no picture itself, so getCharThumb() has to succeed first.
std::vector<std::uint8_t> CharAni::getCharThumbPng() const {
  return _thumb ? rt::encodePng(*_thumb) : std::vector<std::uint8_t>{};
}

}  // namespace game
