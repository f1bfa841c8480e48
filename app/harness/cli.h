// Command-line helpers the game's executables share.
#pragma once

#include <cstdlib>

namespace app {

// A whole argument as a number; false for an empty, partial or non-numeric text.
inline bool ParseNumber(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end && *end == '\0' && end != s;
}

}  // namespace app
