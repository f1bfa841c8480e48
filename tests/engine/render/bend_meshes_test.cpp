// Unit meshes split for the world bend: scaled to a piece's size, no cell is longer
// than the limit along x or z, the shape stays the unit box or plane, and pieces of
// one split share a mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/render/bend_meshes.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace {

using engine::BendMeshes;
using engine::Mesh;
using engine::Vec3;

constexpr float kCell = 5;

struct CellsCase {
  float length, maxCell;
  int cells;
};

TEST(CellsForTest, FewestCellsThatFit) {
  const CellsCase cases[] = {
      {30, 5, 6},     // a whole number of cells stays at that number
      {30.0001f, 5, 6},  // a rounding hair over it does too
      {30.1f, 5, 7},  {4.9f, 5, 1}, {5, 5, 1},  {5.1f, 5, 2}, {0.14f, 5, 1},
      {0, 5, 1},      // nothing to split
      {-3, 5, 1},     {std::numeric_limits<float>::quiet_NaN(), 5, 1},
      {30, 0, 1},     // no limit given
      {1e9f, 5, 4096},  // a runaway size cannot make a runaway mesh
  };
  for (const CellsCase& c : cases)
    EXPECT_EQ(engine::meshes::CellsFor(c.length, c.maxCell), c.cells) << c.length << " in cells of " << c.maxCell;
}

struct Piece {
  std::string name;
  Vec3 size;
  bool plane;
};

class BendMeshesTest : public ::testing::TestWithParam<Piece> {};

// Every triangle edge, scaled to the piece: how far it runs along x and along z.
void LongestEdges(const Mesh& m, Vec3 size, float& alongX, float& alongZ) {
  alongX = alongZ = 0;
  const auto& v = m.Vertices();
  const auto& idx = m.Indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const Vec3 a = v[idx[t + e]].position, b = v[idx[t + (e + 1) % 3]].position;
      alongX = std::max(alongX, std::fabs((a.x - b.x) * size.x));
      alongZ = std::max(alongZ, std::fabs((a.z - b.z) * size.z));
    }
}

TEST_P(BendMeshesTest, NoEdgeRunsLongerThanTheLimit) {
  const Piece& p = GetParam();
  BendMeshes split(kCell);
  const std::shared_ptr<Mesh>& m = p.plane ? split.Plane(p.size) : split.Box(p.size);
  ASSERT_TRUE(m);
  float alongX = 0, alongZ = 0;
  LongestEdges(*m, p.size, alongX, alongZ);
  EXPECT_LE(alongX, kCell + 1e-3f);
  EXPECT_LE(alongZ, kCell + 1e-3f);
  // Split no finer than needed: a piece that fits one cell keeps its whole face.
  const float length = std::fabs(p.size.z);
  EXPECT_NEAR(alongZ, length / static_cast<float>(engine::meshes::CellsFor(length, kCell)), 1e-3f);
  // Still the unit shape the piece is scaled from, so its scale stays its size.
  const Vec3 s = m->LocalBounds().Size();
  EXPECT_NEAR(s.x, 1, 1e-5f);
  EXPECT_NEAR(s.y, p.plane ? 0 : 1, 1e-5f);
  EXPECT_NEAR(s.z, 1, 1e-5f);
  const Vec3 c = m->LocalBounds().Center();
  EXPECT_NEAR(c.x, 0, 1e-5f);
  EXPECT_NEAR(c.y, 0, 1e-5f);
  EXPECT_NEAR(c.z, 0, 1e-5f);
  // Height is never split: a box has its corner heights only.
  std::set<float> heights;
  for (const auto& v : m->Vertices()) heights.insert(v.position.y);
  EXPECT_EQ(heights.size(), p.plane ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, BendMeshesTest,
    ::testing::Values(Piece{"Rail", {0.14f, 0.16f, 30}, false},           // a segment's length
                      Piece{"SideFence", {0.35f, 2.2f, 30}, false},
                      Piece{"TrainBody", {3.6f, 3.8f, 26}, false},        // not a whole number of cells
                      Piece{"TunnelRoof", {20.8f, 1, 28}, false},         // wide as well as long
                      Piece{"TallBuilding", {9, 18, 8.6f}, false},
                      Piece{"Sleeper", {2.4f, 0.1f, 0.5f}, false},        // short: one cell
                      Piece{"TrackBed", {16, 1, 30}, true},
                      Piece{"Kerb", {7, 1, 30}, true},
                      Piece{"Mirrored", {-0.14f, 0.16f, -30}, false}),    // a flipped scale
    [](const auto& p) { return p.param.name; });

TEST(BendMeshesShareTest, PiecesOfOneSplitShareAMesh) {
  BendMeshes split(kCell);
  // Rail and fence: both one cell across and six along.
  const auto& rail = split.Box({0.14f, 0.16f, 30});
  EXPECT_EQ(split.Box({0.35f, 2.2f, 30}).get(), rail.get());
  EXPECT_EQ(split.Box({0.14f, 9, 29.5f}).get(), rail.get());
  // Another split is another mesh; a plane is never a box.
  EXPECT_NE(split.Box({0.14f, 0.16f, 20}).get(), rail.get());
  EXPECT_NE(split.Plane({0.14f, 1, 30}).get(), rail.get());
  EXPECT_EQ(split.MeshCount(), 3u);
  // The road and a rail on it share their cuts along z, so they bend alike.
  std::set<float> railZ, roadZ;
  for (const auto& v : rail->Vertices()) railZ.insert(v.position.z);
  for (const auto& v : split.Plane({16, 1, 30})->Vertices()) roadZ.insert(v.position.z);
  EXPECT_EQ(railZ, roadZ);
  EXPECT_EQ(railZ.size(), 7u);
}

}  // namespace
