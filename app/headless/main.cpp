// bruvask-headless: the game with no window, audio or GPU, at a fixed frame rate.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/harness/arg_reader.h"
#include "app/harness/cli.h"
#include "app/harness/game_host.h"
#include "app/harness/input_driver.h"
#include "app/harness/replay.h"
#include "app/harness/script.h"
#include "engine/core/log.h"

namespace {
// Turns the command line into one run of the game and an exit code. Options are parsed first,
// combinations that contradict each other are refused next, then the replay or script is parsed,
// and after that the host is built and driven by a replay, a script, a frame count or a length in
// seconds. Bad usage or input found before the host exists returns 2; an exception during the run,
// a summary that cannot be written or a failed script returns 1. The summary goes out before a
// script's failure is reported, so a failed script still leaves one.
void Usage() {
  std::puts(
      "usage: bruvask-headless [--data-dir DIR] [--content-dir DIR] [--seconds S | --frames N]\n"
      "                        [--fps F] [--seed N] [--summary FILE] [--verbose]\n"
      "                        [--replay FILE | --script FILE [--record FILE]]\n"
      "Runs the game without a window at a fixed frame rate (default 60) and exits.\n"
      "--replay plays a recorded game (bruvask --record) with its seed, rate and screen, to\n"
      "its end. --script plays a script of taps, swipes, keys and waits (see the README),\n"
      "then exits; a step that fails exits with 1. --record writes the script's input as\n"
      "a replay.");
}

using app::ParseNumber;
}  // namespace

