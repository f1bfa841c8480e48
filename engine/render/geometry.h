// Axis-aligned boxes and screen rectangles shared by culling, layout and hit tests.
#pragma once

#include <limits>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

// A rectangle with its origin at the lower left (screen and canvas space).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
  // The overlap of two rectangles (zero size when they do not meet).
  Rect Intersect(const Rect& o) const;
};

}  // namespace engine
