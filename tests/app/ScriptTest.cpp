/*
 * Checks the two text inputs of the host: the script, parsed line by line into commands, and the
 * command line, parsed into options. Good input is compared field by field. Bad input goes through
 * tables that pair a source with a fragment of the expected message, so the rest of the wording
 * can change without breaking a test.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Script.h"

namespace {

using Kind = app::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
  auto s = app::parseScript(
      "# a player's session\n"
      "wait 1.5\n"
      "tap 240 400\n"
      "  down 10 20  \n"
      "move 11 21\n"
      "up 12 22\n"
      "\n"
      "drag 0 0 100 50 0.5\n"
      "key back\n"
      "key enter\n"
      "text Zelu the baker\n"
      "deactivate\n"
      "activate\n"
      "shot out/hub.png\n");
  // Stops the test here on a parse error, because the indexing below needs all twelve commands.
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 12u);
  EXPECT_EQ(s.commands[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[2].kind, Kind::Down);
  // This command is indented and has trailing spaces in the source, and neither may affect its
  // numbers.
  EXPECT_FLOAT_EQ(s.commands[2].y, 20);
  const auto& drag = s.commands[5];
  EXPECT_EQ(drag.kind, Kind::Drag);
  EXPECT_FLOAT_EQ(drag.x2, 100);
  EXPECT_FLOAT_EQ(drag.y2, 50);
  EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
  EXPECT_EQ(s.commands[7].text, "enter");
  // The text argument is the rest of the line with its inner spaces, not just the first word.
  EXPECT_EQ(s.commands[8].text, "Zelu the baker");
  EXPECT_EQ(s.commands[11].text, "out/hub.png");
  EXPECT_EQ(s.commands[11].line, 14);
}

TEST(Script, ReportsTheFirstBadLine) {
  struct Case {
    const char* source;
    int line;
    const char* says;
  } cases[] = {
      {"jump 1 2\n", 1, "unknown command 'jump'"},
      {"wait\n", 1, "expected 'wait SECONDS'"},
      {"wait 1\ntap 10\n", 2, "expected 'tap X Y'"},
      {"tap 10 y\n", 1, "'y' is not a number"},
      {"tap 10 20 30\n", 1, "expected 'tap X Y'"},
      {"wait -1\n", 1, "0 seconds or more"},
      {"wait nan\n", 1, "not a number"},
      {"drag 0 0 1 1\n", 1, "drag X1 Y1 X2 Y2 SECONDS"},
      {"key home\n", 1, "'key back' or 'key enter'"},
      {"text\n", 1, "something to type"},
      {"shot\n", 1, "shot FILE.png"},
      {"shot out.jpg\n", 1, "must end in .png"},
      {"# fine\n\nwait 1\nwait 1x\n", 4, "not a number"},
  };
  for (const Case& c : cases) {
    auto s = app::parseScript(c.source);
    // The error is dereferenced right below, so a source that parses by mistake has to end the
    // test here.
    ASSERT_TRUE(s.error) << c.source;
    EXPECT_EQ(s.error->line, c.line) << c.source;
    EXPECT_NE(s.error->message.find(c.says), std::string::npos) << c.source << " -> " << s.error->message;
  }
  auto s = app::parseScript("wait 1\nfly\n");
  EXPECT_EQ(s.commands.size(), 1u);  // what came before the bad line
  EXPECT_EQ(s.error->describe("run.txt"), "run.txt:2: unknown command 'fly'");
}

// Mixes flags that stand alone, such as --headless and --trace, with options that take the next
// argument as their value, so a parser that consumed one argument too many or too few would shift
// everything after it.
TEST(Options, ParsesTheHostSettings) {
  auto r = app::parseOptions({"--headless",
                              "--seconds",
                              "2.5",
                              "--script",
                              "s.txt",
                              "--shot",
                              "a.png",
                              "--storage",
                              "/tmp/st",
                              "--sdcard",
                              "/tmp/sd",
                              "--portal",
                              "http://127.0.0.1:9",
                              "--contest",
                              "http://127.0.0.1:8",
                              "--locale",
                              "ja_JP",
                              "--seed",
                              "42",
                              "--net-timeout",
                              "3",
                              "--trace"});
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.trace);
  // seconds and seed are dereferenced because they may be unset, whereas netTimeout is a plain
  // number that is 30 when the option is not given.
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.shot, "a.png");
  EXPECT_EQ(o.sdcard, "/tmp/sd");
  EXPECT_EQ(o.contest, "http://127.0.0.1:8");
  EXPECT_EQ(o.locale, "ja_JP");
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_DOUBLE_EQ(o.netTimeout, 3);
  EXPECT_DOUBLE_EQ(app::parseOptions({}).options.netTimeout, 30);
}

// Covers an unknown name, a value missing at the end of the line, and values of the wrong form or
// range. A timeout of 0 is refused here, although a script may wait 0 seconds.
TEST(Options, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--script"}, "--script needs a value"},
      {{"--seconds", "soon"}, "--seconds needs a number"},
      {{"--seconds", "-1"}, "--seconds needs a number"},
      {{"--seed", "1.5"}, "--seed needs a whole number"},
      {{"--net-timeout", "0"}, "--net-timeout needs a number"},
      {{"--shot", "a.jpg"}, "must end in .png"},
  };
  for (const Case& c : cases) {
    auto r = app::parseOptions(c.args);
    // Printing args[0] requires every case to have at least one argument.
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args[0] << " -> " << r.error;
  }
}

}  // namespace
