#pragma once
// How a stand-in advert behaves: tests and the desktop host set it per advert (interstitial, video,
// banner) before or between loads. Times are seconds of game time (the virtual clock).

#include <optional>
#include <string>

namespace rt {

enum class LoadOutcome {
  Ready,     // the load succeeds after `loadSeconds`
  NotReady,  // the load never finishes: the advert stays not ready and nothing is reported
  Fail,      // the load fails after `loadSeconds` with `failLevel`
};

struct StandInScript {
  LoadOutcome load = LoadOutcome::Ready;
  double loadSeconds = 0.5;
  /// The level text a failed load or show reports ("3" is what ad networks send for "no fill").
  std::string failLevel = "3";
  /// A shown advert closes itself this long after it opened, as if the player closed it then. None: it
  /// waits for its close button (the desktop), or for `closeShown()` of its stand-in.
  std::optional<double> closeAfterSeconds;
  /// A rewarded video has earned its reward once it has played this long.
  double rewardSeconds = 5.0;
  /// The show is refused by the network: a show failure is reported and nothing opens.
  bool showFails = false;
};

}  // namespace rt
