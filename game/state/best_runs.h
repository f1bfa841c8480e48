// The player's own best runs on this device: score and day of the ten best, kept in
// the store beside the best score, for the results page's ranking.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/state/local_clock.h"

namespace bruvask {

struct BestRun {
  int score = 0;
  int year = 2000, month = 1, day = 1;
  bool operator==(const BestRun&) const = default;
};

class BestRuns {
 public:
  static constexpr size_t kKept = 10;

  // The stored list, best first; entries the game could not have written are skipped.
  static std::vector<BestRun> Load();
  // Adds a finished run (a score of 0 is no run) and saves the ten best at once.
  static void Record(float score, const LocalDateTime& when);

  // The stored text: "score,year.month.day" joined by ';', best first.
  static std::string Encode(const std::vector<BestRun>& runs);
  static std::vector<BestRun> Decode(std::string_view text);
};

}  // namespace bruvask
