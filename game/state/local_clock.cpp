// Local time from the C library, with a pin for tests.
#include "game/state/local_clock.h"

#include <ctime>

namespace bruvask {

namespace {
// Holds the pinned moment; empty means Now reads the system clock.
std::optional<LocalDateTime>& Pinned() {
  static std::optional<LocalDateTime> pinned;
  return pinned;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12, since it indexes the table directly.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to y-m-d (civil calendar).
long long DaysFromCivil(int y, int m, int d) {
  // Only the years before y are complete, so leap days are counted up to y - 1. For 2001-01-01
  // that is 730000 + 500 - 20 + 5 = 730485 days.
  long long yy = y - 1;
  long long days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
  return days + (d - 1);
}
}  // namespace

bool LocalDateTime::IsValid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  // The month has to be checked first, because DaysInMonth indexes by it.
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

long long LocalDateTime::TotalSeconds() const {
  return DaysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
}

LocalDateTime LocalDateTime::FromTotalSeconds(long long seconds) {
  LocalDateTime t;
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  int y = 1;
  while (true) {
    const int inYear = IsLeap(y) ? 366 : 365;
    // Whole 400-year cycles first, so far dates take no long walk.
    if (days >= 146097 && y % 400 == 1) {
      // 146097 is 400 * 365 + 97 leap days. The jump needs no particular starting year of its own,
      // as y begins at 1 and stays at the head of a cycle while whole cycles remain.
      days -= 146097;
      y += 400;
      continue;
    }
    if (days < inYear) break;
    days -= inYear;
    ++y;
  }
  // days is now a zero-based day within year y, so the month walk ends by December. Day 59 leaves
  // 28 after January: 29 February in a leap year, 1 March otherwise.
  int m = 1;
  while (days >= DaysInMonth(y, m)) days -= DaysInMonth(y, m++);
  t.year = y;
  t.month = m;
  t.day = static_cast<int>(days) + 1;
  return t;
}

// 0001-01-01 was a Monday.
int LocalDateTime::DayOfWeek() const { return static_cast<int>((DaysFromCivil(year, month, day) + 1) % 7); }

LocalDateTime LocalClock::Now() {
  if (Pinned()) return *Pinned();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime now;
  // The C library counts years from 1900 and months from 0.
  now.year = tm.tm_year + 1900;
  now.month = tm.tm_mon + 1;
  now.day = tm.tm_mday;
  now.hour = tm.tm_hour;
  now.minute = tm.tm_min;
  now.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second counts as the one before
  return now;
}

void LocalClock::SetForTesting(std::optional<LocalDateTime> now) { Pinned() = now; }

}  // namespace bruvask
