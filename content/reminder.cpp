#include "content/reminder.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/services/qelto_call_notifications.h"
#include "game/services/stored_notifications.h"

namespace content {

void BuildReminder(engine::World& w) {
  engine::GameObject* g = w.CreateObject("CallNotifications");
  auto* reminder = g->AddComponent<bruvask::QeltoCallNotifications>();
  // Evenings on school and work days, late mornings at the weekend; none on a Monday,
  // when a game reminder is least welcome.
  reminder->dayOfWeek = {
      {true, "Sunday", "11:00:00"},    {false, "Monday", "19:30:00"},  {true, "Tuesday", "19:30:00"},
      {true, "Wednesday", "19:30:00"}, {true, "Thursday", "19:30:00"}, {true, "Friday", "18:00:00"},
      {true, "Saturday", "11:00:00"},
  };
  engine::Platform* platform = engine::Platform::Current();
  reminder->service = std::make_shared<bruvask::StoredNotifications>(platform ? platform->DataDir() : "");
}

}  // namespace content
