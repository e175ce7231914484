// The heroine's scenes, poses, idle repertoire and touch reactions on the virtual clock, with the
// random draws seeded.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/app/Random.h"
#include "runtime/display/Quad.h"
#include "tests/game/heroine/HeroineFixture.h"
#include "tests/support/game/Finger.h"

namespace game::testing {
namespace {

// Drives one heroine, newly made by the fixture, through scene changes, named animations and taps,
// then compares the name she reports with what her rig and the sound log show. A test first calls
// init to choose the scene, because the scene decides which zones listen and what follows when an
// animation ends. Time moves only through advance, so a check made right after ani sees the pose
// at its start. Tests that predict a random draw seed the generator, draw the expected values
// themselves, and seed it again before the heroine draws.
class Animations : public HeroineFixture {
 protected:
  // Stage points inside the head, body and leg zones of the heroine at (240, 700).
  static constexpr float ZONE_Y[] = {420, 600, 680};

  // The zone indexes ZONE_Y unchecked, so it must be 0 for head, 1 for body or 2 for legs.
  void touch(int zone) { Finger(*app).tap(240, ZONE_Y[zone]); }
  // A running total for the test: repeated checks compare totals, and an unchanged total means
  // nothing new played.
  int played(const std::string& sound) const { return static_cast<int>(sounds->playsOf(sound).size()); }
  // Read from the rig itself, so it can disagree with currentAni if the name were recorded without
  // the animation being started.
  std::string playing() { return heroine->getArmature().animation().lastAnimationName(); }
};

TEST_F(Animations, ScenesStartTheirAnimationAndListenOnTheirZones) {
  struct Row {
    int scene;
    // A set, because the cooking scene may start with either of two animations.
    std::set<std::string> starts;
    std::vector<bool> listening;  // head, body, legs
    const char* eye;
    const char* mouth;
  };
  // Cooking comes a second time after eating, so the head has to listen again after all three
  // zones went silent. The rows share one heroine with no destroy between them, so each init must
  // also undo the listeners of the scene before.
  const Row rows[] = {
      {CharAni::SCENE_DEFAULT, {"d1"}, {true, true, true}, "e1", "i1"},
      {CharAni::SCENE_COOK, {"cook_ready1", "cook_ready2"}, {true, false, false}, "e1", "i1"},
      {CharAni::SCENE_SHOP, {"d1"}, {true, true, true}, "e1", "i1"},
      {CharAni::SCENE_EAT, {"eat_ready"}, {false, false, false}, "e1", "i1"},
      {CharAni::SCENE_COOK, {"cook_ready1", "cook_ready2"}, {true, false, false}, "e1", "i1"},
  };
  rt::Quad* zones[] = {&heroine->headZone(), &heroine->bodyZone(), &heroine->legZone()};
  for (const Row& row : rows) {
    heroine->init(row.scene);
    EXPECT_TRUE(row.starts.count(heroine->currentAni())) << row.scene << ": " << heroine->currentAni();
    EXPECT_EQ(playing(), heroine->currentAni());
    EXPECT_EQ(heroine->eyeLabel(), row.eye);
    EXPECT_EQ(heroine->mouthLabel(), row.mouth);
    for (int z = 0; z < 3; ++z) EXPECT_EQ(zones[z]->hasEventListener(rt::Event::TOUCH), row.listening[z]);
  }
  EXPECT_TRUE(heroine->visible);
  EXPECT_TRUE(AniMgr::getInstance().getClock().contains(&heroine->getArmature()));
  heroine->destroy();
  EXPECT_FALSE(heroine->visible);
  EXPECT_FALSE(AniMgr::getInstance().getClock().contains(&heroine->getArmature()));
}

TEST_F(Animations, PosesSetEyesMouthAndHands) {
  struct Row {
    const char* name;
    int tool;  // HAND item, -1 none
    const char* eye;
    const char* mouth;
    const char* leftHand;
    const char* rightHand;
  };
  // Figure 4 gives labels ending in 5, the index plus one. Standing in "d1", the left hand takes
  // letter c with a tool and a without, while "buy_tool" takes c even when the tool is -1. A "?"
  // here means the hands are not checked.
  const Row rows[] = {
      {"d1", 3, "e1", "i1", "ic5", "ia5"},
      {"d1", -1, "e1", "i1", "ia5", "ia5"},
      {"buy_tool", -1, "c1", "i5", "ic5", "ia5"},
      {"buy_tool", 2, "c1", "i5", "ic5", "ia5"},
      {"buy_cloth", -1, "e1", "i2", "ib5", "ib5"},
      {"act_head2", -1, "e3", "i3", "ia5", "ia5"},
      {"cook_complete", -1, "ei4", "i3", "ib5", "ib5"},
      {"eat", -1, "e1", "i6_5", "id5", "id5"},
      {"photo", -1, "ef", "i1", "?", "?"},
  };
  heroine->init(CharAni::SCENE_DEFAULT);
  heroine->changeOneFashion(CharAni::CATE_CHAR, 4);
  for (const Row& row : rows) {
    // The tool is set before the pose because "d1" picks the left hand's letter by it.
    heroine->changeOneFashion(CharAni::CATE_HAND, row.tool);
    // Without this reset, a pose that leaves the hands alone would show the letters of the
    // previous row.
    heroine->ani("d2");  // hands "ia5" before each pose
    heroine->ani(row.name, true);
    EXPECT_EQ(heroine->eyeLabel(), row.eye) << row.name;
    EXPECT_EQ(heroine->mouthLabel(), row.mouth) << row.name;
    if (std::string(row.leftHand) != "?") {
      EXPECT_EQ(shown({"L_hand_1"}), row.leftHand) << row.name << " tool " << row.tool;
      EXPECT_EQ(shown({"R_hand_1"}), row.rightHand) << row.name;
    }
  }
  // The eating mouth chews.
  heroine->ani("eat", true);
  EXPECT_EQ(shown({"Mouth"}), "i6_5");
  EXPECT_EQ(child({"Mouth", "MouthI"})->animation().lastAnimationName(), "m1");
  EXPECT_TRUE(child({"Mouth", "MouthI"})->animation().isPlaying());
}

TEST_F(Animations, HandsToolAndEatingMouthFollowTheLookOnShow) {
  heroine->init(CharAni::SCENE_DEFAULT);
  heroine->changeOneFashion(CharAni::CATE_CHAR, 4);   // own figure 4, no tool
  // The look is indexed by category, figure first and tool fifth. Figure 9 and tool 2 therefore
  // give "ic10" on the left: letter c for the held tool, 9 + 1 for the figure.
  CharAni::Look friendLook{9, 0, -1, -1, 2, -1, -1};  // figure 9 holding tool 2
  heroine->changeAllFriendFashion(friendLook);
  heroine->ani("d1", true);
  EXPECT_EQ(shown({"L_hand_1"}), "ic10");
  EXPECT_EQ(shown({"R_hand_1"}), "ia10");
  heroine->ani("eat", true);
  EXPECT_EQ(heroine->mouthLabel(), "i6_10");

  heroine->changeCusFashion(1);  // figure 16, hands empty
  heroine->ani("d1", true);
  // Figure 16 gives 17, and the letter falls back to a because the friend's tool is gone too.
  EXPECT_EQ(shown({"L_hand_1"}), "ia17");

  // The own look back: her own figure in the hands and mouth again.
  heroine->changeAllFashion();
  heroine->ani("eat", true);
  EXPECT_EQ(heroine->mouthLabel(), "i6_5");
  EXPECT_EQ(shown({"L_hand_1"}), "id5");
  // Neither the friend's nor the customer's look was written into her own record.
  EXPECT_EQ(heroine->getMyFashion(CharAni::CATE_CHAR), 4);
}

TEST_F(Animations, FrameEventsSetHandsAndStance) {
  heroine->init(CharAni::SCENE_DEFAULT);
  heroine->ani("d3");
  advance(0.5);
  // No figure is chosen in this test, so the default figure 0 gives the ending 1.
  EXPECT_EQ(shown({"L_hand_1"}), "ia1");
  heroine->ani("buy_cloth");
  advance(0.8);  // its frame event at 0.6 s: both hands "b"
  EXPECT_EQ(shown({"L_hand_1"}), "ib1");
  EXPECT_EQ(shown({"R_hand_1"}), "ib1");
  heroine->ani("d3");
  advance(0.9);  // legs "B" at 0.75 s
  for (const char* leg : {"L_leg_1", "L_leg_2", "L_leg_3", "R_leg_1", "R_leg_2", "R_leg_3"})
    EXPECT_EQ(child({leg})->animation().lastAnimationName(), "B") << leg;
}

TEST_F(Animations, WhatFollowsTheEndOfAnAnimation) {
  struct Row {
    int scene;
    const char* name;
    double length;
    std::set<std::string> next;
  };
  // The scene decides the successor more than the animation does: "d2" leads back to a cooking
  // pose in the cooking scene. "cook_complete" is still current after its 1.5 s.
  const Row rows[] = {
      {CharAni::SCENE_DEFAULT, "d1", 2, {"d1", "d2", "d3"}},
      {CharAni::SCENE_DEFAULT, "act_leg1", 1, {"d1"}},
      {CharAni::SCENE_SHOP, "buy_cap", 1.2, {"d1"}},
      {CharAni::SCENE_COOK, "act_head1", 1, {"cook_ready1", "cook_ready2"}},
      {CharAni::SCENE_COOK, "d2", 1.5, {"cook_ready1", "cook_ready2"}},
      {CharAni::SCENE_EAT, "eat", 1, {"eat_ready"}},
      {CharAni::SCENE_COOK, "cook_complete", 1.5, {"cook_complete"}},
  };
  for (const Row& row : rows) {
    heroine->init(row.scene);
    heroine->ani(row.name);
    // The extra 0.1 s passes the end while staying well inside the animation that follows.
    advance(row.length + 0.1);
    EXPECT_TRUE(row.next.count(heroine->currentAni())) << row.name << " then " << heroine->currentAni();
  }
}

TEST_F(Animations, IdleDrawsAllThreeOnTheVirtualClock) {
  rt::seedRandom(7);
  heroine->init(CharAni::SCENE_DEFAULT);
  std::set<std::string> seen;
  // 5400 steps of 1/60 s make 90 s. Sampling after every step catches each idle animation as it
  // comes, and the equality below also fails if any fourth name appears.
  for (int i = 0; i < 60 * 90; ++i) {
    advance(1.0 / 60);
    seen.insert(heroine->currentAni());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"d1", "d2", "d3"}));
}

