// Particles reach the frame as billboards: world positions for local and world
// emitters, sizes, colours, and one batch per material.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/particles.h"

namespace {

using namespace engine;

// Tests emit particles by hand, let the builder turn the world into a frame, and read the
// billboards and batches from it. The same frame is built into more than once, so each Build must
// replace what the last one left.
class ParticleRendererTest : public ::testing::Test {
 protected:
  World world;
  FrameBuilder builder;
  RenderFrame frame;
  std::shared_ptr<Material> spark = MakeMaterial("Spark", Color::White(), ShaderKind::Billboard);

  void SetUp() override {
    // AddComponent returns the camera, and gameObject() leads back to its object so that it can be
    // moved.
    world.CreateObject("Cam")->AddComponent<Camera>()->gameObject()->SetLocalPosition({0, 0, -10});
  }
  ParticleEmitter* Emitter(Vec3 at, ParticleSpace space) {
    GameObject* g = world.CreateObject("Fx");
    g->SetLocalPosition(at);
    auto* e = g->AddComponent<ParticleEmitter>();
    // With play on awake off, particles come only from the Emit calls, so the counts are exact.
    e->settings.playOnAwake = false;
    e->settings.shape = ParticleShape::Point;
    // No speed and a point shape keep each particle at its birthplace. Equal minimum and maximum
    // take chance out of speed and size.
    e->settings.speedMin = e->settings.speedMax = 0;
    e->settings.sizeMin = e->settings.sizeMax = 0.5f;
    e->settings.space = space;
    // Every emitter gets the same material object, which is what lets their particles share a
    // batch.
    g->AddComponent<ParticleRenderer>()->material = spark;
    return e;
  }
};

TEST_F(ParticleRendererTest, LiveParticlesBecomeBillboardsAtTheirWorldPlaces) {
  ParticleEmitter* local = Emitter({1, 2, 3}, ParticleSpace::Local);
  local->Emit(4);
  builder.Build(world, 480, 800, frame);
  ASSERT_EQ(frame.passes[0].billboardBatchCount, 1u);
  ASSERT_EQ(frame.billboards.size(), 4u);
  for (const BillboardInstance& b : frame.billboards) {
    EXPECT_NEAR(b.position.x, 1, 1e-4f);
    EXPECT_NEAR(b.position.y, 2, 1e-4f);
    EXPECT_NEAR(b.position.z, 3, 1e-4f);
    EXPECT_FLOAT_EQ(b.size, 0.5f);
  }
  // Local particles ride with their emitter and scale with it.
  local->gameObject()->SetLocalPosition({5, 0, 0});
  local->gameObject()->SetLocalScale({2, 2, 2});
  builder.Build(world, 480, 800, frame);
  // The world was not stepped between the builds, so the new place and size come from the
  // emitter's transform at build time: size 0.5 * scale 2 = 1.
  EXPECT_NEAR(frame.billboards[0].position.x, 5, 1e-4f);
  EXPECT_FLOAT_EQ(frame.billboards[0].size, 1.0f);
}

TEST_F(ParticleRendererTest, WorldParticlesStayWhereTheyWereBorn) {
  ParticleEmitter* e = Emitter({1, 0, 0}, ParticleSpace::World);
  e->Emit(2);
  e->gameObject()->SetLocalPosition({9, 0, 0});
  builder.Build(world, 480, 800, frame);
  ASSERT_EQ(frame.billboards.size(), 2u);
  // The place at birth, 1, is kept although the emitter now stands at 9.
  EXPECT_NEAR(frame.billboards[0].position.x, 1, 1e-4f);
}

TEST_F(ParticleRendererTest, EmittersSharingAMaterialDrawTogether) {
  Emitter({0, 0, 0}, ParticleSpace::Local)->Emit(3);
  Emitter({1, 0, 0}, ParticleSpace::Local)->Emit(2);
  ParticleEmitter* idle = Emitter({2, 0, 0}, ParticleSpace::Local);
  (void)idle;  // nothing alive: adds nothing
  builder.Build(world, 480, 800, frame);
  ASSERT_EQ(frame.passes[0].billboardBatchCount, 1u);
  // 3 + 2 particles from two emitters in one batch.
  EXPECT_EQ(frame.billboardBatches[0].count, 5u);
}

TEST_F(ParticleRendererTest, HiddenOrMaterialLessEmittersDrawNothing) {
  ParticleEmitter* e = Emitter({0, 0, 0}, ParticleSpace::Local);
  e->Emit(3);
  e->gameObject()->GetComponent<ParticleRenderer>()->material = nullptr;
  builder.Build(world, 480, 800, frame);
  EXPECT_TRUE(frame.billboards.empty());
  // The material goes back first, so hiding is the only cause left for the second empty frame.
  // Hiding also drops the live particles.
  e->gameObject()->GetComponent<ParticleRenderer>()->material = spark;
  e->gameObject()->SetActive(false);
  builder.Build(world, 480, 800, frame);
  EXPECT_TRUE(frame.billboards.empty());
}

}  // namespace
