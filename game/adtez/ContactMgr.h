#pragma once
// The game's side of the maker's device-services extension "com.tez.ContactMgr" (Android): the
// screen height in density-independent pixels (it sizes the mask under the banner), the installed-app
// test of the install offer, toasts, the media scan of a saved photo and the share chooser. Each
// operation is one native call; without a native side (as on iOS), or when the call fails (traced),
// it does nothing and answers 0, false or "".
//
// One instance: getInstance() makes it on the first call; a construction while one exists
// throws std::logic_error("This is a singleton, use getInstance, do not call the constructor directly").

#include <memory>
#include <string>
#include <vector>

#include "game/util/Singleton.h"
#include "runtime/device/ExtensionValue.h"

namespace game {

class ExtensionContext;

class ContactMgr : public Singleton<ContactMgr> {
 public:
  static constexpr const char* EXTENSION_ID = "com.tez.ContactMgr";
  static constexpr const char* VERSION = "1.1";
  static constexpr const char* SUPPORT_ID = "com.tez.extensions.ContactMgr";

  ContactMgr();
  ~ContactMgr();
  /// What a second construction throws.
  [[noreturn]] static void refuseSecond();
  static void resetClassState();

  bool hasContext() const { return _context != nullptr; }

  /// The screen's height in density-independent pixels.
  int getDp();
  int getWDp();
  bool isInstalledApp(const std::string& packageName);
  std::string toastMsg(const std::string& msg);
  /// Registers the picture at `file` (an absolute device path) with the device's gallery.
  std::string mediaScan(const std::string& file);
  std::string shareImage(const std::string& fileurl, const std::string& popName,
                         const std::string& subject = "", const std::string& content = "");
  std::string shareTxt(const std::string& popName, const std::string& subject, const std::string& content);
  bool isRunningApp(const std::string& packageName);
  bool startApp(const std::string& packageName);
  rt::ExtensionValue::List getContactsSimple();
  std::string getMyPhoneNumber();
  std::string getDeviceId();
  /// Whether the contact editor of SUPPORT_ID answers yes; asked once per run.
  static bool isSupported();
  void dispose();

 private:
  rt::ExtensionValue call(const char* function, rt::ExtensionArgs args = {});

  std::unique_ptr<ExtensionContext> _context;
};

}  // namespace game
