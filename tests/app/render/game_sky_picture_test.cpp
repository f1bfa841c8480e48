// The game's own menu, where the sky fills most of the screen behind the hero: the
// fast sky (after the opaque geometry, clouds from the baked cover) against the
// exact one (first, noise at every pixel), same frame, drawn both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "tests/app/render/hosted_gl_game.h"

namespace {

using namespace engine;
using testing_support::HostedGlGame;

int LargestDifference(const RgbaImage& a, const RgbaImage& b, double& mean) {
  int largest = 0;
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
    const int d = std::abs(a.rgba[i] - b.rgba[i]);
    sum += d;
    largest = std::max(largest, d);
  }
  mean = sum / static_cast<double>(std::max<size_t>(1, a.rgba.size()));
  return largest;
}

TEST(GameSkyPictureTest, TheMenuLooksTheSameWithTheFastSky) {
  HostedGlGame game("LoadingScene");
  game.Frame(300);  // through the loading page to the menu
  Material* sky = RenderSettings::Of(game.World()).skybox.get();
  ASSERT_NE(sky, nullptr) << "the menu has a sky";
  ASSERT_GT(sky->GetFloat("_Clouds", 0.6f), 0) << "and clouds in it";
  game.Device().SetReferenceSky(true);
  const RgbaImage reference = game.Frame(0);
  game.Device().SetReferenceSky(false);
  const RgbaImage fast = game.Frame(0);
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("menu_sky_reference.png"), reference));
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("menu_sky_fast.png"), fast));
  ASSERT_EQ(reference.rgba.size(), fast.rgba.size());
  double mean = 0;
  EXPECT_LE(LargestDifference(reference, fast, mean), 3);
  EXPECT_LT(mean, 0.05);
}

}  // namespace
