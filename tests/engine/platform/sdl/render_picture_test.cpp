// The showcase drawn for real (GLES 3 on the software rasteriser, no display): the
// sky at the top, "Tap to play" inked on every row in all eleven languages, Arabic
// laid out right to left, fog far away, and the bend moving the far world sideways
// and down. The pictures are kept as test artifacts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky.h"
#include "engine/samples/showcase.h"
#include "engine/ui/text.h"
#include "tests/engine/platform/sdl/gl_fixture.h"

namespace {

using namespace engine;
using testing_support::Distance;
using testing_support::GlGame;
using testing_support::PixelAt;
using testing_support::Rgb;
using testing_support::ToRgb;

Camera* MainCamera(World& w) {
  GameObject* g = w.FindActive("MainCamera");
  return g ? g->GetComponent<Camera>() : nullptr;
}

// Direction through a pixel (y up), from the camera's own matrices.
Vec3 RayThrough(const Camera& cam, float x, float y, int w, int h) {
  Mat4 rot = cam.ViewMatrix();
  rot.m[12] = rot.m[13] = rot.m[14] = 0;
  Mat4 inv = (cam.ProjectionMatrix(static_cast<float>(w) / h) * rot).Inverse();
  return inv.MultiplyPoint({x / w * 2 - 1, y / h * 2 - 1, 1}).Normalized();
}

bool IsInk(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

TEST(RenderPictureTest, ShowcaseSkyAndElevenLanguages) {
  GlGame game(engine::samples::kShowcaseScene);
  World& w = game.World();
  // Pure gradient, so the top of the picture can be checked against the sky's curve.
  RenderSettings::Of(w).skybox->SetFloat("_Clouds", 0);
  RgbaImage img = game.Frame(30);
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("showcase_languages.png"), img));
  RenderSettings::Of(w).skybox->SetFloat("_Clouds", 0.6f);
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("showcase_languages_clouds.png"), game.Frame()));

  // Sky: the top middle pixel is the gradient at that pixel's elevation.
  Camera* cam = MainCamera(w);
  ASSERT_NE(cam, nullptr);
  const Vec3 dir = RayThrough(*cam, 240.5f, 799.5f, img.width, img.height);
  const Rgb expected = ToRgb(SkyGradient(*RenderSettings::Of(w).skybox, dir.y));
  EXPECT_LE(Distance(PixelAt(img, 240, 799), expected), 9);
  EXPECT_GT(PixelAt(img, 240, 799).b, PixelAt(img, 240, 799).r) << "a blue sky";

  // Every row has ink inside its own rect, centred in it.
  for (const auto& row : engine::samples::kShowcaseRows) {
    GameObject* g = w.FindActive("TapToPlay_" + std::string(row.code));
    ASSERT_NE(g, nullptr) << row.code;
    Rect r = g->GetComponent<RectTransform>()->ScreenRect();
    int ink = 0, minX = 1 << 30, maxX = -1;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (IsInk(PixelAt(img, x, y))) {
          ++ink;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    EXPECT_GT(ink, 60) << row.code << " shows no text";
    EXPECT_NEAR((minX + maxX) / 2.0f, r.Center().x, 4) << row.code << " is not centred";
  }

  // Arabic: the first character read is the right-most ink, the last the left-most.
  GameObject* sa = w.FindActive("TapToPlay_SA");
  Text* text = sa->GetComponent<Text>();
  const TextLayout& layout = text->Layout();
  Rect r = sa->GetComponent<RectTransform>()->ScreenRect();
  const LaidGlyph *first = nullptr, *last = nullptr;
  for (const LaidGlyph& gl : layout.glyphs) {
    if (gl.cluster == 0) first = &gl;
    if (gl.cluster == layout.styled.text.size() - 1) last = &gl;
  }
  ASSERT_TRUE(first && last);
  int maxX = -1, minX = 1 << 30;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
      if (IsInk(PixelAt(img, x, y))) {
        maxX = std::max(maxX, x);
        minX = std::min(minX, x);
      }
  const float firstLeft = r.x + first->x, firstRight = firstLeft + first->advance;
  const float lastLeft = r.x + last->x, lastRight = lastLeft + last->advance;
  EXPECT_GE(maxX, firstLeft - 1);
  EXPECT_LE(maxX, firstRight + 2);
  EXPECT_GE(minX, lastLeft - 2);
  EXPECT_LE(minX, lastRight + 1);
  EXPECT_GT(firstLeft, lastRight) << "right to left";
}

