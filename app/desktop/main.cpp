// bruvask: the game in a desktop window. Same --data-dir and --seed as the headless
// build; --screenshot renders a number of frames at a fixed rate, saves a PNG and
// exits (works with SDL_VIDEODRIVER=offscreen, no display needed).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/harness/arg_reader.h"
#include "app/harness/cli.h"
#include "app/harness/game_host.h"
#include "app/harness/product.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image_io.h"
#include "engine/ui/scene_renderer.h"

namespace {
void Usage() {
  std::puts(
      "usage: bruvask [--data-dir DIR] [--content-dir DIR] [--seed N] [--scene NAME] [--size WxH]\n"
      "               [--fullscreen] [--screenshot FILE --frames N] [--fps F] [--fps-cap N] [--verbose]\n"
      "Opens the game in a window. --screenshot renders N frames (default 30) at a fixed\n"
      "rate (--fps, default 60), saves the last one as a PNG and exits. --scene Showcase\n"
      "shows the renderer and UI test scene. The window draws at most --fps-cap frames a\n"
      "second (default 60; 0 draws as fast as it can, for benchmarks), without vsync.");
}

using app::ParseNumber;

bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!app::ParseCount(s.substr(0, x).c_str(), 8192, a) || !app::ParseCount(s.substr(x + 1).c_str(), 8192, b))
    return false;
  if (a < 16 || b < 16) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  app::HostOptions opts;
  engine::WindowOptions window;
  window.title = app::kProductTitle;
  // The game's start-up rules: 60 frames a second, no vertical sync; the pacer
  // sleeps out the rest of each frame.
  window.vsync = false;
  double fpsCap = 60;
  std::string screenshot;
  long long frames = -1;
  bool verbose = false;
  app::ArgReader args("bruvask", argc, argv);
  while (args.Next()) {
    const std::string& a = args.Flag();
    double n = 0;
    uint64_t count = 0;
    if (args.ReadCommon(opts, verbose)) {
    } else if (a == "--scene") {
      opts.firstScene = args.Value();
    } else if (a == "--size") {
      const char* v = args.Value();
      if (!ParseSize(v, window.width, window.height))
        args.Fail("--size " + std::string(v) + ": wants WIDTHxHEIGHT in whole pixels from 16 to 8192, e.g. 480x800");
    } else if (a == "--fullscreen") {
      window.fullscreen = true;
    } else if (a == "--screenshot") {
      screenshot = args.Value();
    } else if (a == "--frames") {
      const char* v = args.Value();
      if (!app::ParseCount(v, app::kMaxFrames, count) || count < 1)
        args.Fail("--frames " + std::string(v) + ": wants a whole count from 1 to " + std::to_string(app::kMaxFrames));
      frames = static_cast<long long>(count);
    } else if (a == "--fps-cap") {
      if (!ParseNumber(args.Value(), n) || !(n >= 0 && n <= 1000))
        args.Fail("--fps-cap wants a rate between 0 (uncapped) and 1000");
      fpsCap = n;
    } else if (a == "--no-vsync") {
      window.vsync = false;  // already so; kept for old scripts
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "bruvask: unknown option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  const bool shooting = !screenshot.empty();
  if (frames >= 0 && !shooting) {
    std::fprintf(stderr, "bruvask: --frames goes with --screenshot\n");
    return 2;
  }
  if (shooting && frames < 0) frames = 30;
  if (shooting) window.vsync = false;
  engine::Log::SetQuiet(!verbose);

  try {
    // Content first: bad content stops here, before a window opens or the player's
    // data is touched.
    opts.contentDir = app::LoadContent(opts.contentDir).string();
    engine::PlatformConfig config = app::ProductPlatformConfig();
    config.backEndFolder = &engine::SdlPlatform::PrefPath;
    auto platform = std::make_unique<engine::SdlPlatform>(engine::ResolveDataDir(opts.dataDir, config), window);
    engine::SdlPlatform* sdl = platform.get();
    app::GameHost host(opts, std::move(platform));
    // Sound goes to the device; without one the audio system stays silent.
    engine::AudioSystem::Of(host.World())->SetBackend(std::make_unique<engine::SdlAudioBackend>(sdl->Audio()));
    auto device = std::make_unique<engine::GlDevice>(&engine::SdlPlatform::GlProc);
    engine::SceneRenderer renderer;
    engine::Input::Reset();

    // Screenshots step a fixed time a frame and need not wait for the clock.
    engine::FramePacer pacer(shooting ? 0 : fpsCap);
    bool focused = true, minimized = false;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int result = 0;
    for (long long frame = 1;; ++frame) {
      engine::Input::BeginFrame();
      if (!sdl->PumpEvents() || host.Platform().QuitRequested()) break;
      // The game hears of focus and minimise changes (it pauses a run on them).
      if (engine::Input::HasFocus() != focused) {
        focused = engine::Input::HasFocus();
        engine::BroadcastApplicationFocus(host.World(), focused);
      }
      if (engine::Input::IsMinimized() != minimized) {
        minimized = engine::Input::IsMinimized();
        engine::BroadcastApplicationPause(host.World(), minimized);
      }
      if (shooting) {
        host.StepFrame();
      } else {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        host.StepFrame(dt);
      }
      engine::ScreenSize size = sdl->DrawableSize();
      device->Render(renderer.Build(host.World(), size.width, size.height));
      if (shooting && frame >= frames) {
        engine::RgbaImage img;
        img.width = size.width;
        img.height = size.height;
        img.rgba = device->ReadPixels(size.width, size.height);
        if (!engine::WritePng(screenshot, img)) result = 1;
        else if (verbose) std::printf("bruvask: saved %s (%dx%d)\n", screenshot.c_str(), size.width, size.height);
        break;
      }
      sdl->SwapBuffers();
      pacer.EndFrame();
    }
    device.reset();  // GL objects go before the context does
    return result;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bruvask: %s\n", e.what());
    return 1;
  }
}
