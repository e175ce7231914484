#pragma once
// The game's side of the maker's offerwall bridge "com.tez.TnkANE": TNK's offer list, the wifi test
// asked by the version check, and two features its native side carries out by itself (adwim and
// pelvon). Every operation passes its arguments to the native function of the table and returns its
// answer; without a native side (or when a native call fails, which is traced) each answers "" (0 for
// getRunningServiceCnt). Native statuses of the ten dispatched codes come back as TNKANEEvent.
//
// One instance: getInstance() makes it on the first call; a construction while one exists
// throws std::logic_error("This is a singleton, use getInstance, do not call the constructor directly").

#include <memory>
#include <string>

#include "game/adtez/MakerExtension.h"
#include "game/util/Singleton.h"
#include "runtime/device/ExtensionValue.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {
struct ExtensionStatus;
}

namespace game {

class ExtensionContext;

class TnkANE : public rt::EventDispatcher, public Singleton<TnkANE>, public MakerExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.tez.TnkANE";
  static constexpr int VERSION = 2;
  static constexpr const char* TNK_PREPARE = "PREPARE";
  static constexpr const char* TNK_SHOW = "SHOW";
  static constexpr const char* TNK_PREPARE_SHOW = "PREPARE_SHOW";
  static constexpr const char* TNK_HAS_AD = "HAS_AD";

  TnkANE();
  ~TnkANE() override;
  /// What a second construction throws.
  [[noreturn]] static void refuseSecond();

  bool hasContext() const { return _context != nullptr; }

  std::string setCustno(const std::string& custno);
  std::string showAdList(const std::string& title = {});
  std::string TnkIncentiveAd(const std::string& type = TNK_PREPARE_SHOW);
  std::string TnkVideoAd(const std::string& type = TNK_HAS_AD);
  std::string isWifi() override;
  std::string startadwim() override;
  std::string startNewPelvon();
  int getRunningServiceCnt(const std::string& className);
  std::string isKeyboard();
  std::string TestShow();

 private:
  rt::ExtensionValue call(const char* function, rt::ExtensionArgs args = {});
  std::string text(const char* function, rt::ExtensionArgs args = {});
  void onStatus(const rt::ExtensionStatus& status);

  std::unique_ptr<ExtensionContext> _context;
};

}  // namespace game
