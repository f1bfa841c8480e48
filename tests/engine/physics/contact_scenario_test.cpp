// The contact contract the hero's rules stand on, with real boxes at the game's
// speeds: the last contact point, in the hero collider's local space, tells the side.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Brings boxes against the hero from below, the side and the front, and checks on which face of
// his collider the contact is reported. The usual path builds a scene with Route, Box and
// MakeHero, steps the world with Seconds or Frames, then looks up a Report and reads its last
// local point. Those points are stored while the report runs, so later movement does not change
// them. The collider is a unit box, so its faces lie at -0.5 and 0.5 in local space. Motion feeds
// the suites that repeat a scene over several speeds and frame rates.
struct Motion {
  float speed;  // world units per second toward the hero
  float fps;
};
// Builds the test suffix, for example speed70_fps30. The casts drop fractions because a dot is not
// allowed in a test name; two motions that differ only in the fraction would get the same name,
// which GoogleTest rejects.
std::string MotionName(const ::testing::TestParamInfo<Motion>& info) {
  return "speed" + std::to_string(static_cast<int>(info.param.speed)) + "_fps" +
         std::to_string(static_cast<int>(info.param.fps));
}

// ------------------------------------------------------------------ landing

class Landing : public PhysicsFixture, public ::testing::WithParamInterface<Motion> {};

TEST_P(Landing, OnASlidingFloorIsBottomAndTheBodyRestsWithoutBeingCarried) {
  const Motion m = GetParam();
  GameObject* route = Route(m.speed);
  // The floor's top is at -0.5 + 0.5 = 0. It spans z -300 to 300, and the longest run here is 3 s
  // at 70 units per second, a slide of 210, so it stays under the hero throughout.
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  MakeHero({0, 2, 0});

  Seconds(1.0f, m.fps);
  const Report* landing = log->First("enter", "Floor");
  // First returns null when nothing matches, so this has to be an ASSERT: LastLocal dereferences
  // the pointer.
  ASSERT_NE(landing, nullptr) << "the falling hero must meet the floor";
  const Vec3 l = LastLocal(landing);
  EXPECT_NEAR(l.y, -0.5f, 0.01f);
  EXPECT_NEAR(l.x, 0, 0.05f);
  EXPECT_NEAR(l.z, 0, 0.05f);
  // A flat landing puts the whole contact patch on the bottom face, not just the last point that
  // decides the side.
  for (const Vec3& p : landing->local) EXPECT_NEAR(p.y, -0.5f, 0.01f);

  // Resting: no sinking, no jitter, not carried along z, one enter and no exit.
  float lo = 1e9f, hi = -1e9f;
  // Sampling the height after each frame catches a bounce that has died out again before the final
  // position is read.
  for (int i = 0; i < 60; ++i) {
    Frames(1, m.fps);
    lo = std::min(lo, hero->Position().y);
    hi = std::max(hi, hero->Position().y);
  }
  EXPECT_NEAR(hero->Position().y, 0, 1e-3f);
  EXPECT_LT(hi - lo, 1e-4f);
  // Compared exactly, because nothing in this scene may write x or z; even a tiny drag from the
  // sliding floor is a failure.
  EXPECT_EQ(hero->Position().z, 0.0f);
  EXPECT_EQ(hero->Position().x, 0.0f);
  EXPECT_EQ(body->Velocity().y, 0.0f);
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("exit"), 0);
}

// Speed 0 is the still floor. The 30 fps case moves the floor 70 / 30 = 2.33 units per frame,
// twice the step of the 60 fps case.
INSTANTIATE_TEST_SUITE_P(GameSpeeds, Landing,
                         ::testing::Values(Motion{0, 60}, Motion{30, 60}, Motion{70, 60}, Motion{70, 30}),
                         MotionName);

TEST_F(PhysicsFixture, LandingOnAVehicleTopMovingInFixedStepsIsBottom) {
  // A train driving toward the hero faster than the route, moved in fixed steps.
  GameObject* train = Box("Train", {0, 1.5f, 60}, {3, 3, 120});
  // With inFixedStep set, Mover translates in FixedUpdate and leaves Update idle, so the train
  // moves in step with the physics and not with the frames.
  auto* drive = train->AddComponent<Mover>();
  drive->velocity = {0, 0, -90};
  drive->inFixedStep = true;
  MakeHero({0, 5, 0});

  // The train covers z 0 to 120 at first and -90 to 30 after this second, so its roof, at height
  // 3, is below the hero all the way down.
  Seconds(1.0f);
  const Report* landing = log->First("enter", "Train");
  ASSERT_NE(landing, nullptr);
  const Vec3 l = LastLocal(landing);
  EXPECT_NEAR(l.y, -0.5f, 0.01f);
  EXPECT_NEAR(l.x, 0, 0.05f);
  EXPECT_NEAR(l.z, 0, 0.05f);
  EXPECT_NEAR(hero->Position().y, 3, 1e-3f) << "rests on the roof";
  EXPECT_EQ(hero->Position().z, 0.0f) << "the roof slides under him";
}

