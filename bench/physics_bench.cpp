// Physics costs: one fixed step of the hero against a route of 400 boxes and 300
// triggers sliding toward him at 70 units per second, and the queries the hero uses.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kSegments = 20;
constexpr float kSegmentLength = 30;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 70;

class Counter : public engine::BehaviourT<Counter> {
 public:
  int contacts = 0, triggers = 0;
  void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
  void OnTriggerEnter(engine::Collider&) override { ++triggers; }
};

// Three lane floors, side walls, barriers in the outer lanes and rows of coins,
// 20 boxes and 15 triggers per segment.
struct Course {
  engine::World world;
  engine::PhysicsWorld* physics = world.AddSystem<engine::PhysicsWorld>();
  GameObject* route = world.CreateObject("Route");
  std::vector<GameObject*> segments;
  GameObject* hero = nullptr;
  Counter* counter = nullptr;

  Course() {
    auto box = [&](GameObject* parent, const char* name, Vec3 c, Vec3 s, bool trigger) {
      GameObject* g = world.CreateObject(name, parent);
      g->SetLocalPosition(c);
      g->SetLocalScale(s);
      g->AddComponent<engine::Collider>()->SetTrigger(trigger);
    };
    for (int s = 0; s < kSegments; ++s) {
      GameObject* seg = world.CreateObject("Segment" + std::to_string(s), route);
      seg->SetLocalPosition({0, 0, kSegmentLength * s - 60});
      for (int lane = -1; lane <= 1; ++lane)
        box(seg, "Floor", {lane * 5.0f, -0.5f, 0}, {5, 1, kSegmentLength}, false);
      box(seg, "WallL", {-8.5f, 2, 0}, {1, 4, kSegmentLength}, false);
      box(seg, "WallR", {8.5f, 2, 0}, {1, 4, kSegmentLength}, false);
      for (int b = 0; b < 15; ++b)
        box(seg, "Barrier", {(b % 2 ? 5.0f : -5.0f), 1, -14 + 2.0f * b}, {3, 2, 1}, false);
      for (int c = 0; c < 15; ++c)
        box(seg, "Coin", {(c % 3 - 1) * 5.0f, 0.8f, -14 + 2.0f * c}, {0.6f, 0.6f, 0.2f}, true);
      segments.push_back(seg);
    }
    hero = world.CreateObject("Hero");
    hero->AddComponent<engine::Body>();
    GameObject* hb = world.CreateObject("HeroCollider", hero);
    hb->SetLocalPosition({0, 0.5f, 0});
    hb->AddComponent<engine::Collider>();
    counter = hero->AddComponent<Counter>();
    for (int i = 0; i < 5; ++i) Advance(), physics->FixedStep(world, kStep);
  }

  // The streamer's part of a frame: slide the route and recycle the segment behind.
  void Advance() {
    route->Translate({0, 0, -kSpeed * kStep});
    for (GameObject* seg : segments)
      if (seg->Position().z < -70) {
        seg->SetLocalPosition(seg->LocalPosition() + Vec3{0, 0, kSegmentLength * kSegments});
        physics->Teleported(*seg);
      }
  }
};

void BM_FixedStepMovingRoute(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  Course course;
  for (auto _ : state) {
    course.Advance();
    course.physics->FixedStep(course.world, kStep);
  }
  state.counters["colliders"] = static_cast<double>(course.physics->ColliderCount());
  state.counters["triggersPerStep"] =
      benchmark::Counter(course.counter->triggers, benchmark::Counter::kAvgIterations);
  if (course.hero->Position().y < -0.01f) state.SkipWithError("the hero fell through");
}
BENCHMARK(BM_FixedStepMovingRoute)->Unit(benchmark::kMicrosecond);

// The same step on a route that stands still (a stumble stops the world).
void BM_FixedStepStillRoute(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  Course course;
  for (auto _ : state) course.physics->FixedStep(course.world, kStep);
  state.counters["colliders"] = static_cast<double>(course.physics->ColliderCount());
}
BENCHMARK(BM_FixedStepStillRoute)->Unit(benchmark::kMicrosecond);

// Only sliding the route (what the step above pays for its transforms being dirty).
void BM_RouteMoveOnly(benchmark::State& state) {
  Course course;
  for (auto _ : state) course.Advance();
}
BENCHMARK(BM_RouteMoveOnly)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownMovingRoute(benchmark::State& state) {
  Course course;
  engine::RaycastHit hit;
  for (auto _ : state) {
    course.Advance();
    benchmark::DoNotOptimize(course.physics->Raycast({0, 0.5f, 0}, {0, -1, 0}, hit));
  }
}
BENCHMARK(BM_RaycastDownMovingRoute)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere15(benchmark::State& state) {
  Course course;
  std::vector<engine::Collider*> out;
  for (auto _ : state) {
    course.physics->OverlapSphere({0, 0, 0}, 15, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["found"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OverlapSphere15)->Unit(benchmark::kMicrosecond);

}  // namespace
