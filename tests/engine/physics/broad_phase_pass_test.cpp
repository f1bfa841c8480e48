// The broad phase on its own: a pass looks at every collider whose group passes the
// test exactly once, where it is now, and never inside a group that fails it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"

namespace {

using engine::BroadPhase;
using engine::Bounds;
using engine::GameObject;
using engine::Vec3;

// Looks at everything (or the groups `near` lets through) and writes down each visit.
struct Recorder {
  BroadPhase& broad;
  std::function<bool(const Bounds&)> near = [](const Bounds&) { return true; };
  std::map<size_t, int> visits;
  std::map<size_t, Bounds> boxes;
  int groupsAsked = 0;

  bool Seen(size_t) const { return false; }
  void Root(size_t slot) { Visit(slot, broad.WorldBox(slot)); }
  bool Near(BroadPhase::Group&, const Bounds& box) {
    ++groupsAsked;
    return near(box);
  }
  void Visit(size_t slot, const Bounds& box) {
    ++visits[slot];
    boxes[slot] = box;
  }
};

class BroadPhasePass : public ::testing::Test {
 protected:
  GameObject* Object(const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject* g = world.CreateObject(name, parent);
    g->SetLocalPosition(at);
    return g;
  }
  // A unit box on the object; returns its slot.
  size_t Add(GameObject* object, Vec3 size = Vec3::One()) {
    const int slot = next++;
    broad.Add(slot, object, {}, size);
    return static_cast<size_t>(slot);
  }
  Recorder Pass() {
    Recorder r{broad};
    broad.Pass(r);
    return r;
  }
  void ExpectEachOnceWhereItIs(const Recorder& r, const std::vector<size_t>& slots) {
    EXPECT_EQ(r.visits.size(), slots.size());
    for (size_t slot : slots) {
      ASSERT_EQ(r.visits.count(slot), 1u) << "slot " << slot << " not visited";
      EXPECT_EQ(r.visits.at(slot), 1) << "slot " << slot;
      const Bounds want = engine::BoxWorldBounds(*broad.Object(slot), {}, broad[slot].size);
      EXPECT_EQ(r.boxes.at(slot).min, want.min) << "slot " << slot;
      EXPECT_EQ(r.boxes.at(slot).max, want.max) << "slot " << slot;
    }
  }

  engine::World world;
  BroadPhase broad;
  int next = 0;
};

TEST_F(BroadPhasePass, VisitsEachColliderOnceWhereItIsNow) {
  GameObject* route = Object("Route", {0, 0, 0});
  GameObject* segA = Object("SegmentA", {0, 0, 10}, route);
  GameObject* segB = Object("SegmentB", {0, 0, 40}, route);
  GameObject* group = Object("BarrierGroup", {2, 0, 0}, segB);
  GameObject* wall = Object("Wall", {-8, 2, 0}, segB);
  std::vector<size_t> slots = {Add(Object("Loose", {5, 0, 0})), Add(Object("Floor", {0, -1, 0}, segA), {5, 1, 30}),
                               Add(Object("Coin", {1, 1, 3}, segA)), Add(Object("Barrier", {0, 1, 0}, group)),
                               Add(wall)};
  const size_t gone = Add(Object("Picked", {0, 1, 5}, segA));
  broad.Remove(static_cast<int>(gone));
  ExpectEachOnceWhereItIs(Pass(), slots);

  // The whole route moves, and one part moves inside its segment.
  route->Translate({0, 0, -7});
  wall->SetLocalPosition({-8, 2, 4});
  ExpectEachOnceWhereItIs(Pass(), slots);
}

TEST_F(BroadPhasePass, NeverLooksInsideAGroupThatFailsTheTest) {
  GameObject* nearSeg = Object("Near", {0, 0, 0});
  GameObject* farSeg = Object("Far", {0, 0, 500});
  const size_t a = Add(Object("A", {0, 0, 1}, nearSeg));
  const size_t b = Add(Object("B", {0, 0, -1}, nearSeg));
  Add(Object("C", {0, 0, 0}, farSeg));
  Add(Object("D", {0, 0, 3}, farSeg));
  Recorder r{broad};
  r.near = [](const Bounds& box) { return box.min.z < 100; };
  broad.Pass(r);
  EXPECT_EQ(r.groupsAsked, 2) << "one box per group";
  ExpectEachOnceWhereItIs(r, {a, b});
}

TEST_F(BroadPhasePass, AColliderMovedBetweenGroupsIsVisitedOnceEachPass) {
  GameObject* segA = Object("SegmentA", {0, 0, 0});
  GameObject* segB = Object("SegmentB", {0, 0, 30});
  const size_t floorA = Add(Object("FloorA", {0, -1, 0}, segA));
  const size_t floorB = Add(Object("FloorB", {0, -1, 0}, segB));
  GameObject* coin = Object("Coin", {0, 1, 2}, segA);
  const size_t c = Add(coin);
  ExpectEachOnceWhereItIs(Pass(), {floorA, floorB, c});
  for (size_t slot : {floorA, floorB, c}) broad.TakeReparented(slot);  // new ones count as reparented
  broad.TakeAnyReparented();

  // Back and forth between the segments.
  for (GameObject* parent : {segB, segA, segB, segA}) {
    coin->SetParent(parent, true);
    ExpectEachOnceWhereItIs(Pass(), {floorA, floorB, c});
    EXPECT_TRUE(broad.TakeAnyReparented());
    EXPECT_TRUE(broad.TakeReparented(c));
    EXPECT_FALSE(broad.TakeReparented(floorA));
    ExpectEachOnceWhereItIs(Pass(), {floorA, floorB, c});
    EXPECT_FALSE(broad.TakeAnyReparented()) << "settled in its new group";
  }
  // Out to the root, and into a segment again: a root collider's box is read from its
  // transform, so it is seen where it is even before anything notices the move.
  coin->SetParent(nullptr, true);
  ExpectEachOnceWhereItIs(Pass(), {floorA, floorB, c});
  coin->SetParent(segB, true);
  ExpectEachOnceWhereItIs(Pass(), {floorA, floorB, c});
}

}  // namespace
