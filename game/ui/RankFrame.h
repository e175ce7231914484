#pragma once
// The frame both rankings stand in, drawn in the 480 × 800 space: the dim box, the medium popup
// frame, the inner panel, the ranking's title and its X button.

#include <memory>
#include <string>

namespace rt {
class Button;
class Sprite;
}  // namespace rt

namespace game {

/// Adds the frame to `popup`, with the language picture of `titlePrefix` at (`titleX`, 94); returns the
/// X button (not yet listened to).
std::shared_ptr<rt::Button> addRankFrame(rt::Sprite& popup, const std::string& titlePrefix, float titleX);

}  // namespace game
