#pragma once
// A quad that reports its destruction, so lifetime tests need not touch a dead object to find out.

#include "runtime/display/Quad.h"

struct Watched : rt::Quad {
  bool* destroyed;
  explicit Watched(bool* d) : Quad(1, 1), destroyed(d) {}
  ~Watched() override { *destroyed = true; }
};
