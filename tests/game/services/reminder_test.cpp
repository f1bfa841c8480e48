// The reminder: when it falls for a start on each day of the week, and what the game
// leaves in its data folder (one pending reminder, replaced at every start).
#include <filesystem>
#include <optional>

#include "game/services/qelto_call_notifications.h"
#include "game/services/stored_notifications.h"
#include "game/state/local_clock.h"
#include "tests/game/run/run_fixture.h"

using bruvask::DayOfWeek;
using bruvask::LocalClock;
using bruvask::LocalDateTime;
using bruvask::PlanReminder;
using bruvask::StoredNotifications;

namespace {

// Monday off; evenings in the week, late mornings at the weekend.
const std::vector<DayOfWeek> kWeek = {
    {true, "Sunday", "11:00:00"},    {false, "Monday", "19:30:00"},  {true, "Tuesday", "19:30:00"},
    {true, "Wednesday", "19:30:00"}, {true, "Thursday", "19:30:00"}, {true, "Friday", "18:00:00"},
    {true, "Saturday", "11:00:00"},
};

constexpr long long kDay = 86400;

TEST(ReminderPlan, FallsOnTheFirstAllowedDayAtLeastFourDaysAheadForEachWeekday) {
  struct Case {
    int march;  // 2026-03-01 is a Sunday
    int days, weekday;
    long long delay;  // from 18:30:00
  };
  const Case cases[] = {
      {1, 4, 4, 4 * kDay + 3600},   // Sunday: Thursday 19:30
      {2, 4, 5, 4 * kDay - 1800},   // Monday: Friday 18:00
      {3, 4, 6, 4 * kDay - 27000},  // Tuesday: Saturday 11:00
      {4, 4, 0, 4 * kDay - 27000},  // Wednesday: Sunday 11:00, over the week's end
      {5, 5, 2, 5 * kDay + 3600},   // Thursday: Monday is off, so Tuesday 19:30
      {6, 4, 2, 4 * kDay + 3600},   // Friday: Tuesday
      {7, 4, 3, 4 * kDay + 3600},   // Saturday: Wednesday
  };
  for (const Case& c : cases) {
    const LocalDateTime now{2026, 3, c.march, 18, 30, 0};
    ASSERT_EQ(now.DayOfWeek(), c.march - 1);
    const auto plan = PlanReminder(kWeek, 4, now);
    ASSERT_TRUE(plan) << "March " << c.march;
    EXPECT_EQ(plan->days, c.days) << "March " << c.march;
    EXPECT_EQ(plan->weekday, c.weekday) << "March " << c.march;
    EXPECT_EQ(plan->delaySeconds, c.delay) << "March " << c.march;
  }
}

TEST(ReminderPlan, EdgeWeeks) {
  std::vector<DayOfWeek> everyDay(7, DayOfWeek{true, "", "20:00:00"});
  const LocalDateTime evening{2026, 3, 4, 18, 30, 0};
  ASSERT_TRUE(PlanReminder(everyDay, 4, evening));
  EXPECT_EQ(PlanReminder(everyDay, 4, evening)->delaySeconds, 4 * kDay + 5400);

  std::vector<DayOfWeek> noDay(7, DayOfWeek{false, "", "20:00:00"});
  EXPECT_FALSE(PlanReminder(noDay, 4, evening)) << "no day allowed: no reminder";
  EXPECT_FALSE(PlanReminder({}, 4, evening));
  EXPECT_FALSE(PlanReminder(std::vector<DayOfWeek>(5), 4, evening)) << "a week is seven days";

  std::vector<DayOfWeek> unreadable(7, DayOfWeek{true, "", "soon"});
  EXPECT_EQ(PlanReminder(unreadable, 4, evening)->delaySeconds, 4 * kDay - (18 * 3600 + 30 * 60)) << "midnight";
  // With no days to wait, a time already gone today moves to tomorrow.
  EXPECT_EQ(PlanReminder(everyDay, 0, {2026, 3, 4, 21, 0, 0})->days, 1);
  EXPECT_EQ(PlanReminder(everyDay, 0, {2026, 3, 4, 19, 0, 0})->delaySeconds, 3600);
}

class ReminderInGame : public testing_support::RunFixture {
 protected:
  void TearDown() override {
    LocalClock::SetForTesting(std::nullopt);
    RunFixture::TearDown();
  }
  // The game started again on the same data folder at the given moment.
  void RestartAt(LocalDateTime now) {
    LocalClock::SetForTesting(now);
    RunFixture::TearDown();
    SetUp();
  }
  std::vector<StoredNotifications::Entry> Pending() { return StoredNotifications(dir.Path()).Pending(); }
};

TEST_F(ReminderInGame, EachStartLeavesOneRepeatingReminderInTheDataFolder) {
  RestartAt({2026, 3, 1, 18, 30, 0});
  auto pending = Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.id, 1);
  EXPECT_EQ(pending[0].notification.delaySeconds, 4 * kDay + 3600);
  EXPECT_EQ(pending[0].notification.repeatSeconds, 4 * kDay + 3600);
  EXPECT_EQ(pending[0].due, (LocalDateTime{2026, 3, 5, 19, 30, 0}));
  EXPECT_EQ(pending[0].notification.message, "You can be the best! Hurry back and put your skills to the test!");
  EXPECT_FALSE(pending[0].notification.inexact);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / StoredNotifications::kFileName));

  RestartAt({2026, 3, 5, 9, 0, 0});  // Thursday: Tuesday the 10th
  pending = Pending();
  ASSERT_EQ(pending.size(), 1u) << "the old one is replaced";
  EXPECT_EQ(pending[0].due, (LocalDateTime{2026, 3, 10, 19, 30, 0}));
}

TEST(StoredReminders, CancelRemovesTheReminderAndOthersStay) {
  testing_support::TempDir dir;
  LocalClock::SetForTesting(LocalDateTime{2026, 3, 1, 10, 0, 0});
  StoredNotifications store(dir.Path());
  bruvask::LocalNotification single;
  single.id = 1;
  single.delaySeconds = 90;
  single.inexact = true;
  bruvask::LocalNotification other = single;
  other.id = 2;
  store.Schedule(single);
  store.Schedule(other);
  ASSERT_EQ(store.Pending().size(), 2u);
  EXPECT_EQ(store.Pending()[0].due, (LocalDateTime{2026, 3, 1, 10, 1, 30}));
  EXPECT_EQ(store.Pending()[0].notification.repeatSeconds, 0);
  EXPECT_TRUE(store.Pending()[0].notification.inexact);
  store.Cancel(1);
  ASSERT_EQ(store.Pending().size(), 1u);
  EXPECT_EQ(store.Pending()[0].notification.id, 2);
  store.Cancel(2);
  EXPECT_TRUE(store.Pending().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / StoredNotifications::kFileName)) << "nothing pending, no file";
  LocalClock::SetForTesting(std::nullopt);
}

}  // namespace
