#pragma once
// What the frame and the message box need of the offerwall manager (OfferwallMgr): the analytics
// session with the application's lifecycle and the offerwalls a notice opens. Installed where the
// game starts (OfferwallService::Link::install); until then every call is reported in the trace.

#include <string>

#include "game/util/Wired.h"

namespace game {

class OfferwallService {
 public:
  virtual ~OfferwallService() = default;
  virtual void igawStart() = 0;
  virtual void igawEnd() = 0;
  virtual void showTNK() = 0;
  virtual void showAdpop() = 0;
  virtual void showTapjoy() = 0;
  virtual void openNas(const std::string& userId) = 0;

  class Unwired;
  using Link = Wired<OfferwallService, Unwired>;
  static OfferwallService& get() { return Link::get(); }
};

class OfferwallService::Unwired : public OfferwallService {
 public:
  void igawStart() override { reportUnwired("OfferwallMgr.igawStart"); }
  void igawEnd() override { reportUnwired("OfferwallMgr.igawEnd"); }
  void showTNK() override { reportUnwired("OfferwallMgr.showTNK"); }
  void showAdpop() override { reportUnwired("OfferwallMgr.showAdpop"); }
  void showTapjoy() override { reportUnwired("OfferwallMgr.showTapjoy"); }
  void openNas(const std::string&) override { reportUnwired("OfferwallMgr.openNas"); }
};

}  // namespace game
