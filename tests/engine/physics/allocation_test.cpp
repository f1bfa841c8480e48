// Steady fixed steps allocate nothing: a run goes on for minutes and the step is
// on every frame's path. Counted with a replaced global operator new.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vec3;

class Tally : public engine::BehaviourT<Tally> {
 public:
  int contacts = 0, triggers = 0;
  void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
  void OnCollisionExit(const engine::Collision&) override { ++contacts; }
  void OnTriggerEnter(Collider& c) override {
    ++triggers;
    c.SetEnabled(false);  // picked up: the collider leaves the world, as coins do
  }
};

TEST(PhysicsAllocation, SteadyStepsWithContactsTriggersAndPickupsAllocateNothing) {
  engine::World world;
  auto* physics = world.AddSystem<engine::PhysicsWorld>();
  GameObject* route = world.CreateObject("Route");
  std::vector<GameObject*> segments;
  std::vector<Collider*> coins;
  for (int s = 0; s < 8; ++s) {
    GameObject* seg = world.CreateObject("Segment", route);
    seg->SetLocalPosition({0, 0, 20.0f * s - 40});
    auto box = [&](Vec3 c, Vec3 size, bool trigger) {
      GameObject* g = world.CreateObject("Piece", seg);
      g->SetLocalPosition(c);
      g->SetLocalScale(size);
      auto* col = g->AddComponent<Collider>();
      col->SetTrigger(trigger);
      return col;
    };
    box({0, -0.5f, 0}, {15, 1, 20}, false);
    for (int k = 0; k < 5; ++k) coins.push_back(box({0, 0.6f, -8.0f + 4 * k}, {0.5f, 0.5f, 0.2f}, true));
    segments.push_back(seg);
  }
  GameObject* hero = world.CreateObject("Hero");
  hero->AddComponent<engine::Body>();
  GameObject* hb = world.CreateObject("HeroCollider", hero);
  hb->SetLocalPosition({0, 0.5f, 0});
  hb->AddComponent<Collider>();
  auto* tally = hero->AddComponent<Tally>();

  auto step = [&] {
    route->Translate({0, 0, -1.4f});
    for (GameObject* seg : segments)
      if (seg->Position().z < -60) {
        seg->SetLocalPosition(seg->LocalPosition() + Vec3{0, 0, 160});
        physics->Teleported(*seg);
        // Re-rolled: its coins come back.
        for (GameObject* c : seg->Children()) c->GetComponent<Collider>()->SetEnabled(true);
      }
    physics->FixedStep(world, 0.02f);
  };
  for (int i = 0; i < 400; ++i) step();  // every segment recycled a few times: capacities settle
  const int contactsBefore = tally->contacts, triggersBefore = tally->triggers;
  const long before = testing_support::Allocations();
  for (int i = 0; i < 400; ++i) step();
  EXPECT_EQ(testing_support::Allocations() - before, 0);
  EXPECT_GT(tally->contacts, contactsBefore) << "floor seams came and went";
  EXPECT_GT(tally->triggers, triggersBefore + 20) << "coins were picked up";
  EXPECT_NEAR(hero->Position().y, 0, 1e-3f);
}

// A pool prepared as it is built: its hidden pieces shown for the first time, and
// sphere queries into a kept buffer, take no new memory.
TEST(PhysicsAllocation, PreparedHiddenPiecesAndKeptQueryBuffersAllocateNothing) {
  engine::World world;
  auto* physics = world.AddSystem<engine::PhysicsWorld>();
  GameObject* pool = world.CreateObject("Pool");
  std::vector<GameObject*> pieces;
  for (int s = 0; s < 6; ++s) {
    GameObject* seg = world.CreateObject("Segment", pool);
    seg->SetLocalPosition({0, 0, 20.0f * s});
    // A barrier and its alternative, each a group of its own boxes.
    for (int alt = 0; alt < 2; ++alt) {
      GameObject* group = world.CreateObject(alt ? "Instead" : "Barrier", seg);
      group->SetActive(false);  // built hidden: its boxes were never in the world
      for (int k = 0; k < 3; ++k) {
        GameObject* box = world.CreateObject("Box", group);
        box->SetLocalPosition({-5.0f + 5 * k, 1, 0});
        box->AddComponent<Collider>();
      }
      pieces.push_back(group);
    }
  }
  physics->Prepare(*pool);
  std::vector<Collider*> found;
  physics->ReserveOverlap(found);
  physics->FixedStep(world, 0.02f);
  const long before = testing_support::Allocations();
  for (GameObject* piece : pieces) {
    piece->SetActive(true);
    physics->OverlapSphere({0, 0, 0}, 200, found);
    physics->FixedStep(world, 0.02f);
  }
  EXPECT_EQ(testing_support::Allocations() - before, 0);
  EXPECT_EQ(found.size(), pieces.size() * 3) << "every piece shown is found";
}

}  // namespace
