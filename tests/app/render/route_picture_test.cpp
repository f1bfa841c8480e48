// Route segments drawn for real (offscreen) from the hero's camera under the city's
// world bend: every long piece must bend with the road, so a line along it, bent by
// the same formula the shader uses, lands on the piece's own pixels over its whole
// length. A piece drawn as one long box cuts straight under the curve and its middle
// sinks out of sight. The pictures are kept as test artifacts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "content/segment_view.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "tests/app/render/hosted_gl_game.h"

namespace {

using namespace engine;
using testing_support::HostedGlGame;
using testing_support::PixelAt;
using testing_support::Rgb;

struct LongPiece {
  const char* segment;  // route code
  const char* piece;    // name of the visuals to check
  // Where the line runs on the piece's unit box: its height (-0.5 bottom, 0.5 top),
  // and on the top face's middle or on the side face toward the middle of the route.
  float localY;
  bool innerSide;
  int pieces;  // how many such visuals the segment has
};

void PrintTo(const LongPiece& p, std::ostream* os) { *os << p.segment << " " << p.piece; }

// Painted pieces show magenta under any light: red and blue alike, no green.
bool IsPaint(Rgb p) { return p.g < 60 && p.r > 90 && p.b > 90 && std::abs(p.r - p.b) < 40; }

void CollectNamed(GameObject* g, const std::string& name, std::vector<GameObject*>& out) {
  if (g->Name() == name && g->GetComponent<MeshRenderer>()) out.push_back(g);
  for (GameObject* c : g->Children()) CollectNamed(c, name, out);
}

class LongPieceBendTest : public ::testing::TestWithParam<LongPiece> {};

TEST_P(LongPieceBendTest, ShowsOverItsWholeLength) {
  const LongPiece& c = GetParam();
  ::setenv("BRUVASK_SEGMENT", c.segment, 1);
  ::setenv("BRUVASK_SEGMENT_VIEW", "run", 1);
  HostedGlGame game(content::kSegmentViewScene);
  World& w = game.World();
  game.Frame(2);
  RenderSettings& rs = RenderSettings::Of(w);
  ASSERT_FALSE(rs.bend.IsFlat()) << "the city bends its world";
  rs.fog.enabled = false;  // only the bend is under test
  // Coins float in front of the middle track; the line under them is not the point.
  if (GameObject* coins = w.FindActive("coinDisplays")) coins->SetActive(false);

  std::vector<GameObject*> pieces;
  for (GameObject* root : w.Roots()) CollectNamed(root, c.piece, pieces);
  ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces);
  for (GameObject* p : pieces) p->GetComponent<MeshRenderer>()->color = Color::Hex(0xFF00FF);
  RgbaImage img = game.Frame();
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath(std::string("bend_") + c.segment + "_" + c.piece + ".png"), img));

  GameObject* camObject = w.FindActive("Camera");
  ASSERT_NE(camObject, nullptr);
  const Camera* cam = camObject->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  // The shader's bend: along the camera's level forward, pushed along its level right.
  const Vec3 camPos = camObject->Position();
  const Vec3 fwd = camObject->Rotation().Rotate(Vec3::Forward());
  const Vec3 level = Vec3{fwd.x, 0, fwd.z}.Normalized();
  const Vec3 right{level.z, 0, -level.x};

  for (GameObject* p : pieces) {
    const float side = p->Position().x > 0 ? -0.5f : 0.5f;
    const float x = c.innerSide ? side : 0.0f;
    const float y = c.innerSide ? c.localY : 0.5f;
    int onScreen = 0, seen = 0;
    std::ostringstream missed;
    const int kSamples = 240;
    for (int i = 0; i <= kSamples; ++i) {
      const float t = -0.48f + 0.96f * static_cast<float>(i) / kSamples;
      Vec3 at = p->TransformPoint({x, y, t});
      const Vec2 off = rs.bend.Offset(Dot(at - camPos, level));
      at = at + right * off.x + Vec3{0, off.y, 0};
      const Vec3 s = cam->WorldToScreenPoint(at, img.width, img.height);
      const int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
      if (s.z <= 0 || sx < 2 || sy < 2 || sx > img.width - 3 || sy > img.height - 3) continue;
      ++onScreen;
      bool hit = false;
      for (int dy = -1; dy <= 1 && !hit; ++dy)
        for (int dx = -1; dx <= 1 && !hit; ++dx) hit = IsPaint(PixelAt(img, sx + dx, sy + dy));
      if (hit)
        ++seen;
      else if (onScreen - seen <= 3)
        missed << " z=" << at.z << " (" << sx << "," << sy << ")";
    }
    SCOPED_TRACE(std::string(c.piece) + " at x " + std::to_string(p->Position().x));
    ASSERT_GE(onScreen, 40) << "the line along the piece should be in view";
    EXPECT_GE(seen, onScreen * 97 / 100) << "seen at " << seen << " of " << onScreen
                                         << " points along its length; missed at" << missed.str();
  }
}

INSTANTIATE_TEST_SUITE_P(
    City, LongPieceBendTest,
    ::testing::Values(
        // The top of all six rails.
        LongPiece{"S00", "Rail", 0.5f, false, 6},
        // The fences beyond the outer lanes, just under their top.
        LongPiece{"S00", "SideFence", 0.4f, true, 2},
        // Trains standing in both outer lanes, just under the roof line.
        LongPiece{"D01", "Body", 0.45f, true, 2},
        // A tunnel's side walls, just under the ceiling.
        LongPiece{"T02", "Wall", 0.47f, true, 2}),
    [](const auto& p) { return std::string(p.param.segment) + "_" + p.param.piece; });

}  // namespace
