/*
 * Checks the cooking progress bar, which combines a masked fill counted against a total, a score
 * of done against target, and a dish name laid over the full bar. initBar and initScore each
 * restart their own part, while init sets both. A score step can also fire a burst, which goes to
 * the Session if the bar has one and to ownSuccess otherwise. The children are built when the bar
 * joins the stage, and calls made earlier are kept until then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/objects/cookCommon/ProgressObj.h"
#include "runtime/display/Stage.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Stands in for the cooking session and keeps the kinds in call order, so a test can compare the
// whole list and notice an extra burst.
struct FakeSession : ProgressObj::Session {
  std::vector<int> clears;
  void showClear(int kind) override { clears.push_back(kind); }
};

class ProgressObjTest : public GameHarness {
 protected:
  // Sets ownSuccess before the bar joins the stage, and sets it even when a session is given, so a
  // burst sent to the wrong receiver would be recorded.
  std::shared_ptr<ProgressObj> make(ProgressObj::Session* session = nullptr) {
    auto bar = std::make_shared<ProgressObj>(session);
    bar->ownSuccess = [this](int kind) { ownBursts.push_back(kind); };
    app->stage().addChild(bar);
    return bar;
  }
  /// Share of the bar that shows through the mask: 0 empty, 1 full.
  static float fill(const ProgressObj& bar) { return 1 + bar.bar()->x / bar.bar()->width(); }

  // Shared by the bars a test makes, so an empty list speaks for all of them.
  std::vector<int> ownBursts;
};

TEST_F(ProgressObjTest, ChildrenFromTheCookingAtlas) {
  auto bar = make();
  auto cook = Assets::getAtlasCook();
  struct Case {
    std::shared_ptr<rt::DisplayObject> child;
    std::shared_ptr<rt::Texture> picture;  // null: not a single picture
    float x, y;
  };
  const std::vector<Case> cases = {
      {bar->back(), cook->getTexture("progressBg0000"), 0, 0},
      {bar->maskBox(), nullptr, 10, 9},
      {bar->slash(), cook->getTexture("slush0000"), 232, 15},
      {bar->doneNum(), nullptr, 190, 15},
      {bar->targetNum(), nullptr, 252, 15},
      {bar->foodTxt(), nullptr, std::floor(bar->back()->width() / 2), 15},
      {bar->gloss(), cook->getTexture("progressGloss0000"), 14, 11},
      {bar->successHolder(), nullptr, 0, -200},
  };
  int order = -1;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    ASSERT_TRUE(c.child);
    // Only the relative order counts: the index must rise from case to case, but other children
    // may lie between.
    EXPECT_GT(bar->getChildIndex(c.child.get()), order) << "drawn bottom to top in this order";
    order = bar->getChildIndex(c.child.get());
    EXPECT_FLOAT_EQ(c.child->x, c.x);
    EXPECT_FLOAT_EQ(c.child->y, c.y);
    EXPECT_FALSE(c.child->touchable);
    if (c.picture) {
      EXPECT_EQ(std::dynamic_pointer_cast<rt::Image>(c.child)->texture(), c.picture);
    }
  }
  ASSERT_TRUE(bar->maskBox()->mask);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::Image>(bar->maskBox()->mask)->texture(),
            cook->getTexture("progressBar0000"));
  // The bar picture must be inside the masked box, since the mask cuts off the part of it that
  // slides out.
  EXPECT_EQ(bar->bar()->parent(), bar->maskBox().get());
  // With the pivot at half its width, the name is centred on its x, the middle of the back
  // picture.
  EXPECT_EQ(bar->foodTxt()->pivotX, bar->foodTxt()->width() / 2);
}

TEST_F(ProgressObjTest, IncBarFillsAndAnswersTrueOnce) {
  auto bar = make();
  bar->initBar(3);
  // The bar picture slides under the mask: at x = -width, fill gives 1 - 1 = 0, and at x = 0 it
  // gives 1.
  EXPECT_FLOAT_EQ(fill(*bar), 0);
  std::vector<bool> answers;
  for (int i = 0; i < 4; ++i) answers.push_back(bar->incBar());
  // With a total of 3 only the third call answers true, so a caller can start its next step from
  // that answer just once. The fourth call still raises the count to 4, but the bar stays full.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false}));
  EXPECT_FLOAT_EQ(fill(*bar), 1);
  EXPECT_EQ(bar->count(), 4);

  bar->initBar(2);  // a new run starts empty
  EXPECT_FLOAT_EQ(fill(*bar), 0);
  EXPECT_FALSE(bar->incBar());
  EXPECT_FLOAT_EQ(fill(*bar), 0.5f);
  EXPECT_TRUE(bar->incBar());
}

TEST_F(ProgressObjTest, SetBarClampsAndAnEmptyTotalStaysEmpty) {
  auto bar = make();
  bar->initBar(3);
  struct Case {
    int n;
    float fill;
  };
  // The count is limited to 0 up to the total: 5 of 3 gives a full bar and -4 an empty one. The
  // values go up and down because setBar places the bar directly and does not add to it.
  for (Case c : {Case{5, 1}, Case{0, 0}, Case{2, 2.f / 3}, Case{-4, 0}, Case{3, 1}}) {
    bar->setBar(c.n);
    EXPECT_NEAR(fill(*bar), c.fill, 1e-5) << c.n;
  }
  // With a total of 0 there is no share to work out: the bar stays empty and incBar does not
  // report a finished run.
  bar->init();  // the state of every new scene: total 0
  EXPECT_FALSE(bar->incBar());
  EXPECT_FALSE(bar->incBar());
  EXPECT_FLOAT_EQ(fill(*bar), 0);
  bar->setBar(1);
  EXPECT_FLOAT_EQ(fill(*bar), 0);
}

TEST_F(ProgressObjTest, ScoreShowsOnlyForTargetsAboveOne) {
  auto bar = make();
  auto digits = Assets::getAtlasCook()->getTextures("numObjWS");
  bar->init(10, 1);
  EXPECT_FALSE(bar->slash()->visible);
  EXPECT_FALSE(bar->doneNum()->visible);
  EXPECT_FALSE(bar->targetNum()->visible);
  EXPECT_EQ(bar->total(), 10);

  bar->init(10, 2);
  EXPECT_TRUE(bar->slash()->visible && bar->doneNum()->visible && bar->targetNum()->visible);
  // Leading zeros are shown, so a score of 0 reads 00 and the target of 2 below reads 02.
  for (int k : {0, 1}) {
    EXPECT_TRUE(bar->doneNum()->digit(k)->visible);
    EXPECT_EQ(bar->doneNum()->digit(k)->texture(), digits[0]);
  }
  EXPECT_EQ(bar->targetNum()->digit(1)->texture(), digits[0]);
  EXPECT_EQ(bar->targetNum()->digit(0)->texture(), digits[2]);

  // incScore answers true when done reaches the target: false at 1 of 2, true at 2 of 2.
  EXPECT_FALSE(bar->incScore());
  EXPECT_FALSE(bar->isComplete());
  EXPECT_EQ(bar->doneNum()->digit(0)->texture(), digits[1]);
  EXPECT_TRUE(bar->incScore());
  EXPECT_TRUE(bar->isComplete());

  bar->initBar(4);  // the score is untouched by a new bar
  EXPECT_EQ(bar->done(), 2);
  bar->initScore(3);  // and the bar by a new score
  EXPECT_EQ(bar->total(), 4);
  EXPECT_EQ(bar->done(), 0);
  EXPECT_TRUE(bar->slash()->visible);
  EXPECT_EQ(bar->targetNum()->num(), 3);
}

TEST_F(ProgressObjTest, BurstGoesToTheSessionOrTheBarsOwn) {
  FakeSession session;
  auto withSession = make(&session);
  // Three calls give two bursts: incScore counts and bursts, incScore(false) only counts, and
  // clearEff only bursts. That is why done ends at 2.
  withSession->initScore(3);
  withSession->incScore();
  withSession->incScore(false);
  withSession->clearEff();
  EXPECT_EQ(session.clears, (std::vector<int>{ProgressObj::CLEAR_MAT, ProgressObj::CLEAR_MAT}));
  EXPECT_TRUE(ownBursts.empty()) << "a session's bar never plays its own burst";
  EXPECT_EQ(withSession->done(), 2);

  auto alone = make();
  alone->incScore(false);
  EXPECT_TRUE(ownBursts.empty());
  alone->clearEff();
  EXPECT_EQ(ownBursts, (std::vector<int>{ProgressObj::CLEAR_MAT}));
}

TEST_F(ProgressObjTest, DishNameFrameByLanguage) {
  auto bar = make();
  struct Case {
    std::string lang;
    int frame;
  };
  // Each dish has three frames in a row, for ko, en and ja. Dish 4 starts at 3 * 4 = 12, so en is
  // 13 and ja 14; fr has no frame of its own and takes the English one.
  for (const Case& c : {Case{"ko", 12}, Case{"en", 13}, Case{"ja", 14}, Case{"fr", 13}}) {
    Main::LANG = c.lang;
    // Empties the bar and hides the name left by the previous language, so showFoodName has to
    // bring both back in each round.
    bar->initBar(6);
    bar->showFoodName(4);
    EXPECT_TRUE(bar->foodTxt()->visible) << c.lang;
    EXPECT_EQ(bar->foodTxt()->currentFrame(), c.frame) << c.lang;
    EXPECT_FLOAT_EQ(fill(*bar), 1);
    // The name goes with the bar's second frame; the min falls back to frame 0 if the picture has
    // just one.
    EXPECT_EQ(bar->bar()->currentFrame(), std::min(1, bar->bar()->numFrames() - 1));
  }
  bar->setBar(3);  // the served cake eaten bite by bite keeps its name over the bar
  EXPECT_TRUE(bar->foodTxt()->visible);
  // The total of 6 from initBar still holds, so 3 gives one half.
  EXPECT_FLOAT_EQ(fill(*bar), 0.5f);
  bar->initBar(2);
  EXPECT_FALSE(bar->foodTxt()->visible);
  EXPECT_EQ(bar->bar()->currentFrame(), 0);
  // Shows the name again, so that the next check proves initScore hides it without help from
  // initBar.
  bar->showFoodName(0);
  bar->initScore(2);
  EXPECT_FALSE(bar->foodTxt()->visible);
}

TEST_F(ProgressObjTest, CallsBeforeTheStageShowWhenBuilt) {
  auto bar = std::make_shared<ProgressObj>();
  bar->init(5, 3);
  bar->incBar();
  bar->incScore(false);
  // Nothing has been drawn yet, so the values checked below can come only from what the bar
  // remembered.
  EXPECT_EQ(bar->back(), nullptr);
  app->stage().addChild(bar);
  // One step of a total of 5 is 0.2.
  EXPECT_FLOAT_EQ(fill(*bar), 0.2f);
  EXPECT_TRUE(bar->slash()->visible);
  EXPECT_EQ(bar->doneNum()->num(), 1);
  EXPECT_EQ(bar->targetNum()->num(), 3);
}

}  // namespace
}  // namespace game::testing
