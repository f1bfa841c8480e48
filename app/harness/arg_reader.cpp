// The command-line options the game's executables share.
#include "app/harness/arg_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/harness/cli.h"

namespace app {

// Walks argv with one index that Next() and Value() both advance, so a value taken for a flag is
// not read as a flag itself. The index starts at 0, so the first Next() steps past the program's
// name. ReadCommon() tries the shared options on the current flag, and bad values end the process
// through Fail().
bool ArgReader::Next() {
  if (++i_ >= argc_) return false;
  flag_ = argv_[i_];
  return true;
}

const char* ArgReader::Value() {
  if (i_ + 1 >= argc_) Fail(flag_ + " needs a value");
  return argv_[++i_];
}

void ArgReader::Fail(const std::string& message) const {
  std::fprintf(stderr, "%s: %s\n", program_, message.c_str());
  std::exit(2);
}

bool ArgReader::ReadCommon(HostOptions& opts, bool& verbose) {
  if (flag_ == "--data-dir") {
    opts.dataDir = Value();
  } else if (flag_ == "--content-dir") {
    opts.contentDir = Value();
    if (opts.contentDir.empty()) Fail("--content-dir wants a folder");
  } else if (flag_ == "--seed") {
    const char* v = Value();
    uint64_t seed = 0;
    if (!ParseCount(v, UINT64_MAX, seed))
      Fail("--seed " + std::string(v) + ": wants a whole number from 0 to " + std::to_string(UINT64_MAX));
    opts.seed = seed;
  } else if (flag_ == "--fps") {
    const char* v = Value();
    double fps = 0;
    if (!ParseNumber(v, fps) || fps <= 0 || fps > 1000)
      Fail("--fps " + std::string(v) + ": wants a rate above 0 and up to 1000");
    opts.fps = static_cast<float>(fps);
  } else if (flag_ == "--verbose") {
    verbose = true;
  } else {
    // Nothing was consumed, so the caller can still match the flag and take its value.
    return false;
  }
  return true;
}

}  // namespace app
