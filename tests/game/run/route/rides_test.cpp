// The rides on the shipped city route: the balloon lifts him, the scene changes at the
// top, he drops onto the new route and the balloon is taken away after he lands; the
// bonus road launches him, flies through its scene, pays a box and ends on a new scene.
#include <stdlib.h>

#include <set>
#include <string>

#include "engine/physics/collider.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;
using bruvask::TypeItems;

namespace {

class CityRide : public testing_support::RouteFixture {
 protected:
  void SetUp() override {
    RouteFixture::SetUp();
    host.reset();
    ::unsetenv("BRUVASK_ROUTE");
    engine::Input::Reset();
    Modules::RestoreInitialValues();
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 5, 60, "LoadingScene"});
    ASSERT_TRUE(FramesUntil([&] { return Page() != nullptr; }, 1200)) << "the main game never came up";
    Frames(5);
    ASSERT_TRUE(Terrain()->UsesPool()) << "the city route streams from its pool";
    Modules::bonusFirst = 1;
    StartRun();
  }
  void TearDown() override {
    RouteFixture::TearDown();
    ::setenv("BRUVASK_ROUTE", "plain", 1);
  }

  // A pickup of that kind on the route ahead in the hero's lane, carried by the chain
  // segment under it so it comes at him with the route.
  engine::GameObject* PickupAhead(TypeItems kind, float ahead = 12) {
    engine::GameObject* holder = nullptr;
    for (engine::GameObject* s : Terrain()->listShowTerrain)
      if (std::abs(s->Position().z - ahead) <=
          0.5f * s->GetComponent<bruvask::QeltoTerrainInformation>()->lengthTerrain)
        holder = s;
    EXPECT_NE(holder, nullptr);
    if (!holder) return nullptr;
    engine::GameObject* item = host->World().CreateObject("RidePickup", holder);
    item->SetLayer(engine::Layers::Define("ZVB-Item"));
    auto* trigger = item->AddComponent<engine::Collider>();
    trigger->SetSize({1.8f, 2, 1.4f});
    trigger->SetTrigger(true);
    item->AddComponent<bruvask::QeltoItemInformation>()->typeItem = kind;
    item->SetPosition({HeroPos().x, HeroPos().y + 1.1f, ahead});
    return item;
  }

  bool OnSegment(const engine::GameObject* o) const {
    for (const engine::GameObject* s : Terrain()->listShowTerrain)
      for (const engine::GameObject* p = o; p; p = p->Parent())
        if (p == s) return true;
    return false;
  }

  // One whole balloon ride from the pickup to running again on the new scene.
  void RideBalloon() {
    const int before = Terrain()->indexScenesNow;
    ASSERT_NE(PickupAhead(TypeItems::balloon), nullptr);
    ASSERT_TRUE(FramesUntil([] { return Modules::statusGame == StatusGame::flyScene; }, 120)) << "never taken";
    engine::GameObject* balloon = Hero()->myHotAirBalloon;
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->ActiveSelf()) << "he carries the balloon";
    float top = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
          top = std::max(top, HeroPos().y);
          return Terrain()->indexScenesNow != before;
        },
        60 * 10))
        << "the scene never changed";
    EXPECT_GE(top, Hero()->balloonHeight - 0.01f) << "the scene changes at the top of the lift";
    ASSERT_TRUE(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 60 * 10)) << "never landed";
    EXPECT_NEAR(HeroPos().y, 0, 0.3f) << "he stands on the new route";
  }
};

TEST_F(CityRide, TheBalloonLiftsHimChangesTheSceneAndIsTakenAwayAfterTheLanding) {
  // Landed, the balloon stays on the route for a few seconds, then goes; a crash in
  // those seconds (which cancels his timed calls) must not leave it there for good.
  for (bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "crash after landing" : "running on");
    StartRun();  // each case on a run of its own
    if (HasFatalFailure()) return;
    RideBalloon();
    if (HasFatalFailure()) return;
    engine::GameObject* balloon = Hero()->myHotAirBalloon;
    EXPECT_TRUE(balloon->ActiveSelf());
    EXPECT_TRUE(OnSegment(balloon)) << "left behind on the route where he landed";
    if (crash) {
      Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
      ASSERT_EQ(Modules::statusGame, StatusGame::over);
    }
    Seconds(bruvask::QeltoHeroManager::kBalloonStays + 0.5f);
    EXPECT_FALSE(balloon->ActiveSelf()) << "the balloon is taken away";
    EXPECT_EQ(balloon->Parent(), Hero()->gameObject()) << "and kept for his next ride";
    if (crash) break;
  }
}

