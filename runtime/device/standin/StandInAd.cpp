#include "runtime/device/standin/StandInAd.h"

namespace rt {

StandInAd::StandInAd(AdFormat format, std::string label, AdStatusCodes codes, DelayedCall schedule, Send send)
    : _format(format),
      _label(std::move(label)),
      _codes(std::move(codes)),
      _send(std::move(send)),
      _loadTimers(schedule),
      _showTimers(schedule) {}

void StandInAd::send(const std::string& code, const std::string& level) {
  if (!code.empty() && _send) _send(code, level);
}

void StandInAd::load() {
  if (_load != Load::Idle) return;
  _load = Load::Loading;
  ++_loadsStarted;
  switch (_script.load) {
    case LoadOutcome::NotReady:
      return;
    case LoadOutcome::Ready:
      _loadTimers.after(_script.loadSeconds, [this] {
        _load = Load::Loaded;
        send(_codes.loaded);
      });
      return;
    case LoadOutcome::Fail:
      _loadTimers.after(_script.loadSeconds, [this] {
        _load = Load::Idle;
        send(_codes.loadFailed, _script.failLevel);
      });
      return;
  }
}

bool StandInAd::show() {
  if (_load != Load::Loaded || _showing) return false;
  _load = Load::Idle;
  ++_shows;
  if (_script.showFails) {
    _showTimers.after(0, [this] { send(_codes.showFailed, _script.failLevel); });
    return true;
  }
  _showing = true;
  _rewarded = false;
  if (_views) _viewHandle = _views->showAdvert(_format, _label, {}, [this] { closeShown(); });
  _showTimers.after(0, [this] {
    send(_codes.shown);
    send(_codes.opened);
    send(_codes.started);
  });
  if (_format == AdFormat::RewardedVideo) {
    _showTimers.after(_script.rewardSeconds, [this] {
      if (!_showing || _rewarded) return;
      _rewarded = true;
      send(_codes.rewarded);
    });
  }
  if (_script.closeAfterSeconds) _showTimers.after(*_script.closeAfterSeconds, [this] { finishShow(true); });
  return true;
}

void StandInAd::closeShown() {
  if (!_showing) return;
  _showing = false;
  if (_views && _viewHandle >= 0) _views->hideAdvert(_viewHandle);
  _viewHandle = -1;
  _showTimers.cancelAll();
  // Sent on the next step, so the close button's touch handler or a status listener that closed the
  // advert is not re-entered by the close event.
  _showTimers.after(0, [this] { send(_codes.closed); });
}

void StandInAd::finishShow(bool autoClosed) {
  if (!_showing) return;
  // A video that closes itself at or after its full length has been watched to the end, even when
  // its reward timer has not had its turn yet in this frame.
  if (autoClosed && _format == AdFormat::RewardedVideo && !_rewarded &&
      *_script.closeAfterSeconds >= _script.rewardSeconds) {
    _rewarded = true;
    send(_codes.rewarded);
  }
  _showing = false;
  if (_views && _viewHandle >= 0) _views->hideAdvert(_viewHandle);
  _viewHandle = -1;
  _showTimers.cancelAll();
  send(_codes.closed);
}

void StandInAd::reset() {
  _loadTimers.cancelAll();
  _showTimers.cancelAll();
  if (_views && _viewHandle >= 0) _views->hideAdvert(_viewHandle);
  _viewHandle = -1;
  _load = Load::Idle;
  _showing = false;
}

}  // namespace rt
