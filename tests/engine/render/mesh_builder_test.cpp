// Primitive meshes: outward winding, sizes, and polygon triangulation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

// Checks meshes built on the CPU through their vertices and indices. Named factories feed one
// parameterised suite, which tests winding, index range and bounds; named outlines feed another,
// which compares a polygon's area with that of its triangles. The single tests cover rounded
// corners, outlines with no area, and how meshes and colours handle a bad index, a mirrored append
// and packing.
struct BuiltMesh {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vec3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<BuiltMesh> {};

TEST_P(PrimitiveTest, FacesWindOutwardAndIndicesStayInRange) {
  auto mesh = GetParam().make();
  // An empty mesh would pass the loop below without a single check.
  ASSERT_GT(mesh->TriangleCount(), 0u);
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    ASSERT_LT(idx[t], v.size());
    ASSERT_LT(idx[t + 1], v.size());
    ASSERT_LT(idx[t + 2], v.size());
    const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    // The cross product gives the side the winding faces, and the stored normals stand for
    // outward. Their plain sum will do, as only the sign of the dot product counts.
    const Vec3 n = engine::Cross(b - a, c - a);
    if (n.Length() < 1e-7f) continue;  // pole rows of a sphere
    const Vec3 avg = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
    EXPECT_GT(engine::Dot(n, avg), 0) << GetParam().name << " triangle " << t / 3 << " faces inward";
  }
}

TEST_P(PrimitiveTest, BoundsMatchTheRequestedSize) {
  auto mesh = GetParam().make();
  const Vec3 s = mesh->LocalBounds().Size();
  EXPECT_NEAR(s.x, GetParam().size.x, 1e-3f);
  EXPECT_NEAR(s.y, GetParam().size.y, 1e-3f);
  EXPECT_NEAR(s.z, GetParam().size.z, 1e-3f);
  const Vec3 c = mesh->LocalBounds().Center();
  EXPECT_NEAR(c.x, 0, 1e-3f);
  EXPECT_NEAR(c.y, 0, 1e-3f);
  EXPECT_NEAR(c.z, 0, 1e-3f);
}

