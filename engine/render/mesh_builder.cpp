// Primitive meshes. Every face is emitted with outward winding (see mesh.h).
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace engine::meshes {

namespace {

// Shape functions fill a Builder's two arrays, vertices in v and indices in i, and finish with
// Make, which comes last because it moves the arrays into the new mesh. Box, Plane, Quad and
// RoundedBox lay grids with Face from the sample lists they pass, while the round and extruded
// shapes call Add and Tri directly. A vertex holds a single normal and uv, so sides that meet at a
// sharp edge have vertices of their own. Extrude takes its cap triangles from TriangulatePolygon
// and then adds the walls.
struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;

  uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    v.push_back(Vertex{p, n, uv, 0xFFFFFFFFu});
    return static_cast<uint32_t>(v.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    i.push_back(a);
    i.push_back(b);
    i.push_back(c);
  }
  // A grid on the face with outward normal n; u x v must equal n. Samples are the
  // coordinates along u and v; push, when set, rounds the positions (rounded box).
  template <typename Push>
  void Face(Vec3 n, Vec3 u, Vec3 vv, float hn, const std::vector<float>& su,
            const std::vector<float>& sv, float hu, float hv, Push push) {
    // Faces share one vertex array, so this face's indices start after whatever is already there.
    const uint32_t base = static_cast<uint32_t>(v.size());
    const size_t nu = su.size(), nv = sv.size();
    for (size_t b = 0; b < nv; ++b)
      for (size_t a = 0; a < nu; ++a) {
        Vec3 p = n * hn + u * su[a] + vv * sv[b];
        Vec3 normal = n;
        // push may change both position and normal; the uv below comes from the flat samples, so
        // rounding does not shift it.
        push(p, normal);
        Vec2 uv{(su[a] + hu) / (2 * hu), (sv[b] + hv) / (2 * hv)};
        Add(p, normal, uv);
      }
    for (size_t b = 0; b + 1 < nv; ++b)
      for (size_t a = 0; a + 1 < nu; ++a) {
        // A row holds nu samples. With base = 0 and nu = 3, cell a = 1, b = 1 gives p0 = 4, p1 =
        // 5, p3 = 7 and p2 = 8; stepping along u before v makes the triangles face n.
        uint32_t p0 = base + static_cast<uint32_t>(b * nu + a);
        uint32_t p1 = p0 + 1;
        uint32_t p3 = p0 + static_cast<uint32_t>(nu);
        uint32_t p2 = p3 + 1;
        Tri(p0, p1, p2);
        Tri(p0, p2, p3);
      }
  }
  std::shared_ptr<Mesh> Make(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->Set(std::move(v), std::move(i));
    return m;
  }
};

// Cuts -half to half into equal segments, both ends included: half = 3 with 3 segments gives -3,
// -1, 1, 3.
std::vector<float> Even(float half, int segments) {
  segments = std::max(1, segments);
  std::vector<float> s;
  // Mirror-exact (the sample k from one end is minus the one k from the other), so
  // faces that run an axis in opposite directions cut it at the very same points.
  for (int k = 0; k <= segments; ++k)
    s.push_back(half * static_cast<float>(2 * k - segments) / static_cast<float>(segments));
  return s;
}

// The six faces of a box: normal, u, v with u x v = normal.
struct FaceAxes {
  Vec3 n, u, v;
  int nAxis, uAxis, vAxis;
};
// The axis numbers tell which half extent belongs to n, u and v. On the four upright faces v
// points down, which puts the top of a texture at the top of the box.
constexpr FaceAxes kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 0, 2, 1},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 0, 2, 1},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 1, 0, 2},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 1, 0, 2},
    {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, 2, 0, 1}, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, 2, 0, 1},
};

}  // namespace

std::shared_ptr<Mesh> Box(Vec3 size, Vec3 subdivisions) {
  Builder b;
  Vec3 h = size * 0.5f;
  for (const FaceAxes& f : kFaces) {
    // Fractions are dropped and less than one cell becomes one: 2.9 gives 2, 0 gives 1.
    auto segs = [&](int axis) { return std::max(1, static_cast<int>(subdivisions[axis])); };
    b.Face(f.n, f.u, f.v, h[f.nAxis], Even(h[f.uAxis], segs(f.uAxis)), Even(h[f.vAxis], segs(f.vAxis)),
           h[f.uAxis], h[f.vAxis], [](Vec3&, Vec3&) {});
  }
  return b.Make("Box");
}

