// What the hero picks up by running through it: coin rows in his lane and not
// beside it, coins that have not popped in, keys and stock items, and the tunnel
// markers that lock and free the head start, and the camera gate. Pieces built
// from route data ride toward him the way the route carries them.
#include <filesystem>
#include <string>

#include "content/route_builder.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_item_information.h"
#include "engine/ui/text.h"
#include "game/run/world/qelto_terrain_information.h"
#include "tests/game/run/run_fixture.h"

namespace {

using bruvask::Modules;

class Pickup : public testing_support::RunFixture {
 protected:
  // A segment from data, rolled as the route rolls a segment it appends.
  engine::GameObject* Piece(const content::SegmentTemplate& s, float z) { return RolledSegment(s, z); }
  // Carries the piece toward the hero at the given speed until it is behind him.
  void RideBy(engine::GameObject* seg, float speed, int fps = 60) {
    const float dt = 1.0f / static_cast<float>(fps);
    while (seg->Position().z > -25) {
      seg->SetPosition(seg->Position() - engine::Vec3{0, 0, speed * dt});
      engine::Input::BeginFrame();
      host->StepFrame(dt);
    }
  }
};

TEST_F(Pickup, CoinsInTheHerosLaneAreCountedOnceEachAtAnySpeed) {
  struct Case {
    int lane;
    float speed;
    int fps;
    int expected;
  };
  for (const Case& c : {Case{0, 35, 60, 8}, Case{0, 70, 30, 8}, Case{1, 35, 60, 0}}) {
    SCOPED_TRACE("lane " + std::to_string(c.lane) + " at " + std::to_string(c.speed) + " u/s, " +
                 std::to_string(c.fps) + " fps");
    StartRun();
    Modules::coinPlayer = 0;
    content::SegmentTemplate s;
    s.code = "P01";
    s.coins = {{c.lane, -10, 8, 2.5f, 0.9f}};
    RideBy(Piece(s, 60), c.speed, c.fps);
    ASSERT_EQ(Modules::statusGame, bruvask::StatusGame::play);
    EXPECT_EQ(Modules::coinPlayer, c.expected);
    EXPECT_EQ(Modules::textCoinPlay.Get()->text, std::to_string(c.expected));
  }
}

TEST_F(Pickup, ACoinThatHasNotPoppedInIsNotThere) {
  StartRun();
  Modules::coinPlayer = 0;
  content::SegmentTemplate s;
  s.code = "P02";
  s.coins = {{0, 0, 1, 2.5f, 0.9f}};
  // Rolled right at the hero: it is live but never pops in, as it is not ahead of him.
  engine::GameObject* seg = Piece(s, 0);
  Seconds(0.2f);
  EXPECT_EQ(Modules::coinPlayer, 0);
  engine::GameObject* coin = seg->FindPath("coinDisplays/CoinRow/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->ActiveSelf());
}

TEST_F(Pickup, KeysAndStockItemsGoToTheirCounters) {
  StartRun();
  const int keys = Modules::totalKey, boards = Modules::totalSkis;
  Modules::totalHeadStart = Modules::maxHeadstart;  // already full: stays full
  content::SegmentTemplate s;
  s.code = "P03";
  s.items = {{bruvask::TypeItems::key, 0, -8, 1.1f, 100},
             {bruvask::TypeItems::hoverboard, 0, 0, 1.1f, 100},
             {bruvask::TypeItems::headStart, 0, 8, 1.1f, 100},
             {bruvask::TypeItems::mysteryBox, 1, 8, 1.1f, 100}};
  RideBy(Piece(s, 60), 35);
  EXPECT_EQ(Modules::totalKey, keys + 1);
  EXPECT_EQ(Modules::totalSkis, boards + 1);
  EXPECT_EQ(Modules::totalHeadStart, Modules::maxHeadstart);
  EXPECT_EQ(Modules::totalMysteryBox, 0) << "the box was in the next lane";
}

// Stock picked up in a run is the player's at once: a store file copied right after
// the run (as a kill would leave it, with no orderly shutdown) brings it all back.
TEST_F(Pickup, PickedUpStockIsSavedAtOnceAndSurvivesARestart) {
  StartRun();
  Modules::bonusFirst = 1;  // past the first-time bonus
  const int keys = Modules::totalKey, boards = Modules::totalSkis, heads = Modules::totalHeadStart,
            boosters = Modules::totalScoreBooster;
  content::SegmentTemplate s;
  s.code = "P05";
  s.items = {{bruvask::TypeItems::key, 0, -12, 1.1f, 100},
             {bruvask::TypeItems::hoverboard, 0, -4, 1.1f, 100},
             {bruvask::TypeItems::headStart, 0, 4, 1.1f, 100},
             {bruvask::TypeItems::scoreBooster, 0, 12, 1.1f, 100}};
  RideBy(Piece(s, 60), 35);
  ASSERT_EQ(Modules::totalKey, keys + 1);
  ASSERT_EQ(Modules::totalSkis, boards + 1);
  ASSERT_EQ(Modules::totalHeadStart, heads + 1);
  ASSERT_EQ(Modules::totalScoreBooster, boosters + 1);
  Hero()->gameObject()->SetPosition({0, -60, 0});  // off the route: the run ends
  Frames(2);
  ASSERT_EQ(Modules::statusGame, bruvask::StatusGame::over);

  testing_support::TempDir after;
  std::filesystem::copy_file(dir.Path() / engine::PreferenceStore::kFileName,
                             after.Path() / engine::PreferenceStore::kFileName);
  std::error_code ec;
  std::filesystem::copy_file(dir.Path() / "device-id", after.Path() / "device-id", ec);
  host.reset();
  Modules::RestoreInitialValues();
  host = std::make_unique<app::GameHost>(app::HostOptions{after.Path().string(), 7, 60, "LoadingScene"});
  for (int i = 0; i < 30 && !Page(); ++i) Frame();
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Modules::totalKey, keys + 1);
  EXPECT_EQ(Modules::totalSkis, boards + 1);
  EXPECT_EQ(Modules::totalHeadStart, heads + 1);
  EXPECT_EQ(Modules::totalScoreBooster, boosters + 1);
}

TEST_F(Pickup, ATunnelLocksTheHeadStartUntilItsExit) {
  StartRun();
  ASSERT_TRUE(Modules::allowUseHoverbike);
  content::SegmentTemplate s;
  s.code = "P04";
  s.tunnels = {{0, 20}};
  engine::GameObject* seg = Piece(s, 40);
  // Slowly, so the roof test (every half second) looks up from inside several times.
  int framesInside = 0, unlockedInside = 0;
  const float dt = 1.0f / 60;
  while (seg->Position().z > -25) {
    seg->SetPosition(seg->Position() - engine::Vec3{0, 0, 8 * dt});
    engine::Input::BeginFrame();
    host->StepFrame(dt);
    if (std::abs(seg->Position().z) < 8) {
      ++framesInside;
      unlockedInside += Modules::allowUseHoverbike ? 1 : 0;
    }
  }
  ASSERT_GT(framesInside, 100);
  EXPECT_EQ(unlockedInside, 0) << "the roof keeps it locked all the way through";
  EXPECT_TRUE(Modules::allowUseHoverbike) << "freed at the exit";
}

// A gate turns the camera to its point for two seconds; the gate is part of its
// segment's pool, so afterwards it goes back there hidden rather than being destroyed.
TEST_F(Pickup, AGateTurnsTheCameraForTwoSecondsAndGoesBackToItsSegment) {
  StartRun();
  const auto [holder, gate, look] = GateAtHero();
  const engine::Ref<engine::GameObject> alive(gate);
  Frames(3);
  bruvask::QeltoCameraManager* cam = bruvask::QeltoCameraManager::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->objectFollow.Get(), look);
  EXPECT_EQ(gate->Parent(), nullptr) << "it rides on its own while the camera looks";
  Seconds(2.1f);
  EXPECT_EQ(cam->objectFollow.Get(), Modules::mainCharacter.Get());
  ASSERT_TRUE(alive) << "the gate belongs to its segment and must outlive the look";
  EXPECT_EQ(gate->Parent(), holder);
  EXPECT_FALSE(gate->ActiveSelf());
}

}  // namespace
