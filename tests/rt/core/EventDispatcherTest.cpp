/*
 * Checks how events reach listeners: bubbling and stopping, what makes two listeners the same,
 * changes made during a dispatch, and objects that die while still registered. A listener is known
 * by an object and method or by a key address, and adding or removing it uses that same identity.
 * The tests collect calls in logs or counters held outside the dispatcher. The later ones use a
 * popup that registers on the stage and goes away before or during the call, which needs the
 * dispatcher to notice and outlast its listeners' objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/app/App.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"

using namespace rt;

namespace {

struct Recorder {
  // A pointer, so that several recorders can write to one log and their order can be compared.
  std::vector<std::string>* log;
  std::string tag;
  void onEvent(Event& e) { log->push_back(tag + ":" + e.type()); }
  // Takes no event: the dispatcher accepts member functions with or without the parameter.
  void onPlain() { log->push_back(tag + ":plain"); }
};

// Three nested sprites that each log when "ping" reaches them. The listeners capture this, so a
// Chain must stay where it was made and not be copied or moved.
struct Chain {
  std::shared_ptr<Sprite> top = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> mid = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> leaf = std::make_shared<Sprite>();
  std::vector<std::string> log;
  Chain() {
    top->addChild(mid);
    mid->addChild(leaf);
    for (auto [o, tag] : {std::pair{top.get(), "top"}, {mid.get(), "mid"}, {leaf.get(), "leaf"}}) {
      o->addEventListener("ping", o, [this, tag = std::string(tag)](Event& e) {
        // While the event bubbles the target remains the sprite it was sent from, whichever one is
        // listening.
        EXPECT_EQ(e.target(), leaf.get());
        log.push_back(tag);
      });
    }
  }
};

// A popup that listens on the stage for the back key. The count is outside the object, so a call on
// a destroyed one is seen even without the address sanitizer.
struct BackKeyPopup : Sprite {
  static inline int calls = 0;
  // Where the owning pointer lives; left null, the popup does not release itself.
  std::shared_ptr<BackKeyPopup>* holder = nullptr;
  int seen = 0;
  void onKey(Event&) {
    ++calls;
    if (holder) holder->reset();  // closes and lets go of itself from its own listener
    // Written after the release on purpose: the object must still exist for the rest of its own
    // call.
    ++seen;
  }
  void onPlain() { ++calls; }
};

}  // namespace

TEST(EventDispatcher, BubblesOnlyWhenAsked) {
  Chain c;
  c.leaf->dispatchEventWith("ping", false);
  EXPECT_EQ(c.log, (std::vector<std::string>{"leaf"}));
  c.log.clear();
  c.leaf->dispatchEventWith("ping", true);
  EXPECT_EQ(c.log, (std::vector<std::string>{"leaf", "mid", "top"}));
}

TEST(EventDispatcher, StopPropagationAndStopImmediate) {
  Chain c;
  // Added after Chain's own listener on mid, so it is called second and "mid" is already in the
  // log.
  c.mid->addEventListener("ping", &c, [&](Event& e) {
    c.log.push_back("mid-stopper");
    e.stopPropagation();
  });
  c.leaf->dispatchEventWith("ping", true);
  // The rest of mid's listeners still run; top does not.
  EXPECT_EQ(c.log, (std::vector<std::string>{"leaf", "mid", "mid-stopper"}));

  Chain d;
  // Takes away Chain's own listener, which would otherwise log "leaf" first.
  d.leaf->removeEventListeners();
  d.leaf->addEventListener("ping", &d, [&](Event& e) {
    d.log.push_back("first");
    // Ends both the remaining listeners on leaf and the bubbling: neither "second" nor "mid"
    // follows.
    e.stopImmediatePropagation();
  });
  d.leaf->addEventListener("ping", &d.log, [&](Event&) { d.log.push_back("second"); });
  d.leaf->dispatchEventWith("ping", true);
  EXPECT_EQ(d.log, (std::vector<std::string>{"first"}));
}

TEST(EventDispatcher, ListenerIdentityByObjectAndMethodOrKey) {
  EventDispatcher d;
  std::vector<std::string> log;
  Recorder a{&log, "a"}, b{&log, "b"};
  d.addEventListener("e", &a, &Recorder::onEvent);
  d.addEventListener("e", &a, &Recorder::onEvent);  // same listener: once
  d.addEventListener("e", &a, &Recorder::onPlain);  // other method: separate
  d.addEventListener("e", &b, &Recorder::onEvent);  // other object: separate
  // The address of key is the identity; its value is not used. Two lambdas cannot be compared, so
  // the second one under this key is ignored and keyed ends at 1, not 101.
  int key = 0, keyed = 0;
  d.addEventListener("e", &key, [&](Event&) { ++keyed; });
  d.addEventListener("e", &key, [&](Event&) { keyed += 100; });  // same key: ignored
  d.dispatchEventWith("e");
  EXPECT_EQ(log, (std::vector<std::string>{"a:e", "a:plain", "b:e"}));
  EXPECT_EQ(keyed, 1);

  d.removeEventListener("e", &a, &Recorder::onEvent);
  d.removeEventListener("e", &key);
  EXPECT_FALSE(d.hasEventListener("e", &a, &Recorder::onEvent));
  EXPECT_TRUE(d.hasEventListener("e", &a, &Recorder::onPlain));
  log.clear();
  d.dispatchEventWith("e");
  EXPECT_EQ(log, (std::vector<std::string>{"a:plain", "b:e"}));
  EXPECT_EQ(keyed, 1);
  d.removeEventListeners("e");
  EXPECT_FALSE(d.hasEventListener("e"));

  struct Derived : Recorder {};
  Derived derived{{&log, "derived"}};
  // The method belongs to the base class and the object pointer to the derived one; adding and
  // removing must reduce them to the same identity, or the listener could not be taken off.
  d.addEventListener("e", &derived, &Recorder::onEvent);  // a base-class method through a derived pointer
  d.removeEventListener("e", &derived, &Recorder::onEvent);
  EXPECT_FALSE(d.hasEventListener("e"));
}

TEST(EventDispatcher, ChangesDuringDispatch) {
  EventDispatcher d;
  std::vector<std::string> log;
  int k1 = 0, k2 = 0, k3 = 0;
  d.addEventListener("e", &k1, [&](Event&) {
    log.push_back("one");
    d.removeEventListener("e", &k2);                                        // later in this dispatch: skipped
    d.addEventListener("e", &k3, [&](Event&) { log.push_back("three"); });  // waits for the next one
  });
  d.addEventListener("e", &k2, [&](Event&) { log.push_back("two"); });
  d.dispatchEventWith("e");
  EXPECT_EQ(log, (std::vector<std::string>{"one"}));
  log.clear();
  d.dispatchEventWith("e");
  // The first listener runs its two changes again here: k2 is already gone, and k3 is already
  // registered, so "three" is logged once.
  EXPECT_EQ(log, (std::vector<std::string>{"one", "three"}));
}

TEST(EventDispatcher, TypedMemberListenerSkipsOtherEventClasses) {
  struct Special : Event {
    Special() : Event("e") {}
    int value = 7;
  };
  struct Listener {
    int seen = 0;
    void on(Special& s) { seen += s.value; }
  } l;
  EventDispatcher d;
  d.addEventListener("e", &l, &Listener::on);
  // A plain event under the right name but of the base class. The listener must be passed over, as
  // it would read a field that this event does not have; only the Special below adds its 7.
  d.dispatchEventWith("e");
  Special s;
  d.dispatchEvent(s);
  EXPECT_EQ(l.seen, 7);
}

TEST(EventDispatcher, DisposeDropsListenersAndPayloadTravels) {
  auto s = std::make_shared<Sprite>();
  int got = 0;
  s->addEventListener("e", &got, [&](Event& e) { got = *e.dataAs<int>(); });
  s->dispatchEventWith("e", false, 42);
  EXPECT_EQ(got, 42);
  s->dispose();
  EXPECT_FALSE(s->hasEventListener("e"));
}

TEST(EventDispatcher, DestroyedObjectsMemberListenersAreSkippedAndDropped) {
  App app;
  // The counter is shared by all popups, so each test that reads it has to start from zero.
  BackKeyPopup::calls = 0;
  {
    auto popup = std::make_shared<BackKeyPopup>();
    app.stage().addEventListener(Event::KEY_DOWN, popup.get(), &BackKeyPopup::onKey);
    app.stage().addEventListener("plain", popup.get(), &BackKeyPopup::onPlain);
    popup->dispose();  // disposed and destroyed without taking its listeners off the stage
  }
  // Key presses wait for a frame, while the "plain" event below is dispatched at once; both paths
  // must leave out the dead popup.
  app.keyDown(27);
  app.runFrames(1);
  app.stage().dispatchEventWith("plain");
  EXPECT_EQ(BackKeyPopup::calls, 0);
  // The entry is not just skipped but taken out, so dead popups do not pile up on the stage.
  EXPECT_FALSE(app.stage().hasEventListener(Event::KEY_DOWN));
  EXPECT_FALSE(app.stage().hasEventListener("plain"));

  // A disposed object that is still alive keeps hearing: only destruction ends its listeners.
  auto kept = std::make_shared<BackKeyPopup>();
  app.stage().addEventListener(Event::KEY_DOWN, kept.get(), &BackKeyPopup::onKey);
  kept->dispose();
  app.keyDown(27);
  app.runFrames(1);
  EXPECT_EQ(kept->seen, 1);
}

TEST(EventDispatcher, MemberListenerReleasingItsObjectFinishesItsCall) {
  auto stage = std::make_shared<Stage>();
  auto popup = std::make_shared<BackKeyPopup>();
  std::weak_ptr<BackKeyPopup> weak = popup;
  // Points at the test's own variable, the only owner, so the reset in onKey() leaves the popup
  // alive through the dispatcher's hold alone.
  popup->holder = &popup;
  stage->addEventListener(Event::KEY_DOWN, popup.get(), &BackKeyPopup::onKey);
  stage->dispatchEventWith(Event::KEY_DOWN, false, 27);
  EXPECT_EQ(popup, nullptr);
  // The dispatcher's hold lasts for the call and no longer: once it returns, the popup is
  // destroyed and its listener is gone with it.
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(stage->hasEventListener(Event::KEY_DOWN));
}
