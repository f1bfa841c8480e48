// Steady frames allocate nothing: once the showcase has been drawn for a while,
// building its frame (cameras, culling, batches, billboards, UI lists, text) takes
// no new memory.
#include <gtest/gtest.h>


#include "engine/core/world.h"
#include "engine/samples/showcase.h"
#include "engine/ui/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/support/allocation_counter.h"

namespace {

TEST(SteadyFrameTest, BuildingTheShowcaseFrameAllocatesNothingOnceWarm) {
  engine::World world;
  engine::samples::BuildShowcase(world);
  engine::SceneRenderer renderer;
  for (int i = 0; i < 240; ++i) {
    world.Step(1 / 60.0f);
    renderer.Build(world, 480, 800);
  }
  long during = 0;
  for (int i = 0; i < 120; ++i) {
    world.Step(1 / 60.0f);
    const long before = testing_support::Allocations();
    renderer.Build(world, 480, 800);
    during += testing_support::Allocations() - before;
  }
  EXPECT_EQ(during, 0);
  // The UI's own frame step (layout and pointer routing) is as frugal.
  long uiStep = 0;
  for (int i = 0; i < 30; ++i) {
    const long before = testing_support::Allocations();
    engine::UiSystem::Of(world).FrameStep(world, 1 / 60.0f, 1 / 60.0f);
    uiStep += testing_support::Allocations() - before;
  }
  EXPECT_EQ(uiStep, 0);
  EXPECT_FALSE(renderer.Frame().billboards.empty()) << "the sparkles are part of the frame";
}

}  // namespace
