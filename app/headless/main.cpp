// bruvask-headless: the game with no window, audio or GPU, at a fixed frame rate.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "app/harness/arg_reader.h"
#include "app/harness/cli.h"
#include "app/harness/game_host.h"
#include "engine/core/log.h"

namespace {
void Usage() {
  std::puts(
      "usage: bruvask-headless [--data-dir DIR] [--content-dir DIR] [--seconds S | --frames N]\n"
      "                        [--fps F] [--seed N] [--summary FILE] [--verbose]\n"
      "Runs the game without a window at a fixed frame rate (default 60) and exits.");
}

using app::ParseNumber;
}  // namespace

int main(int argc, char** argv) {
  app::HostOptions opts;
  double seconds = -1;
  long long frames = -1;
  std::string summaryFile;
  bool verbose = false;
  app::ArgReader args("bruvask-headless", argc, argv);
  while (args.Next()) {
    const std::string& a = args.Flag();
    uint64_t count = 0;
    if (args.ReadCommon(opts, verbose)) {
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
  if (seconds >= 0 && std::llround(seconds * opts.fps) > static_cast<long long>(app::kMaxFrames)) {
    std::fprintf(stderr, "bruvask-headless: --seconds %g at %g frames a second is more than %llu frames\n", seconds,
                 static_cast<double>(opts.fps), static_cast<unsigned long long>(app::kMaxFrames));
    return 2;
  }
  engine::Log::SetQuiet(!verbose);
  std::string summary;
  try {
    // Content first: bad content stops here, before the player's data is opened.
    opts.contentDir = app::LoadContent(opts.contentDir).string();
    app::GameHost host(opts);
    if (frames >= 0)
      host.RunFrames(frames);
    else
      host.RunSeconds(seconds >= 0 ? seconds : 10.0);
    summary = host.Summary();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bruvask-headless: %s\n", e.what());
    return 1;
  }
  if (!summaryFile.empty()) {
    std::ofstream out(summaryFile, std::ios::trunc);
    out << summary << "\n";
    if (!out) {
      std::fprintf(stderr, "bruvask-headless: cannot write %s\n", summaryFile.c_str());
      return 1;
    }
  } else {
    std::cout << summary << "\n";
  }
  return 0;
}
