#pragma once
// A placeholder offerwall of a stand-in SDK: a full-screen page with a close button. The offers
// themselves are the service's business; the game is told nothing when the wall closes.

#include <string>

#include "runtime/device/NativeViews.h"

namespace rt {

class StandInOfferwall {
 public:
  explicit StandInOfferwall(NativeViews* views) : _views(views) {}
  ~StandInOfferwall() { close(); }
  StandInOfferwall(const StandInOfferwall&) = delete;
  StandInOfferwall& operator=(const StandInOfferwall&) = delete;

  /// Opens the wall for `user` (a second open while one shows replaces it).
  void open(const std::string& label, const std::string& user);
  /// The close button's action; nothing when no wall shows.
  void close();
  bool isOpen() const { return _open; }
  int opens() const { return _opens; }
  /// The user the last opening was for.
  const std::string& user() const { return _user; }

 private:
  NativeViews* _views;
  int _handle = -1;
  bool _open = false;
  int _opens = 0;
  std::string _user;
};

}  // namespace rt
