// Timed calls, fixed steps and time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "tests/engine/core/test_behaviours.h"

using engine::GameObject;
using engine::World;
using testing_support::Recorder;

namespace {

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the recorder is added, because callbacks that run inside AddComponent look for
    // the journal there.
    Recorder::defaultJournal = &journal;
    rec = world.CreateObject("Timer")->AddComponent<Recorder>();
    // One frame gets Start over with, and clearing the journal leaves only what the test itself
    // causes.
    world.Step(1.0f / 60);  // started
    journal.clear();
  }
  // The pointer is static and would outlive this fixture's journal.
  void TearDown() override { Recorder::defaultJournal = nullptr; }
  // Runs whole frames, rounded to the nearest: 0.45 s at 60 fps is 27 frames. Cutting down instead
  // could lose a frame when the product falls just under a whole number.
  void Seconds(double s, float fps = 60) {
    int n = static_cast<int>(std::lround(s * fps));
    for (int i = 0; i < n; ++i) world.Step(1.0f / fps);
  }
  std::vector<std::string> journal;
  World world;
  Recorder* rec = nullptr;
};

TEST_F(TimingTest, OnceFiresOnceAfterItsDelay) {
  rec->Invoke("Ping", 0.5f);
  EXPECT_TRUE(rec->IsInvoking("Ping"));
  Seconds(0.45);
  EXPECT_EQ(rec->pings, 0);
  // 33 frames in all, 0.55 s, so the moment the call is due has been passed.
  Seconds(0.1);
  EXPECT_EQ(rec->pings, 1);
  Seconds(2);
  EXPECT_EQ(rec->pings, 1);
  EXPECT_FALSE(rec->IsInvoking("Ping"));
}

TEST_F(TimingTest, RepeatingFiresAtItsRate) {
  rec->InvokeRepeating("Ping", 0.25f, 0.5f);
  Seconds(2.0);  // at 0.25, 0.75, 1.25, 1.75
  EXPECT_EQ(rec->pings, 4);
}

TEST_F(TimingTest, TwoPendingCallsOfOneMethodBothFire) {
  rec->Invoke("Ping", 0.1f);
  rec->Invoke("Ping", 0.2f);
  Seconds(0.5);
  EXPECT_EQ(rec->pings, 2);
}

TEST_F(TimingTest, CancelAllAndCancelOneMethod) {
  rec->Invoke("Ping", 0.1f);
  rec->Invoke("Pong", 0.1f);
  // Cancels by name, so the other method's call stays pending.
  rec->CancelInvoke("Ping");
  EXPECT_FALSE(rec->IsInvoking("Ping"));
  EXPECT_TRUE(rec->IsInvoking("Pong"));
  Seconds(0.2);
  EXPECT_EQ(rec->pings, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:Pong"}));

  rec->Invoke("Ping", 0.1f);
  rec->InvokeRepeating("Pong", 0.1f, 0.1f);
  // Without a name it drops all pending calls of the behaviour, single and repeating.
  rec->CancelInvoke();
  EXPECT_FALSE(rec->IsInvoking());
  Seconds(1);
  EXPECT_EQ(rec->pings, 0);
  // The one entry is the "Pong" from the first half; nothing has been added since.
  EXPECT_EQ(journal.size(), 1u);

  rec->Invoke("Ping", 0.1f);  // calls made after a cancel still run
  Seconds(0.2);
  EXPECT_EQ(rec->pings, 1);
}

TEST_F(TimingTest, ARepeatingCallCanCancelItself) {
  rec->InvokeRepeating("CancelSelf", 0.1f, 0.1f);
  // Time for about ten calls. The first cancels the series while it is itself running, and no
  // second one may follow.
  Seconds(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:CancelSelf"}));
}

TEST_F(TimingTest, CallsRunOnScaledTime) {
  world.GetTime().timeScale = 0.5f;
  rec->Invoke("Ping", 1.0f);
  // 1.9 s at half speed is 0.95 s of game time, just short of the delay. The next 0.2 s bring it
  // to 1.05.
  Seconds(1.9);
  EXPECT_EQ(rec->pings, 0);
  Seconds(0.2);
  EXPECT_EQ(rec->pings, 1);
}

TEST_F(TimingTest, TimeScaleZeroStopsFixedStepsAndCallsButNotFrames) {
  rec->Invoke("Ping", 0.1f);
  world.GetTime().timeScale = 0;
  int fixedBefore = rec->fixedUpdates;
  int updatesBefore = rec->updates;
  int64_t stepsBefore = world.GetTime().fixedStepCount;
  Seconds(2);
  EXPECT_EQ(rec->fixedUpdates, fixedBefore);
  EXPECT_EQ(world.GetTime().fixedStepCount, stepsBefore);
  EXPECT_EQ(rec->pings, 0);
  // Frames go on at scale zero: 2 s at 60 fps are 120 updates.
  EXPECT_EQ(rec->updates, updatesBefore + 120);
  EXPECT_EQ(world.GetTime().deltaTime, 0.0f);
  EXPECT_GT(world.GetTime().unscaledDeltaTime, 0.0f);
  world.GetTime().timeScale = 1;
  // The call was held, not dropped, while time stood still, and still needs its 0.1 s of game
  // time.
  Seconds(0.2);
  EXPECT_EQ(rec->pings, 1);
}

struct FixedCase {
  float fps;
  double seconds;
  int64_t steps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsAccumulateFromScaledFrameTime) {
  const FixedCase c = GetParam();
  World world;
  int frames = static_cast<int>(std::lround(c.seconds * c.fps));
  for (int i = 0; i < frames; ++i) world.Step(1.0f / c.fps);
  EXPECT_EQ(world.GetTime().fixedStepCount, c.steps);
}

// Fixed steps come 50 to the second whatever the frame rate, so 3 s give 150. At 144 fps most
// frames run no step and the remainder must carry over; the 60 s case has 3600 frames in which a
// drift could build up.
INSTANTIATE_TEST_SUITE_P(Rates, FixedStepTest,
                         ::testing::Values(FixedCase{60, 3, 150}, FixedCase{30, 3, 150},
                                           FixedCase{50, 1, 50}, FixedCase{120, 3, 150},
                                           FixedCase{144, 3, 150}, FixedCase{60, 60, 3000}),
                         [](const ::testing::TestParamInfo<FixedCase>& i) {
                           // gtest allows only letters, digits and underscores in these names, so
                           // the numbers are cut to integers. Each pair of fps and seconds must
                           // stay distinct after that.
                           return std::to_string(static_cast<int>(i.param.fps)) + "fps_" +
                                  std::to_string(static_cast<int>(i.param.seconds)) + "s";
                         });

TEST(FixedStepHalfSpeed, HalfTimeScaleHalvesTheSteps) {
  World world;
  world.GetTime().timeScale = 0.5f;
  for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);
  // 180 frames are 3 s, or 1.5 s at half scale, and 1.5 * 50 = 75.
  EXPECT_EQ(world.GetTime().fixedStepCount, 75);
}

TEST(FrameClamp, ALongStallIsCutToTheMaximumFrameTime) {
  World world;
  world.Step(5.0f);
  // The 5 s frame counts as a third of a second. At 0.02 s a step, 16 steps take 0.32 s and a
  // seventeenth would need 0.34.
  EXPECT_NEAR(world.GetTime().time, 1.0 / 3.0, 1e-6);
  EXPECT_EQ(world.GetTime().fixedStepCount, 16);
}

}  // namespace
