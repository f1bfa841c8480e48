#pragma once
#include <cstdio>
#include <string>

namespace bruvask {

// "x3", "+50": a one-character prefix and a number, for the labels that change in play.
// Written through a buffer rather than "x" + std::to_string(n), which GCC 12's -O3 flags
// with a false -Wrestrict warning; the result fits the short-string buffer either way.
inline std::string PrefixedNumber(char prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%d", prefix, n);
  return buf;
}

}  // namespace bruvask
