// The local-notification service the reminder talks to: schedule one notification or a
// repeating one by id, cancel by id. A phone's scheduler posts it even when the game is
// closed; where there is none, the stored back end keeps it (stored_notifications.h).
#pragma once

#include <string>

namespace bruvask {

struct LocalNotification {
  int id = 0;
  long long delaySeconds = 0;   // from now to its first showing
  long long repeatSeconds = 0;  // 0: shown once
  std::string title;
  std::string message;
  int colour[4] = {255, 68, 68, 255};  // red, green, blue, alpha
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string largeIcon = "app_icon";
  bool inexact = false;  // the system may move it a little to save power
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void Schedule(const LocalNotification& n) = 0;
  virtual void Cancel(int id) = 0;
};

}  // namespace bruvask