int CellsFor(float length, float maxCell) {
  // The negated tests also send a NaN to the one-cell answer.
  if (!(length > 0) || !(maxCell > 0)) return 1;
  // A hair under a whole number of cells stays at that number (30 in cells of 5 is six).
  const float cells = std::ceil(length / maxCell - 1e-4f);
  // 31 in cells of 5 rounds up to 7. The limit of 4096 wins over maxCell, and clamping before the
  // cast keeps a huge quotient within int.
  return static_cast<int>(Clamp(cells, 1.0f, 4096.0f));
}

std::shared_ptr<Mesh> Plane(float width, float depth, int segX, int segZ) {
  Builder b;
  // x cross -z is +y, so v runs toward -z and the texture's top edge lies at +z.
  b.Face({0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0, Even(width * 0.5f, segX), Even(depth * 0.5f, segZ),
         width * 0.5f, depth * 0.5f, [](Vec3&, Vec3&) {});
  return b.Make("Plane");
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  Builder b;
  b.Face({0, 0, -1}, {1, 0, 0}, {0, -1, 0}, 0, Even(width * 0.5f, 1), Even(height * 0.5f, 1),
         width * 0.5f, height * 0.5f, [](Vec3&, Vec3&) {});
  return b.Make("Quad");
}

// The wall is made of separate quads; neighbours repeat the position and normal at their common
// edge, so the shading stays smooth. Below three segments there would be no volume, hence the
// minimum.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, bool caps) {
  segments = std::max(3, segments);
  Builder b;
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  for (int k = 0; k < segments; ++k) {
    // The last quad ends at k + 1 = segments, so its u reaches 1 instead of running back to 0
    // across the texture.
    float t0 = 2 * kPi * k / segments, t1 = 2 * kPi * (k + 1) / segments;
    Vec3 n0{std::cos(t0), 0, std::sin(t0)}, n1{std::cos(t1), 0, std::sin(t1)};
    float u0 = static_cast<float>(k) / segments, u1 = static_cast<float>(k + 1) / segments;
    uint32_t a = b.Add(n0 * radius + Vec3{0, y0, 0}, n0, {u0, 1});
    uint32_t bb = b.Add(n1 * radius + Vec3{0, y0, 0}, n1, {u1, 1});
    uint32_t c = b.Add(n1 * radius + Vec3{0, y1, 0}, n1, {u1, 0});
    uint32_t d = b.Add(n0 * radius + Vec3{0, y1, 0}, n0, {u0, 0});
    b.Tri(a, c, bb);
    b.Tri(a, d, c);
  }
  if (caps) {
    for (int side = 0; side < 2; ++side) {
      float y = side ? y1 : y0;
      Vec3 n{0, side ? 1.0f : -1.0f, 0};
      // Caps can't reuse the wall's vertices because their normal lies along y; each cap is a fan
      // round this centre.
      uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
      uint32_t first = static_cast<uint32_t>(b.v.size());
      for (int k = 0; k < segments; ++k) {
        float t = 2 * kPi * k / segments;
        b.Add({radius * std::cos(t), y, radius * std::sin(t)}, n,
              {0.5f + 0.5f * std::cos(t), 0.5f - 0.5f * std::sin(t)});
      }
      for (int k = 0; k < segments; ++k) {
        uint32_t p = first + static_cast<uint32_t>(k);
        // The modulo closes the fan: with 24 segments, rim vertex 23 pairs with 0.
        uint32_t q = first + static_cast<uint32_t>((k + 1) % segments);
        // The angle grows from +x toward +z, and x cross z is -y, so the top cap swaps the rim
        // order to face up.
        if (side)
          b.Tri(centre, q, p);
        else
          b.Tri(centre, p, q);
      }
    }
  }
  return b.Make("Cylinder");
}

