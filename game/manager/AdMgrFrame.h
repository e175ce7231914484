#pragma once
// What the advertising classes read of the entry object and the root: the build and device constants
// and the switch that hides the GPU view while a full-screen advert covers it. One place, so the
// advertising classes never reach into the frame elsewhere.

#include <string>

namespace game {

class Main;

namespace adframe {

/// `adFlag` of Main: advertising on as a whole.
bool adFlag();
/// `debug` of Main.
bool debugBuild();
/// `PLATFORM` of Main is "android" / "ios".
bool android();
bool ios();
/// `DEVICE_ID` of Main.
std::string deviceId();
/// `GAME_ID` of Main.
std::string gameId();
/// `setVisibleGame` of Main (`main` may be null before the ad manager's init: the device's own switch).
void setVisibleGame(Main* main, bool visible);
/// The graphics driver's description does not say "software".
bool hardwareRendering();

}  // namespace adframe
}  // namespace game
