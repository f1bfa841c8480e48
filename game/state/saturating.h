// Adding to a banked total: the sum stops at the ends of the int range instead of
// wrapping, so a full purse stays full rather than turning negative.
#pragma once

#include <climits>

namespace bruvask {

constexpr int SaturatingAdd(int total, int add) {
  if (add > 0 && total > INT_MAX - add) return INT_MAX;
  if (add < 0 && total < INT_MIN - add) return INT_MIN;
  return total + add;
}

}  // namespace bruvask
