/*
 * Keeps pending notifications as a JSON list in one file, each with the local date and time it
 * falls due. No list is held in memory: Schedule and Cancel read the file through Pending, change
 * the result and hand it to Write, which replaces the whole file. An empty folder path turns
 * reading and writing into no-ops.
 */
#include "game/services/stored_notifications.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/durable_file.h"

namespace bruvask {

namespace {
constexpr const char* kWho = "reminders";

std::string DateText(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

// Fills t even when it fails, so the caller must drop t on false.
bool ParseDate(const std::string& s, LocalDateTime& t) {
  return std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second) == 6 &&
         t.IsValid();
}
}  // namespace

StoredNotifications::StoredNotifications(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::vector<StoredNotifications::Entry> StoredNotifications::Pending() const {
  std::vector<Entry> out;
  if (folder_.empty()) return out;
  std::ifstream in(folder_ / kFileName);
  if (!in) return out;
  // Parsing without exceptions turns broken text into a value that is not an object. The test
  // below checks that first, because looking up a key is only valid on an object; a missing key
  // yields null, which is not an array.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc["reminders"].is_array()) {
    engine::Log::Error(std::string(kWho) + ": " + kFileName + " does not parse; it is written anew at the next one");
    return out;
  }
  for (const nlohmann::json& j : doc["reminders"]) {
    if (!j.is_object()) continue;
    Entry e;
    LocalNotification& n = e.notification;
    // Keys that are absent take the default given here.
    n.id = j.value("id", 0);
    n.delaySeconds = j.value("delaySeconds", 0LL);
    n.repeatSeconds = j.value("repeatSeconds", 0LL);
    n.title = j.value("title", "");
    n.message = j.value("message", "");
    n.sound = j.value("sound", true);
    n.vibrate = j.value("vibrate", true);
    n.lights = j.value("lights", true);
    n.largeIcon = j.value("largeIcon", "");
    n.inexact = j.value("inexact", false);
    if (j.contains("colour") && j["colour"].is_array() && j["colour"].size() == 4)
      for (int i = 0; i < 4; ++i) n.colour[i] = j["colour"][static_cast<size_t>(i)].get<int>();
    // An entry without a valid due date is left out, so the next Write also removes it from the
    // file.
    if (!ParseDate(j.value("due", ""), e.due)) continue;
    out.push_back(std::move(e));
  }
  return out;
}

void StoredNotifications::Write(const std::vector<Entry>& entries) const {
  if (folder_.empty()) return;
  const std::filesystem::path file = folder_ / kFileName;
  // No entries means no file; the error code keeps a failed removal from throwing.
  if (entries.empty()) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& e : entries) {
    const LocalNotification& n = e.notification;
    list.push_back({{"id", n.id},
                    {"due", DateText(e.due)},
                    {"delaySeconds", n.delaySeconds},
                    {"repeatSeconds", n.repeatSeconds},
                    {"title", n.title},
                    {"message", n.message},
                    {"colour", {n.colour[0], n.colour[1], n.colour[2], n.colour[3]}},
                    {"sound", n.sound},
                    {"vibrate", n.vibrate},
                    {"lights", n.lights},
                    {"largeIcon", n.largeIcon},
                    {"inexact", n.inexact}});
  }
  const nlohmann::json doc = {{"reminders", list}};
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  engine::ReplaceFileDurably(file, tmp, doc.dump(2) + "\n", kWho);
}

// Removes an entry with the same id first, so scheduling again replaces it.
void StoredNotifications::Schedule(const LocalNotification& n) {
  std::vector<Entry> entries = Pending();
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.notification.id == n.id; }),
      entries.end());
  // A negative delay counts as due now; 90 seconds at 23:59:00 falls due at 00:00:30 the next day.
  const long long due = LocalClock::Now().TotalSeconds() + std::max(0LL, n.delaySeconds);
  entries.push_back({n, LocalDateTime::FromTotalSeconds(due)});
  Write(entries);
}

void StoredNotifications::Cancel(int id) {
  std::vector<Entry> entries = Pending();
  const size_t before = entries.size();
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.notification.id == id; }),
                entries.end());
  // An unknown id leaves the file untouched, as does a file that could not be parsed.
  if (entries.size() != before) Write(entries);
}

}  // namespace bruvask