TEST_F(Animations, FourHeadTouchesInARowEndInTheSecondReaction) {
  // The four hit-sound draws are the only draws of these touches.
  rt::seedRandom(3);
  // Predicts the voices: a draw times ten, cut to a whole number, picks voice 0, 1 or 2, and 3 to
  // 9 stay silent. A draw of 0.27 gives voice 2, one of 0.64 none.
  std::vector<int> voices(3);
  for (int i = 0; i < 4; ++i)
    if (int k = static_cast<int>(rt::random() * 10); k < 3) ++voices[k];
  // With no voiced touch, the voice checks below would only compare zero with zero.
  ASSERT_GT(voices[0] + voices[1] + voices[2], 0) << "pick a seed that voices a touch";
  // Rewinds to the same four draws. A draw added to init or to a touch would shift them and break
  // the prediction.
  rt::seedRandom(3);
  heroine->init(CharAni::SCENE_DEFAULT);
  const std::vector<std::string> expected{"act_head1", "act_head1", "act_head1", "act_head2"};
  for (int i = 0; i < 4; ++i) {
    touch(0);
    EXPECT_EQ(heroine->currentAni(), expected[i]) << "touch " << i + 1;
  }
  EXPECT_EQ(played("SOUND_HIT"), 4);
  // Played once in four touches, while the hit sound comes with each of them.
  EXPECT_EQ(played("SOUND_TASTE_BAD1"), 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(played("SOUND_HIT_ZELU" + std::to_string(k)), voices[k]);
  touch(1);  // during the second reaction nothing reacts
  touch(0);
  EXPECT_EQ(heroine->currentAni(), "act_head2");
  EXPECT_EQ(played("SOUND_HIT"), 4);
}

TEST_F(Animations, AnotherZoneStartsItsOwnReactionWithTheCounterAtZero) {
  heroine->init(CharAni::SCENE_DEFAULT);
  touch(0);
  touch(0);
  // The first touch starts the reaction at zero, and only repeats count, so two touches give 1.
  EXPECT_EQ(heroine->touchCount(), 1);
  touch(1);
  EXPECT_EQ(heroine->currentAni(), "act_body1");
  EXPECT_EQ(heroine->touchCount(), 0);
  // With the touch that started the body reaction these make four, and the body ends in the same
  // second reaction as the head.
  for (int i = 0; i < 3; ++i) touch(1);
  EXPECT_EQ(heroine->currentAni(), "act_head2");
  // Leaves the second reaction, which would otherwise swallow the leg touch.
  heroine->ani("d1");
  touch(2);
  EXPECT_EQ(heroine->currentAni(), "act_leg1");
}

TEST_F(Animations, CookingListensOnTheHeadOnlyAndNotDuringTheFinish) {
  heroine->init(CharAni::SCENE_COOK);
  touch(1);
  touch(2);
  EXPECT_NE(heroine->currentAni(), "act_body1");
  EXPECT_NE(heroine->currentAni(), "act_leg1");
  heroine->ani(CharAni::ANI_COOK_COMPLETE);
  touch(0);
  EXPECT_EQ(heroine->currentAni(), "cook_complete");
  // A ready pose makes the head answer again with no new init, so the finish blocks touches only
  // while it is current.
  heroine->ani("cook_ready2");
  touch(0);
  EXPECT_EQ(heroine->currentAni(), "act_head1");

  heroine->init(CharAni::SCENE_EAT);
  for (int z = 0; z < 3; ++z) touch(z);
  EXPECT_EQ(heroine->currentAni(), "eat_ready");
}

TEST_F(Animations, PlayAniDoesNotRestartWhatPlays) {
  heroine->init(CharAni::SCENE_DEFAULT);
  heroine->ani("act_head1");
  advance(0.9);
  // "act_head1" lasts 1 s. Had this call restarted it at 0.9 s, it would be only 0.2 s in at the
  // next check and still current.
  EXPECT_FALSE(heroine->playAni("act_head1"));
  advance(0.2);
  EXPECT_EQ(heroine->currentAni(), "d1");  // it ended on time

  heroine->ani("act_head1");
  advance(0.9);
  heroine->ani("act_head1");
  advance(0.2);
  EXPECT_EQ(heroine->currentAni(), "act_head1");  // ani restarted it
  EXPECT_TRUE(heroine->playAni(CharAni::ANI_BUY_CAP));
  EXPECT_EQ(playing(), "buy_cap");
}

TEST_F(Animations, VoicesOfEatingAndFinishingFollowTheDraws) {
  heroine->init(CharAni::SCENE_EAT);
  int eaten = 0;
  for (int seed = 0; seed < 12; ++seed) {
    rt::seedRandom(seed);
    // Of the six outcomes, 0 to 2 name an eating voice and 3 to 5 are silent.
    const int k = static_cast<int>(rt::random() * 6);
    rt::seedRandom(seed);
    heroine->ani("eat");
    eaten += k < 3;
    if (k < 3) {
      // At least one rather than exactly one, since earlier seeds may have drawn the same voice.
      // The sum after the loop proves that silent draws added nothing.
      EXPECT_GE(played("SOUND_ZELU_EAT" + std::to_string(k)), 1);
    }
  }
  EXPECT_EQ(played("SOUND_ZELU_EAT0") + played("SOUND_ZELU_EAT1") + played("SOUND_ZELU_EAT2"), eaten);

  for (const char* finish : {CharAni::ANI_COOK_CLEAR1, CharAni::ANI_COOK_CLEAR2, CharAni::ANI_COOK_COMPLETE})
    heroine->ani(finish);
  // Each finish plays one of the two sounds, so the sum is 3 whichever are drawn.
  EXPECT_EQ(played("SOUND_TASTE_GOOD0") + played("SOUND_TASTE_GOOD1"), 3);
  heroine->ani("d2");
  EXPECT_EQ(played("SOUND_TASTE_GOOD0") + played("SOUND_TASTE_GOOD1"), 3);
}

TEST_F(Animations, ThumbnailWithoutADisplayIsNotCached) {
  heroine->init(CharAni::SCENE_SHOP);
  // Starts from a reaction so that "d1" at the end shows the thumbnail calls changed her
  // animation, as no time is advanced here.
  heroine->ani("act_body1");
  EXPECT_EQ(heroine->getCharThumb(), nullptr);
  EXPECT_TRUE(heroine->getCharThumbPng().empty());
  // The heroine is put back as she stands.
  EXPECT_FALSE(heroine->photoBack().visible);
  EXPECT_FLOAT_EQ(heroine->getArmature().scaleX, 1.2f);
  EXPECT_EQ(heroine->currentAni(), "d1");
}

}  // namespace
}  // namespace game::testing
