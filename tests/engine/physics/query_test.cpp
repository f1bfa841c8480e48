// Rays, sphere overlaps and collider bounds.
#include "engine/core/layers.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Bounds;
using engine::kInfinity;
using engine::RaycastHit;

// Checks what rays, sphere overlaps and collider bounds return for boxes at known places. Most
// tests place boxes and query at once without stepping the world, so the answers have to come from
// the current transforms. Rays pass over triggers while sphere overlaps include them, and both
// respect layer masks. The class adds nothing to the fixture except its own suite name.
class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, ARayDownHitsTheFirstSolidTopAndSkipsTriggers) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  // The coin fills heights 0.5 to 1.5, right in the ray's path, so a ray that counted triggers
  // would stop at distance 1.5 and not at the floor.
  Box("Coin", {0, 1, 0}, {1, 1, 1}, nullptr, true);
  GameObject* roof = Box("Roof", {0, 6, 0}, {10, 1, 10});
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 3, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject, floor);
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
  EXPECT_FLOAT_EQ(hit.distance, 3);
  EXPECT_EQ(hit.point, (Vec3{0, 0, 0}));
  EXPECT_EQ(hit.normal, (Vec3{0, 1, 0}));
  // The same hit is used again, so a successful cast has to overwrite what the previous one left.
  // The roof's underside is at 6 - 0.5 = 5.5.
  ASSERT_TRUE(physics->Raycast({0, 3, 0}, {0, 1, 0}, hit, kInfinity));
  EXPECT_EQ(hit.gameObject, roof);
  EXPECT_FLOAT_EQ(hit.point.y, 5.5f);
}

TEST_F(QueryTest, RayLengthAndLayerMaskLimitWhatIsHit) {
  const int terrain = engine::Layers::Define("ZVB-Terrain");
  const int barrier = engine::Layers::Define("ZVB-Barrier");
  GameObject* low = Box("Low", {0, -10.5f, 0}, {10, 1, 10});
  low->SetLayer(terrain);
  GameObject* mid = Box("Mid", {0, -4.5f, 0}, {10, 1, 10});
  mid->SetLayer(barrier);
  RaycastHit hit;
  // Mid's top is at -4, so 3.9 falls just short of it and 4.0 just reaches it.
  EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, -1, 0}, hit, 3.9f));
  ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, -1, 0}, hit, 4.0f)) << "a hit at exactly the length counts";
  EXPECT_EQ(hit.gameObject, mid);
  // The mask lets the ray pass Mid and reach Low, whose top is at -10. The direction has length 2,
  // yet the distance is 10 world units and not 5 multiples of the direction.
  ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, -2, 0}, hit, kInfinity, engine::Layers::Mask({"ZVB-Terrain"})));
  EXPECT_EQ(hit.gameObject, low);
  EXPECT_FLOAT_EQ(hit.distance, 10) << "the direction need not be unit length";
  EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, -1, 0}, hit, kInfinity, engine::Layers::Mask({"UI"})));
  EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no ray";
}

TEST_F(QueryTest, ARayStartingInsideABoxDoesNotSeeIt) {
  MakeHero();
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  RaycastHit hit;
  // The start is the centre of the hero's box, so a probe for the ground can begin inside him
  // without a mask that leaves him out.
  ASSERT_TRUE(physics->Raycast({0, 0.5f, 0}, {0, -1, 0}, hit)) << "from inside the hero's own box";
  EXPECT_EQ(hit.gameObject, floor);
  EXPECT_FLOAT_EQ(hit.distance, 0.5f);
}

TEST_F(QueryTest, RaysSeeTheWorldWhereItIsNowNotWhereTheLastStepLeftIt) {
  GameObject* route = world.CreateObject("Route");
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, route);
  world.Step(0.02f);
  // Moving the parent takes the floor to z 45 to 55, and no step follows before the casts. A
  // position cached by the last step would give the wrong answer to both of them.
  route->SetPosition({0, 0, 50});
  EXPECT_FALSE(physics->Raycast({0, 3, 0}, {0, -1, 0}));
  RaycastHit hit;
  EXPECT_TRUE(physics->Raycast({0, 3, 50}, {0, -1, 0}, hit));
}

// Both tops are at height 0, so the ray meets them at the same distance of 1. Creation order
// breaks the tie, which keeps the result repeatable.
TEST_F(QueryTest, EqualDistancesGoToTheColliderRegisteredFirst) {
  GameObject* first = Box("First", {0, -0.5f, 0}, {2, 1, 2});
  Box("Second", {0, -0.5f, 0}, {3, 1, 3});
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject, first);
}

