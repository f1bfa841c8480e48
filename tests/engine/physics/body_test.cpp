// Bodies: gravity, velocity, forces, sleep, frozen rotation and compound ownership.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;

// Bodies are placed in the fixture's world, stepped by a fixed time and compared with values
// worked out by hand. FixedSteps feeds frames of 0.02 s, and the exact expectations hold only if
// each such frame runs one physics step. Tests that wait for something to come to rest run for
// longer and check the final height. Ownership is read through AttachedBody, mostly without
// stepping at all.
class BodyTest : public PhysicsFixture {
 protected:
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
};

TEST_F(BodyTest, FallsUnderTheGravityContentSets) {
  for (float g : {-9.81f, -20.0f}) {
    SCOPED_TRACE(g);
    physics->SetGravity({0, g, 0});
    GameObject* o = world.CreateObject("Faller");
    o->SetPosition({0, 100, 0});
    auto* b = o->AddComponent<Body>();
    // For g = -9.81 the drop is 9.81 * 0.0004 * 325 = 1.2753, so y ends near 98.725. The exact
    // parabola would give 98.774, far outside the tolerance, so the order of integration matters.
    FixedSteps(25);
    // Velocity first, then position, each step: y drops by g dt^2 n(n+1)/2.
    EXPECT_NEAR(o->Position().y, 100 + g * 0.02f * 0.02f * 25 * 26 / 2, 1e-3f);
    EXPECT_NEAR(b->Velocity().y, g * 0.5f, 1e-4f);
    // Each round removes its body so that the next gravity value acts on a new one, starting at
    // rest.
    world.Destroy(o);
  }
}

