/*
 * Checks the display tree without drawing anything: coordinate conversion, bounds, hit tests,
 * child order and ownership, stage events, and sprites that build their content once. Containers
 * share ownership of their children while a child's parent link does not keep the container alive,
 * so several tests drop pointers in a chosen order to see who is left holding an object. Expected
 * coordinates are worked out by hand and y points down, so a positive rotation turns clockwise.
 * The event tests fix both who is told and in which order, since listeners may change the tree
 * while it is being walked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "tests/rt/core/Watched.h"

using namespace rt;

namespace {

// Rotation goes through sine and cosine in floating point, so a quarter turn is not exact and
// points are compared with a tolerance.
void expectNear(Point a, Point b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

// One object's placement with a point in its own space and where that point must land; the
// rotation is in degrees and converted with deg() when it is applied.
struct TransformCase {
  const char* name;
  float x, y, pivotX, pivotY, scaleX, scaleY, rotationDeg;
  Point local, global;
};

}  // namespace

TEST(DisplayTree, TransformComposesPivotScaleRotationPosition) {
  // A point has the pivot taken off, is scaled, rotated, and then moved. For "pivot corner", 0 - 5
  // = -5, doubled to -10, plus (10, 20) gives (0, 10). In "scale then rotate" the point (1, 0)
  // becomes (2, 0) and turns to (0, 2); rotating first would give (0, 1).
  const TransformCase cases[] = {
      {"identity", 0, 0, 0, 0, 1, 1, 0, {3, 4}, {3, 4}},
      {"moved", 10, 20, 0, 0, 1, 1, 0, {3, 4}, {13, 24}},
      {"scaled", 10, 20, 0, 0, 2, 3, 0, {3, 4}, {16, 32}},
      {"pivot before scale", 10, 20, 5, 5, 2, 2, 0, {5, 5}, {10, 20}},
      {"pivot corner", 10, 20, 5, 5, 2, 2, 0, {0, 0}, {0, 10}},
      {"rotated 90 clockwise", 100, 100, 0, 0, 1, 1, 90, {10, 0}, {100, 110}},
      {"rotated about pivot", 100, 100, 10, 0, 1, 1, 180, {0, 0}, {110, 100}},
      {"scale then rotate", 0, 0, 0, 0, 2, 1, 90, {1, 0}, {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto q = std::make_shared<Quad>(10, 10);
    q->x = c.x, q->y = c.y, q->pivotX = c.pivotX, q->pivotY = c.pivotY;
    q->scaleX = c.scaleX, q->scaleY = c.scaleY, q->rotation = deg(c.rotationDeg);
    expectNear(q->localToGlobal(c.local), c.global);
    // The same pair backwards, so the inverse matrix is checked with the same numbers.
    expectNear(q->globalToLocal(c.global), c.local);
  }
}

TEST(DisplayTree, NestedTransformsAndTargetSpaces) {
  auto root = std::make_shared<Sprite>();
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Quad>(10, 10);
  root->addChild(a);
  a->addChild(b);
  a->x = 100, a->scaleX = a->scaleY = 2, a->rotation = deg(90);
  b->x = 5;
  // b's origin: 5 along a's x axis, which points down after the turn, doubled.
  expectNear(b->localToGlobal({0, 0}), {100, 10});
  // Measured in its parent, only b's own offset counts, 1 + 5; the parent's scale and turn stay
  // out.
  expectNear(b->getTransformationMatrix(a.get()).transform({1, 0}), {6, 0});

  auto c = std::make_shared<Quad>(1, 1);
  root->addChild(c);
  c->x = 50, c->y = 50;
  // From b's space into its sibling branch.
  Point viaMatrix = b->getTransformationMatrix(c.get()).transform({0, 0});
  // Two routes must agree: the direct matrix, and up to global space and down again. Both give
  // (50, -40), as b's origin is at (100, 10) and c is at (50, 50).
  expectNear(viaMatrix, c->globalToLocal(b->localToGlobal({0, 0})));

  // In a's space b covers 5 to 15 by 0 to 10, doubled 10 to 30 by 0 to 20. The quarter turn maps
  // (x, y) to (-y, x), giving -20 to 0 by 10 to 30, and the move by 100 makes x 80 to 100.
  Rect bounds = b->getBounds(root.get());
  EXPECT_NEAR(bounds.x, 80, 1e-3);
  EXPECT_NEAR(bounds.y, 10, 1e-3);
  EXPECT_NEAR(bounds.width, 20, 1e-3);
  EXPECT_NEAR(bounds.height, 20, 1e-3);
  // The union of both branches: the right edge comes from b at 100, the bottom from c at 50 + 1.
  Rect all = root->getBounds(root.get());
  EXPECT_NEAR(all.right(), 100, 1e-3);
  EXPECT_NEAR(all.bottom(), 51, 1e-3);
}

TEST(DisplayTree, WidthIsInParentSpaceAndSettingItScales) {
  auto q = std::make_shared<Quad>(40, 10);
  q->scaleX = 2;
  EXPECT_FLOAT_EQ(q->width(), 80);
  // The scale is worked out from the unscaled width, 20 / 40 = 0.5, and replaces the old factor of
  // 2.
  q->setWidth(20);
  EXPECT_FLOAT_EQ(q->scaleX, 0.5f);
  q->rotation = deg(90);
  // After the quarter turn the scaled width of 20 lies along the parent's y axis.
  EXPECT_NEAR(q->height(), 20, 1e-3);
}

TEST(DisplayTree, HitTestFindsTopmostHonouringFlags) {
  struct Case {
    const char* name;
    // A plain function pointer, enough because the lambdas in the table capture nothing; each
    // changes the finished tree before the hit test.
    void (*setup)(Sprite& root, Quad& below, Quad& above);
    Point at;
    const char* expected;  // name of the hit object or "" for none
  };
  // Below covers 0 to 20 and above covers 10 to 30 on both axes, so (15, 15) is in both and (5, 5)
  // only in the lower one. Turned by 180 degrees about its corner at (10, 10), the upper one
  // covers -10 to 10 instead, which swaps the answers. Scaled by 3 it reaches from 10 to 70, and
  // with its pivot at 10 it starts at 0.
  const Case cases[] = {
      {"top one wins", [](Sprite&, Quad&, Quad&) {}, {15, 15}, "above"},
      {"only lower one there", [](Sprite&, Quad&, Quad&) {}, {5, 5}, "below"},
      {"outside both", [](Sprite&, Quad&, Quad&) {}, {50, 50}, ""},
      {"invisible is skipped", [](Sprite&, Quad&, Quad& a) { a.visible = false; }, {15, 15}, "below"},
      {"untouchable is skipped", [](Sprite&, Quad&, Quad& a) { a.touchable = false; }, {15, 15}, "below"},
      {"alpha zero still hits", [](Sprite&, Quad&, Quad& a) { a.alpha = 0; }, {15, 15}, "above"},
      {"untouchable container hides subtree",
       [](Sprite& r, Quad&, Quad&) { r.touchable = false; },
       {15, 15},
       ""},
      {"clip rect cuts off",
       [](Sprite& r, Quad&, Quad&) {
         r.clipRect = Rect{0, 0, 12, 12};
       },
       {15, 15},
       ""},
      {"inside clip rect",
       [](Sprite& r, Quad&, Quad&) {
         r.clipRect = Rect{0, 0, 12, 12};
       },
       {11, 11},
       "above"},
      {"rotated away", [](Sprite&, Quad&, Quad& a) { a.rotation = deg(180); }, {15, 15}, "below"},
      {"rotated into", [](Sprite&, Quad&, Quad& a) { a.rotation = deg(180); }, {5, 5}, "above"},
      {"scaled up", [](Sprite&, Quad&, Quad& a) { a.setScale(3); }, {35, 35}, "above"},
      {"pivoted", [](Sprite&, Quad&, Quad& a) { a.pivotX = a.pivotY = 10; }, {5, 5}, "above"},
      {"outside mask",
       [](Sprite&, Quad&, Quad& a) { a.mask = std::make_shared<Quad>(5, 5); },
       {18, 18},
       "below"},
      {"inside moved mask",
       [](Sprite&, Quad&, Quad& a) {
         // The mask lies in the masked object's own space. The point (18, 18) is (8, 8) there,
         // outside a mask covering 0 to 5 but inside one moved to 6 to 11.
         a.mask = std::make_shared<Quad>(5, 5);
         a.mask->x = 6, a.mask->y = 6;
       },
       {18, 18},
       "above"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = std::make_shared<Sprite>();
    auto below = std::make_shared<Quad>(20, 20);
    auto above = std::make_shared<Quad>(20, 20);
    below->name = "below", above->name = "above";
    // This offset makes the overlap the cases rely on; setup runs afterwards and may change it.
    above->x = above->y = 10;
    root->addChild(below);
    root->addChild(above);
    c.setup(*root, *below, *above);
    DisplayObject* hit = root->hitTest(c.at);
    // A miss gives null, which is turned into an empty name to compare with the table.
    EXPECT_EQ(hit ? hit->name : std::string(), c.expected);
  }
}

TEST(DisplayTree, MovedClipRectIsHonouredAndPointTestIgnoresFlags) {
  auto view = std::make_shared<Sprite>();
  auto content = std::make_shared<Quad>(100, 100);
  view->addChild(content);
  view->clipRect = Rect{0, 0, 50, 50};
  EXPECT_EQ(view->hitTest({60, 10}), nullptr);
  // Changed in place with no setter: the next hit test must read the new rectangle, which now
  // spans 40 to 90.
  view->clipRect->x = 40;
  EXPECT_EQ(view->hitTest({60, 10}), content.get());
  EXPECT_EQ(view->hitTest({10, 10}), nullptr);

  content->visible = false;
  content->touchable = false;
  // With both flags off a hit test would pass the quad over; this is the pure geometry question.
  EXPECT_TRUE(content->containsPoint({10, 10}));
  EXPECT_FALSE(content->containsPoint({110, 10}));

  auto other = std::make_shared<Quad>(10, 10);
  other->x = 95;
  auto far = std::make_shared<Quad>(10, 10);
  far->x = 200;
  // The quads share 95 to 100 on the x axis. The content is still invisible and untouchable here,
  // which does not matter to intersects() either.
  EXPECT_TRUE(content->intersects(*other));
  EXPECT_FALSE(content->intersects(*far));
}

TEST(DisplayTree, ContainerOperationsKeepOrderAndLifetime) {
  auto root = std::make_shared<Sprite>();
  std::vector<std::shared_ptr<Quad>> q;
  for (const char* n : {"a", "b", "c"}) {
    q.push_back(std::make_shared<Quad>(1, 1));
    q.back()->name = n;
    root->addChild(q.back());
  }
  // Reads the children afresh on every call, so the string is the present order from back to
  // front.
  auto names = [&] {
    std::string s;
    for (const auto& c : root->children()) s += c->name;
    return s;
  };
  EXPECT_EQ(names(), "abc");
  // The index is the place after the move: taking a out leaves bc, and position 2 is then the end.
  root->setChildIndex(q[0].get(), 2);
  EXPECT_EQ(names(), "bca");
  root->addChildAt(q[0], 0);  // already a child: just moves
  EXPECT_EQ(names(), "abc");
  EXPECT_EQ(root->getChildByName("b"), q[1]);
  EXPECT_EQ(root->getChildIndex(q[2].get()), 2);
  // An index past the end gives null, not an exception.
  EXPECT_EQ(root->getChildAt(5), nullptr);

  // Watches b without owning it, to show below that the tree keeps no hidden reference after the
  // removal.
  std::weak_ptr<Quad> weak = q[1];
  root->removeChild(q[1]);
  EXPECT_EQ(q[1]->parent(), nullptr);
  EXPECT_EQ(names(), "ac");

  auto other = std::make_shared<Sprite>();
  // An object has one parent at most, so adding it elsewhere takes it out of the old container
  // first.
  other->addChild(q[0]);  // moves from root
  EXPECT_EQ(names(), "c");
  EXPECT_TRUE(other->contains(q[0].get()));
  EXPECT_FALSE(root->contains(q[0].get()));

  q[1].reset();
  EXPECT_TRUE(weak.expired());  // removing handed ownership back to whoever held it
  root->removeChildren();
  EXPECT_EQ(root->numChildren(), 0);
}

TEST(DisplayTree, StageEventsReachWholeSubtree) {
  auto stage = std::make_shared<Stage>();
  auto branch = std::make_shared<Sprite>();
  auto leaf = std::make_shared<Quad>(1, 1);
  branch->addChild(leaf);
  std::vector<std::string> log;
  for (auto* o : std::vector<DisplayObject*>{branch.get(), leaf.get()}) {
    for (const char* type :
         {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
      // The object's own address serves as listener key, and o is captured by value because the
      // loop variable changes. The leaf joined the branch before these listeners existed, so that
      // earlier event is not in the log.
      o->addEventListener(type, o, [&log, o](Event& e) {
        log.push_back((o == e.target() ? "self " : "bubbled ") + e.type() +
                      (dynamic_cast<Sprite*>(o) ? "@branch" : "@leaf"));
      });
    }
  }
  stage->addChild(branch);
  // The added event concerns only the object that got a new parent; the stage event goes to
  // everything below it, parents before children. A "bubbled" entry would mean that a stage event
  // had climbed from the leaf to the branch.
  EXPECT_EQ(log, (std::vector<std::string>{"self added@branch", "self addedToStage@branch",
                                           "self addedToStage@leaf"}));
  log.clear();
  stage->removeChild(branch);
  EXPECT_EQ(log, (std::vector<std::string>{"self removed@branch", "self removedFromStage@branch",
                                           "self removedFromStage@leaf"}));
  // The leaf still has its parent, but the stage is looked for through the whole chain, which now
  // ends at the branch.
  EXPECT_EQ(leaf->stage(), nullptr);
}

// Game objects build themselves on ADDED_TO_STAGE; one that removes a sibling there must not leave the
// sibling told it was added after it was told it was removed.
TEST(DisplayTree, SiblingRemovedInAddedToStageIsNotToldItWasAdded) {
  auto stage = std::make_shared<Stage>();
  auto screen = std::make_shared<Sprite>();
  auto first = std::make_shared<Quad>(1, 1), second = std::make_shared<Quad>(1, 1);
  screen->addChild(first);
  screen->addChild(second);
  std::vector<std::string> log;
  // Runs while the stage event is still on its way through the children, with second next in line.
  first->addEventListener(Event::ADDED_TO_STAGE, first.get(), [&](Event&) {
    log.push_back("first added");
    screen->removeChild(second);
  });
  second->addEventListener(Event::ADDED_TO_STAGE, second.get(), [&](Event&) {
    log.push_back(std::string("second added, on stage: ") + (second->stage() ? "yes" : "no"));
  });
  second->addEventListener(Event::REMOVED_FROM_STAGE, second.get(),
                           [&](Event&) { log.push_back("second removed"); });
  stage->addChild(screen);
  // Second was on the stage when it was taken out, so it hears the removal; its pending added
  // event is then dropped, because it would arrive for an object no longer there.
  EXPECT_EQ(log, (std::vector<std::string>{"first added", "second removed"}));
  EXPECT_EQ(second->parent(), nullptr);
}

TEST(DisplayTree, RemovingItselfFromOwnListenerIsSafe) {
  auto stage = std::make_shared<Stage>();
  bool destroyed = false, aliveAfterRemoval = false;
  // A plain pointer, since holding a shared one here would keep the quad alive and hide what is
  // tested.
  Quad* raw = nullptr;
  {
    auto q = std::make_shared<Watched>(&destroyed);
    raw = q.get();
    stage->addChild(q);  // only the stage owns it from here
  }
  raw->addEventListener("poke", nullptr, [&](Event& e) {
    e.targetAs<Quad>()->removeFromParent(true);
    aliveAfterRemoval = !destroyed;  // the dispatch holds it until it returns
  });
  // The quad is gone when this returns, so from here on only the two flags may be read, not raw.
  raw->dispatchEventWith("poke");
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_TRUE(destroyed);
}

TEST(DisplayTree, ChildOutlivingItsContainerHasNoParentAndCyclesAreRefused) {
  auto child = std::make_shared<Quad>(1, 1);
  {
    auto box = std::make_shared<Sprite>();
    box->addChild(child);
  }
  // The box died at the end of its block and must have cleared the link in its child, as the child
  // does not own it.
  EXPECT_EQ(child->parent(), nullptr);
  child->removeFromParent();  // must not reach the dead container

  auto outer = std::make_shared<Sprite>();
  auto inner = std::make_shared<Sprite>();
  outer->addChild(inner);
  // A container inside its own descendant would make a ring of owners that is never released and a
  // tree walk that never ends. Adding a sprite to itself is the shortest such ring.
  EXPECT_THROW(inner->addChild(outer), std::invalid_argument);
  EXPECT_THROW(inner->addChild(inner), std::invalid_argument);
  // The check comes before any change, so a refused call leaves the container as it was.
  EXPECT_EQ(inner->numChildren(), 0);
}

namespace {

// A sprite whose content is made once, at the moment it was armed for; `builds` counts the builds and
// `child` is what each build adds.
class Built : public Sprite {
 public:
  // Without a moment nothing is armed, and only ensureBuilt() starts the build.
  explicit Built(std::optional<BuildOn> when) {
    if (when) buildOnce(*when);
  }
  using BuildOn = Sprite::BuildOn;
  // Gives the tests a public way to the call that forgets the build and arms it again.
  void rebuild() { rebuildWhenAdded(); }
  int builds = 0;

 private:
  void build() override {
    ++builds;
    // The sprite must already count as built while build() runs; otherwise this call would recurse
    // without end.
    ensureBuilt();  // asking again from inside the build does nothing
    addChild(std::make_shared<Quad>(1, 1));
  }
};

}  // namespace

// The "build once" moment: on the stage, on the first parent, or only when asked; never twice, and a
// child added before the sprite itself is not the sprite being added.
TEST(DisplayTree, ABuildOnceSpriteBuildsAtItsMomentAndOnlyOnce) {
  // The numbers are running totals after each step of the loop below, not builds per step.
  struct Case {
    const char* name;
    std::optional<Built::BuildOn> when;
    int afterChildAdded, afterParent, afterStage, afterAskedAndReAdded;
  };
  const Case cases[] = {
      {"on the stage", Built::BuildOn::ADDED_TO_STAGE, 0, 0, 1, 1},
      {"on a parent", Built::BuildOn::ADDED, 0, 1, 1, 1},
      {"when asked", std::nullopt, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>();
    auto holder = std::make_shared<Sprite>();
    auto sprite = std::make_shared<Built>(c.when);
    sprite->addChild(std::make_shared<Quad>(1, 1));
    EXPECT_EQ(sprite->builds, c.afterChildAdded);
    holder->addChild(sprite);
    EXPECT_EQ(sprite->builds, c.afterParent);
    stage->addChild(holder);
    EXPECT_EQ(sprite->builds, c.afterStage);
    // For the two armed rows the build is done and this changes nothing; for the unarmed row it
    // makes the first and only one.
    sprite->ensureBuilt();
    // Leaving the stage, coming back and being added to the same parent again repeat both moments,
    // and none may build a second time.
    stage->removeChild(holder);
    stage->addChild(holder);
    holder->addChild(sprite);
    EXPECT_EQ(sprite->builds, c.afterAskedAndReAdded);
    EXPECT_TRUE(sprite->isBuilt());
    // One child was added by hand before any build, and each build adds one more.
    EXPECT_EQ(sprite->numChildren(), 1 + sprite->builds);
  }
}

// Content thrown away is made again at the next moment the sprite was armed for, and only then.
TEST(DisplayTree, ARebuiltSpriteBuildsAgainAtItsNextMoment) {
  auto stage = std::make_shared<Stage>();
  auto sprite = std::make_shared<Built>(Built::BuildOn::ADDED_TO_STAGE);
  stage->addChild(sprite);
  ASSERT_EQ(sprite->builds, 1);
  // The old content has to be cleared by the caller: forgetting the build does not remove
  // children, and the next build would add to them.
  sprite->removeChildren(0, -1, true);
  sprite->rebuild();
  EXPECT_FALSE(sprite->isBuilt());
  EXPECT_EQ(sprite->builds, 1) << "forgetting builds nothing by itself";
  stage->removeChild(sprite);
  stage->addChild(sprite);
  EXPECT_EQ(sprite->builds, 2);
  EXPECT_EQ(sprite->numChildren(), 1);
  sprite->removeChildren(0, -1, true);
  sprite->rebuild();
  // Builds at once and uses up the armed moment, so the return to the stage leaves the count at 3,
  // not 4.
  sprite->ensureBuilt();
  stage->removeChild(sprite);
  stage->addChild(sprite);
  EXPECT_EQ(sprite->builds, 3) << "asked for first, the stage does not build it a second time";
}
