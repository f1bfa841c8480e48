// bruvask: the game in a desktop window. Same --data-dir and --seed as the headless
// build; --screenshot renders a number of frames at a fixed rate, saves a PNG and
// exits (works with SDL_VIDEODRIVER=offscreen, no display needed); --record and
// --replay write and play the player's input (app/harness/replay.h).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/harness/arg_reader.h"
#include "app/harness/cli.h"
#include "app/harness/game_host.h"
#include "app/harness/input_driver.h"
#include "app/harness/product.h"
#include "app/harness/replay.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image_io.h"
#include "engine/render/render_scale.h"
#include "engine/ui/scene_renderer.h"

namespace {
// Turns the command line into host and window options, turns away options that contradict one
// another, then plays, records, replays or photographs the game in one loop. A pass of the loop
// takes window events into the input state, steps the host once, draws the world, shows it and
// sleeps out the frame. Recordings, replays and screenshots step a fixed time instead of the
// clock's. Bad arguments exit with 2; an exception or a picture that cannot be saved exits with 1.
void Usage() {
  std::puts(
      "usage: bruvask [--data-dir DIR] [--content-dir DIR] [--seed N] [--scene NAME] [--size WxH]\n"
      "               [--fullscreen] [--screenshot FILE --frames N] [--fps F] [--fps-cap N] [--verbose]\n"
      "               [--record FILE | --replay FILE] [--summary FILE]\n"
      "               [--render-scale auto|S] [--frame-stats]\n"
      "Opens the game in a window. --screenshot renders N frames (default 30) at a fixed\n"
      "rate (--fps, default 60), saves the last one as a PNG and exits. --scene Showcase\n"
      "shows the renderer and UI test scene. The window draws at most --fps-cap frames a\n"
      "second (default 60; 0 draws as fast as it can, for benchmarks), without vsync.\n"
      "--record writes the game's input to a replay for bruvask-headless --replay. While\n"
      "recording, every frame steps a fixed 1/fps of game time (so the replay plays the\n"
      "same game) and the window still keeps to real time: --fps-cap defaults to --fps.\n"
      "--replay plays a replay in the window (its seed, rate and screen; the player's input\n"
      "is ignored) and exits at its end. --summary writes the state summary at exit.\n"
      "--render-scale draws the 3D at S (0.5 to 1) of the window's size under a sharp UI;\n"
      "auto (the default) picks it from the frame times. --frame-stats prints frame times\n"
      "(median and 99th percentile) every 5 seconds and at the end.");
}

using app::ParseNumber;

void PrintFrameStats(const engine::FrameTimeStats& s, const engine::RenderScaleController& scaler) {
  const double mean = s.MeanInterval();
  std::printf(
      "bruvask: %zu frames, %.1f fps; between frames p50 %.1f ms, p99 %.1f ms; frame work p50 %.1f ms, "
      "p99 %.1f ms; render scale %.3f%s\n",
      s.Count(), mean > 0 ? 1000.0 / mean : 0.0, s.Interval(0.5), s.Interval(0.99), s.Work(0.5), s.Work(0.99),
      static_cast<double>(scaler.Scale()), scaler.Automatic() ? " (auto)" : "");
  // Output to a pipe or file is buffered, so without the flush the reports would turn up late.
  std::fflush(stdout);
}

// Splits at the first x and has ParseCount check both halves: "480x800" gives 480 and 800, while
// "480x" and "480x800x2" fail on an empty half or a non-digit. w and h stay untouched unless both
// are good.
bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!app::ParseCount(s.substr(0, x).c_str(), 8192, a) || !app::ParseCount(s.substr(x + 1).c_str(), 8192, b))
    return false;
  // ParseCount bounds the top alone and accepts 0, so the lower limit is checked here.
  if (a < 16 || b < 16) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  // Start-up is measured from here to each scene's first frame on screen (--verbose).
  const auto launched = std::chrono::steady_clock::now();
  app::HostOptions opts;
  engine::WindowOptions window;
  window.title = app::kProductTitle;
  // The game's start-up rules: 60 frames a second, no vertical sync; the pacer
  // sleeps out the rest of each frame.
  window.vsync = false;
  double fpsCap = 60;
  std::string screenshot, recordFile, replayFile, summaryFile;
  // -1 means --frames was not given; a given count is at least 1, so the two cannot be confused.
  long long frames = -1;
  // The Given flags note that an option was typed, which its value cannot tell when it equals the
  // default.
  bool verbose = false, capGiven = false, rateOrSeedGiven = false, sizeGiven = false;
  float renderScale = 0;  // 0: chosen from the frame times
  bool frameStats = false;
  app::ArgReader args("bruvask", argc, argv);
  while (args.Next()) {
    const std::string& a = args.Flag();
    double n = 0;
    uint64_t count = 0;
    if (args.ReadCommon(opts, verbose)) {
      // Value() moves the index but leaves the flag's text alone, so a still names the option
      // after its value was read.
      rateOrSeedGiven = rateOrSeedGiven || a == "--fps" || a == "--seed";
    } else if (a == "--record") {
      recordFile = args.Value();
    } else if (a == "--replay") {
      replayFile = args.Value();
    } else if (a == "--summary") {
      summaryFile = args.Value();
    } else if (a == "--scene") {
      opts.firstScene = args.Value();
    } else if (a == "--size") {
      const char* v = args.Value();
      if (!ParseSize(v, window.width, window.height))
        args.Fail("--size " + std::string(v) + ": wants WIDTHxHEIGHT in whole pixels from 16 to 8192, e.g. 480x800");
      sizeGiven = true;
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
      capGiven = true;
    } else if (a == "--render-scale") {
      const std::string v = args.Value();
      if (v != "auto" && (!ParseNumber(v.c_str(), n) || !(n >= 0.5 && n <= 1)))
        args.Fail("--render-scale " + v + ": wants auto or a fraction from 0.5 to 1");
      // 0 is free to mean auto because an explicit scale is at least 0.5.
      renderScale = v == "auto" ? 0 : static_cast<float>(n);
    } else if (a == "--frame-stats") {
      frameStats = true;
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
  if (!recordFile.empty() && (!replayFile.empty() || shooting)) {
    std::fprintf(stderr, "bruvask: --record goes without --replay and --screenshot\n");
    return 2;
  }
  // The test is on the scene's name, so naming the default scene with --scene passes.
  if ((!recordFile.empty() || !replayFile.empty()) && opts.firstScene != app::HostOptions{}.firstScene) {
    std::fprintf(stderr, "bruvask: --record and --replay play the whole game from its start; they take no --scene\n");
    return 2;
  }
  if (!replayFile.empty() && rateOrSeedGiven) {
    std::fprintf(stderr, "bruvask: --replay plays the recorded seed and rate; it takes no --seed or --fps\n");
    return 2;
  }
  // The replay is read whole and checked before the window opens.
  std::optional<app::Replay> replay;
  if (!replayFile.empty()) {
    std::string text, error;
    if (!app::ReadSmallFile(replayFile, text, error)) {
      std::fprintf(stderr, "bruvask: %s\n", error.c_str());
      return 2;
    }
    app::ReplayError bad;
    replay = app::ParseReplay(text, bad);
    if (!replay) {
      std::fprintf(stderr, "bruvask: %s: %s\n", replayFile.c_str(), bad.Text().c_str());
      return 2;
    }
    // The recorded seed and rate must be in opts before the host is built, because its constructor
    // seeds the random generator from them.
    opts.seed = replay->seed;
    opts.fps = replay->fps;
    if (!sizeGiven) {
      window.width = replay->screen.width;
      window.height = replay->screen.height;
    }
  }
  // These modes advance the game by 1/fps a frame however long the frame really took, so a slow
  // machine does not change the result.
  const bool fixedStep = shooting || replay || !recordFile.empty();
  // A recording or a replay keeps to real time at its own rate unless told otherwise.
  if ((replay || !recordFile.empty()) && !capGiven) fpsCap = opts.fps;
  if (shooting) window.vsync = false;
  engine::Log::SetQuiet(!verbose);

  try {
    // Content first: bad content stops here, before a window opens or the player's
    // data is touched.
    opts.contentDir = app::LoadContent(opts.contentDir).string();
    engine::PlatformConfig config = app::ProductPlatformConfig();
    config.backEndFolder = &engine::SdlPlatform::PrefPath;
    auto platform = std::make_unique<engine::SdlPlatform>(engine::ResolveDataDir(opts.dataDir, config), window);
    // The host takes ownership on the next line; this pointer is good for as long as the host
    // lives.
    engine::SdlPlatform* sdl = platform.get();
    app::GameHost host(opts, std::move(platform));
    // Sound goes to the device; without one the audio system stays silent.
    engine::AudioSystem::Of(host.World())->SetBackend(std::make_unique<engine::SdlAudioBackend>(sdl->Audio()));
    // Declared after the host, so when an exception unwinds the block the device still goes before
    // the platform.
    auto device = std::make_unique<engine::GlDevice>(&engine::SdlPlatform::GlProc);
    engine::SceneRenderer renderer;
    engine::Input::Reset();

    std::optional<app::ReplayPlayer> player;
    if (replay) {
      // The player keeps a reference to the replay, which therefore lives outside the try block
      // and outlasts it.
      player.emplace(*replay);
      player->Start(host);
      sdl->TakePlayerInput(false);
    }
    // The stream is declared before the recorder that writes to it, so it is destroyed after it.
    std::ofstream record;
    std::unique_ptr<app::ReplayRecorder> recorder;
    if (!recordFile.empty()) {
      record.open(recordFile, std::ios::trunc);
      if (!record) throw std::runtime_error("cannot write " + recordFile);
      recorder = std::make_unique<app::ReplayRecorder>(record, opts.seed, sdl->DrawableSize(), opts.fps);
      host.SetRecorder(recorder.get());
    }

    // Screenshots step a fixed time a frame and need not wait for the clock.
    engine::FramePacer pacer(shooting ? 0 : fpsCap);
    // Pictures are drawn at full size unless a scale is asked for: the same every time.
    engine::RenderScaleController scaler(1000.0 / (fpsCap > 0 ? fpsCap : 60.0));
    // Screenshots turn auto into full size, while an explicit scale such as 0.5 still applies to
    // them.
    scaler.SetFixed(shooting && renderScale <= 0 ? 1.0f : renderScale);
    engine::FrameTimeStats stats;
    using Clock = std::chrono::steady_clock;
    // last times the game's steps, lastShown the gaps between shown frames and lastReport the
    // printed statistics.
    auto last = Clock::now(), lastShown = last, lastReport = last;
    std::string shownScene;
    int result = 0;
    for (long long frame = 1;; ++frame) {
      // Asked before stepping, so a replay of 100 frames steps exactly 100 times.
      if (player && player->Done(host)) break;
      const auto begun = Clock::now();
      // This clears the last frame's presses, so it has to come before the events are pumped;
      // after them it would wipe the new ones.
      engine::Input::BeginFrame();
      if (!sdl->PumpEvents() || host.Platform().QuitRequested()) break;
      // Follows the pump so that the recorded screen size overrides a window resize, and precedes
      // the step that uses the input.
      if (player) player->FeedFrame(host);
      // The game asks for its frame rate at start; a cap on the command line wins.
      if (const int asked = engine::Time::targetFrameRate();
          asked > 0 && !capGiven && !fixedStep && pacer.TargetFps() != asked)
        pacer.SetTargetFps(asked);
      // The game hears of focus and minimise changes (it pauses a run on them).
      host.RelayFocus();
      if (fixedStep) {
        host.StepFrame();
      } else {
        auto now = Clock::now();
        // The length is the time since the previous step began, so the pacer's sleep counts as
        // game time.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        host.StepFrame(dt);
      }
      engine::ScreenSize size = sdl->DrawableSize();
      // Uses the scale left by the previous frame's AddFrame(), so a change shows one frame later.
      device->SetRenderScale(scaler.Scale());
      device->Render(renderer.Build(host.World(), size.width, size.height));
      // The picture is read before the swap, because the back buffer's contents are undefined
      // after it. With 30 frames, 29 are swapped and the 30th is saved.
      if (shooting && frame >= frames) {
        engine::RgbaImage img;
        img.width = size.width;
        img.height = size.height;
        img.rgba = device->ReadPixels(size.width, size.height);
        // A failed save sets the exit code but leaves by the normal path, so --summary is still
        // written.
        if (!engine::WritePng(screenshot, img)) result = 1;
        else if (verbose) std::printf("bruvask: saved %s (%dx%d)\n", screenshot.c_str(), size.width, size.height);
        break;
      }
      sdl->SwapBuffers();
      if (const std::string& scene = host.World().ActiveSceneName(); scene != shownScene) {
        shownScene = scene;
        engine::Log::Info(engine::LogLine("start-up: ", scene, " on screen at ",
                                          std::chrono::duration<double>(Clock::now() - launched).count(), " s"));
      }
      const auto shown = Clock::now();
      // Work runs from the top of the pass to the end of the swap, without the pacer's sleep. At
      // 60 fps, 5 ms of work still gives an interval near 16.7 ms.
      const double workMs = std::chrono::duration<double, std::milli>(shown - begun).count();
      scaler.AddFrame(workMs);
      if (frameStats) {
        stats.Add(workMs, std::chrono::duration<double, std::milli>(shown - lastShown).count());
        if (shown - lastReport >= std::chrono::seconds(5)) {
          PrintFrameStats(stats, scaler);
          // Emptied so that the next report covers its own stretch of time.
          stats.Clear();
          lastReport = shown;
        }
      }
      lastShown = shown;
      pacer.EndFrame();
    }
    if (recorder) {
      recorder->Finish(host.FramesRun());
      // The host does not own the recorder and outlives it, so the pointer is cleared before the
      // recorder goes.
      host.SetRecorder(nullptr);
      if (!recorder->Good()) throw std::runtime_error("cannot write " + recordFile);
      if (verbose)
        std::printf("bruvask: recorded %lld frames in %s\n", static_cast<long long>(host.FramesRun()),
                    recordFile.c_str());
    }
    if (!summaryFile.empty()) {
      std::ofstream out(summaryFile, std::ios::trunc);
      out << host.Summary() << "\n";
      // A failed open leaves the stream failed through the write, so one check covers both.
      if (!out) throw std::runtime_error("cannot write " + summaryFile);
    }
    // Skipped when no frame came after the last report, as there would be nothing to take
    // percentiles of.
    if (frameStats && stats.Count()) PrintFrameStats(stats, scaler);
    device.reset();  // GL objects go before the context does
    return result;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bruvask: %s\n", e.what());
    return 1;
  }
}
