// Notifications kept in the data folder, for platforms with no scheduler that outlives
// the game: each scheduled one is written (id, when it falls due, repeat, texts) to
// one file that can be read and tested; cancelling removes it.
#pragma once

#include <filesystem>
#include <vector>

#include "game/services/notification_service.h"
#include "game/state/local_clock.h"

namespace bruvask {

class StoredNotifications : public NotificationService {
 public:
  // An empty folder keeps nothing (a game with no data folder).
  explicit StoredNotifications(std::filesystem::path folder);

  void Schedule(const LocalNotification& n) override;
  void Cancel(int id) override;

  struct Entry {
    LocalNotification notification;
    LocalDateTime due;  // local time of its first showing
  };
  // What the file holds now.
  std::vector<Entry> Pending() const;
  static constexpr const char* kFileName = "reminders.json";

 private:
  void Write(const std::vector<Entry>& entries) const;
  std::filesystem::path folder_;
};

}  // namespace bruvask
