/*
 * Counts the pouring frames of a tilted container and hands each counted frame to the subclass.
 * onTiltEnd only raises two flags; the next onFrame starts the streams and the sound once, then
 * calls pourStep per frame until the total is reached.
 */
#include "game/cook/material/PourObj.h"

#include "game/cook/CookObj.h"
#include "runtime/trace/Trace.h"

namespace game {

PourObj::PourObj(CookObj* cookObj, MaterialCallBack callBack, int restAngle, int endAngle)
    : TiltObj(restAngle, endAngle), _cookObj(cookObj), _callBack(std::move(callBack)) {}

void PourObj::armPour() {
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt);
  _compCnt = 0;
  arm(true);
}

void PourObj::report(int code, double value) {
  if (MaterialCallBack fn = _callBack) fn(code, value);
}

void PourObj::onTiltEnd() {
  _pourFlag = true;
  _psFlag = true;
}

void PourObj::onFrame() {
  if (!_pourFlag) return;
  if (_psFlag) {
    _psFlag = false;
    startStreams();
    if (_cookObj)
      _cookObj->playSound(pourSound(), 1);
    else
      rt::trace("cook", std::string("no cooking session for the pour sound ") + pourSound());
  }
  if (_compCnt < _totalCnt) {
    ++_compCnt;
    pourStep(_compCnt);
  }
}

bool PourObj::advanceBar(int n) {
  ProgressObj* bar = CookObj::bar();
  // Without a bar the count decides instead, so unit 100 still finishes the pour.
  return bar ? bar->incBar() : n == _totalCnt;
}

void PourObj::stopPourSound() {
  if (_cookObj) _cookObj->stopSound();
}

}  // namespace game
