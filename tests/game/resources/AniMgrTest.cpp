/*
 * Runs the animation manager against the generated catalogue: initData loads one kind's skeleton
 * set into a factory, and armatures are then built from that factory. The character and etc kinds
 * share the game factory, while the title and cooking kinds have their own. The tests cover the
 * factories' lifetimes, the single heroine, the shared clock and a set that fails to load. Factory
 * getters give null until a kind that uses them has been initialised, so initData comes first.
 */
#include "game/manager/AniMgr.h"

#include <gtest/gtest.h>

#include "CatalogueCopy.h"
#include "game/objects/CharAni.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class AniMgrTest : public GameHarness {
 protected:
  AniMgr* mgr = &AniMgr::getInstance();
};

TEST_F(AniMgrTest, OneInstanceOnly) {
  EXPECT_EQ(&AniMgr::getInstance(), mgr);
  try {
    AniMgr second;
    FAIL() << "a second manager was made";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
  }
}

// The factory getter takes the manager as an argument, so the table can be a constant and still
// work on each test's own instance.
struct SetRow {
  int kind;
  rt::SkeletonFactory* (*factory)(AniMgr&);
  const char* set;
  std::vector<std::string> armatures;  // what the screens build from it
};

// CHAR comes before ETC, and the check of the game factory's set names expects them in that order.
const SetRow SETS[] = {
    {AniMgr::INTRO, [](AniMgr& m) { return m.getFactoryIntro(); }, "Intro", {"title", "title2", "play"}},
    {AniMgr::CHAR, [](AniMgr& m) { return m.getFactory(); }, "Char", {"zelu"}},
    {AniMgr::ETC,
     [](AniMgr& m) { return m.getFactory(); },
     "Etc",
     {"feverStar", "feverTxt", "heart_01", "dish"}},
    {AniMgr::COOK,
     [](AniMgr& m) { return m.getFactoryCook(); },
     "Cook",
     {"successTxt", "fireworkAni", "cutter", "chocolate", "butter", "egg"}},
};

TEST_F(AniMgrTest, EachKindFillsItsFactoryFromTheCatalogue) {
  EXPECT_FALSE(mgr->getFactoryIntro());
  EXPECT_FALSE(mgr->getFactory());  // before Play there is no game factory
  EXPECT_FALSE(mgr->getFactoryCook());
  for (const SetRow& row : SETS) {
    SCOPED_TRACE(row.set);
    mgr->initData(row.kind);
    rt::SkeletonFactory* factory = row.factory(*mgr);
    ASSERT_TRUE(factory);
    EXPECT_TRUE(factory->hasSet(row.set));
    for (const std::string& name : row.armatures) EXPECT_TRUE(factory->buildArmature(name, row.set)) << name;
  }
  EXPECT_EQ(mgr->getFactory()->setNames(), (std::vector<std::string>{"Char", "Etc"}));  // one game factory
  EXPECT_EQ(mgr->lastError(), "");
}

// The game and cooking factories are compared by pointer, which shows they were kept and not made
// again.
TEST_F(AniMgrTest, LeavingTheTitleDropsOnlyTheTitleFactory) {
  for (const SetRow& row : SETS) mgr->initData(row.kind);
  rt::SkeletonFactory* game = mgr->getFactory();
  rt::SkeletonFactory* cook = mgr->getFactoryCook();
  auto title = mgr->getFactoryIntro()->buildArmature("title");
  ASSERT_TRUE(title);

  mgr->destroyIntro();
  EXPECT_FALSE(mgr->getFactoryIntro());
  EXPECT_EQ(mgr->getFactory(), game);
  EXPECT_EQ(mgr->getFactoryCook(), cook);
  EXPECT_TRUE(cook->buildArmature("egg"));
  title->advanceTime(0.1);  // an armature still held keeps what it shows
  mgr->destroyIntro();      // twice: nothing

  mgr->initData(AniMgr::INTRO);  // a title factory made anew
  ASSERT_TRUE(mgr->getFactoryIntro());
  EXPECT_TRUE(mgr->getFactoryIntro()->buildArmature("play"));
}

// Without the character set getChar still returns an object, but one without children and a
// different one on each call. Keeping it would leave the heroine empty after the set is loaded.
TEST_F(AniMgrTest, TheHeroineIsMadeOnceTheCharacterSetIsThereAndIsOneObject) {
  auto early = mgr->getChar();
  ASSERT_TRUE(early);
  EXPECT_EQ(early->numChildren(), 0);
  EXPECT_NE(mgr->lastError().find("Char"), std::string::npos);
  EXPECT_NE(mgr->getChar(), early);  // not kept

  mgr->initData(AniMgr::CHAR);
  auto zelu = mgr->getChar();
  auto heroine = std::dynamic_pointer_cast<CharAni>(zelu);  // the heroine herself, not a bare armature
  ASSERT_TRUE(heroine);
  EXPECT_EQ(heroine->getArmature().armatureName(), "zelu");
  EXPECT_EQ(mgr->getChar(), zelu);
}

// The clip lasts 1.4 s and the hook asks for two advances per frame. If both counted, the clip
// would have run 2.0 s after the first second and be complete; with one per frame it ends only in
// the following half second.
TEST_F(AniMgrTest, OneAdvancePerFrameHoweverManyAsk) {
  mgr->initData(AniMgr::ETC);
  auto heart = mgr->getFactory()->buildArmature("heart_01");  // "a1" plays once, 1.4 s
  ASSERT_TRUE(heart && heart->animation().gotoAndPlay("a1"));
  mgr->getClock().add(heart);
  int hook = platform().app->addFrameHook(rt::FramePhase::Render, [&](double) {
    mgr->advanceClock();
    mgr->advanceClock();  // a second object on screen in the same frame
  });
  advance(1.0);
  EXPECT_FALSE(heart->animation().isComplete());
  advance(0.5);
  EXPECT_TRUE(heart->animation().isComplete());
  // The hook's lambda reaches the manager through this test object, so it must not outlive the
  // test.
  platform().app->removeFrameHook(hook);
}

TEST_F(AniMgrTest, AMissingItemLeavesTheFactoryWithoutTheSetAndSaysWhich) {
  nlohmann::json index = generatedIndex();
  // Only the skeleton item is taken away. The factory is still made but lacks the set, and the
  // error names both the item and the set.
  index["skeletons"]["Cook"].erase("skeleton");
  useCatalogue(folder / "catalogue", index);
  // Taken again after the catalogue is switched, so the test does not rest on the earlier pointer
  // still being the current manager.
  mgr = &AniMgr::getInstance();
  mgr->initData(AniMgr::COOK);
  ASSERT_TRUE(mgr->getFactoryCook());
  EXPECT_FALSE(mgr->getFactoryCook()->hasSet("Cook"));
  EXPECT_NE(mgr->lastError().find("\"CookTextureS\""), std::string::npos) << mgr->lastError();
  EXPECT_NE(mgr->lastError().find("\"Cook\""), std::string::npos) << mgr->lastError();
  mgr->initData(AniMgr::CHAR);  // the others still load
  EXPECT_TRUE(mgr->getFactory()->hasSet("Char"));
}

}  // namespace
}  // namespace game::testing
