// Engine core costs: timed calls and an idle frame of a large scene.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Measures what the engine charges for timed calls and for stepping a large scene. Ticker is the
// load: its methods only bump counters, so the time is nearly all the engine's own. Each benchmark
// builds a world and steps it once before timing starts.
class Ticker : public engine::BehaviourT<Ticker> {
 public:
  int calls = 0;
  int frames = 0;
  // Invoke names its target by string, so this name must match the one the benchmarks pass.
  static void RegisterMethods(engine::MethodTable<Ticker>& t) { t.Add("Tick", &Ticker::Tick); }
  void Tick() { ++calls; }
  void Update() override { ++frames; }
};

// Schedules 10,000 calls spread over one second, then runs them all.
void BM_TimedCalls10k(benchmark::State& state) {
  engine::World world;
  auto* t = world.CreateObject("T")->AddComponent<Ticker>();
  world.Step(1.0f / 60);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) t->Invoke("Tick", (i % 1000) * 0.001f);
    // Delays run from 0 to 0.999 s, ten calls on each; i = 2500 waits 0.5 s. The 61 steps cover
    // about 1.017 s, so the last calls fall due before the next iteration.
    for (int f = 0; f < 61; ++f) world.Step(1.0f / 60);
  }
  benchmark::DoNotOptimize(t->calls);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TimedCalls10k)->Unit(benchmark::kMillisecond);

void BM_ScheduleOnly10k(benchmark::State& state) {
  engine::World world;
  auto* t = world.CreateObject("T")->AddComponent<Ticker>();
  world.Step(1.0f / 60);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) t->Invoke("Tick", 1000.0f + i);
    // Clearing the queue is left out of the time, and keeps it from growing between iterations.
    state.PauseTiming();
    t->CancelInvoke();
    world.Step(1.0f / 60);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScheduleOnly10k)->Unit(benchmark::kMicrosecond);

// One frame of a scene with 5,000 objects (segments of 10 children) and 1,000 behaviours.
void BM_FrameOf5000Objects1000Behaviours(benchmark::State& state) {
  engine::World world;
  int behaviours = 0;
  // 500 segments of one parent and nine pieces make 5,000 objects; two pieces in each carry a
  // Ticker, which makes 1,000.
  for (int s = 0; s < 500; ++s) {
    engine::GameObject* seg = world.CreateObject("Segment");
    for (int c = 0; c < 9; ++c) {
      engine::GameObject* child = world.CreateObject("Piece", seg);
      if (behaviours < 1000 && c < 2) {
        child->AddComponent<Ticker>();
        ++behaviours;
      }
    }
  }
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
  state.counters["behaviours"] = static_cast<double>(world.BehaviourCount());
}
BENCHMARK(BM_FrameOf5000Objects1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