int main(int argc, char** argv) {
  app::HostOptions opts;
  // Negative means not given, because 0 is a valid value for both options: --frames 0 still counts
  // as a timed run, while leaving both out runs 10 seconds.
  double seconds = -1;
  long long frames = -1;
  std::string summaryFile, replayFile, scriptFile, recordFile;
  bool verbose = false, rateOrSeedGiven = false;
  app::ArgReader args("bruvask-headless", argc, argv);
  while (args.Next()) {
    const std::string& a = args.Flag();
    uint64_t count = 0;
    if (args.ReadCommon(opts, verbose)) {
      // The seed and rate in opts hold usable values either way, so they cannot show whether the
      // user set them. This flag remembers it for the --replay check below.
      rateOrSeedGiven = rateOrSeedGiven || a == "--fps" || a == "--seed";
    } else if (a == "--replay") {
      replayFile = args.Value();
    } else if (a == "--script") {
      scriptFile = args.Value();
    } else if (a == "--record") {
      recordFile = args.Value();
    } else if (a == "--seconds") {
      const char* v = args.Value();
      if (!ParseNumber(v, seconds) || seconds < 0 || seconds > static_cast<double>(app::kMaxFrames))
        args.Fail("--seconds " + std::string(v) + ": wants a number of seconds from 0");
    } else if (a == "--frames") {
      const char* v = args.Value();
      if (!app::ParseCount(v, app::kMaxFrames, count))
        args.Fail("--frames " + std::string(v) + ": wants a whole count from 0 to " + std::to_string(app::kMaxFrames));
      frames = static_cast<long long>(count);
    } else if (a == "--summary") {
      summaryFile = args.Value();
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "bruvask-headless: unknown option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  // Checked after the loop because --fps may follow --seconds on the command line. For example,
  // 2.5 seconds at 60 frames a second is 150 frames.
  if (seconds >= 0 && std::llround(seconds * opts.fps) > static_cast<long long>(app::kMaxFrames)) {
    std::fprintf(stderr, "bruvask-headless: --seconds %g at %g frames a second is more than %llu frames\n", seconds,
                 static_cast<double>(opts.fps), static_cast<unsigned long long>(app::kMaxFrames));
    return 2;
  }
  const bool timed = seconds >= 0 || frames >= 0;
  if (!replayFile.empty() && (!scriptFile.empty() || timed || rateOrSeedGiven)) {
    std::fprintf(stderr,
                 "bruvask-headless: --replay plays the recorded seed, rate and frames; it takes no --script, "
                 "--seed, --fps, --frames or --seconds\n");
    return 2;
  }
  if (!scriptFile.empty() && timed) {
    std::fprintf(stderr,
                 "bruvask-headless: --script runs as long as its lines say; it takes no --frames or "
                 "--seconds (end it with \"wait S\")\n");
    return 2;
  }
  if (!recordFile.empty() && scriptFile.empty()) {
    std::fprintf(stderr, "bruvask-headless: --record writes a script's input; it goes with --script\n");
    return 2;
  }
  // The replay or script is read whole and checked before anything runs.
  std::optional<app::Replay> replay;
  std::optional<app::Script> script;
  if (!replayFile.empty()) {
    std::string text, error;
    if (!app::ReadSmallFile(replayFile, text, error)) {
      std::fprintf(stderr, "bruvask-headless: %s\n", error.c_str());
      return 2;
    }
    app::ReplayError bad;
    replay = app::ParseReplay(text, bad);
    if (!replay) {
      std::fprintf(stderr, "bruvask-headless: %s: %s\n", replayFile.c_str(), bad.Text().c_str());
      return 2;
    }
    // The host reads opts when it is built, so the recorded seed and rate must be in place before
    // then. No user choice is lost: --seed and --fps were refused with --replay above.
    opts.seed = replay->seed;
    opts.fps = replay->fps;
  }
  if (!scriptFile.empty()) {
    std::string text, error;
    if (!app::ReadSmallFile(scriptFile, text, error)) {
      std::fprintf(stderr, "bruvask-headless: %s\n", error.c_str());
      return 2;
    }
    script = app::ParseScript(text, error);
    if (!script) {
      std::fprintf(stderr, "bruvask-headless: %s: %s\n", scriptFile.c_str(), error.c_str());
      return 2;
    }
  }
  engine::Log::SetQuiet(!verbose);
  // Declared outside the try block because both are used after the host is destroyed at its end.
  std::string summary, failure;
  try {
    // Content first: bad content stops here, before the player's data is opened.
    opts.contentDir = app::LoadContent(opts.contentDir).string();
    app::GameHost host(opts);
    if (replay) {
      app::ReplayPlayer(*replay).Run(host);
    } else if (script) {
      std::ofstream record;
      // Declared after the stream it is given, so it is destroyed first.
      std::unique_ptr<app::ReplayRecorder> recorder;
      if (!recordFile.empty()) {
        record.open(recordFile, std::ios::trunc);
        if (!record) throw std::runtime_error("cannot write " + recordFile);
        // Needs the built host for the screen size; the seed and rate are the ones that host was
        // built with.
        recorder = std::make_unique<app::ReplayRecorder>(record, opts.seed, host.Platform().GetScreenSize(), opts.fps);
        host.SetRecorder(recorder.get());
      }
      // A failed script comes back as text, empty on success, rather than ending the run here, so
      // the recording is still finished and the summary still taken.
      failure = app::RunScript(host, *script);
      if (recorder) {
        recorder->Finish(host.FramesRun());
        // The host outlives this block and the recorder does not, so the host must let go of the
        // raw pointer first.
        host.SetRecorder(nullptr);
        // File streams do not throw by default, so a write error is turned into an exception here
        // to reach the exit with 1.
        if (!recorder->Good()) throw std::runtime_error("cannot write " + recordFile);
      }
    } else if (frames >= 0) {
      host.RunFrames(frames);
    } else {
      host.RunSeconds(seconds >= 0 ? seconds : 10.0);
    }
    summary = host.Summary();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bruvask-headless: %s\n", e.what());
    return 1;
  }
  if (!summaryFile.empty()) {
    std::ofstream out(summaryFile, std::ios::trunc);
    out << summary << "\n";
    // A failed open leaves the stream in a failed state too, so this one test covers both opening
    // and writing.
    if (!out) {
      std::fprintf(stderr, "bruvask-headless: cannot write %s\n", summaryFile.c_str());
      return 1;
    }
  } else {
    std::cout << summary << "\n";
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "bruvask-headless: %s: %s\n", scriptFile.c_str(), failure.c_str());
    return 1;
  }
  return 0;
}
