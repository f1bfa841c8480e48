#include "game/services/qelto_call_notifications.h"

#include <cstdio>

#include "engine/core/log.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

namespace {
constexpr int kDaysInWeek = 7;

// Seconds into the day of an entry's time; the last three numbers of the text are used,
// so a date in front of it does no harm.
long long SecondsOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0, y = 0, mo = 0, d = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &m, &s) != 6 &&
      std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &mo, &d, &y, &h, &m, &s) != 6 &&
      std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) != 3)
    return 0;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return 0;
  return h * 3600LL + m * 60LL + s;
}

const std::string& TextAt(const std::vector<std::string>& list) {
  static const std::string empty;
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  return i < list.size() ? list[i] : empty;
}
}  // namespace

std::optional<ReminderPlan> PlanReminder(const std::vector<DayOfWeek>& days, int minDate, const LocalDateTime& now) {
  if (days.size() != kDaysInWeek) return std::nullopt;
  const int today = now.DayOfWeek();
  const long long nowInDay = now.hour * 3600LL + now.minute * 60LL + now.second;
  // One 0-based weekday index, kept inside the week, both for the day allowed and for
  // the time read; a week with no day allowed has no reminder.
  for (int extra = 0; extra <= kDaysInWeek; ++extra) {
    const int ahead = minDate + extra;
    const int weekday = ((today + ahead) % kDaysInWeek + kDaysInWeek) % kDaysInWeek;
    const DayOfWeek& day = days[static_cast<size_t>(weekday)];
    if (!day.alowRemind) continue;
    const long long delay = ahead * 86400LL + SecondsOfDay(day.time) - nowInDay;
    if (delay <= 0) continue;  // today's time already passed (minDate 0)
    return ReminderPlan{ahead, delay, weekday};
  }
  return std::nullopt;
}

void QeltoCallNotifications::Start() {
  if (!service) return;
  service->Cancel(kReminderId);
  const std::optional<ReminderPlan> plan = PlanReminder(dayOfWeek, minDate, LocalClock::Now());
  if (!plan) {
    engine::Log::Info("reminder: no day of the week allows one; none is scheduled");
    return;
  }
  timeDelay = plan->delaySeconds;
  engine::Log::Info(
      engine::LogLine("=====\nRimind after: ", plan->days, " days count down: ", timeDelay, " secs\n======"));
  LocalNotification n;
  n.id = kReminderId;
  n.delaySeconds = timeDelay;
  n.repeatSeconds = loopRemind ? timeDelay : 0;
  n.inexact = !loopRemind;
  n.title = TextAt(QeltoLocalization::notifiTitle);
  n.message = TextAt(QeltoLocalization::notifiContent);
  service->Schedule(n);
}

}  // namespace bruvask
