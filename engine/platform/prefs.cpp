// Loading, setting aside a damaged file, and the atomic flush.
#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/durable_file.h"

namespace engine {

namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(fs::path file, Access access) : file_(std::move(file)), access_(access) {
  folder_ = file_.parent_path();
  // One name per process: two writers on one folder must never share a half-written file.
  tmp_ = file_;
  tmp_ += ".tmp-" + std::to_string(static_cast<long long>(::getpid()));
  serialized_.reserve(4096);
  Load();
}

void PreferenceStore::Load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  std::string text = buf.str();
  if (auto parsed = ParsePrefs(text)) {
    values_ = std::move(*parsed);
    // Room for the store to grow a good while before a flush needs more.
    serialized_.reserve(2 * text.size() + 4096);
    return;
  }
  // The folder's owner deals with a bad file; a read-only copy leaves it where it is.
  if (access_ == Access::ReadOnly) {
    Log::Error(LogLine("preferences: ", file_.string(), " does not parse; starting from defaults"));
    return;
  }
  // Keep the bad file for inspection and start from defaults.
  const fs::path aside = AsidePath(file_);
  fs::rename(file_, aside, ec);
  if (ec) {
    Log::Error(LogLine("preferences: ", file_.string(), " does not parse and could not be moved aside: ",
                       ec.message()));
  } else {
    setAside_ = aside;
    Log::Error(LogLine("preferences: ", file_.string(), " does not parse; moved to ", aside.string(),
                       ", starting from defaults"));
  }
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return defaultValue;
}

const std::string* PreferenceStore::FindString(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // A key already there is written in place, in the room its text has: no allocation.
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), PrefValue(std::string(value)));
  else if (auto* s = std::get_if<std::string>(&it->second))
    s->assign(value);
  else
    it->second = std::string(value);
  dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), PrefValue(value));
  else
    it->second = value;
  dirty_ = true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Flush() {
  if (file_.empty() || access_ == Access::ReadOnly) {
    dirty_ = false;
    return true;
  }
  if (!dirty_ && fs::exists(file_)) return true;
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) fs::create_directories(folder_, ec);
  // Into the kept buffer: a save in a frame of play allocates nothing.
  SerializePrefs(values_, serialized_);
  if ((beforeWrite_ && !beforeWrite_()) || !ReplaceFileDurably(file_, tmp_, serialized_, "preferences")) {
    // The file on disk is left as it was; what changed waits in memory for the next try.
    if (!savingFails_)
      Log::Error(LogLine("preferences: progress cannot be saved to ", file_.string(), "; trying again at each save"));
    savingFails_ = true;
    return false;
  }
  if (savingFails_) Log::Info(LogLine("preferences: saving to ", file_.string(), " works again"));
  savingFails_ = false;
  dirty_ = false;
  return true;
}

}  // namespace engine
