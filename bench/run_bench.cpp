// Frame cost of the headless game during a run: the whole frame (hero, chaser,
// camera, route, physics, animation, UI layout), median and 99th percentile over
// 10,000 frames at 60 frames per second, with the hero changing lanes and jumping.
// BRUVASK_ROUTE=plain measures the plain track; otherwise the city route, where the
// run may end in a crash (still_playing 0) and the rest is frames after it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"

namespace {

void BM_RunFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  std::string dir = (std::filesystem::temp_directory_path() / ("bruvask-bench-" + std::to_string(::getpid()))).string();
  bruvask::Modules::RestoreInitialValues();
  app::GameHost host({dir, 3, 60, "LoadingScene"});
  // The loading scene waits for the route's pool, one segment a fixed step.
  for (int i = 0; i < 1200 && !bruvask::FindPageMainGame(); ++i) host.StepFrame();
  host.RunFrames(30);  // the page starts and resets to the menu
  bruvask::PageMainGame* page = bruvask::FindPageMainGame();
  if (!page) {
    state.SkipWithError("no main game page");
    return;
  }
  bruvask::Modules::gameGuide = "NO";
  page->ClickPlayGame(true);
  for (int i = 0; i < 400 && bruvask::Modules::statusGame != bruvask::StatusGame::play; ++i) host.StepFrame();
  if (bruvask::Modules::statusGame != bruvask::StatusGame::play) {
    state.SkipWithError("the run never started");
    return;
  }
  std::vector<double> micros;
  micros.reserve(10000);
  for (auto _ : state) {
    micros.clear();
    for (int f = 0; f < 10000; ++f) {
      if (bruvask::QeltoHeroManager* hero = page->Hero(); hero && f % 90 == 0) {
        // Keeps the hero busy: left, right, jump in turn.
        int step = (f / 90) % 3;
        if (step == 0) hero->MoveLeft(true);
        if (step == 1) hero->MoveRight(true);
        if (step == 2) hero->MoveUp(true);
      }
      auto t0 = std::chrono::steady_clock::now();
      host.StepFrame();
      auto t1 = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["still_playing"] = bruvask::Modules::statusGame == bruvask::StatusGame::play ? 1 : 0;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RunFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
