// Fog, world bend and sky curves, and the camera's projection of points.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky.h"

namespace {

using namespace engine;

TEST(FogTest, LinearBetweenStartAndEnd) {
  FogSettings f;
  f.start = 70;
  f.end = 130;
  EXPECT_FLOAT_EQ(f.Amount(0), 0);
  EXPECT_FLOAT_EQ(f.Amount(70), 0);
  // (100 - 70) / (130 - 70) = 0.5; distances outside the range are held at 0 or 1.
  EXPECT_FLOAT_EQ(f.Amount(100), 0.5f);
  EXPECT_FLOAT_EQ(f.Amount(130), 1);
  EXPECT_FLOAT_EQ(f.Amount(500), 1);
  f.enabled = false;
  EXPECT_FLOAT_EQ(f.Amount(500), 0);
}

TEST(FogTest, StartAtOrPastEndIsAWall) {
  FogSettings f;
  f.start = 50;
  f.end = 50;
  EXPECT_FLOAT_EQ(f.Amount(49), 0);
  // End minus start is 0, so there is no slope to divide by. The amount jumps from none to full at
  // the start itself.
  EXPECT_FLOAT_EQ(f.Amount(50), 1);
}

// The first five values go in, and x and y are the expected offset. A positive vertical bend
// lowers the world, so its y is negative.
struct BendCase {
  float hBend, vBend, hBias, vBias, distance;
  float x, y;
};

class BendTest : public ::testing::TestWithParam<BendCase> {};

TEST_P(BendTest, OffsetGrowsWithTheSquareOfTheDistancePastTheBias) {
  const BendCase& c = GetParam();
  // Each axis gives bend * (distance - bias)^2 / 1000, so bend 1 at distance 100 moves 10.
  // Distances short of the bias must give 0: squaring alone would turn -30 into an offset of 0.9.
  WorldBend b{c.hBend, c.vBend, c.hBias, c.vBias};
  Vec2 o = b.Offset(c.distance);
  EXPECT_NEAR(o.x, c.x, 1e-4f);
  EXPECT_NEAR(o.y, c.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BendTest,
                         ::testing::Values(BendCase{0, 0, 0, 0, 100, 0, 0},       // flat
                                           BendCase{1, 0, 0, 0, 100, 10, 0},      // right
                                           BendCase{-1, 0, 0, 0, 100, -10, 0},    // left
                                           BendCase{0, 2, 0, 0, 100, 0, -20},     // down
                                           BendCase{0, 2, 50, 0, 100, 0, -20},    // bias is per axis
                                           BendCase{0, 2, 0, 50, 100, 0, -5},     // (100-50)^2*2/1000
                                           BendCase{3, 3, 20, 20, 10, 0, 0},      // before the bias
                                           BendCase{1, 1, 0, 0, -30, 0, 0}));     // behind the camera

TEST(SkyTest, GradientRunsFromHorizonToTopAndBottom) {
  auto sky = MakeGradientSky(Color{0, 0, 1}, Color{1, 1, 1}, Color{0, 1, 0});
  EXPECT_EQ(SkyGradient(*sky, 0), (Color{1, 1, 1}));
  EXPECT_EQ(SkyGradient(*sky, 1), (Color{0, 0, 1}));
  EXPECT_EQ(SkyGradient(*sky, -1), (Color{0, 1, 0}));
  // Red is 1 at the horizon and 0 at the top, so a direction between them must fall strictly
  // between. The exact curve is left open.
  Color mid = SkyGradient(*sky, 0.3f);
  EXPECT_GT(mid.r, 0);
  EXPECT_LT(mid.r, 1);
  // The fallback of -1 tells a stored 0 from a parameter that is missing.
  EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation", -1), 0);
}

TEST(MaterialTest, NamedParametersAreSetAndReadBack) {
  Material m;
  EXPECT_FALSE(m.HasFloat("_Rotation"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Rotation", 7), 7);
  m.SetFloat("_Rotation", 12);
  // Setting the same name again replaces the value instead of adding a second entry.
  m.SetFloat("_Rotation", 13);
  EXPECT_FLOAT_EQ(m.GetFloat("_Rotation"), 13);
  m.SetColor("_Tint", Color{0.1f, 0.2f, 0.3f});
  EXPECT_EQ(m.GetColor("_Tint"), (Color{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(m.RenderQueue(), 2000);
  m.blend = BlendMode::Additive;
  EXPECT_TRUE(m.IsTransparent());
  m.renderQueue = 1000;
  // An explicit queue decides over the blend mode: the material is still additive, but queue 1000
  // makes it count as opaque.
  EXPECT_FALSE(m.IsTransparent());
}

TEST(RenderSettingsTest, OnePerWorldMadeOnFirstUse) {
  World a, b;
  RenderSettings::Of(a).fog.start = 5;
  // Repeated calls must return the same object, or changes such as the one above would be lost.
  EXPECT_EQ(&RenderSettings::Of(a), &RenderSettings::Of(a));
  EXPECT_NE(RenderSettings::Of(b).fog.start, 5);
}

class CameraTest : public ::testing::Test {
 protected:
  World world;
  Camera* cam = nullptr;
  void SetUp() override {
    GameObject* g = world.CreateObject("Cam");
    g->SetLocalPosition({0, 0, -10});
    cam = g->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, LooksAlongPlusZWithYUp) {
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 0}, 480, 800);
  EXPECT_NEAR(centre.x, 240, 1e-3f);
  EXPECT_NEAR(centre.y, 400, 1e-3f);
  // z is the depth in world units in front of the camera, here from -10 to 0. Screen y grows
  // upward, as the last check shows.
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}, 480, 800).x, 240);
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}, 480, 800).y, 400);
}

TEST_F(CameraTest, TurningTheObjectTurnsTheView) {
  cam->gameObject()->SetLocalRotation(Quat::Euler(0, 90, 0));  // now facing +x
  // The camera stands at (0, 0, -10), so after the turn this point is 10 units straight ahead.
  Vec3 p = cam->WorldToScreenPoint({10, 0, -10}, 480, 800);
  EXPECT_NEAR(p.x, 240, 1e-3f);
  EXPECT_NEAR(p.z, 10, 1e-4f);
}

TEST_F(CameraTest, ViewportIsAFractionOfTheTarget) {
  cam->viewport = {0.25f, 0.5f, 0.5f, 0.5f};
  // 0.25 * 400 = 100 and 0.5 * 800 = 400 place the corner. Screen points count from the whole
  // target's corner, so the centre is at 100 + 200 / 2 = 200 and 400 + 400 / 2 = 600.
  EXPECT_EQ(cam->PixelRect(400, 800), (Rect{100, 400, 200, 400}));
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 0}, 400, 800);
  EXPECT_NEAR(centre.x, 200, 1e-3f);
  EXPECT_NEAR(centre.y, 600, 1e-3f);
}

TEST_F(CameraTest, OrthographicKeepsSizeWithDistance) {
  cam->projection = Projection::Orthographic;
  cam->orthographicSize = 4;  // half height 4 units over 800 pixels: 100 pixels per unit
  // One unit right of the centre is 240 + 100 = 340, and the point 50 units further away must land
  // on the same pixel.
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 0}, 480, 800).x, 340, 1e-2f);
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 50}, 480, 800).x, 340, 1e-2f);
}

}  // namespace
