#pragma once
// The entry object: the first object of the run, on the plain display layer above the GPU stage
// (rt::Overlay::content). Its class-wide values are the build and device settings every other class
// reads. From the moment it is on the stage it reads the version and the language, asks for the
// advertising id, shows the splash for at least 0.4 s, fixes the device id once the advertising id is
// known, creates the GPU root `Game` on the stage, fades the splash to white once the root exists and
// the splash time is over, sends the version check and opens the title. For the rest of the run it
// relays the back key to the exit dialog and deactivation and activation to the root.
//
// The settings are plain class-wide values: tests set them, and Instances::resetAll() puts every one
// back to its value at start (so each test starts from a fresh build).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class Image;
}  // namespace rt

namespace game {

class Game;
class ExitDialog;

class Main : public rt::Sprite {
 public:
  static constexpr std::string_view ANDROID = "android";
  static constexpr std::string_view IOS = "ios";
  static constexpr std::string_view PC = "pc";

  /// "ko", "ja" or "en": decided once at start from the locale (langOf); read through Lang.
  static inline std::string LANG = "en";
  /// ANDROID in this build; tests switch it to IOS.
  static inline std::string PLATFORM = std::string(ANDROID);
  /// The player's id at the game service; "" until start-up has fixed it.
  static inline std::string DEVICE_ID;
  /// The device's advertising id; "" until it arrives.
  static inline std::string AD_ID;
  static constexpr std::string_view GAME_ID = "M0184";
  static constexpr std::string_view VOPA_ID = "C0021";
  /// The store's package id of the game (a setting of the build).
  static inline std::string APP_ID = "com.tez.mozelu";
  static constexpr std::string_view GAME_PUB = "TEZ";
  /// The installed package's version as a number ("1.13" gives 1.13); 1 until start-up reads it.
  static inline double GAME_VERSION = 1;
  /// The package's version text as declared ("1.13"), for comparisons part by part.
  static inline std::string GAME_VERSION_TEXT = "1";
  /// Test build: fixed ids, no advertising services, no music, no rate prompt.
  static inline bool debug = false;
  /// Advertising on.
  static inline bool adFlag = true;
  /// Screen pixels between the screen's left edge and the GPU view's (iOS only).
  static inline int SAFE_WIDTH = 0;

  /// The device-id file in the application's storage.
  static constexpr std::string_view DEVICE_FILE = "com.tez.vz.data1";
  /// A failed write of the device-id file is tried again this often, in seconds, until it holds.
  static constexpr double DEVICE_FILE_RETRY = 5;
  /// How long the splash shows at least, and the poll of chkLoaded, in seconds.
  static constexpr double LOGO_TIME = 0.4;
  static constexpr double POLL_TIME = 0.1;
  static constexpr double FADE_TIME = 0.3;

  static bool android() { return PLATFORM == ANDROID; }
  static bool ios() { return PLATFORM == IOS; }
  /// Every setting back to its value at start.
  static void resetSettings();

  /// The locale rule: a name containing "ko" gives "ko", else one containing "ja" gives "ja", else
  /// "en"; case-sensitive, first match wins.
  static std::string langOf(std::string_view localeName);
  /// The logical stage for a screen of `width` × `height` pixels: 480 wide except on iOS, where a
  /// height/width ratio below 1.5 gives 600 (SAFE_WIDTH 60), exactly 1.5 gives 532 (26).
  struct StageSize {
    int width = 480;
    int height = 800;
    int safeWidth = 0;
  };
  static StageSize stageSizeFor(int width, int height, bool ios);
  /// The splash picture's catalogue name for the screen (iOS by aspect ratio, else "logo").
  static std::string logoNameFor(int width, int height, bool ios);
  /// The device-id file's bytes: one AMF3 anonymous object {id}.
  static std::vector<std::uint8_t> deviceIdBytes(const std::string& id);
  /// The id read from the file's bytes; nothing when they do not hold an object with a text `id`
  /// that validDeviceId takes (a damaged file then counts as missing).
  static std::optional<std::string> deviceIdFrom(const std::vector<std::uint8_t>& bytes);
  /// Whether `id` can be the player's id at the servers: 1 to 128 visible ASCII characters, as the
  /// device's ids and the "none" ids are. Anything else (a flipped bit, control bytes) is not one.
  static bool validDeviceId(std::string_view id);
  /// A missing, empty or "0" id of the device: "none" followed by 16 random decimal digits.
  static std::string noneDeviceId();

  /// Not started until it is on a stage (the host adds it to the overlay's content layer).
  Main();
  ~Main() override;

  /// Shows or hides the whole GPU root (an interstitial covers the screen). Expects the root.
  void setVisibleGame(bool shown);
  /// Lets the GPU root take touches or not; nothing while there is no root.
  void touchableGame(bool takesTouches);

  /// The root; null until the GPU stage has created it.
  const std::shared_ptr<Game>& getGame() const { return _game; }
  /// The exit dialog of the back key (Android); the unwired stand-in until one is installed.
  static ExitDialog& exitDialog();

  // What tests read back.
  bool splashShown() const { return static_cast<bool>(_logo); }
  bool logoTimeOver() const { return _logoTimeOver; }
  bool versionSent() const { return _versionSent; }

 private:
  void onAddedToStage();
  void setLocale();
  void getAppVersion();
  void endLogoTime();
  void setAdid(const std::string& id);
  void getDeviceId();
  void writeDeviceFile();
  void createPrismScreen();
  void createRoot();
  void chkLoaded();
  void removeLogo();
  void keyboardEvent(rt::Event& e);
  void deactivateHandler();
  void activateHandler();

  std::shared_ptr<Game> _game;
  std::shared_ptr<rt::Image> _logo;
  bool _started = false;
  bool _logoTimeOver = false;
  bool _versionSent = false;
  bool _deviceFileWritten = true;
  bool _listening = false;
};

}  // namespace game
