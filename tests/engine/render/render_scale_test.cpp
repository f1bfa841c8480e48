// The render scale's choice from frame times: full size while frames fit, a step
// down when a window runs late, back up only with room to spare, never below the
// floor, and a fixed scale that holds. The frame-time quantiles behind --frame-stats.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/render_scale.h"

namespace {

using engine::FrameTimeStats;
using engine::RenderScaleController;

// Runs a machine whose frame time at a scale is given, and lists the scales chosen.
std::vector<float> RunMachine(RenderScaleController& c, int frames, const std::function<double(float)>& msAt) {
  std::vector<float> changes;
  float last = c.Scale();
  for (int i = 0; i < frames; ++i) {
    float s = c.AddFrame(msAt(c.Scale()));
    if (s != last) changes.push_back(s);
    last = s;
  }
  return changes;
}

TEST(RenderScaleControllerTest, AMachineThatKeepsUpStaysSharp) {
  RenderScaleController c;
  EXPECT_TRUE(RunMachine(c, 600, [](float) { return 15.0; }).empty());
  EXPECT_EQ(c.Scale(), 1.0f);
}

TEST(RenderScaleControllerTest, AFewLateFramesInAWindowChangeNothing) {
  RenderScaleController c;
  int frame = 0;
  // Three frames in every thirty take 40 ms (a hitch, a stray task).
  RunMachine(c, 600, [&](float) { return (frame++ % 10 == 0) ? 40.0 : 9.0; });
  EXPECT_EQ(c.Scale(), 1.0f);
}

TEST(RenderScaleControllerTest, ASlowMachineStepsDownToTheFloorAndNoFurther) {
  RenderScaleController c;
  const std::vector<float> changes = RunMachine(c, 900, [](float) { return 40.0; });
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), 1.0f - RenderScaleController::kStep) << "one step at a time";
  EXPECT_EQ(c.Scale(), RenderScaleController::kMinScale);
  EXPECT_EQ(changes.size(), 4u);
}

TEST(RenderScaleControllerTest, SettlesWithoutSwingingWhenDrawingCostGrowsWithArea) {
  // 4 ms that do not scale and 14 ms of filling the full screen: too slow at full size,
  // fine one step below, and one step up would be late again.
  RenderScaleController c;
  const std::vector<float> changes = RunMachine(c, 3000, [](float s) { return 4.0 + 14.0 * s * s; });
  EXPECT_EQ(changes, std::vector<float>{0.875f});
}

TEST(RenderScaleControllerTest, ComesBackUpWhenTheLoadGoes) {
  RenderScaleController c;
  RunMachine(c, 600, [](float) { return 40.0; });
  ASSERT_EQ(c.Scale(), RenderScaleController::kMinScale);
  // The load is gone: 3 ms plus 6 ms of drawing at full size.
  const std::vector<float> changes = RunMachine(c, 1200, [](float s) { return 3.0 + 6.0 * s * s; });
  EXPECT_EQ(c.Scale(), 1.0f);
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_GT(changes[i], changes[i - 1]) << "only up";
}

TEST(RenderScaleControllerTest, NeedsTwoRoomyWindowsToGrow) {
  RenderScaleController c;
  RunMachine(c, 30, [](float) { return 40.0; });
  ASSERT_EQ(c.Scale(), 0.875f);
  RunMachine(c, 30, [](float) { return 5.0; });
  EXPECT_EQ(c.Scale(), 0.875f) << "one quick window is not enough";
  RunMachine(c, 30, [](float) { return 5.0; });
  EXPECT_EQ(c.Scale(), 1.0f);
}

TEST(RenderScaleControllerTest, AFixedScaleHoldsAndIsKeptInRange) {
  struct Case {
    float asked, held;
  };
  for (Case k : {Case{0.7f, 0.7f}, Case{0.2f, 0.5f}, Case{3.0f, 1.0f}, Case{1.0f, 1.0f}}) {
    RenderScaleController c;
    c.SetFixed(k.asked);
    EXPECT_FALSE(c.Automatic());
    RunMachine(c, 300, [&](float) { return k.asked < 0.5f ? 5.0 : 60.0; });
    EXPECT_EQ(c.Scale(), k.held) << k.asked;
  }
  RenderScaleController c;
  c.SetFixed(0.6f);
  c.SetFixed(0);
  EXPECT_TRUE(c.Automatic());
  c.SetFixed(std::nanf(""));
  EXPECT_TRUE(c.Automatic());
}

TEST(RenderScaleControllerTest, FramesWithoutATimeAreIgnored) {
  RenderScaleController c;
  for (int i = 0; i < 300; ++i) c.AddFrame(std::nan(""));
  for (int i = 0; i < 300; ++i) c.AddFrame(-5);
  EXPECT_EQ(c.Scale(), 1.0f);
}

TEST(FrameTimeStatsTest, QuantilesOfWorkAndInterval) {
  FrameTimeStats s;
  EXPECT_EQ(s.Work(0.5), 0);
  for (int i = 1; i <= 100; ++i) s.Add(i, 2.0 * i);
  EXPECT_EQ(s.Count(), 100u);
  EXPECT_EQ(s.Work(0.5), 51);
  EXPECT_EQ(s.Work(0.99), 100);
  EXPECT_EQ(s.Interval(0.0), 2);
  EXPECT_DOUBLE_EQ(s.MeanInterval(), 101.0);
  s.Clear();
  EXPECT_EQ(s.Count(), 0u);
}

TEST(FrameTimeStatsTest, KeepsOnlyTheLatestFrames) {
  FrameTimeStats s;
  for (size_t i = 0; i < FrameTimeStats::kKept; ++i) s.Add(100, 100);
  for (size_t i = 0; i < FrameTimeStats::kKept; ++i) s.Add(1, 1);
  EXPECT_EQ(s.Count(), FrameTimeStats::kKept);
  EXPECT_EQ(s.Work(1.0), 1);
}

}  // namespace
