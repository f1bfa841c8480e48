// frame_run: the headless game on the city route at top speed, steered by the
// look-ahead pilot, for counting a frame's instructions under callgrind
// (tools/callgrind-frame). It loads, waits for the run to start, plays --warm frames
// in play, then --frames more, each inside CountedFrame, the one function the count
// is switched on for. A crash is continued with keys, as run_bench does, and the
// frames until then are not counted. The same seed plays the same frames, so two
// lengths differ by exactly the frames between them.
//
// Usage: frame_run [--frames N] [--warm W] [--seed S]; prints a JSON line.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/harness/cli.h"
#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"

struct Counts {
  long counted = 0;    // frames begun in play
  long uncounted = 0;  // frames after a crash, until the continue
  long continues = 0;
};

// One frame as the headless game plays it, held at top speed. Not inlined, and with
// C linkage, so callgrind's --toggle-collect finds it by name.
extern "C" __attribute__((noinline)) void CountedFrame(app::GameHost* host) { host->RunFrames(1); }

namespace {

using bruvask::Modules;
using bruvask::StatusGame;

// Plays until frames frames have begun in play. Those are counted; the ones after a
// crash are not: they wait for the save-me box, whose continue is then pressed.
void Play(app::GameHost& host, long frames, bool count, Counts& counts) {
  for (long n = 0; n < frames;) {
    if (Modules::poolTerrains.Get()) Modules::speedGame = Modules::maxSpeedGame;
    if (Modules::statusGame == StatusGame::play) {
      if (count)
        CountedFrame(&host);
      else
        host.RunFrames(1);
      ++n;
      ++counts.counted;
      continue;
    }
    host.RunFrames(1);
    ++counts.uncounted;
    engine::GameObject* box = Modules::mesSaveMeBox.Get();
    if (box && box->ActiveSelf()) {
      Modules::totalKey = 1 << 20;
      Modules::timeSaveMe = 0;
      box->SendMessage("ButtonSaveMeClick");
      if (Modules::statusGame == StatusGame::play) ++counts.continues;
    }
    if (counts.uncounted > 100000) {
      std::fprintf(stderr, "frame_run: the run does not go on after a crash\n");
      std::exit(1);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t frames = 1000, warm = 2000, seed = 7;
  for (int i = 1; i < argc; ++i) {
    uint64_t* to = nullptr;
    if (!std::strcmp(argv[i], "--frames")) to = &frames;
    if (!std::strcmp(argv[i], "--warm")) to = &warm;
    if (!std::strcmp(argv[i], "--seed")) to = &seed;
    if (!to || i + 1 >= argc || !app::ParseCount(argv[++i], app::kMaxFrames, *to)) {
      std::fprintf(stderr, "usage: frame_run [--frames N] [--warm W] [--seed S]\n");
      return 2;
    }
  }
  engine::Log::SetQuiet(true);
  ::setenv("BRUVASK_DEMO", "auto", 1);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bruvask-frame-run-" + std::to_string(::getpid()));
  long buildFrames = 0, startFrames = 0;
  Counts warmCounts, counts;
  bool topSpeed = false;
  {
    Modules::RestoreInitialValues();
    app::GameHost host({dir.string(), seed, 60, "LoadingScene"});
    // The loading scene builds the route's pool, then the page resets to the menu.
    for (; buildFrames < 2400 && !bruvask::FindPageMainGame(); ++buildFrames) host.RunFrames(1);
    for (; startFrames < 1200 && Modules::statusGame != StatusGame::play; ++startFrames) host.RunFrames(1);
    if (Modules::statusGame != StatusGame::play) {
      std::fprintf(stderr, "frame_run: the run never started\n");
      return 1;
    }
    topSpeed = Modules::poolTerrains.Get() != nullptr;
    // Warm: every pooled segment is used once and every pool fills.
    Play(host, static_cast<long>(warm), false, warmCounts);
    Play(host, static_cast<long>(frames), true, counts);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::printf(
      "{\"frames\": %llu, \"warm\": %llu, \"seed\": %llu, \"uncounted\": %ld, \"continues\": %ld, "
      "\"warm_continues\": %ld, \"build_frames\": %ld, \"start_frames\": %ld, \"top_speed\": %s}\n",
      static_cast<unsigned long long>(frames), static_cast<unsigned long long>(warm),
      static_cast<unsigned long long>(seed), counts.uncounted, counts.continues, warmCounts.continues, buildFrames,
      startFrames, topSpeed ? "true" : "false");
  return 0;
}
