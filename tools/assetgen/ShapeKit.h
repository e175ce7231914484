#pragma once

#include "tools/assetgen/Canvas.h"

/// Small drawings the placeholder kinds share: marks on buttons and icons, drops and garments.
namespace assetgen::shapes {

void padlock(Canvas& c, double x, double y, double size, Rgba colour);  // top-left corner and side
void tick(Canvas& c, double x, double y, double size, Rgba colour);     // a check mark in that square
void heart(Canvas& c, double cx, double cy, double size, Rgba colour);
void star(Canvas& c, double cx, double cy, double outer, double inner, int points, Rgba colour);
void crown(Canvas& c, double cx, double cy, double size, Rgba colour);
void arrow(Canvas& c, int w, int h, Rgba colour,
           bool down = false);  // pointing right (or down), filling the canvas
/// A drop standing on (cx, bottom) with its tip up: flames, cream tips, drips.
void drop(Canvas& c, double cx, double bottom, double width, double height, Rgba colour);
/// The outline of an ellipse, stroked.
void ring(Canvas& c, double cx, double cy, double rx, double ry, double width, Rgba colour);
void shirt(Canvas& c, double cx, double cy, double size, Rgba colour);

}  // namespace assetgen::shapes
