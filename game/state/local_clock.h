// The local calendar date and time, as the saved dates and the daily rollover use it.
// Tests pin it to a fixed moment.
#pragma once

#include <optional>

namespace bruvask {

struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;

  // True when the six parts name a real moment of the proleptic calendar, years 1..9999.
  bool IsValid() const;
  // Seconds from 0001-01-01 00:00:00 on the same calendar; differences are durations.
  long long TotalSeconds() const;
  // The moment TotalSeconds names (0 or more).
  static LocalDateTime FromTotalSeconds(long long seconds);
  // 0 for Sunday to 6 for Saturday.
  int DayOfWeek() const;
};

class LocalClock {
 public:
  static LocalDateTime Now();
  // A fixed "now" for tests; nullopt returns to the system clock.
  static void SetForTesting(std::optional<LocalDateTime> now);
};

}  // namespace bruvask
