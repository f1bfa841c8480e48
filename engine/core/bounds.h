// Axis-aligned boxes in world space, shared by physics (collider bounds, queries,
// sweeps) and rendering (culling). A default box is empty: it contains nothing and
// grows to whatever it first encapsulates.
#pragma once

#include <limits>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::max()};
  Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
           -std::numeric_limits<float>::max()};

  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {lo, hi}; }
  static Bounds FromCenterExtents(Vec3 center, Vec3 extents) { return {center - extents, center + extents}; }
  bool IsEmpty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
  Vec3 Size() const { return max - min; }
  // Points on the faces count as inside, so a point resting on a box is contained.
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Bounds Translated(Vec3 d) const { return {min + d, max + d}; }
  Bounds Union(const Bounds& o) const { return {Min(min, o.min), Max(max, o.max)}; }
  Bounds Expanded(float margin) const {
    Vec3 m{margin, margin, margin};
    return {min - m, max + m};
  }
  Vec3 ClosestPoint(Vec3 p) const {
    return {Clamp(p.x, min.x, max.x), Clamp(p.y, min.y, max.y), Clamp(p.z, min.z, max.z)};
  }
  void Encapsulate(Vec3 p) {
    min = Min(min, p);
    max = Max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    if (b.IsEmpty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  // The box around this box after a transform (all eight corners).
  Bounds Transformed(const Mat4& m) const {
    Bounds out;
    if (IsEmpty()) return out;
    for (int i = 0; i < 8; ++i) out.Encapsulate(m.MultiplyPoint({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                                                  (i & 4) ? max.z : min.z}));
    return out;
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
