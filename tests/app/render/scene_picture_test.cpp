// The city's scenes and both rides drawn for real (offscreen) from the run's camera:
// each scene looks its own (the pictures differ plainly), the balloon's red envelope
// fills the sky over the hero as it lifts him, and the bonus road's violet lanes lie
// under him. The pictures are kept as test artifacts (the README's come from here).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/image_io.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_item_information.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "tests/app/render/hosted_gl_game.h"

namespace {

using bruvask::Modules;
using bruvask::StatusGame;
using engine::RgbaImage;
using testing_support::HostedGlGame;

// Plays the whole game by steps, draws single frames from it and judges them by counting coloured
// pixels or comparing pictures. SetUp steps until the main page exists, and the helpers depend on
// that because they reach the terrain and the hero through it. A test then starts a run with
// RunOn, may place a pickup in the hero's way, waits on the game's state with StepUntil and takes
// a Shot. The run's place and status live in the static fields of Modules, which the fixture
// writes and the game shares.
class ScenePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 1200 && !Page(); ++i) Step();
    ASSERT_NE(Page(), nullptr) << "the main game never came up";
    Modules::gameGuide = "NO";
    Modules::bonusFirst = 1;
  }
  bruvask::PageMainGame* Page() const { return bruvask::FindPageMainGame(); }
  bruvask::QeltoTerrainManager* Terrain() const {
    return Page()->gameObject()->GetComponent<bruvask::QeltoTerrainManager>();
  }
  bruvask::QeltoHeroManager* Hero() const { return Page()->Hero(); }
  // Steps without drawing or pumping window events, so long waits skip the rendering and input
  // comes only from the pointer calls made here.
  void Step() {
    engine::Input::BeginFrame();
    game.Host().StepFrame();
  }
  template <typename F>
  bool StepUntil(F done, int frames) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the loop, so success on the last allowed step still counts.
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }
  // A run from the given place on the route, a second and a half in.
  void RunOn(int scene, int position) {
    // The place is written before ResetGame, so that the reset starts from it and not from where
    // the last run stood.
    Modules::indexTypeTerrain = scene;
    Modules::indexRunTerrain = position;
    Modules::pointRunTerrain = 0;
    Modules::listCodeTerrain.clear();
    Page()->ResetGame();
    Step();
    // Press and release fall in separate frames, each between BeginFrame and StepFrame, so the
    // game steps once with the pointer down before it goes up.
    engine::Input::BeginFrame();
    engine::Input::PointerPress({240, 420});
    game.Host().StepFrame();
    engine::Input::BeginFrame();
    engine::Input::PointerRelease({240, 420});
    game.Host().StepFrame();
    // A failed ASSERT leaves only this helper, so callers check HasFatalFailure before they go on.
    ASSERT_TRUE(StepUntil([] { return Modules::statusGame == StatusGame::play; }, 400));
    for (int i = 0; i < 90; ++i) Step();
  }
  // Looks for the shown segment that covers z 12, taking its position as its middle: one at z 30
  // with length 40 does, as 18 is within 20, but with length 30 it does not. If two meet there,
  // the later in the list is used. The item becomes its child and is then put at the same z 12.
  void PickupAhead(bruvask::TypeItems kind) {
    engine::GameObject* holder = nullptr;
    for (engine::GameObject* s : Terrain()->listShowTerrain)
      if (std::abs(s->Position().z - 12) <= 0.5f * s->GetComponent<bruvask::QeltoTerrainInformation>()->lengthTerrain)
        holder = s;
    ASSERT_NE(holder, nullptr);
    engine::GameObject* item = game.World().CreateObject("RidePickup", holder);
    item->SetLayer(engine::Layers::Define("ZVB-Item"));
    auto* trigger = item->AddComponent<engine::Collider>();
    trigger->SetSize({1.8f, 2, 1.4f});
    trigger->SetTrigger(true);
    item->AddComponent<bruvask::QeltoItemInformation>()->typeItem = kind;
    item->SetPosition({0, 1.1f, 12});
  }
  RgbaImage Shot(const std::string& name) {
    // Zero steps draws the state as it stands, so the picture shows the very moment the caller
    // waited for.
    RgbaImage img = game.Frame(0);
    EXPECT_TRUE(engine::WritePng(testing_support::ArtifactPath(name + ".png"), img));
    return img;
  }
  template <typename F>
  static int Count(const RgbaImage& img, F is) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += is(testing_support::PixelAt(img, x, y));
    return n;
  }
  // Averages over every byte, alpha included: pictures 12 apart in red, green and blue with equal
  // alpha score 36 / 4 = 9.
  static double MeanDifference(const RgbaImage& a, const RgbaImage& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
    return sum / static_cast<double>(std::max<size_t>(1, a.rgba.size()));
  }

  HostedGlGame game{"LoadingScene"};
};

