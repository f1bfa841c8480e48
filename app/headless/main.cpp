// bruvask-headless: the game with no window, audio or GPU, at a fixed frame rate.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/harness/cli.h"
#include "app/harness/game_host.h"
#include "engine/core/log.h"

namespace {
void Usage() {
  std::puts(
      "usage: bruvask-headless [--data-dir DIR] [--seconds S | --frames N] [--fps F]\n"
      "                        [--seed N] [--summary FILE] [--verbose]\n"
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
    if (a == "--data-dir") {
      opts.dataDir = value("--data-dir");
    } else if (a == "--seconds") {
      if (!ParseNumber(value("--seconds"), seconds) || seconds < 0) {
        std::fprintf(stderr, "bruvask-headless: --seconds wants a number of seconds\n");
        return 2;
      }
    } else if (a == "--frames") {
      if (!ParseNumber(value("--frames"), n) || n < 0) {
        std::fprintf(stderr, "bruvask-headless: --frames wants a count\n");
        return 2;
      }
      frames = static_cast<long long>(n);
    } else if (a == "--fps") {
      if (!ParseNumber(value("--fps"), n) || n <= 0 || n > 1000) {
        std::fprintf(stderr, "bruvask-headless: --fps wants a rate between 0 and 1000\n");
        return 2;
      }
      opts.fps = static_cast<float>(n);
    } else if (a == "--seed") {
      if (!ParseNumber(value("--seed"), n) || n < 0) {
        std::fprintf(stderr, "bruvask-headless: --seed wants a non-negative number\n");
        return 2;
      }
      opts.seed = static_cast<uint64_t>(n);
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
  engine::Log::SetQuiet(!verbose);
  app::GameHost host(opts);
  if (frames >= 0)
    host.RunFrames(frames);
  else
    host.RunSeconds(seconds >= 0 ? seconds : 10.0);
  std::string summary = host.Summary();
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