TEST_F(BodyTest, WithoutGravityKeepsItsVelocity) {
  GameObject* o = world.CreateObject("Drifter");
  auto* b = o->AddComponent<Body>();
  b->SetUseGravity(false);
  b->SetVelocity({1, 0, -2});
  // Fifty steps are one second, so the distance covered equals the velocity.
  FixedSteps(50);
  EXPECT_NEAR(o->Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(o->Position().z, -2.0f, 1e-4f);
  // Compared exactly: with gravity off and no push in y, nothing may touch that coordinate.
  EXPECT_EQ(o->Position().y, 0.0f);
}

TEST_F(BodyTest, ForceModesScaleByMassOrNot) {
  struct Case {
    ForceMode mode;
    Vec3 expected;  // velocity after one step, mass 4, push (0, -8, 0), no gravity
  };
  // With mass 4, Impulse gives -8 / 4 = -2 and Force gives -2 * 0.02 = -0.04. The other two ignore
  // mass: -8 at once, or -8 * 0.02 = -0.16 over the step.
  const Case cases[] = {{ForceMode::VelocityChange, {0, -8, 0}},
                        {ForceMode::Impulse, {0, -2, 0}},
                        {ForceMode::Acceleration, {0, -8 * 0.02f, 0}},
                        {ForceMode::Force, {0, -2 * 0.02f, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* o = world.CreateObject("Pushed");
    auto* b = o->AddComponent<Body>();
    b->SetUseGravity(false);
    b->SetMass(4);
    b->AddForce({0, -8, 0}, c.mode);
    FixedSteps(1);
    EXPECT_NEAR(b->Velocity().y, c.expected.y, 1e-5f);
    // A force that was not cleared would show here: Force would reach -0.08 instead of staying at
    // -0.04.
    FixedSteps(1);
    EXPECT_NEAR(b->Velocity().y, c.expected.y, 1e-5f) << "a force lasts one step";
    world.Destroy(o);
  }
}

TEST_F(BodyTest, ASleepingBodyStaysUntilWokenAndAnyPushWakesIt) {
  GameObject* o = world.CreateObject("Sleeper");
  o->SetPosition({0, 10, 0});
  auto* b = o->AddComponent<Body>();
  // Gives Sleep a velocity to clear, so the zero checked below is its doing.
  b->SetVelocity({0, -5, 0});
  b->Sleep();
  EXPECT_TRUE(b->IsSleeping());
  EXPECT_EQ(b->Velocity(), Vec3{}) << "asleep means at rest";
  FixedSteps(10);
  // Exact equality, because a sleeping body takes neither gravity nor movement.
  EXPECT_EQ(o->Position().y, 10.0f);
  b->WakeUp();
  EXPECT_FALSE(b->IsSleeping());
  FixedSteps(10);
  EXPECT_LT(o->Position().y, 10.0f);

  b->Sleep();
  b->AddForce({0, -1, 0}, ForceMode::VelocityChange);
  // The push wakes the body within the call, before a step runs; setting a velocity does the same.
  EXPECT_FALSE(b->IsSleeping());
  b->Sleep();
  b->SetVelocity({0, 1, 0});
  EXPECT_FALSE(b->IsSleeping());
}

TEST_F(BodyTest, RotationStaysFrozenUnlessAsked) {
  GameObject* o = world.CreateObject("Spinner");
  auto* b = o->AddComponent<Body>();
  b->SetUseGravity(false);
  // Set once and kept while rotation is frozen: the second run of steps turns the body without
  // setting it again.
  b->SetAngularVelocity({0, engine::kPi, 0});  // half a turn per second
  FixedSteps(25);
  EXPECT_EQ(o->Rotation(), engine::Quat::Identity());
  b->SetFreezeRotation(false);
  // 25 steps are 0.5 s, and pi * 0.5 is a quarter turn, which takes forward from +z to +x.
  FixedSteps(25);
  const Vec3 forward = o->Rotation().Rotate({0, 0, 1});
  EXPECT_NEAR(forward.x, 1, 1e-3f) << "a quarter turn about y";
  EXPECT_NEAR(forward.z, 0, 1e-3f);
}

TEST_F(BodyTest, ACompoundBodyOwnsTheCollidersBelowItUpToTheNextBody) {
  GameObject* root = world.CreateObject("Root");
  auto* rootBody = root->AddComponent<Body>();
  GameObject* arm = world.CreateObject("Arm", root);
  auto* armBox = arm->AddComponent<Collider>();
  GameObject* cart = world.CreateObject("Cart", root);
  auto* cartBody = cart->AddComponent<Body>();
  GameObject* wheel = world.CreateObject("Wheel", cart);
  auto* wheelBox = wheel->AddComponent<Collider>();
  auto* ground = world.CreateObject("Ground")->AddComponent<Collider>();

  EXPECT_EQ(armBox->AttachedBody(), rootBody);
  EXPECT_EQ(wheelBox->AttachedBody(), cartBody) << "the nearest body up the parents";
  EXPECT_EQ(ground->AttachedBody(), nullptr);
  // The search up the parents passes over the disabled body and goes on to the root's. The answer
  // changes without a step.
  cartBody->SetEnabled(false);
  EXPECT_EQ(wheelBox->AttachedBody(), rootBody) << "a disabled body owns nothing";
  wheel->SetParent(nullptr);
  world.Step(0.02f);
  EXPECT_EQ(wheelBox->AttachedBody(), nullptr) << "re-parenting is noticed";
}

TEST_F(BodyTest, TheCompoundBodyMovesAllItsCollidersAndRestsOnTheLowest) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* root = world.CreateObject("Cart");
  root->SetPosition({0, 3, 0});
  root->AddComponent<Body>();
  Box("Low", {0, -1, 0}, {1, 1, 1}, root);  // reaches down to y = -1.5 below the root
  Box("High", {0, 1, 0}, {1, 1, 1}, root);
  Seconds(2);
  // The floor's top is at y = 0 and the low box reaches 1.5 below the root, so the root stops at
  // 1.5 and the high box, one above it, at 2.5.
  EXPECT_NEAR(root->Position().y, 1.5f, 1e-3f);
  EXPECT_NEAR(root->FindChild("High")->Position().y, 2.5f, 1e-3f);
}

TEST_F(BodyTest, AWorldGetsItsPhysicsWithItsFirstCollider) {
  // A separate world is needed because the fixture's already has its physics system.
  engine::World w;
  EXPECT_EQ(w.GetSystem<engine::PhysicsWorld>(), nullptr);
  GameObject* floor = w.CreateObject("Floor");
  floor->SetLocalPosition({0, -0.5f, 0});
  floor->SetLocalScale({10, 1, 10});
  floor->AddComponent<Collider>();
  auto* pw = w.GetSystem<engine::PhysicsWorld>();
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(engine::PhysicsWorld::Of(w), pw) << "one per world";
  GameObject* ball = w.CreateObject("Ball");
  ball->SetPosition({0, 2, 0});
  ball->AddComponent<Body>();
  GameObject* ballBox = w.CreateObject("Box", ball);
  // The unit box is centred 0.5 above the ball's origin, so its underside is level with that
  // origin and the ball rests at y = 0 on the floor's top.
  ballBox->SetLocalPosition({0, 0.5f, 0});
  ballBox->AddComponent<Collider>();
  for (int i = 0; i < 100; ++i) w.Step(0.02f);
  EXPECT_EQ(pw->ColliderCount(), 2u);
  EXPECT_EQ(pw->BodyCount(), 1u);
  EXPECT_NEAR(ball->Position().y, 0, 1e-3f);
}

// Gravity and movement belong to the body itself and must not depend on it owning a shape.
TEST_F(BodyTest, ABodyWithoutCollidersStillFalls) {
  GameObject* o = world.CreateObject("Bare");
  o->AddComponent<Body>();
  FixedSteps(10);
  EXPECT_LT(o->Position().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