TEST_F(CityRide, BalloonRidesReachEveryOrdinaryScene) {
  std::set<int> seen{Terrain()->indexScenesNow};
  for (int ride = 0; ride < 6 && seen.size() < Terrain()->listIndexScenesNormal.size(); ++ride) {
    RideBalloon();
    if (HasFatalFailure()) return;
    seen.insert(Terrain()->indexScenesNow);
    Seconds(1);
  }
  for (int s : Terrain()->listIndexScenesNormal) EXPECT_TRUE(seen.count(s)) << "scene " << s << " never reached";
}

}  // namespace

namespace {

// Wherever a run starts (the resume point puts it anywhere on any scene), the first
// seconds ahead of him hold no barrier: a player who has not touched the screen yet
// is still running.
TEST_F(CityRide, EveryStartHasARunUpWithNothingInTheWay) {
  const auto* pool = Modules::poolTerrains.Get()->GetComponent<bruvask::QeltoCreatePoolTerrains>();
  for (int scene : Terrain()->listIndexScenesNormal) {
    const int length = static_cast<int>(pool->listUseTerrain.at(static_cast<size_t>(scene)).listTerrain.size());
    for (int at = 0; at < length; at += 2) {
      SCOPED_TRACE("scene " + std::to_string(scene) + " position " + std::to_string(at));
      Modules::indexTypeTerrain = scene;
      Modules::indexRunTerrain = at;
      Modules::pointRunTerrain = 0;
      Modules::listCodeTerrain.clear();
      StartRun();
      if (HasFatalFailure()) return;
      Seconds(2.0f);
      EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the run ended in its first seconds";
    }
  }
}

}  // namespace

namespace {

// A continue clears the route around him, oncoming vehicles on their way included.
TEST_F(CityRide, AContinueHasARunUpWithNothingInTheWay) {
  Modules::totalKey = 100;
  for (int crash = 0; crash < 6; ++crash) {
    SCOPED_TRACE("continue " + std::to_string(crash + 1));
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    ASSERT_EQ(Modules::statusGame, StatusGame::over);
    Seconds(0.2f);
    ASSERT_TRUE(Modules::HandleReborn());
    Seconds(2.5f);
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the run ended in the first seconds after a continue";
    Seconds(crash * 1.3f);                                // the next crash somewhere else along the route
    if (Modules::statusGame != StatusGame::play) return;  // the route crashed him; the run-up held
  }
}

}  // namespace

