/*
 * Takes the app from launch to the title screen and then passes device events on to the game.
 * onAddedToStage shows the splash and settles language and ids; after that createPrismScreen
 * builds the Game root beneath the splash and listens to the device. chkLoaded waits for the
 * splash's minimum time, fades it to white and starts the version check, and removeLogo opens the
 * title. The settings are static and must be final before Game is constructed, which reads debug
 * and adFlag.
 */
#include "game/Main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/adtez/OfferwallService.h"
#include "game/manager/AdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/ExitDialog.h"
#include "game/ui/PopExit.h"
#include "game/util/Instances.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/device/Device.h"
#include "runtime/device/KeyboardEvent.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/events/Event.h"
#include "runtime/storage/AmfDecoder.h"
#include "runtime/storage/AmfEncoder.h"
#include "runtime/storage/AmfObject.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

using rt::amf3::AmfObject;
using rt::amf3::AmfValue;

// The settings go back to their start values with every reset of the game's single instances.
const bool s_settingsReset = [] {
  // Runs during static initialisation; the bool only gives the lambda a place to run.
  Instances::onEveryReset(&Main::resetSettings);
  return true;
}();

// Null without an app. createPrismScreen, the repeats of chkLoaded and removeLogo are all
// scheduled through it, so the start advances only with an app.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

}  // namespace

// A static setting added later needs its line here too, or its value carries over a reset.
void Main::resetSettings() {
  LANG = "en";
  PLATFORM = std::string(ANDROID);
  DEVICE_ID.clear();
  AD_ID.clear();
  APP_ID = "com.tez.mozelu";
  GAME_VERSION = 1;
  GAME_VERSION_TEXT = "1";
  debug = false;
  adFlag = true;
  SAFE_WIDTH = 0;
}

std::string Main::langOf(std::string_view localeName) {
  // A plain, case-sensitive search: "ko-KR" gives "ko", "ja_JP" gives "ja", and an empty name
  // falls through to "en".
  if (localeName.find("ko") != std::string_view::npos) return "ko";
  if (localeName.find("ja") != std::string_view::npos) return "ja";
  return "en";
}

Main::StageSize Main::stageSizeFor(int width, int height, bool iosScreen) {
  StageSize size;
  if (!iosScreen || width <= 0) return size;
  // Compared in whole numbers: 2 × height against 3 × width is exact where 1.5 as a ratio is not.
  const long long h2 = 2LL * height, w3 = 3LL * width;
  // 768 by 1024 compares 2048 with 2304 and gets 600; 640 by 960 has 1920 on both sides and gets
  // 532; a taller screen keeps the defaults. The safe width is half of what exceeds 480: (600 -
  // 480) / 2 is 60, and (532 - 480) / 2 is 26.
  if (h2 < w3) {
    size.width = 600;
    size.safeWidth = 60;
  } else if (h2 == w3) {
    size.width = 532;
    size.safeWidth = 26;
  }
  return size;
}

std::string Main::logoNameFor(int width, int height, bool iosScreen) {
  if (!iosScreen || width <= 0) return "logo";
  const long long h2 = 2LL * height, w3 = 3LL * width;
  // Uses the same comparison as stageSizeFor: 750 by 1334 gives "logo169", 768 by 1024 "logo43",
  // 640 by 960 "logo32".
  return h2 > w3 ? "logo169" : h2 < w3 ? "logo43" : "logo32";
}

std::vector<std::uint8_t> Main::deviceIdBytes(const std::string& id) {
  AmfObject object;
  object.set("id", AmfValue(id));
  auto bytes = rt::amf3::AmfEncoder::encode(AmfValue(std::move(object)));
  // An encoding failure becomes an empty list, which writeDeviceFile treats like a failed write.
  return bytes ? std::move(bytes).value() : std::vector<std::uint8_t>{};
}

// Reverses deviceIdBytes. Bytes that do not decode, hold no object, or lack a valid "id" text all
// give nullopt, and getDeviceId then makes a new id.
std::optional<std::string> Main::deviceIdFrom(const std::vector<std::uint8_t>& bytes) {
  auto value = rt::amf3::AmfDecoder::decode(bytes);
  if (!value) return std::nullopt;
  const AmfObject* object = value.value().object();
  if (!object) return std::nullopt;
  const AmfValue* id = object->find("id");
  if (!id || !id->string() || !validDeviceId(*id->string())) return std::nullopt;
  return *id->string();
}

bool Main::validDeviceId(std::string_view id) {
  // Accepts 1 to 128 characters from '!' to '~'. Bytes of 0x80 and above fail whether char is
  // signed or not: as negatives they miss the first test, as positives the second.
  return !id.empty() && id.size() <= 128 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::string Main::noneDeviceId() {
  // Digits drawn one by one: the text of a random fraction can read "1e-07" or run short.
  std::string id = "none";
  // "none" and 16 digits make 20 characters, which validDeviceId accepts when the file is read
  // back.
  for (int i = 0; i < 16; ++i) id += static_cast<char>('0' + rt::randomInt(10));
  return id;
}

Main::Main() {
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &Main::onAddedToStage);
}

