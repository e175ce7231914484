#pragma once
// The session trace: one line per notable event (a screen change, a popup or message key, a request
// and its outcome, a file written, a sound started), so a run can be read as a player's session.
// Off unless the host installs a sink (`zelu --trace`). Like the random source, the sink is
// process-wide: every module reports to the one session that runs.

#include <functional>
#include <string_view>

namespace rt {

using TraceSink = std::function<void(std::string_view category, std::string_view message)>;

/// Installs the sink (an empty function turns tracing off). Not for use from inside a sink call.
void setTraceSink(TraceSink sink);

/// True when a sink is installed: callers skip building costly messages otherwise.
bool tracing();

/// Reports one event, e.g. trace("screen", "gameToCook"). Does nothing without a sink.
void trace(std::string_view category, std::string_view message);

}  // namespace rt