// Rows run from the +y pole down to the -y pole. Each has slices + 1 vertices, the last repeating
// the first position with u = 1 so the texture can end at the seam.
std::shared_ptr<Mesh> Sphere(float radius, int slices, int stacks) {
  slices = std::max(3, slices);
  stacks = std::max(2, stacks);
  Builder b;
  for (int j = 0; j <= stacks; ++j) {
    float phi = kPi * j / stacks;
    for (int k = 0; k <= slices; ++k) {
      float th = 2 * kPi * k / slices;
      Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      b.Add(n * radius, n, {static_cast<float>(k) / slices, static_cast<float>(j) / stacks});
    }
  }
  auto at = [&](int j, int k) { return static_cast<uint32_t>(j * (slices + 1) + k); };
  for (int j = 0; j < stacks; ++j)
    for (int k = 0; k < slices; ++k) {
      // A and B are on the lower ring, C and D on the upper. C and D coincide at the top pole, A
      // and B at the bottom one.
      uint32_t A = at(j + 1, k), B = at(j + 1, k + 1), C = at(j, k + 1), D = at(j, k);
      // The pole rows have one degenerate triangle per cell; leave it out.
      if (j != stacks - 1) b.Tri(A, C, B);
      if (j != 0) b.Tri(A, D, C);
    }
  return b.Make("Sphere");
}

std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int cornerSegments) {
  Vec3 h = size * 0.5f;
  // A radius beyond half the shortest side would turn the inner box inside out, so a 4 x 2 x 2 box
  // takes 1 at most.
  radius = std::max(0.0f, std::min(radius, std::min(h.x, std::min(h.y, h.z))));
  cornerSegments = std::max(1, cornerSegments);
  if (radius <= 0) return Box(size);
  // Samples along an axis: the rounded band at each end, flat in between.
  auto samples = [&](float half) {
    // half = 1, radius = 0.4 and two corner segments give -1, -0.883, -0.6, 0.6, 0.883, 1.
    std::vector<float> s;
    for (int k = cornerSegments; k >= 0; --k)
      s.push_back(-half + radius * (1 - std::sin(0.5f * kPi * k / cornerSegments)));
    for (int k = 0; k <= cornerSegments; ++k)
      s.push_back(half - radius * (1 - std::sin(0.5f * kPi * k / cornerSegments)));
    // When the radius equals the half extent, both runs meet at 0; dropping the double avoids a
    // strip of zero-width cells.
    s.erase(std::unique(s.begin(), s.end(), [](float a, float c) { return std::fabs(a - c) < 1e-6f; }),
            s.end());
    return s;
  };
  Vec3 inner = h - Vec3{radius, radius, radius};
  // Puts a point of the sharp box at radius from the nearest point of the inner box. On the flat
  // part it is there already and stays; at edges and corners this forms the rounding, and
  // adjoining faces meet with equal normals.
  auto push = [&](Vec3& p, Vec3& n) {
    Vec3 core{Clamp(p.x, -inner.x, inner.x), Clamp(p.y, -inner.y, inner.y), Clamp(p.z, -inner.z, inner.z)};
    Vec3 d = (p - core).Normalized();
    if (d.SqrLength() > 0) {
      n = d;
      p = core + d * radius;
    }
  };
  Builder b;
  for (const FaceAxes& f : kFaces)
    b.Face(f.n, f.u, f.v, h[f.nAxis], samples(h[f.uAxis]), samples(h[f.vAxis]), h[f.uAxis],
           h[f.vAxis], push);
  return b.Make("RoundedBox");
}

// Clips ears off a counter-clockwise ring of indices until three remain. The unit square gives (3,
// 0, 1), then (1, 2, 3); clipping that runs through yields n - 2 triangles, counter-clockwise for
// either winding of the outline.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& pts) {
  std::vector<uint32_t> out;
  const size_t n = pts.size();
  if (n < 3) return out;
  // The sum is twice the signed area, positive for counter-clockwise: 2 for the unit square.
  float area = 0;
  for (size_t k = 0; k < n; ++k) {
    const Vec2& a = pts[k];
    const Vec2& c = pts[(k + 1) % n];
    area += a.x * c.y - c.x * a.y;
  }
  if (std::fabs(area) < 1e-9f) return out;
  std::vector<uint32_t> ring(n);
  // Reversing the ring and not the points keeps the output indices valid for the caller's outline.
  for (size_t k = 0; k < n; ++k) ring[k] = static_cast<uint32_t>(area > 0 ? k : n - 1 - k);
  auto cross = [&](uint32_t a, uint32_t b, uint32_t c) {
    Vec2 p = pts[a], q = pts[b], r = pts[c];
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // Points on the border count as inside, so an ear whose edge touches another vertex is refused.
  auto inside = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t p) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  // Ear clipping: fine for the small outlines we extrude.
  size_t guard = 0;
  while (ring.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t k = 0; k < ring.size(); ++k) {
      uint32_t a = ring[(k + ring.size() - 1) % ring.size()], b = ring[k], c = ring[(k + 1) % ring.size()];
      // A reflex or straight corner cannot be an ear.
      if (cross(a, b, c) <= 1e-12f) continue;
      bool ear = true;
      for (uint32_t p : ring)
        if (p != a && p != b && p != c && inside(a, b, c, p)) {
          ear = false;
          break;
        }
      if (!ear) continue;
      out.push_back(a);
      out.push_back(b);
      out.push_back(c);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what we have
  }
  if (ring.size() == 3) {
    out.push_back(ring[0]);
    out.push_back(ring[1]);
    out.push_back(ring[2]);
  }
  return out;
}

