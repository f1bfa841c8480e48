// The render scale's choice from frame times: full size while frames fit, a step
// down when a window runs late, back up only with room to spare, never below the
// floor, not smaller when smaller buys nothing, stalls not counted, and a fixed
// scale that holds. The frame-time quantiles behind --frame-stats.
#include <gtest/gtest.h>

#include <algorithm>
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

// Frames that are all filling the screen, 80 ms at full size: even half is late.
double AllDrawing(float s) { return 80.0 * s * s; }

TEST(RenderScaleControllerTest, ASlowMachineStepsDownToTheFloorAndNoFurther) {
  RenderScaleController c;
  const std::vector<float> changes = RunMachine(c, 900, AllDrawing);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), 1.0f - RenderScaleController::kStep) << "one step at a time";
  EXPECT_EQ(c.Scale(), RenderScaleController::kMinScale);
  EXPECT_EQ(changes.size(), 4u);
}

TEST(RenderScaleControllerTest, SettlesWithoutSwingingWhenDrawingCostGrowsWithArea) {
  struct Machine {
    const char* name;
    double fixedMs, drawingMs;  // at full size
    std::vector<float> changes;
  };
  const Machine machines[] = {
      // Too slow at full size, fine one step below, and one step up would be late again.
      {"partly drawing", 4, 14, {0.875f}},
      // All drawing: down to the largest size that fits, and kept there.
      {"all drawing", 0, 40, {0.875f, 0.75f, 0.625f}},
  };
  for (const Machine& m : machines) {
    RenderScaleController c;
    const std::vector<float> changes =
        RunMachine(c, 6000, [&](float s) { return m.fixedMs + m.drawingMs * s * s; });
    EXPECT_EQ(changes, m.changes) << m.name;
  }
}

TEST(RenderScaleControllerTest, ComesBackUpWhenTheLoadGoes) {
  RenderScaleController c;
  RunMachine(c, 600, AllDrawing);
  ASSERT_EQ(c.Scale(), RenderScaleController::kMinScale);
  // The load is gone: 3 ms plus 6 ms of drawing at full size.
  const std::vector<float> changes = RunMachine(c, 600, [](float s) { return 3.0 + 6.0 * s * s; });
  EXPECT_EQ(c.Scale(), 1.0f) << "within ten seconds";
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

// 9 ms that do not scale and 4 ms of drawing at full size: the frames are sharp
// and fit once the load is gone.
double MostlyFixed(float s) { return 9.0 + 4.0 * s * s; }

TEST(RenderScaleControllerTest, ReturnsToFullSizeWhenMostOfTheTimeDoesNotScale) {
  // A load that made every size late drove it to the floor; with the load gone,
  // half is 10 ms, and taking it all for drawing would keep it there (15.6 ms one
  // step up). The sizes it passes on the way up teach it the part that does not scale.
  RenderScaleController c;
  RunMachine(c, 600, AllDrawing);
  ASSERT_EQ(c.Scale(), RenderScaleController::kMinScale);
  RunMachine(c, 1200, MostlyFixed);
  EXPECT_EQ(c.Scale(), 1.0f);
}

TEST(RenderScaleControllerTest, DoesNotStaySmallWhenSmallerBuysNothing) {
  // 20 ms whatever the size (the time goes elsewhere): a softer picture for nothing.
  RenderScaleController c;
  float smallest = 1;
  for (int i = 0; i < 3000; ++i) smallest = std::min(smallest, c.AddFrame(20.0));
  EXPECT_EQ(smallest, RenderScaleController::kMinScale) << "one step tried, then the floor";
  EXPECT_EQ(c.Scale(), 1.0f);
  int softFrames = 0;
  for (int i = 0; i < 3000; ++i) softFrames += c.AddFrame(20.0) < 1.0f;
  EXPECT_LT(softFrames, 3000 / 10) << "tried again now and then, not held";
}

TEST(RenderScaleControllerTest, GoesToTheFloorWhenAStepDownCostsWhatItSaves) {
  // Drawing offscreen and stretching costs 3 ms: one step down saves no more than
  // that, half size saves plenty.
  RenderScaleController c;
  RunMachine(c, 900, [](float s) { return 4.0 + (s < 1 ? 3.0 : 0.0) + 14.0 * s * s; });
  EXPECT_LE(c.Scale(), 0.625f);
  EXPECT_LE(4.0 + 3.0 + 14.0 * c.Scale() * c.Scale(), 1000.0 / 60) << "and the frames fit";
}

TEST(RenderScaleControllerTest, OneUnluckyWindowAfterAStepDownDoesNotUndoIt) {
  // 20 ms at full size, 16.5 ms one step down; the first window there runs into a
  // busy moment on the machine (10 ms more on every frame).
  RenderScaleController c;
  int frame = 0;
  const std::vector<float> changes = RunMachine(c, 900, [&](float s) {
    const bool busy = frame >= 30 && frame < 60;
    ++frame;
    return 5.0 + 15.0 * s * s + (busy ? 10.0 : 0.0);
  });
  EXPECT_EQ(changes, std::vector<float>{0.875f});
}

TEST(RenderScaleControllerTest, StallsAreNotCounted) {
  // Loading: one frame in four takes half a second.
  RenderScaleController c;
  int frame = 0;
  RunMachine(c, 600, [&](float) { return frame++ % 4 == 0 ? 500.0 : 8.0; });
  EXPECT_EQ(c.Scale(), 1.0f);
  // A window of nothing but stalls changes nothing either.
  RunMachine(c, 120, [](float) { return 900.0; });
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
