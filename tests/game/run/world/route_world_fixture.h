// A bare world with the run's shared state reset, for route behaviours alone.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace testing_support {

class RouteWorldTest : public ::testing::Test {
 protected:
  // The reset comes first, as it would otherwise undo the two settings after it. The fixed seed
  // makes rolls repeat from run to run.
  void SetUp() override {
    bruvask::Modules::RestoreInitialValues();
    bruvask::Modules::gameGuide = "NO";
    bruvask::Modules::statusGame = bruvask::StatusGame::play;
    engine::Random::Global().Seed(11);
    world.MakeCurrent();
  }
  // Runs before the world member is destroyed, so the shared state is reset while the test's
  // objects still exist.
  void TearDown() override { bruvask::Modules::RestoreInitialValues(); }

  engine::GameObject* At(const char* name, engine::Vec3 p, engine::GameObject* parent = nullptr) {
    engine::GameObject* g = world.CreateObject(name, parent);
    g->SetLocalPosition(p);
    return g;
  }

  engine::World world;
};

}  // namespace testing_support