TEST_F(ScenePictures, EachSceneLooksItsOwn) {
  const char* names[] = {"scene-station", "scene-market", "scene-docks"};
  std::vector<RgbaImage> shots;
  const std::vector<int> scenes = Terrain()->listIndexScenesNormal;
  // The names and the docks' picture are picked by index, so exactly three scenes are required.
  ASSERT_EQ(scenes.size(), 3u);
  for (size_t i = 0; i < scenes.size(); ++i) {
    RunOn(scenes[i], 2);
    if (HasFatalFailure()) return;
    shots.push_back(Shot(names[i]));
  }
  for (size_t i = 0; i < shots.size(); ++i)
    for (size_t j = i + 1; j < shots.size(); ++j)
      EXPECT_GT(MeanDifference(shots[i], shots[j]), 8) << names[i] << " and " << names[j] << " look alike";
  // The docks' water beside the quay.
  const int water = Count(shots[2], [](testing_support::Rgb p) { return p.b > p.r + 80 && p.b > p.g + 30; });
  // A pixel of (40, 90, 130) counts as water, as blue leads red by 90 and green by 40; a grey one
  // never does.
  EXPECT_GT(water, 2000) << "no water beside the docks";
}

TEST_F(ScenePictures, TheBalloonAndTheBonusRoadShow) {
  RunOn(Terrain()->listIndexScenesNormal.front(), 2);
  if (HasFatalFailure()) return;
  PickupAhead(bruvask::TypeItems::balloon);
  // His height is the sign that the pickup worked, and the picture is taken on the first step
  // above 12.
  ASSERT_TRUE(StepUntil([&] { return Hero()->gameObject()->Position().y > 12; }, 60 * 6)) << "never lifted";
  const RgbaImage balloon = Shot("ride-balloon");
  const int red = Count(balloon, [](testing_support::Rgb p) { return p.r > 140 && p.g < 90 && p.b < 90; });
  EXPECT_GT(red, 3000) << "no balloon over him";
  // The status returning to play marks the end of the ride; 60 more steps pass before the next
  // pickup is placed.
  ASSERT_TRUE(StepUntil([] { return Modules::statusGame == StatusGame::play; }, 60 * 10)) << "never landed";
  for (int i = 0; i < 60; ++i) Step();

  PickupAhead(bruvask::TypeItems::roadBonus);
  // Both must hold at once, so the flag alone does not end the wait while the status is still
  // something else.
  ASSERT_TRUE(StepUntil([] { return Modules::useBonus && Modules::statusGame == StatusGame::play; }, 60 * 12))
      << "never on the bonus road";
  for (int i = 0; i < 70; ++i) Step();
  const RgbaImage road = Shot("ride-bonus-road");
  const int violet = Count(road, [](testing_support::Rgb p) { return p.b > p.r + 30 && p.b > p.g + 60; });
  // Blue must lead green by more than 60, which tells violet from sky tones: (120, 60, 160)
  // counts, (110, 170, 230) does not.
  EXPECT_GT(violet, 5000) << "no bonus road under him";
}

}  // namespace
