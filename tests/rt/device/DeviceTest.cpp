/*
 * Tests the device layer without a real system behind it. Calls that leave the program end in a
 * fake backend that notes them, while answers and notices coming back are held until a later
 * update of the Device. The tests call update by hand, which pins down the frame on which
 * something arrives. Locale splitting, alerts and keyboard focus are covered in the same way.
 */
#include <gtest/gtest.h>

#include "runtime/device/Device.h"
#include "runtime/device/DeviceBackend.h"
#include "runtime/device/KeyboardEvent.h"

namespace {

// Stands for the host system. Tests create it before the Device that receives its address, so it
// outlives that device. Text input is kept as a list because repeated switching would matter,
// whereas for staying awake the last state is enough.
struct FakeBackend : rt::DeviceBackend {
  std::string locale;
  std::vector<std::string> opened;
  std::vector<bool> textInput;
  bool awake = false;
  std::string systemLocale() override { return locale; }
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void keepScreenAwake(bool a) override { awake = a; }
  void setTextInput(bool on) override { textInput.push_back(on); }
};

// The name is kept as given, while the language is lower-cased. A script part such as Hant is
// skipped to reach the region, digits are allowed as a region, and an encoding after the dot is
// dropped. If the language part is not made of letters, the region is discarded too.
TEST(Locale, SplitsTheNamesDevicesGive) {
  struct Case {
    const char* name;
    const char* language;
    const char* region;
  } cases[] = {
      {"ko-KR", "ko", "KR"},
      {"ja_JP", "ja", "JP"},
      {"en_US.UTF-8", "en", "US"},
      {"zh-Hant-TW", "zh", "TW"},
      {"es-419", "es", "419"},
      {"fr", "fr", ""},
      {"", "", ""},
      {"C.UTF-8", "c", ""},
      {"12_KR", "", ""},
  };
  for (const auto& c : cases) {
    rt::Locale l(c.name);
    EXPECT_EQ(l.name(), c.name);
    EXPECT_EQ(l.language(), c.language) << c.name;
    EXPECT_EQ(l.region(), c.region) << c.name;
  }
}

// Three sources in order: the setting, then the backend, then en_US when neither names a locale.
TEST(Device, LocaleComesFromTheSettingElseTheSystem) {
  FakeBackend backend;
  backend.locale = "ja_JP";
  rt::DeviceSettings korean;
  korean.locale = "ko_KR";
  EXPECT_EQ(rt::Device(korean, &backend).locale().name(), "ko_KR");
  EXPECT_EQ(rt::Device({}, &backend).locale().name(), "ja_JP");
  backend.locale.clear();
  EXPECT_EQ(rt::Device({}, &backend).locale().name(), "en_US");
}

TEST(Device, AdvertisingIdArrivesOnALaterFrame) {
  rt::DeviceSettings settings;
  settings.advertisingId = "ad-1";
  rt::Device device(settings);
  std::vector<std::string> answers;
  device.requestAdvertisingId([&](const std::string& id) {
    answers.push_back(id);
    // Asking again from inside the answer must be possible, and the new request must not be served
    // by the update still running.
    device.requestAdvertisingId([&](const std::string& again) { answers.push_back("again " + again); });
  });
  device.update();  // the frame that asked
  EXPECT_TRUE(answers.empty());
  device.update();
  EXPECT_EQ(answers, std::vector<std::string>{"ad-1"});
  device.update();
  device.update();
  EXPECT_EQ(answers, (std::vector<std::string>{"ad-1", "again ad-1"}));
}

// Notices wait for update and keep their order, so the back key follows the deactivation. A
// repeated state is swallowed: a new device counts as active, and the second deactivate changes
// nothing.
TEST(Device, LifecycleNoticesReachTheGameOnceEachAtTheNextUpdate) {
  rt::Device device;
  std::vector<std::string> heard;
  for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE}) {
    device.events().addEventListener(type, &heard, [&heard](rt::Event& e) { heard.push_back(e.type()); });
  }
  device.events().addEventListener(rt::Event::KEY_DOWN, &heard, [&heard](rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
    heard.push_back(key && key->keyCode() == rt::KeyboardEvent::BACK ? "back" : "other key");
  });
  device.activate();  // already active: nothing
  device.deactivate();
  device.deactivate();  // the desktop reports focus loss and going to the background
  device.backKey();
  EXPECT_TRUE(heard.empty());
  device.update();
  device.activate();
  device.update();
  EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "back", "activate"}));
}

