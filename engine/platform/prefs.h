// The key-value preference store: texts and 32-bit integers, kept in one file in
// the data folder. Flush replaces the file atomically, so a crash at any moment
// leaves the old store or the new one, whole.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/prefs_format.h"

namespace engine {

class PreferenceStore {
 public:
  // Without a file the store lives in memory only (tests, tools).
  PreferenceStore() = default;
  enum class Access { ReadWrite, ReadOnly };
  // ReadOnly loads the file but never writes it (another copy of the app owns the
  // folder); Flush then keeps the values in memory and reports success.
  explicit PreferenceStore(std::filesystem::path file, Access access = Access::ReadWrite);

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // The text under key without copying it, or null when there is none (or an int).
  const std::string* FindString(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int32_t value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the store to disk; false (with a log line) when it could not. The values
  // stay in memory and changed, so the next flush tries the whole store again.
  bool Flush();
  // Whether the last flush that had to write could not (a full disk, a folder that is
  // read-only or cannot be made); false again once one gets through.
  bool SavingFails() const { return savingFails_; }
  // Runs before each write of the file; false fails the flush as a failed write does
  // (something the stored values depend on is not on disk yet).
  void SetBeforeWrite(std::function<bool()> step) { beforeWrite_ = std::move(step); }

  const std::filesystem::path& File() const { return file_; }
  bool ReadOnly() const { return access_ == Access::ReadOnly; }
  size_t Size() const { return values_.size(); }
  // Where a store that did not parse was moved, if that happened at load.
  const std::filesystem::path& SetAsidePath() const { return setAside_; }

  static constexpr const char* kFileName = "prefs.dat";

 private:
  void Load();

  std::filesystem::path file_;
  // Made once: a flush in a frame of play allocates nothing.
  std::filesystem::path folder_;
  std::filesystem::path tmp_;
  std::string serialized_;  // the last flush's text; keeps its room for the next
  std::filesystem::path setAside_;
  Access access_ = Access::ReadWrite;
  PrefMap values_;
  bool dirty_ = false;
  bool savingFails_ = false;
  std::function<bool()> beforeWrite_;
};

}  // namespace engine
