// The route's pool: loading the data and building every template and instance,
// and restarting one segment at once as the route does for the hero's own segment.
#include <benchmark/benchmark.h>

#include "content/route_builder.h"
#include "content/route_data.h"
#include "engine/core/world.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/state/modules.h"

namespace {

void BM_RoutePoolBuild(benchmark::State& state) {
  const content::RouteData data = content::LoadRouteData(content::RouteDataDir());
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

}  // namespace