TEST_F(PhysicsFixture, ARollingHeroLandsOnHisHalvedBoxBottom) {
  GameObject* route = Route(70);
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  MakeHero({0, 1, 0});
  // Roll changes heroCollider, so it must follow MakeHero. The box becomes 0.5 high with its
  // centre at 0.25, which keeps its underside at the feet.
  Roll();
  Seconds(1.0f);
  const Report* landing = log->First("enter", "Floor");
  ASSERT_NE(landing, nullptr);
  // Local space divides by the scale, so the halved box still has its bottom at (0 - 0.25) / 0.5 =
  // -0.5.
  EXPECT_NEAR(LastLocal(landing).y, -0.5f, 0.01f);
  EXPECT_LT(LastLocal(landing).y, -0.1f) << "bottom by the rolling threshold";
  EXPECT_NEAR(hero->Position().y, 0, 1e-3f);
}

// ------------------------------------------------------------------ side-swipe

struct Swipe {
  float side;     // +1 right, -1 left
  float lateral;  // sideways speed of the hero, units per second
};
// Gives names such as right_4 and left_25. The side is spelled out because a minus sign may not
// appear in a test name.
std::string SwipeName(const ::testing::TestParamInfo<Swipe>& info) {
  return std::string(info.param.side > 0 ? "right" : "left") + "_" +
         std::to_string(static_cast<int>(info.param.lateral));
}
class SideSwipe : public PhysicsFixture, public ::testing::WithParamInterface<Swipe> {};

