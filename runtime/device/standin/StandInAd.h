#pragma once
// One advert slot of a stand-in ad network: load, loaded or failed, show, shown, rewarded, closed.
// The networks differ only in the status codes they send, so each one is a row of codes over this
// one mechanism. Every status event comes from a delayed call on the game clock, never from inside
// `load`, `show` or `closeShown`.

#include <functional>
#include <string>

#include "runtime/device/NativeViews.h"
#include "runtime/device/standin/StandInScript.h"
#include "runtime/device/standin/StandInTimers.h"

namespace rt {

/// The codes a network sends for each step; "" where the network reports nothing. Failures carry the
/// script's level text, the other codes carry "".
struct AdStatusCodes {
  std::string loaded, loadFailed;
  std::string shown, opened, started;  // in this order when the advert opens
  std::string rewarded, closed, showFailed;
};

class StandInAd {
 public:
  using Send = std::function<void(const std::string& code, const std::string& level)>;

  StandInAd(AdFormat format, std::string label, AdStatusCodes codes, DelayedCall schedule, Send send);

  StandInScript& script() { return _script; }
  /// Where the placeholder is drawn; null draws nothing. Not owned; must outlive this slot.
  void setViews(NativeViews* views) { _views = views; }

  /// Starts a load. A load already under way, or an advert already loaded, makes this do nothing.
  void load();
  bool isLoading() const { return _load == Load::Loading; }
  bool isReady() const { return _load == Load::Loaded; }
  bool isShowing() const { return _showing; }

  /// Shows the loaded advert and uses it up; false, and nothing sent, when none is loaded or one
  /// already shows. A script with `showFails` sends the show failure instead of opening (the advert is
  /// used up and no close follows) and still answers true: the network took the request.
  bool show();
  /// The player closes the shown advert (its close button). A rewarded video closed before it earned
  /// its reward sends no reward. Nothing when none shows. Safe from a status listener.
  void closeShown();
  /// Drops the loaded advert and the shown one (without a close event) and every pending event.
  void reset();

  /// How many loads and shows were started, for tests of retry rules.
  int loadsStarted() const { return _loadsStarted; }
  int shows() const { return _shows; }

 private:
  enum class Load { Idle, Loading, Loaded };
  void send(const std::string& code, const std::string& level = {});
  void finishShow(bool autoClosed);

  AdFormat _format;
  std::string _label;
  AdStatusCodes _codes;
  Send _send;
  StandInScript _script;
  NativeViews* _views = nullptr;
  StandInTimers _loadTimers;
  StandInTimers _showTimers;
  Load _load = Load::Idle;
  bool _showing = false;
  bool _rewarded = false;
  int _viewHandle = -1;
  int _loadsStarted = 0;
  int _shows = 0;
};

}  // namespace rt
