// Ramps: the foot of a ramp launches the hero higher than a jump, a second ramp
// met within a second of a launch does not launch him again, the guard ends a
// second after the launch whatever happens in between (a crash, a continue), and
// the shipped ramp carries him onto the train behind it.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;

namespace {

class RouteRamps : public testing_support::RouteFixture {
 protected:
  void SetUp() override {
    RouteFixture::SetUp();
    StartRun();
    Modules::distanceEnemy = 2;
  }
  static int Count(const engine::LogCapture& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                          [&](const engine::LogCapture::Line& l) { return l.text == text; }));
  }
};

TEST_F(RouteRamps, TheFootOfARampLaunchesHimHigherThanAJump) {
  engine::GameObject* ramp = Barrier(PlaceAhead({{"ramp", 0, 40}}));
  ASSERT_NE(ramp->FindChild("CollRoad1"), nullptr);
  const float ground = HeroPos().y;
  ASSERT_TRUE(FramesUntil([&] { return Hero()->JumpOnRamp; }, 200)) << "the ramp never launched him";
  const double launchedAt = engine::Time::time();
  EXPECT_TRUE(Hero()->mesStartJump);
  EXPECT_NEAR(Hero()->maxHeightJump, ground + 1.2f * Hero()->jumpNormalHeight, 0.05);
  float top = ground;
  auto highest = [&] {
    top = std::max(top, HeroPos().y);
    return Hero()->checkFalling;
  };
  ASSERT_TRUE(FramesUntil(highest, 200)) << "he never came down";
  ASSERT_TRUE(FramesUntil([&] { return !Hero()->checkFalling; }, 120));
  const double landedAt = engine::Time::time();
  EXPECT_NEAR(top, ground + 1.2f * Hero()->jumpNormalHeight, 0.05);
  EXPECT_GT(top, ground + Hero()->jumpNormalHeight + 0.5f) << "higher than a jump";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(HeroPos().y, ground, 0.05) << "and he lands again";
  ASSERT_LT(landedAt - launchedAt, 1.0) << "he was down within the guard's second";
  EXPECT_TRUE(Hero()->JumpOnRamp);
  Seconds(static_cast<float>(1.0 - (landedAt - launchedAt)) + 0.05f);
  EXPECT_FALSE(Hero()->JumpOnRamp) << "the guard is over a second after the launch";
}

TEST_F(RouteRamps, ASecondRampWithinASecondDoesNotLaunchHimAgain) {
  engine::LogCapture log;
  // Two ramps 27 apart, under a second at this speed; a third one further on,
  // past the guard's second.
  PlaceAhead({{"ramp", 0, 35}});
  engine::GameObject* second = Barrier(PlaceAhead({{"ramp", 0, 62}}));
  engine::GameObject* third = Barrier(PlaceAhead({{"ramp", 0, 110}}));
  ASSERT_TRUE(FramesUntil([&] { return Hero()->JumpOnRamp; }, 200));
  ASSERT_TRUE(Hero()->mesStartJump);
  const double launchedAt = engine::Time::time();
  Frames(8);
  SwipeDown();  // ends the rise and slams him down before the second ramp
  EXPECT_FALSE(Hero()->mesStartJump);
  bool launchedAgain = false;
  float drift = 0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        launchedAgain |= Hero()->mesStartJump;
        drift = std::max(drift, std::fabs(HeroPos().z));
        return NearEnd(second) < -2;
      },
      120));
  EXPECT_LT(engine::Time::time() - launchedAt, 1.0) << "the second ramp came within the second";
  EXPECT_EQ(Count(log, "collision:CollRoad1"), 2) << "he did meet the second ramp's foot";
  EXPECT_FALSE(launchedAgain);
  EXPECT_LT(drift, 0.05f) << "slammed down onto the first ramp's foot, he is not carried back along the road";
  EXPECT_LT(HeroPos().y, 1.0f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);

  ASSERT_TRUE(FramesUntil([&] { return Hero()->mesStartJump || NearEnd(third) < -2; }, 300));
  EXPECT_TRUE(Hero()->mesStartJump) << "past the second, a ramp launches him again";
  EXPECT_EQ(Count(log, "collision:CollRoad1"), 3);
}

