// bruvask in a browser tab: the desktop's SDL back end built for the web, one frame per
// animation frame (the browser calls us; nothing blocks and nothing runs on a thread).
// The page (index.html, pre.js) has mounted the saved data on IndexedDB before main runs.
// A few functions are exported for the page and the browser test: the state summary and
// the hero's lane.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "app/harness/product.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/web/web_page.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/render_scale.h"
#include "engine/ui/scene_renderer.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"

namespace {

using Clock = std::chrono::steady_clock;

// Everything one frame needs, kept for the page's lifetime: main returns at once and
// the browser calls Frame from then on.
struct WebGame {
  engine::SdlPlatform* sdl = nullptr;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<engine::GlDevice> device;
  engine::SceneRenderer renderer;
  // The browser draws a frame's GL calls after the frame's work returns, so the cost of
  // drawing shows only between animation frames: that is what the scale is chosen from,
  // with a little room over a 60 Hz frame so a display's own jitter does not count.
  engine::RenderScaleController scaler{1000.0 / 50.0};
  engine::FrameTimeStats stats;
  Clock::time_point last = Clock::now();
  std::string summary;  // kept for the page to read after the call returns
};

std::unique_ptr<WebGame>& Game() {
  static std::unique_ptr<WebGame> game;
  return game;
}

void Frame() {
  WebGame& g = *Game();
  const auto begun = Clock::now();
  engine::Input::BeginFrame();
  g.sdl->PumpEvents();
  g.host->RelayFocus();
  // A hidden tab gets no frames: the first one back would be as long as it was away,
  // and the game's own clamp on a frame's length takes care of that.
  const float dt = std::chrono::duration<float>(begun - g.last).count();
  const bool first = g.host->FramesRun() == 0;
  g.last = begun;
  g.host->StepFrame(dt);
  const engine::ScreenSize size = g.sdl->DrawableSize();
  g.device->SetRenderScale(g.scaler.Scale());
  g.device->Render(g.renderer.Build(g.host->World(), size.width, size.height));
  g.sdl->SwapBuffers();
  if (first) return;
  const double workMs = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
  const double intervalMs = 1000.0 * static_cast<double>(dt);
  g.scaler.AddFrame(intervalMs);
  g.stats.Add(workMs, intervalMs);
}

}  // namespace

extern "C" {

// The state summary as JSON (the headless build's --summary), for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* bruvask_summary() {
  WebGame* g = Game().get();
  if (!g) return "{}";
  g->summary = g->host->Summary();
  return g->summary.c_str();
}

// The hero's lane (-1 left, 0 middle, 1 right), or -99 with no hero in the scene.
EMSCRIPTEN_KEEPALIVE int bruvask_hero_lane() {
  const bruvask::PageMainGame* page = bruvask::FindPageMainGame();
  const bruvask::QeltoHeroManager* hero = page ? page->Hero() : nullptr;
  return hero ? hero->numberLaneNew : -99;
}

// Frame times since the last call, in ms: the median and 99th percentile of the time
// between frames (out[0], out[1]) and of the game's own work in a frame (out[2], out[3]),
// and the render scale (out[4]). Returns the count of frames.
EMSCRIPTEN_KEEPALIVE int bruvask_frame_stats(double* out) {
  WebGame* g = Game().get();
  if (!g) return 0;
  const int n = static_cast<int>(g->stats.Count());
  out[0] = g->stats.Interval(0.5);
  out[1] = g->stats.Interval(0.99);
  out[2] = g->stats.Work(0.5);
  out[3] = g->stats.Work(0.99);
  out[4] = g->scaler.Scale();
  g->stats.Clear();
  return n;
}

}  // extern "C"

int main() {
  try {
    engine::Log::SetQuiet(false);
    app::HostOptions opts;
    opts.dataDir = engine::kWebDataFolder;
    opts.contentDir = app::LoadContent("/content").string();
    engine::WindowOptions window;
    window.title = app::kProductTitle;
    window.vsync = true;  // the animation frame is the pace
    auto game = std::make_unique<WebGame>();
    auto platform = std::make_unique<engine::SdlPlatform>(opts.dataDir, window);
    game->sdl = platform.get();
    game->host = std::make_unique<app::GameHost>(opts, std::move(platform));
    engine::AudioSystem::Of(game->host->World())
        ->SetBackend(std::make_unique<engine::SdlAudioBackend>(game->sdl->Audio()));
    game->device = std::make_unique<engine::GlDevice>(&engine::SdlPlatform::GlProc);
    engine::Input::Reset();
    // Hidden: the game must pause a run now, as a phone's home button does, and the tab
    // gets no frame to do it in (nor may it ever be shown again), so one frame of no
    // length runs here to let the game see it.
    engine::WatchPageVisibility([](bool hidden) {
      WebGame* g = Game().get();
      if (!g) return;
      if (hidden) engine::Input::BeginFrame();
      engine::Input::SetMinimized(hidden);
      g->host->RelayFocus();
      if (hidden) g->host->StepFrame(0);
    });
    Game() = std::move(game);
    emscripten_set_main_loop(&Frame, 0, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bruvask: %s\n", e.what());
    return 1;
  }
  return 0;
}
