// View frustum planes and box tests for culling.
#pragma once

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

struct Frustum {
  // ax + by + cz + d >= 0 inside; left, right, bottom, top, near, far.
  Vec4 planes[6];
  static Frustum FromViewProjection(const Mat4& viewProjection);
  // False only when the box is wholly outside one plane.
  bool Intersects(const Bounds& b) const;
};

}  // namespace engine
