// The reminder: at every start the one pending reminder is replaced by a new one that
// falls at least minDate whole days ahead, on the first day after that whose entry
// allows reminders, at that day's time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/services/notification_service.h"
#include "game/state/local_clock.h"

namespace bruvask {

// One day of the week (Sunday first, as the clock numbers them).
struct DayOfWeek {
  bool alowRemind = true;
  std::string dayName;  // for people reading the content
  std::string time;     // "HH:MM:SS" (a date before it is allowed); unreadable counts as midnight
};

// When the reminder falls: days ahead, the seconds from now, and its weekday.
struct ReminderPlan {
  int days = 0;
  long long delaySeconds = 0;
  int weekday = 0;
};

// The plan for a start at now; none when no day allows a reminder.
std::optional<ReminderPlan> PlanReminder(const std::vector<DayOfWeek>& days, int minDate, const LocalDateTime& now);

class QeltoCallNotifications : public engine::BehaviourT<QeltoCallNotifications> {
 public:
  static constexpr int kReminderId = 1;

  std::vector<DayOfWeek> dayOfWeek;
  long long timeDelay = 10;
  int minDate = 4;
  bool loopRemind = true;
  std::shared_ptr<NotificationService> service;

  void Start() override;
};

}  // namespace bruvask
