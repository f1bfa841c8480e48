// Render benchmarks: the showcase route and panel, and the game in a run on the city
// route, at 480 x 800 and 720 x 1280, drawn for 300 frames on the GL back end
// (offscreen; the software rasteriser here), reporting mean, median and
// 99th-percentile frame time, the
// step and frame build on the CPU, and draw calls and triangles per frame; and the CPU side alone
// (culling, batching, UI lists) without a GPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/render_scale.h"
#include "engine/samples/showcase.h"
#include "engine/ui/scene_renderer.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"

namespace {

// Draws frames of the scene opts starts, after `ready` says the scene is there.
// The benchmark's arguments are the window's width and height and the
// render scale in percent (0: chosen from the frame times as the game does).
void DrawFrames(benchmark::State& state, app::HostOptions opts, bool (*ready)()) {
  engine::Log::SetQuiet(true);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::WindowOptions window;
  window.vsync = false;
  window.audio = false;
  window.width = width;
  window.height = height;
  auto platform = std::make_unique<engine::SdlPlatform>(opts.dataDir, window);
  engine::SdlPlatform* sdl = platform.get();
  app::GameHost host(opts, std::move(platform));
  auto device = std::make_unique<engine::GlDevice>(&engine::SdlPlatform::GlProc);
  engine::SceneRenderer renderer;
  engine::RenderScaleController scaler;
  scaler.SetFixed(static_cast<float>(state.range(2)) / 100.0f);
  for (int i = 0; i < 3000 && !ready(); ++i) host.StepFrame();
  if (!ready()) {
    state.SkipWithError("the scene never came up");
    return;
  }
  // BRUVASK_BENCH_SCENE=N: the route behind the menu is that scene's, a few segments in.
  if (const char* scene = std::getenv("BRUVASK_BENCH_SCENE"))
    if (bruvask::PageMainGame* page = bruvask::FindPageMainGame()) {
      bruvask::Modules::indexTypeTerrain = std::atoi(scene);
      bruvask::Modules::indexRunTerrain = 2;
      bruvask::Modules::pointRunTerrain = 0;
      bruvask::Modules::listCodeTerrain.clear();
      page->ResetGame();
      for (int i = 0; i < 30; ++i) host.StepFrame();
    }
  // Warm up: uploads, glyphs.
  for (int i = 0; i < 5; ++i) {
    host.StepFrame();
    device->Render(renderer.Build(host.World(), width, height));
    device->Finish();
  }
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  uint64_t calls = 0, triangles = 0;
  double buildMs = 0, scaleSum = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    device->SetRenderScale(scaler.Scale());
    host.StepFrame();
    const auto& frame = renderer.Build(host.World(), width, height);
    buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    device->Render(frame);
    device->Finish();  // count the GPU's work, not just the submission
    auto t1 = std::chrono::steady_clock::now();
    sdl->SwapBuffers();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    scaler.AddFrame(ms.back());
    scaleSum += scaler.Scale();
    calls += device->LastStats().drawCalls;
    triangles += device->LastStats().triangles;
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : ms) sum += v;
  auto rank = [&](double q) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
  };
  state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
  state.counters["p50_ms"] = rank(0.5);
  state.counters["p99_ms"] = rank(0.99);
  state.counters["step_and_build_ms"] = buildMs / static_cast<double>(ms.size());
  state.counters["draw_calls"] = static_cast<double>(calls) / static_cast<double>(ms.size());
  state.counters["triangles"] = static_cast<double>(triangles) / static_cast<double>(ms.size());
  state.counters["instances"] = device->LastStats().instances;
  state.counters["render_scale"] = scaleSum / static_cast<double>(ms.size());
  device.reset();
}

void BM_ShowcaseFrames(benchmark::State& state) {
  app::HostOptions opts;
  opts.firstScene = engine::samples::kShowcaseScene;
  opts.dataDir = "/tmp/bruvask-render-bench";
  DrawFrames(state, opts, [] { return true; });
}
BENCHMARK(BM_ShowcaseFrames)
    ->Args({480, 800, 100})
    ->Args({720, 1280, 100})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The game in a run on the city route, the look-ahead pilot steering.
void BM_CityRunFrames(benchmark::State& state) {
  ::setenv("BRUVASK_DEMO", "auto", 0);
  app::HostOptions opts;
  opts.dataDir = "/tmp/bruvask-render-bench-city";
  DrawFrames(state, opts, [] { return bruvask::Modules::statusGame == bruvask::StatusGame::play; });
}
// At full size, and with the render scale chosen as the game chooses it.
BENCHMARK(BM_CityRunFrames)
    ->Args({480, 800, 100})
    ->Args({720, 1280, 100})
    ->Args({480, 800, 50})
    ->Args({480, 800, 0})
    ->Args({720, 1280, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_ShowcaseFrameBuildCpu(benchmark::State& state) {
  engine::World world;
  engine::samples::BuildShowcase(world);
  engine::SceneRenderer renderer;
  world.Step(1 / 60.0f);
  renderer.Build(world, 480, 800);
  for (auto _ : state) {
    world.Step(1 / 60.0f);
    benchmark::DoNotOptimize(&renderer.Build(world, 480, 800));
  }
  state.counters["batches"] = static_cast<double>(renderer.Frame().batches.size());
  state.counters["culled"] = renderer.Frame().renderersCulled;
}
BENCHMARK(BM_ShowcaseFrameBuildCpu)->Unit(benchmark::kMicrosecond);

}  // namespace
