// The hero against the route's real pieces: what each contact counts as. Ground
// and vehicle roofs carry him, a piece beside him only stumbles him when he swipes
// into it, low and high pieces are cleared by a jump or a roll and crash him
// otherwise, each with the crash its kind is given.
#include <string>

#include "engine/core/log.h"
#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;
using bruvask::StatusHero;
using bruvask::TypeAniRun;
using bruvask::TypeCollider;

namespace {

class RouteContacts : public testing_support::RouteFixture {
 protected:
  void SetUp() override {
    RouteFixture::SetUp();
    StartRun();
    // Far behind, so a single stumble is not yet a capture.
    Modules::distanceEnemy = 2;
  }
  // Runs on until the barrier is behind the hero or the run has ended.
  void RunPast(engine::GameObject* barrier) {
    const float length = barrier->GetComponent<bruvask::QeltoBarrierManager>()->lengthBarrier;
    FramesUntil([&] { return NearEnd(barrier) + length < -2 || Modules::statusGame != StatusGame::play; }, 400);
  }
};

TEST_F(RouteContacts, LandingOnTheRoadIsGroundUnderHim) {
  engine::LogCapture log;
  SwipeUp();
  ASSERT_TRUE(FramesUntil([&] { return Hero()->checkFalling; }, 120)) << "the jump comes down";
  ASSERT_TRUE(FramesUntil([&] { return !Hero()->checkFalling; }, 120));
  EXPECT_EQ(Hero()->typeCollider, TypeCollider::bottom);
  EXPECT_EQ(Hero()->statusHero, StatusHero::run);
  EXPECT_TRUE(Hero()->doneJumpHero);
  EXPECT_NEAR(HeroPos().y, 0, 0.05);
  EXPECT_TRUE(log.Contains("collision:Road"));
  Seconds(1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::distanceEnemy, 2) << "ground is no stumble";
}

// A jump timed to come down on a vehicle's roof: he lands there and runs on it,
// then drops off its end back onto the road.
struct RoofCase {
  const char* kind;
  float roof;  // the body's height
};

class VehicleRoofs : public RouteContacts, public ::testing::WithParamInterface<RoofCase> {};

TEST_P(VehicleRoofs, AJumpLandsOnTheRoofAndHeRunsOnIt) {
  const RoofCase c = GetParam();
  engine::GameObject* vehicle = Barrier(PlaceAhead({{c.kind, 0, 45}}));
  engine::GameObject* body = vehicle->FindChild("Body");
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(RunUntilNearEnd(vehicle, 15));
  SwipeUp();
  ASSERT_TRUE(FramesUntil([&] { return Hero()->checkFalling; }, 120));
  ASSERT_TRUE(FramesUntil([&] { return !Hero()->checkFalling || Modules::statusGame != StatusGame::play; }, 60));
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(HeroPos().y, c.roof, 0.05) << "he stands on the roof";
  EXPECT_EQ(Hero()->typeCollider, TypeCollider::bottom);
  EXPECT_TRUE(Hero()->checkEnterExitCol == body->Id()) << "the roof is what carries him";
  EXPECT_EQ(Hero()->statusHero, StatusHero::run);
  Frames(5);
  EXPECT_NEAR(HeroPos().y, c.roof, 0.05) << "and he keeps running on it";
  RunPast(vehicle);
  Frames(40);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(HeroPos().y, 0, 0.05) << "past its end he drops back onto the road";
  EXPECT_EQ(Modules::distanceEnemy, 2);
}

INSTANTIATE_TEST_SUITE_P(Shipped, VehicleRoofs, ::testing::Values(RoofCase{"bus", 3.2f}, RoofCase{"train", 3.8f}),
                         [](const auto& p) { return std::string(p.param.kind); });

// Swiping into a piece in the next lane stumbles him: knocked back into his lane,
// the chaser a step nearer, the route held until he is back.
class SideSwipes : public RouteContacts, public ::testing::WithParamInterface<const char*> {};

TEST_P(SideSwipes, SwipingIntoAPieceInTheNextLaneStumblesHimBack) {
  engine::GameObject* piece = Barrier(PlaceAhead({{GetParam(), 1, 45}}));
  // Alongside him: its near end already behind, its far end still ahead.
  const float length = piece->GetComponent<bruvask::QeltoBarrierManager>()->lengthBarrier;
  ASSERT_TRUE(RunUntilNearEnd(piece, -1));
  ASSERT_GT(NearEnd(piece) + length, 1.5f) << "too short to swipe into";
  SwipeRight();
  ASSERT_TRUE(FramesUntil([&] { return !Hero()->doneBackHero; }, 20)) << "no knock-back";
  EXPECT_EQ(Hero()->typeCollider, TypeCollider::right);
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_EQ(Modules::speedAddMoreUse, Modules::speedSlowCollider) << "the route stands still";
  const float held = NearEnd(piece);
  for (int i = 0; i < 60 && !Hero()->doneBackHero; ++i) {
    EXPECT_FLOAT_EQ(NearEnd(piece), held);
    Frame();
  }
  ASSERT_TRUE(Hero()->doneBackHero);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Hero()->numberLaneOld, 0);
  EXPECT_NEAR(HeroPos().x, 0, 1e-3);
  Frames(3);
  EXPECT_LT(NearEnd(piece), held) << "and moves on once he is back";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SideSwipes, ::testing::Values("train", "bus", "wall"),
                         [](const auto& p) { return std::string(p.param); });

