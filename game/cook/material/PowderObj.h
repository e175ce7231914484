#pragma once
// A bag of flour ("powder") or popcorn, tipped to pour: each pouring frame's report and bar step
// arrive together the bag's delay later (the powder takes that long to fall), so the bar keeps
// filling for that long after a release.

#include <string>

#include "game/cook/material/MatStream.h"
#include "game/cook/material/PourObj.h"

namespace game {

class PowderObj : public PourObj {
 public:
  static constexpr const char* POWDER = "powder";
  static constexpr const char* POPCORN = "popcorn";
  static constexpr int REST = -45, END = -85;
  static constexpr double POWDER_DELAY = 0.9, POPCORN_DELAY = 0.5;
  static constexpr double TAIL = 0.1;

  /// `name`: "powder" or "popcorn" (anything else traces and is a powder bag).
  PowderObj(CookObj* cookObj, MaterialCallBack callBack, const std::string& name);

  void init();
  void destroy() override;

  const std::string& name() const { return _name; }
  double delay() const { return _delay; }
  const MatStream& mainStream() const { return _main; }
  const MatStream& secondStream() const { return _second; }

 private:
  void makeParts() override;
  void startStreams() override;
  void pourStep(int n) override;
  void onRelease() override;
  const char* pourSound() const override { return "SOUND_POWDER_POUR"; }

  std::string _name;
  double _delay;
  std::uint64_t _secondCall = 0;
  MatStream _main, _second;
};

}  // namespace game
