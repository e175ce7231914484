/*
 * Runs parsed scripts against a fake target and compares what reached it with an expected log.
 * Each callback appends a short mark to one stream, so a single string shows both the order of the
 * inputs and where the frames fall between them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"

namespace {

// Records what the script did, frame by frame, as one line of text.
struct Recorder {
  std::ostringstream log;
  int frames = 0;
  bool quit = false;
  // The callbacks capture this, so the Recorder has to outlive the target and stay where it is.
  app::ScriptTarget target() {
    app::ScriptTarget t;
    t.frame = [this] {
      ++frames;
      log << "|";
    };
    t.down = [this](float x, float y) { log << "D" << x << "," << y; };
    t.move = [this](float x, float y) { log << "M" << x << "," << y; };
    t.up = [this](float x, float y) { log << "U" << x << "," << y; };
    t.key = [this](const std::string& k) { log << "K" << k; };
    t.type = [this](const std::string& s) { log << "T" << s; };
    t.deactivate = [this] { log << "off"; };
    t.activate = [this] { log << "on"; };
    t.shot = [this](const std::string& f) {
      log << "S" << f;
      return f == "bad.png" ? "disk full" : "";
    };
    t.finished = [this] { return quit; };
    return t;
  }
};

std::string run(const char* source, Recorder& r) {
  auto parsed = app::parseScript(source);
  EXPECT_FALSE(parsed.error);
  auto outcome = app::runScript(parsed.commands, r.target());
  EXPECT_TRUE(outcome.ok) << outcome.message;
  return r.log.str();
}

TEST(ScriptRunner, TurnsCommandsIntoInputAndFrames) {
  Recorder r;
  // A tap takes two frames, one after the press and one after the release. The shot adds none.
  EXPECT_EQ(run("tap 10 20\nkey back\ntext hi\ndeactivate\nactivate\nshot a.png\n", r),
            "D10,20|U10,20|Kback|Thi|off|on|Sa.png");
}

TEST(ScriptRunner, WaitsWholeFramesOnTheVirtualClock) {
  struct Case {
    const char* source;
    int frames;
  } cases[] = {
      {"wait 0\n", 0}, {"wait 0.5\n", 30}, {"wait 1\n", 60}, {"wait 0.01\n", 1}, {"wait 2.5\n", 150}};
  // At 60 frames a second, 0.5 s is 30 frames. 0.01 s is only 0.6 of a frame and still counts as
  // one, while 0 draws none.
  for (const Case& c : cases) {
    Recorder r;
    run(c.source, r);
    EXPECT_EQ(r.frames, c.frames) << c.source;
  }
}

TEST(ScriptRunner, DragsInEvenStepsEndingAtTheTarget) {
  Recorder r;
  // 0.05 s is three frames, so each move covers a third of the way: 10 across and 20 down.
  EXPECT_EQ(run("drag 0 0 30 60 0.05\n", r), "D0,0|M10,20|M20,40|M30,60|U30,60|");
}

TEST(ScriptRunner, StopsAtAFailedShotOrWhenTheGameQuits) {
  Recorder r;
  auto parsed = app::parseScript("wait 0.1\nshot bad.png\nwait 1\n");
  auto outcome = app::runScript(parsed.commands, r.target());
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.line, 2);
  EXPECT_EQ(outcome.message, "disk full");
  // Only the 0.1 s wait ran; the second wait would have added 60 frames.
  EXPECT_EQ(r.frames, 6);

  Recorder q;
  auto target = q.target();
  target.frame = [&q] {
    // Quitting in the third frame must cut short a wait of 600.
    if (++q.frames == 3) q.quit = true;
  };
  app::runScript(app::parseScript("wait 10\ntap 1 1\n").commands, target);
  EXPECT_EQ(q.frames, 3);
}

}  // namespace
