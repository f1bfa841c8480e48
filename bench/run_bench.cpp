// The whole headless frame during a run (hero, chaser, camera, route, items,
// physics, animation, UI layout), median and 99th percentile over 10,000 frames in
// play at 60 frames per second, with the heap allocations of those frames (the
// first 2,000 apart) and the route pool's build time.
//
// By default: the full city route at top speed, the hero steered by the look-ahead
// pilot (its own cost is part of the frame, as a player's input would be); after a
// crash the save-me box's continue is pressed so the frames stay in play, and the
// frames of a crash and its continue are left out. BRUVASK_ROUTE=plain measures the
// plain track.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/state/modules.h"
#include "tests/support/allocation_counter.h"

namespace {

using bruvask::Modules;
using bruvask::StatusGame;
using Clock = std::chrono::steady_clock;

void BM_RunFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  ::setenv("BRUVASK_DEMO", "auto", 0);
  std::string dir = (std::filesystem::temp_directory_path() / ("bruvask-bench-" + std::to_string(::getpid()))).string();
  Modules::RestoreInitialValues();
  app::GameHost host({dir, 3, 60, "LoadingScene"});
  // The loading scene builds the route's pool, one segment a fixed step; the frames
  // spent on it are the pool build.
  const auto buildStart = Clock::now();
  int buildFrames = 0;
  for (; buildFrames < 2400 && !bruvask::FindPageMainGame(); ++buildFrames) host.StepFrame();
  const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();
  host.RunFrames(30);  // the page starts and resets to the menu
  bruvask::PageMainGame* page = bruvask::FindPageMainGame();
  if (!page) {
    state.SkipWithError("no main game page");
    return;
  }
  for (int i = 0; i < 600 && Modules::statusGame != StatusGame::play; ++i) host.StepFrame();
  if (Modules::statusGame != StatusGame::play) {
    state.SkipWithError("the run never started");
    return;
  }
  const bool topSpeed = Modules::poolTerrains.Get() != nullptr;
  std::vector<double> micros;
  micros.reserve(10000);
  // The first frames use each pooled segment for the first time (its behaviours start
  // and register once); the steady figure is the frames after them.
  constexpr size_t kWarmFrames = 2000;
  long warmAllocations = 0, allocations = 0, continues = 0, frames = 0, rides = 0;
  // BRUVASK_BENCH_RIDE=balloon or bonus: every ten seconds of play the hero takes that
  // ride, and its frames (the lift, the scene switch, the fly-through, the cover) count.
  const char* rideKind = std::getenv("BRUVASK_BENCH_RIDE");
  const std::string ride = rideKind ? rideKind : "";
  auto inRun = [&] {
    const StatusGame s = Modules::statusGame;
    return s == StatusGame::play || (!ride.empty() && (s == StatusGame::flyScene || s == StatusGame::bonusEffect));
  };
  for (auto _ : state) {
    micros.clear();
    host.RunFrames(120);  // warm: the first segments roll and every pool fills
    while (micros.size() < 10000 && frames < 40000) {
      ++frames;
      if (topSpeed) Modules::speedGame = Modules::maxSpeedGame;
      if (!ride.empty() && frames % 600 == 0 && Modules::statusGame == StatusGame::play && !Modules::useBonus) {
        bruvask::QeltoHeroManager* hero = page->Hero();
        if (ride == "balloon") hero->TakeBalloon();
        hero->RunFunctionItem(ride == "balloon" ? bruvask::TypeItems::balloon : bruvask::TypeItems::roadBonus,
                              hero->gameObject()->Position().x, false);
        ++rides;
      }
      const bool before = inRun();
      const long a0 = testing_support::Allocations();
      const auto t0 = Clock::now();
      host.StepFrame();
      const auto t1 = Clock::now();
      const long a1 = testing_support::Allocations();
      if (before && inRun()) {
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        (micros.size() <= kWarmFrames ? warmAllocations : allocations) += a1 - a0;
        continue;
      }
      // A crash: wait for the offer, then continue with keys as a player would.
      for (int i = 0; i < 240 && !(Modules::mesSaveMeBox.Get() && Modules::mesSaveMeBox.Get()->ActiveSelf()) &&
                      Modules::statusGame != StatusGame::play;
           ++i)
        host.StepFrame();
      Modules::totalKey = 1 << 20;
      Modules::timeSaveMe = 0;
      engine::GameObject* box = Modules::mesSaveMeBox.Get();
      if (box && box->ActiveSelf()) {
        box->SendMessage("ButtonSaveMeClick");  // the pop-up's own continue
        if (Modules::statusGame == StatusGame::play) ++continues;
      }
      host.RunFrames(30);
    }
  }
  if (micros.empty()) {
    state.SkipWithError("no frame in play");
    return;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["frames_in_play"] = static_cast<double>(micros.size());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["allocs_first_2000"] = static_cast<double>(warmAllocations);
  state.counters["allocs_after"] = static_cast<double>(allocations);
  state.counters["continues"] = static_cast<double>(continues);
  state.counters["rides"] = static_cast<double>(rides);
  state.counters["pool_build_ms"] = buildMs;
  state.counters["pool_build_frames"] = buildFrames;
  state.counters["top_speed"] = topSpeed ? 1 : 0;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RunFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
