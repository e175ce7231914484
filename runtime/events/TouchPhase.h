#pragma once

namespace rt {

/// STATIONARY: held but not moving while another touch changed. HOVER: a mouse over the stage without
/// a button down. A touch ended by the application going to the background arrives as ENDED with
/// Touch::cancelled() set.
enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, HOVER };

}  // namespace rt
