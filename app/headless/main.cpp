// bruvask-headless: the game with no window, audio or GPU, at a fixed frame rate.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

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
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "bruvask-headless: %s needs a value\n", what);
        std::exit(2);
      }
      return argv[++i];
    };
    double n = 0;
    uint64_t count = 0;
    if (a == "--data-dir") {
      opts.dataDir = value("--data-dir");
    } else if (a == "--content-dir") {
      opts.contentDir = value("--content-dir");
      if (opts.contentDir.empty()) {
        std::fprintf(stderr, "bruvask-headless: --content-dir wants a folder\n");
        return 2;
      }
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!ParseNumber(v, seconds) || seconds < 0 || seconds > static_cast<double>(app::kMaxFrames)) {
        std::fprintf(stderr, "bruvask-headless: --seconds %s: wants a number of seconds from 0\n", v);
        return 2;
      }
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!app::ParseCount(v, app::kMaxFrames, count)) {
        std::fprintf(stderr, "bruvask-headless: --frames %s: wants a whole count from 0 to %llu\n", v,
                     static_cast<unsigned long long>(app::kMaxFrames));
        return 2;
      }
      frames = static_cast<long long>(count);
    } else if (a == "--fps") {
      const char* v = value("--fps");
      if (!ParseNumber(v, n) || n <= 0 || n > 1000) {
        std::fprintf(stderr, "bruvask-headless: --fps %s: wants a rate above 0 and up to 1000\n", v);
        return 2;
      }
      opts.fps = static_cast<float>(n);
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!app::ParseCount(v, UINT64_MAX, count)) {
        std::fprintf(stderr, "bruvask-headless: --seed %s: wants a whole number from 0 to %llu\n", v,
                     static_cast<unsigned long long>(UINT64_MAX));
        return 2;
      }
      opts.seed = count;
    } else if (a == "--summary") {
      summaryFile = value("--summary");
    } else if (a == "--verbose") {
      verbose = true;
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