Main::~Main() {
  // _listening is set only in createPrismScreen, so a start that never got that far has nothing to
  // remove.
  if (_listening && platform().device) {
    rt::EventDispatcher& events = platform().device->events();
    events.removeEventListener(rt::Event::KEY_DOWN, this, &Main::keyboardEvent);
    events.removeEventListener(rt::Event::DEACTIVATE, this, &Main::deactivateHandler);
    events.removeEventListener(rt::Event::ACTIVATE, this, &Main::activateHandler);
  }
}

ExitDialog& Main::exitDialog() {
  return ExitDialog::Link::get();
}

void Main::onAddedToStage() {
  // Being added to the stage again must not run the start a second time.
  if (_started) return;
  _started = true;
  rt::trace("main", "start");
  AdMgr::wireServices();
  getAppVersion();
  rt::Device* device = platform().device;
  if (debug) {
    DEVICE_ID = "test111111";
    AD_ID = "test_adid";
    if (auto* j = juggler()) j->delayedCall(this, POLL_TIME, [this] { createPrismScreen(); });
  } else {
    if (device) {
      // The answer may arrive after this object is gone, so the weak pointer is tested before this
      // is used. That works only while Main is owned by a shared_ptr.
      device->requestAdvertisingId([this, life = weak_from_this()](const std::string& id) {
        if (!life.expired()) setAdid(id);
      });
    }
    AdService::get().preLoad();
  }
  setLocale();

  // The splash, stretched to the whole screen, for at least LOGO_TIME.
  int width = 480, height = 800;
  if (device) {
    width = device->overlay().screenWidth();
    height = device->overlay().screenHeight();
  }
  const std::string logo = logoNameFor(width, height, ios());
  // A missing picture does not stop the start: an empty image takes its place and its size.
  if (auto texture = Assets::getTexture(logo)) {
    _logo = std::make_shared<rt::Image>(texture);
  } else {
    rt::trace("asset", "no splash picture " + logo);
    _logo = std::make_shared<rt::Image>(nullptr);
  }
  _logo->setWidth(static_cast<float>(width));
  _logo->setHeight(static_cast<float>(height));
  _logo->touchable = false;
  addChild(_logo);
  _logoTimeOver = false;
  if (auto* j = juggler()) j->delayedCall(this, LOGO_TIME, [this] { endLogoTime(); });

  // The exit dialog quits on every platform; only Android has the back key that opens it.
  // (A dialog installed before the start, a test's stand-in, stays.)
  if (!ExitDialog::Link::isWired()) {
    PopExit& exitPop = PopExit::getInstance();
    ExitDialog::Link::install(&exitPop);
    if (android()) {
      exitPop.x = static_cast<float>(width / 2), exitPop.y = static_cast<float>(height / 2);
      addChild(exitPop.shared());
      exitPop.setMain(this);
    }
  }

  SoundMgr::getInstance().init();
}

void Main::getAppVersion() {
  if (!platform().device) return;
  GAME_VERSION_TEXT = platform().device->appVersion();
  // strtod reads the leading number only: "1.2.3" gives 1.2, and text without a number gives 0.
  // GAME_VERSION_TEXT keeps the full text.
  GAME_VERSION = std::strtod(GAME_VERSION_TEXT.c_str(), nullptr);
}

void Main::setLocale() {
  LANG = langOf(platform().device ? platform().device->locale().name() : std::string());
  rt::trace("main", "language " + LANG);
}

void Main::endLogoTime() {
  _logoTimeOver = true;
}

void Main::setAdid(const std::string& id) {
  // Stored first, because getDeviceId falls back on AD_ID off Android.
  AD_ID = id;
  getDeviceId();
}

// A stored id wins, so the id stays the same from run to run. Otherwise it comes from the device
// service on Android or the advertising id elsewhere, and failing that from noneDeviceId.
void Main::getDeviceId() {
  rt::Storage* storage = platform().storage;
  auto file = storage ? storage->applicationFile(DEVICE_FILE) : std::nullopt;
  std::optional<std::string> stored;
  if (file && storage->exists(*file)) {
    auto bytes = storage->readBytes(*file);
    if (bytes) stored = deviceIdFrom(bytes.value());
    // A file that holds no id is replaced below by one that does.
    if (!stored) rt::trace("main", "device-id file unreadable");
  }
  if (stored) {
    DEVICE_ID = *stored;
  } else {
    std::string id;
    if (android()) {
      if (platform().device) id = platform().device->serviceDeviceId();
    } else {
      id = AD_ID;
    }
    // "0" needs its own test, since validDeviceId accepts it as one printable character.
    if (!validDeviceId(id) || id == "0") id = noneDeviceId();
    DEVICE_ID = id;
    _deviceFileWritten = false;
    writeDeviceFile();
  }
  // Scheduled whether or not the file was written; a failing write retries on its own and does not
  // hold up the start.
  if (auto* j = juggler()) j->delayedCall(this, POLL_TIME, [this] { createPrismScreen(); });
}

