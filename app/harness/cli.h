// Command-line helpers the game's executables share.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace app {

// A whole argument as a finite decimal number ("60", "0.5", "1e3"); false for an
// empty, partial or non-numeric text, for hexadecimal, and for nan, inf and numbers
// too big for a double, which would turn game time into nonsense.
inline bool ParseNumber(const char* s, double& out) {
  if (!*s) return false;
  for (const char* c = s; *c; ++c)
    if (!std::strchr("0123456789+-.eE", *c)) return false;
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  if (end == s || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// A whole argument as a count from 0 to max, written in digits only; false for signs,
// fractions, exponents and anything past max, so a count is never silently changed.
inline bool ParseCount(const char* s, uint64_t max, uint64_t& out) {
  if (!*s) return false;
  for (const char* c = s; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 10);
  if (errno == ERANGE || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

// The most frames a run may be asked for: over 190 days at 60 a second.
constexpr uint64_t kMaxFrames = 1'000'000'000;

// A text file named on the command line (a replay, a script), read whole; false with
// a message naming it when it cannot be read or is far larger than any such file.
inline bool ReadSmallFile(const std::string& path, std::string& text, std::string& error) {
  constexpr std::streamoff kMaxBytes = 256ll << 20;
  std::ifstream in(path, std::ios::binary);
  if (in) in.seekg(0, std::ios::end);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (!in || size < 0) {
    error = "cannot read " + path;
    return false;
  }
  if (size > kMaxBytes) {
    error = path + " is larger than 256 MB";
    return false;
  }
  in.seekg(0);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace app
