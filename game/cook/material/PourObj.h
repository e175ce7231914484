#pragma once
// A container that pours while it is held at its end angle: each frame of pouring counts one of 100
// units toward the session's bar, the pour sound plays once per pour through the cooking session, and
// the kind decides how reports and streams follow the count (LiquidObj, KettleObj, PowderObj).

#include <string>

#include "game/cook/material/MaterialCallBack.h"
#include "game/cook/material/TiltObj.h"

namespace game {

class CookObj;

class PourObj : public TiltObj {
 public:
  static constexpr int TOTAL = 100;

  CookObj* cookObj() const { return _cookObj; }
  /// Pouring frames counted since the last init, 0 to 100.
  int count() const { return _compCnt; }
  int totalCount() const { return _totalCnt; }

 protected:
  PourObj(CookObj* cookObj, MaterialCallBack callBack, int restAngle, int endAngle);

  /// The common arming of a pouring container: the bar's initBar(100), count 0, then TiltObj::arm.
  void armPour();
  /// Calls the step's function (a copy, so the step may re-arm or destroy meanwhile).
  void report(int code, double value = 0);
  /// The first frame of a pour: start the streams.
  virtual void startStreams() = 0;
  /// The n-th counted pouring frame, 1 to 100.
  virtual void pourStep(int n) = 0;
  virtual const char* pourSound() const = 0;

  /// The bar step of unit n; true when it filled the bar.
  bool advanceBar(int n);
  void stopPourSound();

  CookObj* _cookObj;
  MaterialCallBack _callBack;
  int _totalCnt = TOTAL;
  int _compCnt = 0;

 private:
  void onTiltEnd() final;
  void onFrame() final;
};

}  // namespace game
