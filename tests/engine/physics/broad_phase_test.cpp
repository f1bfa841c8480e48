// The broad phase skips groups of colliders far from every body; these are the
// ways something could slip past it.
#include <algorithm>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

class BroadPhaseTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {15, 1, 20});
    MakeHero();
  }
};

TEST_F(BroadPhaseTest, AVehicleDrivingInsideAStillFarSegmentIsMetHeadOn) {
  GameObject* segment = world.CreateObject("Segment");
  segment->SetPosition({0, 0, 300});
  GameObject* train = Box("Train", {0, 1.5f, 0}, {3, 3, 10}, segment);
  auto* drive = train->AddComponent<Mover>();
  drive->velocity = {0, 0, -90};
  drive->inFixedStep = true;
  Seconds(3.7f);
  const Report* hit = log->First("enter", "Train");
  ASSERT_NE(hit, nullptr) << "the train left its segment's old box long before it arrived";
  EXPECT_NEAR(LastLocal(hit).z, 0.5f, 0.01f);
}

TEST_F(BroadPhaseTest, DeepHierarchiesUnderAMovingRouteAreMet) {
  GameObject* route = Route(70);
  GameObject* segment = world.CreateObject("Segment", route);
  segment->SetLocalPosition({0, 0, 40});
  GameObject* group = world.CreateObject("BarrierGroup", segment);
  group->SetLocalPosition({0, 0, 10});
  Box("Part", {0, 1, 0}, {3, 2, 1}, group);
  Seconds(1.0f);
  const Report* hit = log->First("enter", "Part");
  ASSERT_NE(hit, nullptr);
  EXPECT_NEAR(LastLocal(hit).z, 0.5f, 0.01f);
}

TEST_F(BroadPhaseTest, AColliderTakenOutOfItsSegmentIsStillSeen) {
  GameObject* segment = world.CreateObject("Segment");
  segment->SetPosition({0, 0, 500});
  GameObject* coin = Box("Coin", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, segment, true);
  Frames(3);
  // The magnet detaches the coin and flies it to the hero.
  coin->SetParent(nullptr, true);
  coin->SetPosition({0, 0.5f, 3});
  coin->AddComponent<Mover>()->velocity = {0, 0, -10};
  Seconds(0.5f);
  EXPECT_EQ(log->Count("trigger-enter", "Coin"), 1);
  // And put back into a segment near the hero.
  GameObject* near = world.CreateObject("NearSegment");
  near->SetPosition({0, 0, -20});
  coin->SetParent(near, true);
  coin->GetComponent<Mover>()->SetEnabled(false);
  coin->SetPosition({0, 0.5f, 0});
  Frames(3);
  EXPECT_EQ(log->Count("trigger-enter", "Coin"), 2);
  EXPECT_EQ(physics->OverlapSphere({0, 0.5f, 0}, 0.1f).size(), 2u) << "the coin and the hero's box";
}

TEST_F(BroadPhaseTest, AColliderTakenOutOfANearSegmentIsSeenOnlyWhereItIs) {
  GameObject* segment = world.CreateObject("Segment");
  segment->SetPosition({0, 0, -10});
  Box("Rail", {6, 0.5f, 10}, {1, 1, 20}, segment);
  GameObject* coin = Box("Coin", {0, 0.5f, 20}, {0.5f, 0.5f, 0.5f}, segment, true);  // 10 ahead of the hero
  Frames(3);
  // Its box in the segment's space, read as if it were still in the segment, would
  // sit on the hero.
  coin->SetParent(nullptr, true);
  Frames(3);
  EXPECT_EQ(log->Count("trigger-enter", "Coin"), 0);
  // A query can be the first to notice a move; it still sees the collider once.
  GameObject* other = world.CreateObject("OtherSegment");
  other->SetPosition({0, 0, 5});
  coin->SetParent(segment, true);
  Frames(3);
  coin->SetParent(other, true);
  const auto found = physics->OverlapSphere({0, 0.5f, 10}, 15);
  EXPECT_EQ(std::count(found.begin(), found.end(), coin->GetComponent<Collider>()), 1);
  Frames(3);
  EXPECT_EQ(log->Count("trigger-enter", "Coin"), 0);
}

TEST_F(BroadPhaseTest, AColliderGrownWhileFarIsSeenAtItsNewSize) {
  GameObject* segment = world.CreateObject("Segment");
  segment->SetPosition({0, 0, 400});
  GameObject* post = Box("Post", {6, 1, 0}, {1, 2, 1}, segment);
  Frames(3);
  post->GetComponent<Collider>()->SetSize({12, 1, 1});  // now reaches across the hero's lane
  segment->AddComponent<Mover>()->velocity = {0, 0, -100};
  Seconds(4.2f);
  EXPECT_EQ(log->Count("enter", "Post"), 1);
}

TEST_F(BroadPhaseTest, QueriesFindFarCollidersAndSkipNothingInAGroup) {
  GameObject* segment = world.CreateObject("Segment");
  segment->SetPosition({0, 0, 900});
  for (int i = 0; i < 5; ++i) Box("Piece" + std::to_string(i), {0, -0.5f, i * 3.0f}, {2, 1, 2}, segment);
  Frames(2);
  engine::RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 5, 912}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "Piece4");
  EXPECT_EQ(physics->OverlapSphere({0, 0, 906}, 5).size(), 5u);
}

// The core counter the groups trust instead of visiting their members.
TEST(DescendantPoseVersion, MovesBelowCountButTheObjectsOwnMovesDoNot) {
  engine::World w;
  GameObject* route = w.CreateObject("Route");
  GameObject* seg = w.CreateObject("Segment", route);
  GameObject* part = w.CreateObject("Part", seg);
  GameObject* other = w.CreateObject("Other");
  uint64_t r = route->DescendantPoseVersion(), s = seg->DescendantPoseVersion();
  seg->SetLocalPosition({0, 0, 5});
  EXPECT_EQ(seg->DescendantPoseVersion(), s) << "its own move";
  EXPECT_GT(route->DescendantPoseVersion(), r);
  r = route->DescendantPoseVersion();
  part->SetLocalScale({2, 2, 2});
  EXPECT_GT(seg->DescendantPoseVersion(), s);
  EXPECT_GT(route->DescendantPoseVersion(), r);
  s = seg->DescendantPoseVersion();
  const uint64_t o = other->DescendantPoseVersion();
  part->SetParent(other, true);
  EXPECT_GT(seg->DescendantPoseVersion(), s) << "losing a child counts";
  EXPECT_GT(other->DescendantPoseVersion(), o) << "gaining one too";
}

}  // namespace
}  // namespace physics_test