namespace {

class CityBonusRoad : public CityRide {
 protected:
  bool OnBonusScene() const {
    const auto& bonus = Terrain()->listIndexScenesBonus;
    return std::find(bonus.begin(), bonus.end(), Terrain()->indexScenesNow) != bonus.end();
  }
  // From the pickup to running on the bonus road, the speed watched all along.
  void LaunchOntoBonusRoad() {
    const float before = Modules::speedGame;
    engine::GameObject* pad = PickupAhead(TypeItems::roadBonus);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(FramesUntil([] { return Modules::statusGame == StatusGame::bonusEffect; }, 120)) << "never taken";
    // A launch pad stays where it stood; this one is no part of its segment's roll, so
    // it would still stand there when the segment comes round again.
    host->World().Destroy(pad);
    EXPECT_TRUE(Modules::useBonus);
    ASSERT_TRUE(FramesUntil(
        [&] {
          topSpeed = std::max(topSpeed, Modules::speedGame);
          return Modules::statusGame == StatusGame::play;
        },
        60 * 12))
        << "the fly-through never handed over to the bonus road";
    EXPECT_TRUE(OnBonusScene());
    EXPECT_GT(topSpeed, 5.0f) << "the fly-through rushes back along the bonus scene";
    EXPECT_LE(topSpeed, 10.5f);
    EXPECT_FLOAT_EQ(Modules::speedGame, before) << "the bonus road runs at the run's own speed";
    ASSERT_TRUE(FramesUntil([&] { return std::abs(HeroPos().y) < 0.3f && Hero()->doneJumpHero; }, 60 * 3))
        << "he never came down on the bonus road";
  }
  // After the cover: an ordinary scene, and him on it in play.
  void ExpectBackOnTheCity(int leftScene) {
    ASSERT_TRUE(FramesUntil([] { return !Modules::useBonus && Modules::statusGame == StatusGame::play; }, 60 * 6))
        << "the bonus road never ended";
    EXPECT_FALSE(OnBonusScene());
    EXPECT_EQ(Terrain()->indexScenesNow, leftScene) << "back on the scene he left";
    ASSERT_TRUE(FramesUntil([&] { return std::abs(HeroPos().y) < 0.3f; }, 60 * 4))
        << "he never landed on the road; he is at " << HeroPos().y;
    EXPECT_LE(Modules::speedGame, Modules::maxSpeedGame);
    Seconds(2);
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the run goes on";
  }
  float topSpeed = 0;
};

TEST_F(CityBonusRoad, ABonusBoxPaysOneOfItsFourRewardsAndEndsTheRoad) {
  const int scene = Terrain()->indexScenesNow;
  LaunchOntoBonusRoad();
  if (HasFatalFailure()) return;
  const int keys = Modules::totalKey, boards = Modules::totalSkis, heads = Modules::totalHeadStart,
            boosters = Modules::totalScoreBooster;
  ASSERT_NE(PickupAhead(TypeItems::boxBonus, 8), nullptr);
  ASSERT_TRUE(FramesUntil([] { return Modules::statusGame == StatusGame::bonusEffect; }, 60)) << "no box taken";
  // Stock is kept within its limits, as every other gain of it is.
  const int paid =
      (Modules::totalKey - keys == 15) +
      (Modules::totalSkis == std::min(boards + 15, Modules::maxHoverboard) && Modules::totalSkis != boards) +
      (Modules::totalHeadStart == std::min(heads + 10, Modules::maxHeadstart) && Modules::totalHeadStart != heads) +
      (Modules::totalScoreBooster == std::min(boosters + 7, Modules::maxScorebooster) &&
       Modules::totalScoreBooster != boosters);
  EXPECT_EQ(paid, 1) << "one reward of the box's four";
  ExpectBackOnTheCity(scene);
}

TEST_F(CityBonusRoad, TheRoadGivesWayUnderHimAndThePitThrowsHimBackUp) {
  const int scene = Terrain()->indexScenesNow;
  LaunchOntoBonusRoad();
  if (HasFatalFailure()) return;
  // He keeps to the middle lane, where the bonus scene has pieces that give way.
  bool dropped = false;
  float lowest = 0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        for (engine::GameObject* s : Terrain()->listShowTerrain) {
          std::vector<bruvask::QeltoBonusRoadDown*> traps;
          s->GetComponentsInChildren(traps, false);
          for (auto* t : traps) dropped |= t->GetStatusTrap();
        }
        lowest = std::min(lowest, HeroPos().y);
        return Modules::statusGame == StatusGame::bonusEffect;
      },
      60 * 20))
      << "the bonus road never ended";
  EXPECT_TRUE(dropped) << "a piece of road dropped away";
  EXPECT_LT(lowest, -5) << "and he fell through where it was";
  ASSERT_TRUE(FramesUntil(
      [&] {
        lowest = std::min(lowest, HeroPos().y);
        return Modules::statusGame == StatusGame::play;
      },
      60 * 6));
  EXPECT_GT(lowest, content::kPitFloorTop - 1) << "the pit's floor holds him";
  ExpectBackOnTheCity(scene);
}

}  // namespace