TEST_P(SideSwipe, IntoABarrierBesideTheHeroIsTheSideAtMidHeight) {
  const Swipe s = GetParam();
  GameObject* route = Route(70);
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  // A long barrier beside the lane, its inner face 0.5 away from the hero's side.
  Box("Barrier", {s.side * 1.5f, 1, 0}, {1, 2, 600}, route);
  MakeHero();
  // The hero himself is moved by transform here, while the route slides past along z. At the
  // slowest 4 units per second he closes the 0.5 gap in 0.125 s, well inside the 0.6 s run.
  hero->AddComponent<Mover>()->velocity = {s.side * s.lateral, 0, 0};

  Seconds(0.6f);
  const Report* hit = log->First("enter", "Barrier");
  ASSERT_NE(hit, nullptr);
  const Vec3 l = LastLocal(hit);
  EXPECT_NEAR(l.x, s.side * 0.5f, 0.01f);
  // The barrier spans heights 0 to 2 and the hero 0 to 1, so the overlap is centred at 0.5, which
  // is local 0.
  EXPECT_NEAR(l.y, 0, 0.05f) << "the middle of the overlap in height";
  EXPECT_GT(std::fabs(l.x), 0.05f);
  EXPECT_GT(l.y, -0.4f) << "not ground";
  EXPECT_EQ(log->Count("enter", "Barrier"), 1);
  // Held at the barrier face (x = 0.5 for his centre), give or take the frames he is
  // moved between two fixed steps; unheld he would be 0.6 s x speed away.
  EXPECT_LE(std::fabs(hero->Position().x), 0.5f + 2 * s.lateral / 60 + 1e-3f);
  EXPECT_EQ(hero->Position().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothSides, SideSwipe,
                         ::testing::Values(Swipe{1, 4}, Swipe{1, 10}, Swipe{1, 25}, Swipe{-1, 4},
                                           Swipe{-1, 10}, Swipe{-1, 25}),
                         SwipeName);

// ------------------------------------------------------------------ head-on

class HeadOn : public PhysicsFixture, public ::testing::WithParamInterface<Motion> {};

TEST_P(HeadOn, IntoABlockIsTheFrontAtMidHeight) {
  const Motion m = GetParam();
  GameObject* route = Route(m.speed);
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  Box("Block", {0, 1, 30}, {3, 2, 1}, route);
  MakeHero();

  // The route travels 30 units plus another 0.3 s worth, enough to reach the hero at any listed
  // speed. Seconds rounds to whole frames: at 70 and 30 fps, 0.729 s becomes 22 frames.
  Seconds(30.0f / m.speed + 0.3f, m.fps);
  const Report* hit = log->First("enter", "Block");
  ASSERT_NE(hit, nullptr) << "the block must not pass through";
  const Vec3 l = LastLocal(hit);
  EXPECT_NEAR(l.z, 0.5f, 0.01f);
  EXPECT_NEAR(l.x, 0, 0.05f);
  EXPECT_NEAR(l.y, 0, 0.05f);
  EXPECT_EQ(log->Count("enter", "Block"), 1);
  // A second floor enter would mean that the hit in front had broken the resting contact for a
  // while.
  EXPECT_EQ(log->Count("enter", "Floor"), 1) << "the floor contact stays";
}

TEST_P(HeadOn, IntoALowFenceIsTheFrontWithALowPoint) {
  const Motion m = GetParam();
  GameObject* route = Route(m.speed);
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  Box("Fence", {0, 0.15f, 30}, {3, 0.3f, 0.2f}, route);
  MakeHero();

  Seconds(30.0f / m.speed + 0.3f, m.fps);
  const Report* hit = log->First("enter", "Fence");
  ASSERT_NE(hit, nullptr);
  const Vec3 l = LastLocal(hit);
  EXPECT_NEAR(l.z, 0.5f, 0.01f);
  EXPECT_NEAR(l.x, 0, 0.05f);
  // The fence covers heights 0 to 0.3, so the middle is 0.15 and its local height is 0.15 - 0.5 =
  // -0.35, just above the -0.4 limit for ground.
  EXPECT_NEAR(l.y, -0.35f, 0.02f) << "the middle of a 0.3 overlap at the hero's feet";
  EXPECT_GT(l.y, -0.4f) << "a low fence is not ground";
}

TEST_P(HeadOn, ARollingHeroHittingABarAboveHimIsNotBottom) {
  const Motion m = GetParam();
  GameObject* route = Route(m.speed);
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  Box("Bar", {0, 1.2f, 30}, {3, 1.5f, 0.3f}, route);  // its underside at 0.45
  MakeHero();
  // The rolling box reaches up to 0.5, so the bar at 0.45 clips only its top 0.05. The middle of
  // that overlap, 0.475, is local (0.475 - 0.25) / 0.5 = 0.45.
  Roll();

  Seconds(30.0f / m.speed + 0.3f, m.fps);
  const Report* hit = log->First("enter", "Bar");
  ASSERT_NE(hit, nullptr);
  const Vec3 l = LastLocal(hit);
  EXPECT_GT(l.y, -0.1f) << "not bottom by the rolling threshold";
  EXPECT_NEAR(l.z, 0.5f, 0.01f);
}

TEST_P(HeadOn, AThinWallDoesNotTunnel) {
  const Motion m = GetParam();
  GameObject* route = Route(m.speed);
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  // At 90 units per second and 30 fps the wall jumps 3 units per frame, more than the hero's depth
  // of 1 plus its own 0.05. Testing only the positions at frame ends could miss it.
  Box("Wall", {0, 1, 30}, {3, 2, 0.05f}, route);
  MakeHero();
  Seconds(30.0f / m.speed + 0.3f, m.fps);
  const Report* hit = log->First("enter", "Wall");
  ASSERT_NE(hit, nullptr);
  EXPECT_NEAR(LastLocal(hit).z, 0.5f, 0.01f);
  EXPECT_LT(hero->Position().z, -0.4f) << "the wall pushes the hero back instead of passing him";
}

// Speed must not be 0 in this suite, since the tests divide by it to get their running time.
INSTANTIATE_TEST_SUITE_P(GameSpeeds, HeadOn,
                         ::testing::Values(Motion{20, 60}, Motion{45, 60}, Motion{70, 60}, Motion{90, 60},
                                           Motion{70, 30}, Motion{90, 30}),
                         MotionName);

TEST_F(PhysicsFixture, ABarAboveARollingHeroPassesOverHimButStopsHimStanding) {
  for (bool rolling : {true, false}) {
    SCOPED_TRACE(rolling ? "rolling" : "standing");
    // Each pass gets its own world, so the contacts and poses of the rolling case cannot leak into
    // the standing one.
    engine::World w;
    auto* pw = w.AddSystem<engine::PhysicsWorld>();
    (void)pw;
    GameObject* route = w.CreateObject("Route");
    route->AddComponent<Mover>()->velocity = {0, 0, -70};
    GameObject* bar = w.CreateObject("Bar", route);
    bar->SetLocalPosition({0, 1.35f, 30});
    bar->SetLocalScale({3, 1.5f, 0.3f});  // underside at 0.6, above a rolling hero
    bar->AddComponent<Collider>();
    GameObject* h = w.CreateObject("Hero");
    auto* b = h->AddComponent<Body>();
    // There is no floor in this scene, so gravity would pull the hero away from the bar's height.
    b->SetUseGravity(false);
    GameObject* box = w.CreateObject("HeroCollider", h);
    box->SetLocalPosition({0, rolling ? 0.25f : 0.5f, 0});
    box->SetLocalScale({1, rolling ? 0.5f : 1.0f, 1});
    box->AddComponent<Collider>();
    auto* rec = h->AddComponent<ReportLog>();
    for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
    // The gap above the rolling hero is 0.6 - 0.5 = 0.1. Standing, his top is at 1, so the bar
    // overlaps him by 0.4.
    EXPECT_EQ(rec->Count("enter", "Bar"), rolling ? 0 : 1);
  }
}

// ------------------------------------------------------------------ flush floor pieces

TEST_F(PhysicsFixture, FloorPiecesArrivingFlushAreGroundAndTheNextArrivesBeforeTheLastLeaves) {
  GameObject* route = Route(70);
  // Piece k spans z from 10k to 10k + 10, so neighbours share a face with no gap, and a new seam
  // reaches the hero about every 1/7 s.
  for (int k = 0; k < 40; ++k)
    Box("Piece" + std::to_string(k), {0, -0.5f, 5.0f + 10.0f * k}, {15, 1, 10}, route);
  MakeHero();

  std::vector<std::pair<std::string, Vec3>> enters;
  log->hook = [&](const Report& r) {
    // The kind is checked first because back() needs at least one point, and trigger reports carry
    // none.
    if (r.kind == "enter") enters.push_back({r.other, r.local.back()});
  };
  Seconds(3.0f);
  // In 3 s the route moves 210 units, about 21 pieces, so 15 leaves a margin and also covers the
  // names looked up below.
  ASSERT_GE(enters.size(), 15u);
  for (const auto& [name, l] : enters) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(l.y, -0.5f, 0.01f) << "ground, never a head-on hit";
  }
  for (int k = 1; k < 15; ++k) {
    const std::string prev = "Piece" + std::to_string(k - 1), next = "Piece" + std::to_string(k);
    const Report* enter = log->First("enter", next);
    const Report* leave = log->First("exit", prev);
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(leave, nullptr);
    // Sharing a fixed step is allowed. A later enter would leave the hero without ground for at
    // least one step.
    EXPECT_LE(enter->fixedStep, leave->fixedStep) << next << " arrives before " << prev << " leaves";
  }
  EXPECT_NEAR(hero->Position().y, 0, 1e-3f);
  EXPECT_EQ(hero->Position().z, 0.0f);
}

