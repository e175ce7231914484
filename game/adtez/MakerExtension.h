#pragma once
// What the version check needs of the maker's offerwall extension (TnkANE): the Wi-Fi answer it sends
// and the native ad feature it starts. Installed where the game starts
// (MakerExtension::Link::install); until then every call is reported in the trace and `isWifi` is "".

#include <string>

#include "game/util/Wired.h"

namespace game {

class MakerExtension {
 public:
  virtual ~MakerExtension() = default;
  virtual std::string isWifi() = 0;
  virtual std::string startadwim() = 0;

  class Unwired;
  using Link = Wired<MakerExtension, Unwired>;
  static MakerExtension& get() { return Link::get(); }
};

class MakerExtension::Unwired : public MakerExtension {
 public:
  std::string isWifi() override {
    reportUnwired("TnkANE.isWifi");
    return {};
  }
  std::string startadwim() override {
    reportUnwired("TnkANE.startadwim");
    return {};
  }
};

}  // namespace game
