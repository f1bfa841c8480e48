// Planes from the combined matrix (the rows of clip space).
#include "engine/render/frustum.h"

#include <cmath>

namespace engine {

// Derives six clip planes from a combined matrix and tests boxes against them, in the space that
// matrix maps from.
Frustum Frustum::FromViewProjection(const Mat4& m) {
  auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w}; };
  Frustum f;
  // Clip space keeps -w <= x <= w, so row 3 plus row 0 gives the left plane and row 3 minus row 0
  // the right.
  f.planes[0] = add(r3, r0, 1);
  f.planes[1] = add(r3, r0, -1);
  f.planes[2] = add(r3, r1, 1);
  f.planes[3] = add(r3, r1, -1);
  f.planes[4] = add(r3, r2, 1);
  f.planes[5] = add(r3, r2, -1);
  for (Vec4& p : f.planes) {
    float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Unit normals make the plane value a true distance; dividing by a positive length keeps its
    // sign.
    if (l > 0) p = {p.x / l, p.y / l, p.z / l, p.w / l};
  }
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  if (b.IsEmpty()) return false;
  for (const Vec4& p : planes) {
    // The corner furthest along the plane normal.
    Vec3 v{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
  }
  return true;
}

}  // namespace engine