void Main::writeDeviceFile() {
  rt::Storage* storage = platform().storage;
  auto file = storage ? storage->applicationFile(DEVICE_FILE) : std::nullopt;
  // Built again on each attempt, so a retry writes the id in force at that moment.
  const std::vector<std::uint8_t> bytes = deviceIdBytes(DEVICE_ID);
  if (file && !bytes.empty() && storage->writeBytes(*file, bytes).ok()) {
    _deviceFileWritten = true;
    rt::trace("file", std::string("written ") + std::string(DEVICE_FILE));
    return;
  }
  // The id the servers learn this run must survive the next start: try again later.
  rt::trace("file", std::string("write failed ") + std::string(DEVICE_FILE) + ": trying again");
  if (auto* j = juggler()) j->delayedCall(this, DEVICE_FILE_RETRY, [this] { writeDeviceFile(); });
}

void Main::createPrismScreen() {
  rt::Device* device = platform().device;
  int width = 480, height = 800;
  if (device) {
    width = device->overlay().screenWidth();
    height = device->overlay().screenHeight();
  }
  const StageSize size = stageSizeFor(width, height, ios());
  SAFE_WIDTH = size.safeWidth;
  _game = std::make_shared<Game>();
  // Index 0 puts the root beneath the stage's other children, so the splash keeps covering it. The
  // root has to be on the stage before createRoot, because setMain passes on screens made during
  // the build.
  if (platform().app) platform().app->stage().addChildAt(_game, 0);
  if (device) {
    device->overlay().setGameRoot(_game);
    device->setKeepAwake(true);
    rt::EventDispatcher& events = device->events();
    events.addEventListener(rt::Event::KEY_DOWN, this, &Main::keyboardEvent);
    events.addEventListener(rt::Event::DEACTIVATE, this, &Main::deactivateHandler);
    events.addEventListener(rt::Event::ACTIVATE, this, &Main::activateHandler);
    _listening = true;
  }
  createRoot();
}

void Main::createRoot() {
  _game->setMain(this);
  chkLoaded();
}

void Main::chkLoaded() {
  // The id may be ready before or after the splash time ends. Asking again every POLL_TIME makes
  // the start wait for the later of the two.
  if (!_logoTimeOver) {
    if (auto* j = juggler()) j->delayedCall(this, POLL_TIME, [this] { chkLoaded(); });
    return;
  }
  // The splash fades to white: a white cover over it turns opaque.
  if (_logo) {
    auto white = std::make_shared<rt::Quad>(_logo->width(), _logo->height(), 0xFFFFFF);
    white->alpha = 0;
    white->touchable = false;
    white->name = "splashWhite";
    addChild(white);
    if (auto* j = juggler()) j->tween(*white, FADE_TIME, {{"alpha", 1.f}});
  }
  if (auto* j = juggler()) j->delayedCall(this, FADE_TIME, [this] { removeLogo(); });
  // The version check goes out while the fade runs, so both waits overlap.
  _versionSent = true;
  ConnectMgr::getInstance().chkVersion();
}

void Main::removeLogo() {
  if (_logo) {
    _logo->removeFromParent(true);
    _logo.reset();
  }
  // The cover is not kept in a member; its name is the only way back to it, so it must match the
  // one set in chkLoaded.
  if (auto white = getChildByName("splashWhite")) white->removeFromParent(true);
  _game->init();
}

void Main::keyboardEvent(rt::Event& e) {
  auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
  // Other keys are left untouched for later listeners; only the back key is consumed and opens the
  // exit dialog.
  if (!key || key->keyCode() != rt::KeyboardEvent::BACK) return;
  key->preventDefault();
  key->stopImmediatePropagation();
  exitDialog().init();
}

void Main::deactivateHandler() {
  // Lets the device sleep while the game is in the background; activateHandler turns this back on.
  if (platform().device) platform().device->setKeepAwake(false);
  if (_game) _game->pauseGame();
  if (android()) OfferwallService::get().igawEnd();
}

void Main::activateHandler() {
  if (android()) OfferwallService::get().igawStart();
  if (platform().device) platform().device->setKeepAwake(true);
  if (_game) _game->continueGame();
  AdService::get().activeAdTez();
}

void Main::setVisibleGame(bool shown) {
  if (platform().device) platform().device->overlay().setVisibleGame(shown);
}

void Main::touchableGame(bool takesTouches) {
  // Does nothing until createPrismScreen has made the root.
  if (_game && platform().device) platform().device->overlay().touchableGame(takesTouches);
}

}  // namespace game
