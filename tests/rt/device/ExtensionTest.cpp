#include <gtest/gtest.h>

#include <cmath>

#include "runtime/device/ExtensionError.h"
#include "runtime/device/ExtensionRegistry.h"
#include "runtime/device/standin/AdBridgeStandIn.h"
#include "runtime/device/standin/ContactStandIn.h"
#include "runtime/device/standin/TnkStandIn.h"
#include "tests/rt/device/TestClock.h"

namespace {

using rt::ExtensionArgs;
using rt::ExtensionError;
using rt::ExtensionValue;

// Gives 0 if fn succeeds, in which case message is left as it was. Exceptions of other types pass
// through and fail the test.
int errorOf(const std::function<void()>& fn, std::string* message = nullptr) {
  try {
    fn();
  } catch (const ExtensionError& e) {
    if (message) *message = e.what();
    return e.errorId();
  }
  return 0;
}

TEST(ExtensionRegistry, UnknownExtensionsFunctionsAndArgumentsGiveClearErrors) {
  // Declared before the registry so that it outlives the extension that gets its delayed calls.
  devtest::TestClock clock;
  rt::ExtensionRegistry registry;
  registry.emplace<rt::AdBridgeStandIn>(clock.delayedCall());
  registry.emplace<rt::ContactStandIn>();

  EXPECT_EQ(registry.find("com.tez.Missing"), nullptr);
  std::string message;
  EXPECT_EQ(errorOf([&] { registry.open("com.tez.Missing"); }, &message), ExtensionError::kNoSuchExtension);
  EXPECT_NE(message.find("com.tez.Missing"), std::string::npos);

  // Arguments are counted from 1 in the messages. A missing one is reported like one of the wrong
  // kind, and the text "5" is not accepted as a number. The last row is a call that succeeds.
  struct Case {
    const char* id;
    const char* function;
    ExtensionArgs args;
    int error;
    const char* says;
  } cases[] = {
      {"com.tez.AdTEZANE", "showBanner", {}, ExtensionError::kNoSuchFunction, "showBanner"},
      {"com.tez.AdTEZANE",
       "cacheInterstitial",
       {},
       ExtensionError::kBadArguments,
       "argument 1 must be a text"},
      {"com.tez.AdTEZANE", "show", {"unit", "5", 14, 12}, ExtensionError::kBadArguments, "argument 2"},
      {"com.tez.ContactMgr", "isInstalledApp", {42}, ExtensionError::kBadArguments, "isInstalledApp"},
      {"com.tez.ContactMgr", "GetDp", {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + "." + c.function);
    std::string says;
    EXPECT_EQ(errorOf([&] { registry.call(c.id, c.function, c.args); }, &says), c.error);
    EXPECT_NE(says.find(c.says), std::string::npos) << says;
  }
  // A call refused for its arguments is not recorded as made.
  EXPECT_TRUE(registry.open("com.tez.AdTEZANE").callsOf("cacheInterstitial").empty());
  // Registering the same extension a second time is a programming error, hence a logic_error and
  // not an ExtensionError.
  EXPECT_THROW(registry.emplace<rt::ContactStandIn>(), std::logic_error);
}

TEST(ExtensionRegistry, StatusListenersMayRemoveThemselvesWhileEventsAreDelivered) {
  rt::TnkStandIn tnk;
  std::vector<std::string> heard;
  // Declared ahead because the first listener refers to it before the second one exists. Both ids
  // are captured by reference and read when the event arrives, by which time they are set.
  int second = 0;
  int first = tnk.addStatusListener([&](const rt::ExtensionStatus& s) {
    heard.push_back("first " + s.code);
    tnk.removeStatusListener(first);
    tnk.removeStatusListener(second);
  });
  second = tnk.addStatusListener([&](const rt::ExtensionStatus& s) { heard.push_back("second " + s.code); });
  // The first listener removes itself and the second during this delivery, so the second must not
  // hear even this event, and the next one finds nobody.
  tnk.sendNativeStatus("tnkOnClose", "level");
  tnk.sendNativeStatus("tnkOnClose");
  EXPECT_EQ(heard, std::vector<std::string>{"first tnkOnClose"});
}

// Fractions are cut off, so 2.9 gives 2. NaN and 1e300 have no int value, and converting them
// directly would be undefined, so the caller's fallback is returned. Texts are not read as
// booleans, nor numbers as texts.
TEST(ExtensionValue, UntrustedKindsFallBackInsteadOfMisreading) {
  EXPECT_EQ(ExtensionValue(2.9).asInt(), 2);
  EXPECT_EQ(ExtensionValue(std::nan("")).asInt(-1), -1);
  EXPECT_EQ(ExtensionValue(1e300).asInt(-1), -1);
  EXPECT_EQ(ExtensionValue("TRUE").asBool(), false);
  EXPECT_EQ(ExtensionValue(7).asString(), "");
  EXPECT_EQ(ExtensionValue(ExtensionValue::List{1, "a", nullptr}).describe(), "[1, \"a\", null]");
}

// The answers come from fields the test sets beforehand, and requests are kept in lists to look at
// afterwards.
TEST(ContactStandIn, AnswersTheDeviceQuestions) {
  rt::ContactStandIn contact;
  contact.screenHeightDp = 400;
  contact.installed.insert("com.tez.other");
  EXPECT_EQ(contact.call("GetDp").asInt(), 400);
  EXPECT_TRUE(contact.call("isInstalledApp", {"com.tez.other"}).asBool());
  EXPECT_FALSE(contact.call("isInstalledApp", {"com.tez.none"}).asBool());
  EXPECT_EQ(contact.call("ToastMsg", {"File saved! /sdcard/VOPA_ZELU/FOOD_1.jpg"}), ExtensionValue(""));
  contact.call("MediaScan", {"/sdcard/VOPA_ZELU/FOOD_1.jpg"});
  // Sharing a picture must not count as scanning it: the list of scanned files still holds a
  // single entry.
  contact.call("ShareImage", {"/sdcard/VOPA_ZELU/FOOD_1.jpg", "SHARE"});
  EXPECT_EQ(contact.toasts(), std::vector<std::string>{"File saved! /sdcard/VOPA_ZELU/FOOD_1.jpg"});
  EXPECT_EQ(contact.scannedFiles(), std::vector<std::string>{"/sdcard/VOPA_ZELU/FOOD_1.jpg"});
}

}  // namespace