// Every address is recorded, but two of the five get through to the backend. The store address is
// turned into its web page on the way, and the web address passes unchanged.
TEST(Device, OpenedAddressesAreRecordedAndOnlyWebAndStorePagesReachTheSystem) {
  FakeBackend backend;
  rt::Device device({}, &backend);
  const char* urls[] = {"market://details?id=com.tez.other", "https://example.com/game?LANG=ko",
                        "file:///etc/passwd", "--help", "javascript:alert(1)"};
  for (const char* url : urls) device.openUrl(url);
  EXPECT_EQ(device.openedUrls(), std::vector<std::string>(std::begin(urls), std::end(urls)));
  EXPECT_EQ(backend.opened,
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tez.other",
                                      "https://example.com/game?LANG=ko"}));
}

TEST(Device, KeepAwakeAndExitReachTheHost) {
  FakeBackend backend;
  rt::Device device({}, &backend);
  device.setKeepAwake(true);
  EXPECT_TRUE(backend.awake);
  device.setKeepAwake(false);
  EXPECT_FALSE(backend.awake);
  // Exit does not end anything by itself; it raises a flag for the host to read.
  EXPECT_FALSE(device.exitRequested());
  device.exit();
  EXPECT_TRUE(device.exitRequested());
}

TEST(NativeAlert, ScriptedAnswersComeOnTheNextFrameOneAlertAtATime) {
  rt::Device device;
  std::vector<std::string> answers;
  auto record = [&](const char* who) {
    // The inner lambda outlives this call, so it copies who and refers only to the list, which
    // belongs to the test.
    return [&answers, who](int b) { answers.push_back(who + std::to_string(b)); };
  };
  // One scripted answer is used per update. The first alert takes 1, the second is offered 5 and
  // then 0.
  device.alert().scriptAnswers({1, 5, 0});
  device.alert().show("New game", "New free game ready. try it now?", {"NO", "YES"}, record("first"));
  device.alert().show("Second", "waits", {"OK"}, record("second"));
  // An alert without buttons could not be closed, so it is refused outright and does not join the
  // queue.
  EXPECT_THROW(device.alert().show("bad", "none", {}, nullptr), std::invalid_argument);
  EXPECT_TRUE(answers.empty());

  device.update();
  EXPECT_EQ(answers, std::vector<std::string>{"first1"});
  EXPECT_EQ(device.alert().current()->title, "Second");
  device.update();  // 5 is not a button of "Second": it stays open
  EXPECT_EQ(device.alert().current()->title, "Second");
  // Buttons count from 0 and "Second" has just one, so a direct answer of 1 is turned down as
  // well.
  EXPECT_FALSE(device.alert().answer(1));
  device.update();
  EXPECT_EQ(answers, (std::vector<std::string>{"first1", "second0"}));
  EXPECT_FALSE(device.alert().isOpen());
}

// An input field reduced to its text and a count of how often it lost the focus.
struct Field : rt::KeyboardTarget {
  std::string text;
  int lost = 0;
  void insertText(const std::string& s) override { text += s; }
  void deleteBackward() override { text.pop_back(); }
  void focusLost() override { ++lost; }
};

// Text typed with no focus goes nowhere, both before the first focus and after Enter. Moving from
// a to b tells a that it lost the focus but leaves text input switched on, so the backend sees one
// on and one off.
TEST(Keyboard, TypedTextGoesToTheFocusedInputAndEnterEndsTheEntry) {
  FakeBackend backend;
  rt::Device device({}, &backend);
  Field a, b;
  device.keyboard().typeText("lost");
  device.keyboard().focus(&a);
  device.keyboard().typeText("Ze");
  device.keyboard().focus(&b);
  device.keyboard().typeText("lu");
  device.keyboard().pressEnter();
  device.keyboard().typeText("!");
  EXPECT_EQ(a.text, "Ze");
  EXPECT_EQ(b.text, "lu");
  EXPECT_EQ(a.lost, 1);
  EXPECT_EQ(b.lost, 1);
  EXPECT_EQ(backend.textInput, (std::vector<bool>{true, false}));
}

}  // namespace