// The route alone with a marker box ahead; the coins and obstacles stand aside.
class WorldPictureTest : public ::testing::Test {
 protected:
  GlGame game{engine::samples::kShowcaseWorldScene};
  World& w = game.World();
  Vec3 markerAt{0, 3, 64};
  void SetUp() override {
    w.FindActive("Coins")->SetActive(false);
    w.FindActive("Obstacles")->SetActive(false);
    auto mat = MakeMaterial("Marker", Color::Hex(0xFF00FF), ShaderKind::Unlit);
    mat->receiveFog = false;
    GameObject* m = w.CreateObject("Marker");
    m->SetLocalPosition(markerAt);
    m->SetLocalScale({2, 2, 2});
    m->AddComponent<MeshRenderer>(meshes::Box({1, 1, 1}), mat);
  }
  // Centre of the marker's pixels (y up); false when none.
  static bool Marker(const RgbaImage& img, Vec2& centre) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        Rgb p = PixelAt(img, x, y);
        if (p.r > 240 && p.g < 20 && p.b > 240) {
          sx += x + 0.5;
          sy += y + 0.5;
          ++n;
        }
      }
    if (n < 20) return false;
    centre = {static_cast<float>(sx / n), static_cast<float>(sy / n)};
    return true;
  }
};

TEST_F(WorldPictureTest, BendPushesTheFarWorldSidewaysAndDown) {
  RenderSettings& rs = RenderSettings::Of(w);
  const WorldBend bend = rs.bend;
  ASSERT_FALSE(bend.IsFlat());
  rs.bend = WorldBend{};
  RgbaImage flat = game.Frame(2);
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("route_flat.png"), flat));
  rs.bend = bend;
  RgbaImage bent = game.Frame();
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("route_bent.png"), bent));

  Camera* cam = MainCamera(w);
  Vec2 a, b;
  ASSERT_TRUE(Marker(flat, a));
  ASSERT_TRUE(Marker(bent, b));
  Vec3 flatAt = cam->WorldToScreenPoint(markerAt, flat.width, flat.height);
  EXPECT_NEAR(a.x, flatAt.x, 2);
  EXPECT_NEAR(a.y, flatAt.y, 2);
  // Where the bend puts it: pushed along the camera's flat right and down.
  const Vec3 camPos = cam->gameObject()->Position();
  const Vec2 off = bend.Offset(markerAt.z - camPos.z);
  Vec3 bentAt = cam->WorldToScreenPoint(markerAt + Vec3{off.x, off.y, 0}, bent.width, bent.height);
  EXPECT_NEAR(b.x, bentAt.x, 3);
  EXPECT_NEAR(b.y, bentAt.y, 3);
  EXPECT_GT(b.x, a.x + 20);
  EXPECT_LT(b.y, a.y - 20);
}

TEST_F(WorldPictureTest, FogHidesTheFarRoadInItsColour) {
  RenderSettings& rs = RenderSettings::Of(w);
  rs.bend = WorldBend{};
  Camera* cam = MainCamera(w);
  // Gravel between the right lane's marks and rails, near and beyond the fog's end.
  const Vec3 nearPoint{3.2f, 0, 20}, farPoint{3.2f, 0, 175};
  RgbaImage foggy = game.Frame(2);
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("route_fog.png"), foggy));
  Vec3 n = cam->WorldToScreenPoint(nearPoint, foggy.width, foggy.height);
  Vec3 f = cam->WorldToScreenPoint(farPoint, foggy.width, foggy.height);
  const Rgb fog = ToRgb(rs.fog.color);
  EXPECT_LE(Distance(PixelAt(foggy, static_cast<int>(f.x), static_cast<int>(f.y)), fog), 9);
  EXPECT_GT(Distance(PixelAt(foggy, static_cast<int>(n.x), static_cast<int>(n.y)), fog), 120);
  rs.fog.enabled = false;
  RgbaImage clear = game.Frame();
  EXPECT_GT(Distance(PixelAt(clear, static_cast<int>(f.x), static_cast<int>(f.y)), fog), 60)
      << "without fog the far road shows its own colour";
}

}  // namespace