std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float depth) {
  Builder b;
  std::vector<uint32_t> tris = TriangulatePolygon(outline);
  // A rejected outline gives an empty mesh, not a null pointer.
  if (tris.empty()) return b.Make("Extrusion");
  // Work on a counter-clockwise copy so side normals point outward.
  std::vector<Vec2> pts = outline;
  float area = 0;
  for (size_t k = 0; k < pts.size(); ++k)
    area += pts[k].x * pts[(k + 1) % pts.size()].y - pts[(k + 1) % pts.size()].x * pts[k].y;
  if (area < 0) {
    std::reverse(pts.begin(), pts.end());
    // The indices still refer to the old order, where point t is now at n - 1 - t: in a five-point
    // outline 1 becomes 3. The positions are the same, so the triangles stay counter-clockwise.
    for (uint32_t& t : tris) t = static_cast<uint32_t>(pts.size() - 1 - t);
  }
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (const Vec2& p : pts) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  auto uvOf = [&](Vec2 p) {
    return Vec2{(p.x - minX) / std::max(1e-6f, maxX - minX), (maxY - p.y) / std::max(1e-6f, maxY - minY)};
  };
  const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
  for (int side = 0; side < 2; ++side) {
    float z = side ? z1 : z0;
    Vec3 n{0, 0, side ? 1.0f : -1.0f};
    uint32_t base = static_cast<uint32_t>(b.v.size());
    for (const Vec2& p : pts) b.Add({p.x, p.y, z}, n, uvOf(p));
    for (size_t k = 0; k + 2 < tris.size(); k += 3) {
      // Triangles are counter-clockwise in XY, so they face +z as listed.
      if (side)
        b.Tri(base + tris[k], base + tris[k + 1], base + tris[k + 2]);
      else
        b.Tri(base + tris[k], base + tris[k + 2], base + tris[k + 1]);
    }
  }
  float perimeter = 0, run = 0;
  // The walls wrap the texture once round the outline, so u is the distance run divided by the
  // perimeter.
  for (size_t k = 0; k < pts.size(); ++k) perimeter += (pts[(k + 1) % pts.size()] - pts[k]).Length();
  for (size_t k = 0; k < pts.size(); ++k) {
    Vec2 p = pts[k], q = pts[(k + 1) % pts.size()];
    Vec2 e = q - p;
    float len = e.Length();
    // A repeated point makes an edge with no direction to take a normal from.
    if (len < 1e-9f) continue;
    // On a counter-clockwise outline the outside is to the right of an edge: a bottom edge along
    // +x gets the normal -y.
    Vec3 n = Vec3{e.y, -e.x, 0}.Normalized();
    float u0 = run / perimeter, u1 = (run + len) / perimeter;
    run += len;
    uint32_t a = b.Add({p.x, p.y, z0}, n, {u0, 1});
    uint32_t bb = b.Add({q.x, q.y, z0}, n, {u1, 1});
    uint32_t c = b.Add({q.x, q.y, z1}, n, {u1, 0});
    uint32_t d = b.Add({p.x, p.y, z1}, n, {u0, 0});
    b.Tri(a, bb, c);
    b.Tri(a, c, d);
  }
  return b.Make("Extrusion");
}

}  // namespace engine::meshes