TEST_F(QueryTest, SphereOverlapIncludesTriggersInRegistrationOrderAndHonoursTheMask) {
  const int barrier = engine::Layers::Define("ZVB-Barrier");
  // Its near face is 19.5 away, outside the radius of 15, so it must be missing from the results
  // even though it was registered first.
  GameObject* far = Box("Far", {20, 0, 0}, {1, 1, 1});
  GameObject* c = Box("C", {3, 0, 0}, {1, 1, 1}, nullptr, true);
  GameObject* a = Box("A", {-4, 0, 0}, {1, 1, 1});
  GameObject* b = Box("B", {0, 0, 14.4f}, {1, 1, 1});  // its near face 13.9 away
  a->SetLayer(barrier);
  b->SetLayer(barrier);
  (void)far;
  std::vector<Collider*> out;
  physics->OverlapSphere({0, 0, 0}, 15, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]->gameObject(), c);
  EXPECT_EQ(out[1]->gameObject(), a);
  EXPECT_EQ(out[2]->gameObject(), b);
  // Moving things does not reorder them.
  a->SetPosition({-1, 0, 0});
  // At first the order of registration was also the order of distance. Now A's near face is 0.5
  // away and C's is 1.5, so C coming first proves that distance plays no part.
  c->SetPosition({2, 0, 0});
  physics->OverlapSphere({0, 0, 0}, 15, out);
  // Still three, although the vector already held three: the call replaces its contents and does
  // not append.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]->gameObject(), c);
  auto barriers = physics->OverlapSphere({0, 0, 0}, 15, engine::Layers::Mask({"ZVB-Barrier"}));
  ASSERT_EQ(barriers.size(), 2u);
  EXPECT_EQ(barriers[0]->gameObject(), a);
  // B's near face at 13.9 is now out of reach, which leaves only A on the masked layer.
  EXPECT_TRUE(physics->OverlapSphere({0, 0, 0}, 13.8f, engine::Layers::Mask({"ZVB-Barrier"})).size() == 1u);
}

TEST_F(QueryTest, InactiveAndDisabledCollidersAreNotFound) {
  GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
  GameObject* b = Box("B", {0, 0, 0}, {1, 1, 1});
  // Two separate ways to hide a collider are covered: A's whole object is inactive, while B keeps
  // its object active and loses only the collider.
  a->SetActive(false);
  b->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_TRUE(physics->OverlapSphere({0, 0, 0}, 5).empty());
  EXPECT_FALSE(physics->Raycast({0, 5, 0}, {0, -1, 0}));
  a->SetActive(true);
  // Only A was switched back on, so B's disabled collider must still be left out.
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 5).size(), 1u);
}

TEST_F(QueryTest, BoundsFollowScaleParentsAndQuarterTurns) {
  GameObject* parent = world.CreateObject("Segment");
  parent->SetPosition({10, 0, 100});
  parent->SetLocalScale({2, 1, 1});
  GameObject* g = world.CreateObject("Beam", parent);
  g->SetLocalPosition({1, 2, 0});
  g->SetLocalRotation(engine::Quat::Euler(0, 90, 0));
  auto* c = g->AddComponent<Collider>();
  c->SetSize({4, 1, 2});
  c->SetCenter({0, 0.5f, 0});
  // The beam's origin is (10 + 2 * 1, 2, 100) = (12, 2, 100). The centre offset lifts the box to
  // 2.5, giving heights 2 to 3. Its z side of 2 now lies along x and is doubled to 4.
  const Bounds b = c->GetBounds();
  // Turned a quarter about y, the 4-long x side lies along z; the parent doubles x.
  EXPECT_NEAR(b.min.x, 12 - 2, 1e-4f);
  EXPECT_NEAR(b.max.x, 12 + 2, 1e-4f);
  EXPECT_NEAR(b.min.y, 2, 1e-4f);
  EXPECT_NEAR(b.max.y, 3, 1e-4f);
  EXPECT_NEAR(b.min.z, 98, 1e-4f);
  EXPECT_NEAR(b.max.z, 102, 1e-4f);
  EXPECT_TRUE(b.Contains({12, 2.5f, 100}));
  EXPECT_TRUE(b.Contains(b.max)) << "faces count as inside";
  EXPECT_FALSE(b.Contains({12, 3.01f, 100}));
}

TEST_F(QueryTest, StaticAccessGoesThroughTheCurrentWorld) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  // The static calls below take no world, so this one has to be made current before them.
  world.MakeCurrent();
  EXPECT_TRUE(engine::Physics::Raycast({0, 1, 0}, {0, -1, 0}));
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 1).size(), 1u);
  engine::Physics::SetGravity({0, -3, 0});
  EXPECT_EQ(physics->Gravity(), (Vec3{0, -3, 0}));
}

}  // namespace
}  // namespace physics_test
