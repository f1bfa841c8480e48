// The frame pacer on a made-up clock: the sleeps it asks for, frame by frame, for
// quick frames, late frames, a stall, a sleeper that overruns, and no cap at all.
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::FramePacer;

// A clock that moves only when a frame works or the pacer sleeps.
struct FakeTime {
  double now = 100;        // any start will do
  double overrun = 0;      // how much longer than asked each sleep lasts
  std::vector<double> asked;
  FramePacer Pacer(double fps) {
    return FramePacer(
        fps, [this] { return now; },
        [this](double s) {
          asked.push_back(s);
          now += s + overrun;
        });
  }
};

constexpr double kFrame60 = 1.0 / 60;

struct PaceCase {
  std::string name;
  double fps;
  std::vector<double> work;      // seconds each frame works before it ends
  std::vector<double> expected;  // the sleep asked at the end of each frame
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, SleepsOutTheRestOfEachFrame) {
  const PaceCase& c = GetParam();
  FakeTime t;
  FramePacer pacer = t.Pacer(c.fps);
  ASSERT_EQ(c.work.size(), c.expected.size());
  for (size_t i = 0; i < c.work.size(); ++i) {
    t.now += c.work[i];
    const double slept = pacer.EndFrame();
    EXPECT_NEAR(slept, c.expected[i], 1e-9) << "frame " << i;
  }
  // Nothing slept that it did not report, and it never asked for a zero sleep.
  double reported = 0;
  for (double e : c.expected) reported += e;
  double asked = 0;
  for (double s : t.asked) {
    EXPECT_GT(s, 0);
    asked += s;
  }
  EXPECT_NEAR(asked, reported, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerTest,
    ::testing::Values(
        // A menu frame that takes 5 ms sleeps the remaining 11.7 ms, every frame.
        PaceCase{"QuickFrames", 60, {0.005, 0.005, 0.005}, {kFrame60 - 0.005, kFrame60 - 0.005, kFrame60 - 0.005}},
        PaceCase{"ThirtyFps", 30, {0.010, 0.020}, {1.0 / 30 - 0.010, 1.0 / 30 - 0.020}},
        // 25 ms runs 8 ms late, less than a frame: no sleep, and the next frame sleeps
        // only what is left of its own time, so the rate holds.
        PaceCase{"LateFrameIsMadeUp", 60, {0.005, 0.025, 0.005}, {kFrame60 - 0.005, 0, 2 * kFrame60 - 0.030}},
        // A 100 ms stall is more than a frame: the pacer counts afresh and does not rush.
        PaceCase{"StallStartsAfresh",
                 60,
                 {0.005, 0.100, 0.005, 0.005},
                 {kFrame60 - 0.005, 0, kFrame60 - 0.005, kFrame60 - 0.005}},
        // A frame that ends exactly on time has nothing to sleep.
        PaceCase{"ExactlyOnTime", 60, {kFrame60, 0.005}, {0, kFrame60 - 0.005}},
        PaceCase{"Uncapped", 0, {0.001, 0.001}, {0, 0}}, PaceCase{"NegativeIsUncapped", -30, {0.001}, {0}},
        PaceCase{"NotANumberIsUncapped", std::numeric_limits<double>::quiet_NaN(), {0.001}, {0}}),
    [](const auto& p) { return p.param.name; });

TEST(FramePacerRateTest, AnOverrunningSleepDoesNotLowerTheRate) {
  FakeTime t;
  t.overrun = 0.001;  // every sleep lasts a millisecond longer than asked
  FramePacer pacer = t.Pacer(60);
  const double start = t.now;
  for (int i = 0; i < 120; ++i) {
    t.now += 0.004;
    pacer.EndFrame();
  }
  // 120 frames at 60 take two seconds, plus only the last sleep's overrun.
  EXPECT_NEAR(t.now - start, 2.0 + 0.001, 1e-6);
  // Each sleep after the first is a millisecond shorter, making up the overrun.
  ASSERT_EQ(t.asked.size(), 120u);
  EXPECT_NEAR(t.asked[0], kFrame60 - 0.004, 1e-9);
  for (size_t i = 1; i < t.asked.size(); ++i) EXPECT_NEAR(t.asked[i], kFrame60 - 0.005, 1e-9) << i;
}

TEST(FramePacerRateTest, ChangingTheCapCountsFromThen) {
  FakeTime t;
  FramePacer pacer = t.Pacer(0);
  EXPECT_FALSE(pacer.Capped());
  t.now += 0.5;
  EXPECT_EQ(pacer.EndFrame(), 0);
  pacer.SetTargetFps(30);
  EXPECT_TRUE(pacer.Capped());
  EXPECT_NEAR(pacer.TargetFps(), 30, 1e-9);
  t.now += 0.010;
  EXPECT_NEAR(pacer.EndFrame(), 1.0 / 30 - 0.010, 1e-9);
  pacer.SetTargetFps(0);
  EXPECT_EQ(pacer.TargetFps(), 0);
  t.now += 0.001;
  EXPECT_EQ(pacer.EndFrame(), 0);
  EXPECT_EQ(t.asked.size(), 1u);
}

}  // namespace
