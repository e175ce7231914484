#pragma once
// The game's scrolling list: lays the caller's items out in a row or a column inside one content
// container, clips them to a view rectangle and lets the player drag the content along that axis,
// with inertia after release and a spring back when it was pulled past an end. Speeds and spring
// steps count per frame (60 fps), so the list must be on the stage to move on its own.
//
// The list does not tell taps from drags: its cells count a touch as a tap when it ends less than
// TAP_DISTANCE px along the list's axis from where it began.
//
// Held by std::shared_ptr like every display object. Every call is safe from a listener.

#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class Touch;
class TouchEvent;
}  // namespace rt

namespace game {

class ScrollSprite : public rt::Sprite {
 public:
  /// Items side by side, dragged horizontally.
  static constexpr int ROW = 0;
  /// Items one under another, dragged vertically.
  static constexpr int COL = 1;
  /// A touch that ends closer than this along the axis to where it began is a tap on a cell.
  static constexpr float TAP_DISTANCE = 5;

  ScrollSprite();

  /// Whether `touch` ended as a tap for a cell of a list of `direction`: less than `distance` px
  /// from where it began, measured along the list's axis only.
  static bool isTap(const rt::Touch& touch, int direction, float distance = TAP_DISTANCE);

  /// Takes a new set of items: the previous ones leave the content (they are not disposed), the list
  /// clips to `viewRect` when `clip` is set and a rectangle is given, and the items are added in
  /// order, each after the previous one along the axis by `step` px from origin to origin, or, with
  /// step -1, at the previous item's far edge; the first item and the other coordinate stay as the
  /// caller set them. Rectangles are in the list's coordinates. Then update().
  void initData(std::vector<std::shared_ptr<rt::DisplayObject>> items, std::optional<rt::Rect> viewRect,
                int direction = ROW, float step = -1, bool clip = true,
                std::optional<rt::Rect> visibleRect = {});
  /// Starts listening to touches and frames (once, however often it is called) and stops any motion,
  /// a drag left over from before destroy() included;
  /// with `resetPos` puts the content back at (0, 0). Call at each opening of the owner.
  void init(bool resetPos = true);
  /// Stops listening; the content keeps its position. A no-op when not listening.
  void destroy();
  /// With `relayout` lays the items out again by the kept step (items whose size changed); recomputes
  /// the drag limits from the content's extent; with `resetPos` stops any motion and puts the content
  /// at (0, 0); culls.
  void update(bool resetPos = true, bool relayout = false);
  /// Removes every item from the content, disposes it and forgets the list.
  void disposeData();
  /// Culling: alpha 1 for items whose bounds meet the visibility rectangle, 0 for the others. Nothing
  /// without a visibility rectangle.
  void chkRealVisible();

  /// Whether a finger is dragging the content.
  bool drag() const { return _drag; }
  /// The container that holds the items and moves to scroll.
  const std::shared_ptr<rt::Sprite>& content() const { return _content; }
  /// Pixels per frame along the axis.
  float speed() const { return _speed; }
  /// The drag limits of the content's position along the axis: min() <= 0 == max().
  float min() const { return _min; }
  float max() const { return _max; }

 private:
  void onTouch(rt::TouchEvent& e);
  void onFrame();
  void layout();
  float& position();
  /// Moves `pos` a fifth of the way to `limit`, landing on it within 1 px.
  static void springTo(float& pos, float limit);

  std::shared_ptr<rt::Sprite> _content;
  std::vector<std::shared_ptr<rt::DisplayObject>> _items;
  int _itemCount = 0;
  int _direction = ROW;
  float _step = -1;
  std::optional<rt::Rect> _viewRect;
  std::optional<rt::Rect> _visibleRect;
  bool _drag = false;
  float _speed = 0;
  float _prevPos = 0;
  float _max = 0;
  float _min = 0;
};

}  // namespace game
