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

namespace engine {

namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  std::string text = buf.str();
  if (auto parsed = ParsePrefs(text)) {
    values_ = std::move(*parsed);
    return;
  }
  // Keep the bad file for inspection and start from defaults.
  fs::path aside = file_;
  aside += ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" + std::to_string(n);
  }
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

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), PrefValue(std::string(value)));
  dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), PrefValue(value));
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

namespace {
bool WriteAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

bool PreferenceStore::Flush() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  if (!dirty_ && fs::exists(file_)) return true;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  const std::string data = SerializePrefs(values_);
  fs::path tmp = file_;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error(LogLine("preferences: cannot write ", tmp.string(), ": ", std::strerror(errno)));
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::Error(LogLine("preferences: writing ", tmp.string(), " failed: ", std::strerror(err)));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    Log::Error(LogLine("preferences: cannot replace ", file_.string(), ": ", std::strerror(errno)));
    ::unlink(tmp.c_str());
    return false;
  }
  // Sync the folder so the rename itself survives a power cut.
  int dfd = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