// 16 segments step 22.5 degrees, so every fourth vertex falls on an axis and the faceted cylinder
// reaches its full width of 2. One extrusion outline runs counter-clockwise and the other
// clockwise, because both must face outward.
INSTANTIATE_TEST_SUITE_P(
    Meshes, PrimitiveTest,
    ::testing::Values(
        BuiltMesh{"Box", [] { return engine::meshes::Box({2, 3, 4}); }, {2, 3, 4}},
        BuiltMesh{"BoxSplit", [] { return engine::meshes::Box({1, 1, 10}, {1, 2, 8}); }, {1, 1, 10}},
        BuiltMesh{"Plane", [] { return engine::meshes::Plane(4, 6, 2, 5); }, {4, 0, 6}},
        BuiltMesh{"Quad", [] { return engine::meshes::Quad(2, 1); }, {2, 1, 0}},
        BuiltMesh{"Cylinder", [] { return engine::meshes::Cylinder(1, 2, 16); }, {2, 2, 2}},
        BuiltMesh{"Sphere", [] { return engine::meshes::Sphere(1.5f, 16, 12); }, {3, 3, 3}},
        BuiltMesh{"RoundedBox", [] { return engine::meshes::RoundedBox({2, 1, 3}, 0.3f, 3); }, {2, 1, 3}},
        BuiltMesh{"Extrusion",
                  [] { return engine::meshes::Extrude({{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}, 0.5f); },
                  {2, 2, 0.5f}},
        BuiltMesh{"ExtrusionClockwise",
                  [] { return engine::meshes::Extrude({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 2); }, {2, 2, 2}}),
    [](const auto& p) { return p.param.name; });

TEST(RoundedBoxTest, CornersAreCutByTheRadius) {
  // Half extent 1 less radius 0.5 puts the centre of a corner's sphere at 0.5 on each axis, 0.866
  // from the middle; adding the radius makes 1.366.
  auto mesh = engine::meshes::RoundedBox({2, 2, 2}, 0.5f, 4);
  // No vertex lies further from the centre than a corner of the rounded shape.
  const float limit = std::sqrt(3.0f) * 0.5f + 0.5f + 1e-4f;
  for (const auto& v : mesh->Vertices()) EXPECT_LE(v.position.Length(), limit);
  // The box's sharp corner would be at sqrt(3); the rounded one is well inside.
  float furthest = 0;
  for (const auto& v : mesh->Vertices()) furthest = std::max(furthest, v.position.Length());
  EXPECT_LT(furthest, std::sqrt(3.0f) - 0.1f);
}

// Shoelace formula, with the last point joined to the first. The absolute value makes it work in
// either direction; the L shape gives 3.
float PolygonArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return std::fabs(a) * 0.5f;
}

struct PolygonCase {
  std::string name;
  std::vector<Vec2> outline;
};

class TriangulateTest : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(TriangulateTest, CoversTheAreaWithNMinusTwoTriangles) {
  const auto& pts = GetParam().outline;
  auto tris = engine::meshes::TriangulatePolygon(pts);
  ASSERT_EQ(tris.size(), (pts.size() - 2) * 3);
  float area = 0;
  for (size_t t = 0; t < tris.size(); t += 3) {
    Vec2 a = pts[tris[t]], b = pts[tris[t + 1]], c = pts[tris[t + 2]];
    // Taken without sign, so a triangle outside the outline adds area instead of cancelling.
    // Splitting the arrow along the wrong diagonal would give 3 + 1 = 4 where its area is 2.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  EXPECT_NEAR(area, PolygonArea(pts), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Outlines, TriangulateTest,
                         ::testing::Values(PolygonCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                           PolygonCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                                           PolygonCase{"Arrow", {{0, 0}, {3, 1}, {0, 2}, {1, 1}}},
                                           PolygonCase{"Clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}),
                         [](const auto& p) { return p.param.name; });

TEST(TriangulateTest, DegenerateOutlinesGiveNothing) {
  EXPECT_TRUE(engine::meshes::TriangulatePolygon({{0, 0}, {1, 1}}).empty());
  // Three points on one line have no area, so there is no triangle, although n - 2 would be 1.
  EXPECT_TRUE(engine::meshes::TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}}).empty());
  // Extrude still returns a mesh here, just one without indices.
  EXPECT_TRUE(engine::meshes::Extrude({{0, 0}, {1, 0}}, 1)->Indices().empty());
}

TEST(MeshTest, IndexPastTheVerticesIsRefusedWithALogLine) {
  engine::LogCapture log;
  Mesh m("Broken");
  // Index 7 points past the two vertices, and the whole list is refused, valid indices included.
  m.Set({engine::Vertex{}, engine::Vertex{}}, {0, 1, 7});
  EXPECT_TRUE(m.Indices().empty());
  EXPECT_TRUE(log.Contains("Broken", engine::LogLevel::Error));
}

TEST(MeshTest, AppendKeepsWindingUnderAMirror) {
  auto quad = engine::meshes::Quad(1, 1);
  Mesh merged("Merged");
  // A scale of -1 on x reverses the turn of the corners, so Append has to reorder the indices for
  // the winding to match the normal again.
  merged.Append(*quad, engine::Mat4::TRS({0, 0, 0}, engine::Quat::Identity(), {-1, 1, 1}));
  const auto& v = merged.Vertices();
  const auto& i = merged.Indices();
  ASSERT_EQ(i.size(), 6u);
  Vec3 n = engine::Cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
  EXPECT_GT(engine::Dot(n, v[i[0]].normal), 0);
}

TEST(MeshTest, ColorsPackAndUnpack) {
  engine::Color c{1, 0.5f, 0, 0.25f};
  // Channels come back in steps of 1/255: 0.5 * 255 = 127.5 has to go to a neighbouring step,
  // hence the tolerance.
  engine::Color back = engine::UnpackColor(engine::PackColor(c));
  EXPECT_NEAR(back.r, 1, 1 / 255.0f);
  EXPECT_NEAR(back.g, 0.5f, 1 / 255.0f);
  EXPECT_NEAR(back.b, 0, 1 / 255.0f);
  EXPECT_NEAR(back.a, 0.25f, 1 / 255.0f);
}

}  // namespace
