/*
 * Walks an object's drawing calls without drawing, passing each corner or vertex through the
 * current matrix into one growing rectangle. drawChild() extends the matrix for a child and puts
 * it back afterwards, so siblings start from the same parent matrix.
 */
#include "runtime/render/BoundsPainter.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextField.h"

namespace rt {

Rect BoundsPainter::measure(const DisplayObject& object, const Matrix& matrix, bool includeOwnTransform) {
  BoundsPainter p;
  if (includeOwnTransform) {
    p._matrix = matrix;
    p.drawChild(object);
  } else {
    // Calling draw() directly leaves out the object's own matrix and also its own `visible` check,
    // which sits in drawChild().
    p._matrix = matrix;
    object.draw(p);
  }
  return p._any ? p._bounds : Rect{};
}

void BoundsPainter::add(Point local) {
  Point p = _matrix.transform(local);
  // The first point replaces the default rectangle; otherwise the origin would count as drawn.
  if (!_any) {
    _bounds = {p.x, p.y, 0, 0};
    _any = true;
    return;
  }
  float l = std::min(_bounds.x, p.x), t = std::min(_bounds.y, p.y);
  float r = std::max(_bounds.right(), p.x), b = std::max(_bounds.bottom(), p.y);
  _bounds = {l, t, r - l, b - t};
}

void BoundsPainter::drawChild(const DisplayObject& child) {
  if (!child.visible) return;
  Matrix saved = _matrix;
  _matrix = _matrix * child.transformationMatrix();
  child.draw(*this);
  _matrix = saved;
}

void BoundsPainter::drawTriangles(const Texture*, std::span<const Vertex> vertices,
                                  std::span<const std::uint16_t>) {
  for (const Vertex& v : vertices) add({v.x, v.y});
}

void BoundsPainter::drawQuad(const Texture*, float width, float height, const std::array<std::uint32_t, 4>&) {
  // All four corners are needed under rotation: for a 10 x 10 quad turned 45 degrees, (0, 0) and
  // (10, 10) alone would give a width of 0 instead of about 14.
  add({0, 0});
  add({width, 0});
  add({0, height});
  add({width, height});
}

void BoundsPainter::drawText(const TextField& field) {
  add({0, 0});
  add({field.boxWidth(), field.boxHeight()});
  add({field.boxWidth(), 0});
  add({0, field.boxHeight()});
}

}  // namespace rt
