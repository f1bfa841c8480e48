// The route's pool: loading the data and building every template and instance,
// restarting one segment at once as the route does for the hero's own segment, and
// streaming the shipped route at top speed (frame cost, heap allocations per frame,
// counted with a replaced global operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "content/route_builder.h"
#include "content/route_data.h"
#include "content/sounds.h"
#include "engine/core/world.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "tests/support/allocation_counter.h"


namespace {

void BM_RoutePoolBuild(benchmark::State& state) {
  const content::RouteData data = content::LoadRouteData(content::RouteDataDir());
  content::FindSound("audioHorn");  // the game has made its sounds before the route; so does this
  for (auto _ : state) {
    engine::World w;
    w.MakeCurrent();
    bruvask::QeltoCreatePoolTerrains* pool = content::CreateRoutePool(w, data);
    pool->CallStart();
    while (pool->BuildOne()) {
    }
    benchmark::DoNotOptimize(pool->runTime);
  }
}
BENCHMARK(BM_RoutePoolBuild)->Unit(benchmark::kMillisecond);

void BM_SegmentRestartAtOnce(benchmark::State& state) {
  bruvask::Modules::RestoreInitialValues();
  bruvask::Modules::statusGame = bruvask::StatusGame::play;
  bruvask::Modules::gameGuide = "NO";
  const content::RouteData data = content::LoadRouteData(content::RouteDataDir());
  engine::World w;
  w.MakeCurrent();
  bruvask::QeltoCreatePoolTerrains* pool = content::CreateRoutePool(w, data);
  pool->CallStart();
  while (pool->BuildOne()) {
  }
  engine::GameObject* seg = pool->listUseTerrain[0].listTerrain.at(4);
  seg->SetActive(true);
  auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
  for (auto _ : state) info->Restart(false);
  bruvask::Modules::RestoreInitialValues();
}
BENCHMARK(BM_SegmentRestartAtOnce)->Unit(benchmark::kMicrosecond);

// The chain of the shipped route streaming, retiring and appending segments with
// their spread restarts; 10,000 frames at 60 per second.
void BM_RouteStreamFrame(benchmark::State& state) {
  bruvask::Modules::RestoreInitialValues();
  const content::RouteData data = content::LoadRouteData(content::RouteDataDir());
  engine::World w;
  w.MakeCurrent();
  bruvask::QeltoCreatePoolTerrains* pool = content::CreateRoutePool(w, data);
  pool->CallStart();
  while (pool->BuildOne()) {
  }
  auto* manager = w.CreateObject("MainCamera")->AddComponent<bruvask::QeltoTerrainManager>();
  for (size_t i = 0; i < data.scenes.size(); ++i)
    (data.scenes[i].bonus ? manager->listIndexScenesBonus : manager->listIndexScenesNormal)
        .push_back(static_cast<int>(i));
  bruvask::Modules::gameGuide = "NO";
  manager->ResetTerrain();
  bruvask::Modules::statusGame = bruvask::StatusGame::play;
  bruvask::Modules::speedGame = bruvask::Modules::maxSpeedGame;
  // Twenty times the top speed, so the 10,000 frames pass the scene's whole ring
  // several times (about 3,750 units).
  bruvask::Modules::speedAddMoreUse = 20;
  // Warm over one pass of the ring: an instance's first showing registers its
  // colliders and behaviours once.
  for (int f = 0; f < 3000; ++f) w.Step(1.0f / 60);
  std::vector<double> micros;
  micros.reserve(10000);
  long frames = 0;
  long allocations = 0;
  for (auto _ : state) {
    micros.clear();
    const long before = testing_support::Allocations();
    for (int f = 0; f < 10000; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      w.Step(1.0f / 60);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    allocations += testing_support::Allocations() - before;
    frames += 10000;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames);
  bruvask::Modules::RestoreInitialValues();
}
BENCHMARK(BM_RouteStreamFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
