// Start-up cost of the synthesized music: both loops are rendered once per process
// while the loading scene runs.
#include <benchmark/benchmark.h>

#include "content/music.h"

namespace {

void BM_MakeMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::MakeMusicLoop());
}
BENCHMARK(BM_MakeMusicLoop)->Unit(benchmark::kMillisecond);

void BM_MakeBonusRoadLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::MakeBonusRoadLoop());
}
BENCHMARK(BM_MakeBonusRoadLoop)->Unit(benchmark::kMillisecond);

}  // namespace