TEST_F(RouteContacts, APieceInTheNextLaneIsNotInHisWay) {
  engine::LogCapture log;
  engine::GameObject* piece = Barrier(PlaceAhead({{"block", 1, 40}}));
  RunPast(piece);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(log.Contains("collision:Block"));
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_NEAR(HeroPos().x, 0, 1e-3);
}

// Low pieces are jumped, high ones rolled under; meeting either as he runs is a crash.
struct ClearCase {
  const char* kind;
  const char* part;
  float swipeAt;  // near end ahead of him when he swipes; < 0: no swipe
  bool up;
  bool crash;
};

class LowAndHigh : public RouteContacts, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(LowAndHigh, JumpOrRollClearsItRunningIntoItCrashes) {
  const ClearCase c = GetParam();
  engine::LogCapture log;
  engine::GameObject* piece = Barrier(PlaceAhead({{c.kind, 0, 45}}));
  if (c.swipeAt > 0) {
    ASSERT_TRUE(RunUntilNearEnd(piece, c.swipeAt));
    if (c.up)
      SwipeUp();
    else
      SwipeDown();
  }
  RunPast(piece);
  EXPECT_EQ(Modules::statusGame == StatusGame::over, c.crash);
  EXPECT_EQ(log.Contains(std::string("collision:") + c.part), c.crash);
  if (c.crash) {
    EXPECT_EQ(Hero()->typeCollider, TypeCollider::front);
    EXPECT_EQ(Hero()->statusHero, StatusHero::fallA);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LowAndHigh,
                         ::testing::Values(ClearCase{"fence", "Fence", -1, true, true},
                                           ClearCase{"fence", "Fence", 8, true, false},
                                           ClearCase{"bar", "Beam", -1, false, true},
                                           ClearCase{"bar", "Beam", 10, false, false},
                                           ClearCase{"bar", "Beam", 8, true, true}),
                         [](const auto& p) {
                           const ClearCase& c = p.param;
                           return std::string(c.kind) + (c.swipeAt < 0 ? "RunInto" : c.up ? "Jumped" : "RolledUnder");
                         });

// Head-on, each kind goes down the way the shipped route gives it; a vehicle's
// nose crashes him though its body carries him on the roof.
struct CrashCase {
  const char* kind;
  int shippedLane;  // the placement whose crash kind is tested
  bruvask::TypeFalling falling;
  StatusHero status;
  TypeAniRun clip;
  float saveMeAfter;
};

class HeadOn : public RouteContacts, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(HeadOn, EachKindCrashesHisWay) {
  const CrashCase c = GetParam();
  EXPECT_EQ(testing_support::ShippedPlacement(c.kind, 0, c.shippedLane).typeFalling, c.falling)
      << "the content's crash kind";
  Modules::bonusFirst = 1;
  engine::GameObject* piece = Barrier(PlaceAhead({{c.kind, 0, 45, c.shippedLane}}));
  ASSERT_TRUE(FramesUntil([&] { return Modules::statusGame != StatusGame::play; }, 200)) << "he never met it";
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(Hero()->statusHero, c.status);
  EXPECT_EQ(Hero()->mesAniRunNow, c.clip);
  EXPECT_LT(NearEnd(piece), 1.0f) << "it was this piece he met";
  EXPECT_NEAR(HeroPos().z, 0, 0.05) << "met, not shoved along the road";
  Seconds(c.saveMeAfter - 0.1f);
  EXPECT_FALSE(Modules::mesSaveMeBox->ActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(Modules::mesSaveMeBox->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HeadOn,
    ::testing::Values(CrashCase{"fence", 0, bruvask::TypeFalling::back, StatusHero::fallA, TypeAniRun::dieBack, 1},
                      CrashCase{"bar", 0, bruvask::TypeFalling::front, StatusHero::fallA, TypeAniRun::dieFront, 1},
                      CrashCase{"block", 0, bruvask::TypeFalling::front, StatusHero::fallA, TypeAniRun::dieFront, 1},
                      CrashCase{"parkedCar", -1, bruvask::TypeFalling::backScene, StatusHero::fallB,
                                TypeAniRun::dieBackScene, 2},
                      CrashCase{"parkedCar", 0, bruvask::TypeFalling::front, StatusHero::fallA,
                                TypeAniRun::dieFront, 1},
                      CrashCase{"train", 0, bruvask::TypeFalling::front, StatusHero::fallA, TypeAniRun::dieFront, 1},
                      CrashCase{"oncomingBus", 0, bruvask::TypeFalling::policeCatch, StatusHero::fallC,
                                TypeAniRun::dieCatch, 3}),
    [](const auto& p) { return std::string(p.param.kind) + (p.param.shippedLane < 0 ? "Left" : ""); });

}  // namespace
