#pragma once
// The desktop's stand-in for the maker's offerwall bridge "com.tez.TnkANE": TNK's offer list, the wifi
// test and the features its native side starts by itself (which do nothing here but count).

#include "runtime/device/Extension.h"
#include "runtime/device/standin/StandInOfferwall.h"

namespace rt {

class TnkStandIn : public Extension {
 public:
  static constexpr const char* kId = "com.tez.TnkANE";

  explicit TnkStandIn(NativeViews* views = nullptr);

  /// What "is_wifi" answers: "TRUE" on wifi, "FALSE" otherwise (the desktop counts as wifi).
  bool onWifi = true;
  const std::string& customerNumber() const { return _custno; }
  StandInOfferwall& offerList() { return _offerList; }

  /// Lets a test stand in for the native side's own reports ("tnkOnClose" and the rest).
  void sendNativeStatus(std::string code, std::string level = {}) {
    sendStatus(std::move(code), std::move(level));
  }

 private:
  std::string _custno;
  StandInOfferwall _offerList;
};

}  // namespace rt
