#pragma once

namespace rt {

/// Where a module plugs into App::frame. A frame runs: Input hooks, then queued touches and keys;
/// Requests (finished web requests); DeviceEvents; the juggler and timers; ENTER_FRAME; Render.
enum class FramePhase { Input, Requests, DeviceEvents, Render };

}  // namespace rt
