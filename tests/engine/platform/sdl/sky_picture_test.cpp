// The fast sky against the exact one: drawn after the opaque geometry with its clouds
// from the baked cover, it must show the picture of the sky drawn first under
// everything with the noise computed at every pixel. Same world, same frame, both
// ways, at two screen sizes, looking ahead and behind (where the turn's seam lies).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/samples/showcase.h"
#include "tests/engine/platform/sdl/gl_fixture.h"

namespace {

using namespace engine;
using testing_support::GlGame;

struct Difference {
  double mean = 0;    // per channel, 0..255
  int largest = 0;    // the largest channel difference
  size_t over2 = 0;   // pixels with a channel more than 2 apart
};

Difference Compare(const RgbaImage& a, const RgbaImage& b) {
  Difference d;
  EXPECT_EQ(a.rgba.size(), b.rgba.size());
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int diff = std::abs(a.rgba[i + c] - b.rgba[i + c]);
      sum += diff;
      worst = std::max(worst, diff);
    }
    d.largest = std::max(d.largest, worst);
    if (worst > 2) ++d.over2;
  }
  d.mean = sum / static_cast<double>(a.rgba.size() / 4 * 3);
  return d;
}

struct SkyCase {
  const char* name;
  int width, height;
  float rotation;  // the sky's "_Rotation", degrees
  float yaw;       // the camera turned about the vertical, degrees
};

class SkyPictureTest : public ::testing::TestWithParam<SkyCase> {};

TEST_P(SkyPictureTest, FastSkyShowsTheReferencePicture) {
  const SkyCase& c = GetParam();
  WindowOptions window;
  window.width = c.width;
  window.height = c.height;
  GlGame game(engine::samples::kShowcaseScene, window);
  World& w = game.World();
  game.Frame(30);
  Material& sky = *RenderSettings::Of(w).skybox;
  sky.SetFloat("_Rotation", c.rotation);
  GameObject* cam = w.FindActive("MainCamera");
  ASSERT_NE(cam, nullptr);
  cam->SetLocalRotation(Quat::Euler(0, c.yaw, 0) * cam->LocalRotation());

  // The order alone: with no clouds the two skies run the same gradient, so the
  // pictures are the same to the bit, geometry edges and blended surfaces included.
  sky.SetFloat("_Clouds", 0);
  game.Device().SetReferenceSky(true);
  const RgbaImage plainReference = game.Frame(0);
  game.Device().SetReferenceSky(false);
  const RgbaImage plainFast = game.Frame(0);
  EXPECT_EQ(Compare(plainReference, plainFast).largest, 0);

  // The clouds from the baked cover: a level or two apart here and there.
  sky.SetFloat("_Clouds", 1);
  game.Device().SetReferenceSky(true);
  const RgbaImage reference = game.Frame(0);
  game.Device().SetReferenceSky(false);
  const RgbaImage fast = game.Frame(0);
  const std::string name = std::string("sky_") + c.name;
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath(name + "_reference.png"), reference));
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath(name + "_fast.png"), fast));
  const Difference d = Compare(reference, fast);
  EXPECT_LT(d.mean, 0.05);
  EXPECT_LE(d.largest, 3);
  EXPECT_LT(static_cast<double>(d.over2), 0.0005 * c.width * c.height);
  // And the clouds are there to compare: they change the picture.
  EXPECT_GT(Compare(plainFast, fast).over2, static_cast<size_t>(c.width * c.height / 50));
}

INSTANTIATE_TEST_SUITE_P(Views, SkyPictureTest,
                         ::testing::Values(SkyCase{"ahead_480x800", 480, 800, 0, 0},
                                           SkyCase{"turned_720x1280", 720, 1280, 137, 0},
                                           SkyCase{"behind_480x800", 480, 800, 25, 180}),
                         [](const ::testing::TestParamInfo<SkyCase>& i) { return std::string(i.param.name); });

}  // namespace
