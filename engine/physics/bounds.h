// Box helpers for collider bounds, query volumes and sweep inputs (Bounds itself is in core).
#pragma once

#include <cmath>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

// Bounds of a box (centre and size in local space) under a local-to-world matrix.
// Rotated boxes get the axis-aligned box around them.
inline Bounds TransformBox(const Mat4& m, Vec3 center, Vec3 size) {
  // Affine only: transforms here never carry projection.
  Vec3 c{m.m[0] * center.x + m.m[4] * center.y + m.m[8] * center.z + m.m[12],
         m.m[1] * center.x + m.m[5] * center.y + m.m[9] * center.z + m.m[13],
         m.m[2] * center.x + m.m[6] * center.y + m.m[10] * center.z + m.m[14]};
  Vec3 h = size * 0.5f;
  Vec3 e{std::fabs(m.m[0]) * h.x + std::fabs(m.m[4]) * h.y + std::fabs(m.m[8]) * h.z,
         std::fabs(m.m[1]) * h.x + std::fabs(m.m[5]) * h.y + std::fabs(m.m[9]) * h.z,
         std::fabs(m.m[2]) * h.x + std::fabs(m.m[6]) * h.y + std::fabs(m.m[10]) * h.z};
  return {c - e, c + e};
}

// The box around another box under a matrix.
inline Bounds TransformBounds(const Mat4& m, const Bounds& b) {
  return TransformBox(m, b.Center(), b.Size());
}

// s along axis i (0 x, 1 y, 2 z): face normals of boxes.
inline Vec3 AxisVector(int i, float s) {
  Vec3 v;
  v[i] = s;
  return v;
}

}  // namespace engine