// A crash cancels the hero's timed calls; the ramp guard must not be one of them,
// or it stays up for the rest of the run and every later ramp crashes him.
struct GuardCase {
  const char* name;
  float crashAfter;  // seconds after the launch; below 0: no crash
  bool payToGoOn;    // a continue right after the crash
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class RampGuard : public RouteRamps, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(RampGuard, TheGuardEndsOneSecondAfterTheLaunch) {
  const GuardCase c = GetParam();
  Modules::bonusFirst = 1;
  Modules::totalKey = 10;
  PlaceAhead({{"ramp", 0, 40}});
  ASSERT_TRUE(FramesUntil([&] { return Hero()->JumpOnRamp; }, 200)) << "the ramp never launched him";
  const double launchedAt = engine::Time::time();
  if (c.crashAfter >= 0) {
    Seconds(c.crashAfter);
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    ASSERT_EQ(Modules::statusGame, StatusGame::over);
    if (c.payToGoOn) {
      ASSERT_TRUE(Modules::HandleReborn());
      ASSERT_EQ(Modules::statusGame, StatusGame::play);
    }
  }
  ASSERT_TRUE(FramesUntil([&] { return engine::Time::time() - launchedAt >= 0.95; }, 120));
  EXPECT_TRUE(Hero()->JumpOnRamp) << "still guarded just before the second is up";
  ASSERT_TRUE(FramesUntil([&] { return engine::Time::time() - launchedAt >= 1.05; }, 120));
  EXPECT_FALSE(Hero()->JumpOnRamp) << "the guard is over a second after the launch";
  if (Modules::statusGame != StatusGame::play) return;
  // The next ramp launches him again.
  Seconds(1.0f);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  engine::GameObject* next = Barrier(PlaceAhead({{"ramp", 0, 60}}));
  ASSERT_TRUE(FramesUntil(
      [&] { return Hero()->mesStartJump || NearEnd(next) < -2 || Modules::statusGame != StatusGame::play; }, 300));
  EXPECT_TRUE(Hero()->mesStartJump && Hero()->JumpOnRamp) << "a later ramp launches him";
  Seconds(0.5f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << "and he rides over it";
}

INSTANTIATE_TEST_SUITE_P(Cases, RampGuard,
                         ::testing::Values(GuardCase{"NoCrash", -1, false},
                                           GuardCase{"CrashAndGiveUp", 0.3f, false},
                                           GuardCase{"CrashAndContinue", 0.3f, true},
                                           GuardCase{"CrashAtOnceAndContinue", 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RouteRamps, TheShippedRampCarriesHimOntoTheTrainBehindIt) {
  engine::GameObject* seg = PlaceShipped("A04");
  engine::GameObject* ramp = Barrier(seg, 0);
  engine::GameObject* train = Barrier(seg, 1);
  ASSERT_EQ(ramp->Name(), "ramp");
  ASSERT_EQ(train->Name(), "train");
  ASSERT_EQ(train->LocalPosition().x, ramp->LocalPosition().x) << "the train stands in the ramp's lane";
  ASSERT_TRUE(FramesUntil([&] { return Hero()->JumpOnRamp; }, 200));
  ASSERT_TRUE(FramesUntil([&] { return Hero()->checkFalling; }, 120));
  ASSERT_TRUE(FramesUntil([&] { return !Hero()->checkFalling || Modules::statusGame != StatusGame::play; }, 60));
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_TRUE(Hero()->checkEnterExitCol == train->FindChild("Body")->Id()) << "he came down on the train";
  EXPECT_GT(HeroPos().y, 3.5f);
  Frames(5);
  EXPECT_GT(HeroPos().y, 3.5f) << "and runs along its roof";
}

}  // namespace
