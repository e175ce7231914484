#include "game/util/ScrollSprite.h"

#include <cmath>

#include "runtime/display/TouchEvent.h"

namespace game {

namespace {
constexpr float SPRING = 0.2f;     // share of the remaining distance closed per frame past an end
constexpr float SNAP = 1;          // px: closer than this to the limit lands on it
constexpr float FRICTION = 0.95f;  // speed kept from one frame to the next
constexpr float MIN_SPEED = 1;     // px per frame: slower stops
constexpr float REBOUND = -0.2f;   // a row hitting an end bounces back at this share of its speed
}  // namespace

ScrollSprite::ScrollSprite() : _content(std::make_shared<rt::Sprite>()) {
  addChild(_content);
}

bool ScrollSprite::isTap(const rt::Touch& touch, int direction, float distance) {
  float moved =
      direction == ROW ? touch.globalX() - touch.startGlobalX() : touch.globalY() - touch.startGlobalY();
  return touch.phase() == rt::TouchPhase::ENDED && std::abs(moved) < distance;
}

float& ScrollSprite::position() {
  return _direction == ROW ? _content->x : _content->y;
}

void ScrollSprite::initData(std::vector<std::shared_ptr<rt::DisplayObject>> items,
                            std::optional<rt::Rect> viewRect, int direction, float step, bool clip,
                            std::optional<rt::Rect> visibleRect) {
  for (const auto& item : _items) _content->removeChild(item);
  if (clip && viewRect) clipRect = viewRect;
  _viewRect = viewRect;
  _direction = direction;
  _items = std::move(items);
  _step = step;
  _itemCount = static_cast<int>(_items.size());
  _visibleRect = visibleRect;
  for (const auto& item : _items) _content->addChild(item);
  layout();
  update();
}

void ScrollSprite::layout() {
  for (size_t i = 1; i < _items.size(); ++i) {
    const rt::DisplayObject& prev = *_items[i - 1];
    if (_direction == ROW) {
      _items[i]->x = prev.x + (_step == -1 ? prev.width() : _step);
    } else {
      _items[i]->y = prev.y + (_step == -1 ? prev.height() : _step);
    }
  }
}

void ScrollSprite::init(bool resetPos) {
  _content->addEventListener(rt::Event::TOUCH, this, &ScrollSprite::onTouch);
  addEventListener(rt::Event::ENTER_FRAME, this, &ScrollSprite::onFrame);
  // A finger still down when the owner closed never sends its end here (the list left the stage).
  _drag = false;
  _speed = 0;
  _prevPos = 0;
  if (resetPos) _content->x = _content->y = 0;
}

void ScrollSprite::destroy() {
  _content->removeEventListener(rt::Event::TOUCH, this, &ScrollSprite::onTouch);
  removeEventListener(rt::Event::ENTER_FRAME, this, &ScrollSprite::onFrame);
}

void ScrollSprite::update(bool resetPos, bool relayout) {
  if (relayout) layout();
  // Hidden and culled items count: callers move hidden items to the start so they add nothing.
  rt::Rect extent = _content->numChildren() > 0 ? _content->getBounds(_content.get()) : rt::Rect{};
  float view = 0;
  if (_viewRect) view = _direction == ROW ? _viewRect->width : _viewRect->height;
  _max = 0;
  _min = std::min(0.0f, -((_direction == ROW ? extent.width : extent.height) - view));
  if (resetPos) {
    _speed = 0;
    _prevPos = 0;
    _content->x = _content->y = 0;
  }
  chkRealVisible();
}

void ScrollSprite::disposeData() {
  for (const auto& item : _items) _content->removeChild(item, true);
  _items.clear();
  _itemCount = 0;
}

void ScrollSprite::chkRealVisible() {
  if (!_visibleRect) return;
  int n = std::min(_itemCount, static_cast<int>(_items.size()));
  for (int i = 0; i < n; ++i) {
    rt::DisplayObject& item = *_items[i];
    item.alpha = item.getBounds(this).intersects(*_visibleRect) ? 1.0f : 0.0f;
  }
}

void ScrollSprite::onTouch(rt::TouchEvent& e) {
  if (e.getTouch(_content.get(), rt::TouchPhase::BEGAN)) {
    _speed = 0;
    _drag = true;
    _prevPos = position();
  } else if (e.getTouch(_content.get(), rt::TouchPhase::ENDED)) {
    _drag = false;
  } else if (rt::Touch* t = e.getTouch(_content.get(), rt::TouchPhase::MOVED); t && _drag) {
    rt::Point move = t->getMovement(this);
    position() += _direction == ROW ? move.x : move.y;
    chkRealVisible();
  }
}

void ScrollSprite::springTo(float& pos, float limit) {
  pos += (limit - pos) * SPRING;
  if (std::abs(limit - pos) < SNAP) pos = limit;
}

void ScrollSprite::onFrame() {
  float& pos = position();
  if (_drag) {
    _speed = pos - _prevPos;
    _prevPos = pos;
  } else if (pos < _min || pos > _max) {
    // A row stops before springing back; a column keeps its speed decaying meanwhile.
    if (_direction == ROW) _speed = 0;
    springTo(pos, pos < _min ? _min : _max);
    chkRealVisible();
  } else {
    pos += _speed;
    bool clamped = pos > _max || pos < _min;
    if (clamped) {
      pos = pos > _max ? _max : _min;
      _speed = _direction == ROW ? _speed * REBOUND : 0;
      chkRealVisible();
    }
  }
  if (_speed != 0) {
    _speed *= FRICTION;
    if (std::abs(_speed) < MIN_SPEED) _speed = 0;
    chkRealVisible();
  }
}

}  // namespace game