// ------------------------------------------------------------------ triggers and kinematic bodies

class CoinPass : public PhysicsFixture, public ::testing::WithParamInterface<Motion> {};

TEST_P(CoinPass, ACoinPassingThroughGivesOneEnterAndOneExitAndNoPush) {
  const Motion m = GetParam();
  GameObject* route = Route(m.speed);
  Box("Floor", {0, -0.5f, 0}, {15, 1, 600}, route);
  GameObject* coin = Box("Coin", {0, 0.6f, 20}, {0.5f, 0.5f, 0.2f}, route, true);
  auto* coinLog = coin->AddComponent<ReportLog>();
  MakeHero();

  // The route moves 20 units plus 0.3 s worth, at least 26, while the coin's far face clears the
  // hero's back after 20.6. Both the enter and the exit therefore fall inside the run.
  Seconds(20.0f / m.speed + 0.3f, m.fps);
  EXPECT_EQ(log->Count("trigger-enter", "Coin"), 1);
  EXPECT_EQ(log->Count("trigger-exit", "Coin"), 1);
  EXPECT_EQ(coinLog->Count("trigger-enter", "HeroCollider"), 1) << "the trigger's side hears it too";
  EXPECT_EQ(log->Count("enter", "Coin"), 0);
  EXPECT_EQ(hero->Position().z, 0.0f);
}

// At 140 and 30 fps the 0.2 deep coin moves 4.67 units per frame, so it can be in front of the
// hero in one frame and behind him in the next.
INSTANTIATE_TEST_SUITE_P(GameSpeeds, CoinPass,
                         ::testing::Values(Motion{20, 60}, Motion{70, 60}, Motion{70, 30}, Motion{140, 30}),
                         MotionName);

TEST_F(PhysicsFixture, AKinematicBodyGetsTriggersButNoContactsAndIsNotPushed) {
  GameObject* route = Route(70);
  Box("Block", {0, 0.5f, 20}, {3, 2, 1}, route);
  Box("Coin", {0, 0.5f, 10}, {0.5f, 0.5f, 0.2f}, route, true);
  MakeHero({0, 0.5f, 0});
  // The hero has no floor here, so the final position check also shows that gravity does not move
  // a kinematic body.
  body->SetKinematic(true);
  // The route moves about 42 units, which carries both the coin at 10 and the block at 20 right
  // through him.
  Seconds(0.6f);
  EXPECT_EQ(log->Count("trigger-enter", "Coin"), 1);
  EXPECT_EQ(log->Count("enter"), 0);
  EXPECT_EQ(hero->Position(), (Vec3{0, 0.5f, 0}));
}

}  // namespace
}  // namespace physics_test
