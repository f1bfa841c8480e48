// Device facts shared by the desktop back ends.
#include "engine/platform/platform.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/durable_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

namespace fs = std::filesystem;

namespace {
#ifdef __EMSCRIPTEN__
// A new tab, with no way back to the game's page from it (so window.open says nothing).
// clang-format off
EM_JS(void, OpenInNewTab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
});
// clang-format on
#endif
Platform* gCurrent = nullptr;

std::string& DeviceIdSalt() {
  static std::string salt;
  return salt;
}

bool IsIdChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsValidId(const std::string& s) {
  if (s.size() < 5) return false;
  for (char c : s)
    if (!IsIdChar(c)) return false;
  return true;
}

std::string ReadFirstLine(const fs::path& p) {
  std::ifstream in(p);
  std::string line;
  std::getline(in, line);
  return line;
}

// 64-bit FNV-1a; the id is derived, so the raw machine id never leaves the device.
uint64_t Fnv1a(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string ToBase36(uint64_t v, size_t width) {
  static const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  for (size_t i = 0; i < width; ++i) {
    out += digits[v % 36];
    v /= 36;
  }
  return out;
}
}  // namespace

Platform::Platform(fs::path dataDir) : dataDir_(std::move(dataDir)), previous_(gCurrent) {
  if (dataDir_.empty()) {
    // Nowhere sound to keep progress: the game plays on and keeps nothing.
    Log::Error("no data folder (HOME is not set and no per-user folder is known): progress is not saved");
    prefs_ = std::make_unique<PreferenceStore>(fs::path());
    gCurrent = this;
    return;
  }
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec) Log::Error(LogLine("data folder ", dataDir_.string(), ": ", ec.message()));
  lock_ = LockFolder(dataDir_);
  auto access = PreferenceStore::Access::ReadWrite;
  if (lock_->GetState() == FolderLock::State::Busy) {
    access = PreferenceStore::Access::ReadOnly;
    Log::Error(LogLine("data folder ", dataDir_.string(),
                       " is in use by another copy of the program; running without saving"));
  }
  // Holding the folder, no other copy is writing in it: a temporary file left there is
  // from a copy killed in the middle of a save, never read again, so it goes.
  if (lock_->GetState() == FolderLock::State::Held) RemoveUnfinishedSaves();
  prefs_ = std::make_unique<PreferenceStore>(dataDir_ / PreferenceStore::kFileName, access);
  gCurrent = this;
}

void Platform::RemoveUnfinishedSaves() {
  std::error_code ec;
  const std::string prefix = std::string(PreferenceStore::kFileName) + ".tmp";
  for (fs::directory_iterator it(dataDir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The store's own temporary files, and any other file replaced whole here (the
    // device id, the app's own records) that a kill cut short: "<name>.tmp".
    const bool unfinished =
        name.rfind(prefix, 0) == 0 || (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0);
    if (unfinished && it->is_regular_file(ec)) {
      std::error_code rm;
      fs::remove(it->path(), rm);
    }
  }
}

Platform::~Platform() {
  if (gCurrent == this) gCurrent = previous_;
}

Platform* Platform::Current() { return gCurrent; }

void Platform::SetDeviceIdSalt(std::string salt) { DeviceIdSalt() = std::move(salt); }

std::string Platform::DeviceId() {
  if (!deviceIdOverride_.empty()) return deviceIdOverride_;
  if (!deviceId_.empty()) return deviceId_;
  // The system's machine id, hashed with our own salt, when there is one.
  for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (noMachineId_) break;
    std::string mid = ReadFirstLine(p);
    if (mid.size() >= 16) {
      const std::string& salt = DeviceIdSalt();
      uint64_t a = Fnv1a(salt + ":" + mid);
      uint64_t b = Fnv1a(mid + ":" + salt, a);
      deviceId_ = ToBase36(a, 12) + ToBase36(b, 8);
      return deviceId_;
    }
  }
  // Otherwise one made once and kept in the data folder.
  fs::path file = dataDir_ / "device-id";
  std::string stored = dataDir_.empty() ? std::string() : ReadFirstLine(file);
  if (IsValidId(stored)) {
    deviceId_ = stored;
    return deviceId_;
  }
  std::random_device rd;
  uint64_t a = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  uint64_t b = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  deviceId_ = ToBase36(a, 12) + ToBase36(b, 8);
  if (dataDir_.empty()) return deviceId_;  // no data folder: this run's id only
  // Written durably: losing this file makes every enciphered saved value fail its check.
  if (!KeepDeviceId()) {
    // Values made with an id that is not on disk would not verify at the next start:
    // the store writes nothing until the id is kept, and tries it again at every save.
    prefs_->SetBeforeWrite([this] { return KeepDeviceId(); });
  }
  return deviceId_;
}

bool Platform::KeepDeviceId() {
  if (deviceIdKept_) return true;
  const fs::path file = dataDir_ / "device-id";
  fs::path tmp = file;
  tmp += ".tmp";
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (!ReplaceFileDurably(file, tmp, deviceId_ + "\n", "device id")) {
    Log::Error(LogLine("cannot keep the device id in ", file.string()));
    return false;
  }
  deviceIdKept_ = true;
  return true;
}

SystemLanguage Platform::GetSystemLanguage() {
  if (hasLanguageOverride_) return languageOverride_;
  return LanguageFromEnvironment();
}

bool Platform::IsAllowedUrl(const std::string& url) {
  bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme) return false;
  size_t hostStart = url.find("://") + 3;
  if (hostStart >= url.size()) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
  return true;
}

bool Platform::OpenUrl(const std::string& url) {
  if (!IsAllowedUrl(url)) {
    Log::Error(LogLine("open link refused (only http and https): ", url));
    return false;
  }
  openedUrls_.push_back(url);
  bool ok = LaunchUrl(url);
  if (!ok) Log::Error(LogLine("could not open link ", url));
  return ok;
}

bool Platform::LaunchUrl(const std::string& url) {
#ifdef __EMSCRIPTEN__
  OpenInNewTab(url.c_str());
  return true;
#else
  // xdg-open with the link as one argument, no shell in between.
  pid_t pid;
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) return false;
  return true;  // not waited for: the browser may run long after
#endif
}

fs::path ResolveDataDir(const std::string& commandLineDir, const PlatformConfig& config,
                        const DataDirSources& sources) {
  if (!commandLineDir.empty()) return fs::path(commandLineDir);
  auto absolute = [&](const char* name) -> fs::path {
    const char* v = sources.getenv(name);
    fs::path p = v ? fs::path(v) : fs::path();
    return p.is_absolute() ? p : fs::path();
  };
  if (!config.dataDirVariable.empty())
    if (const char* env = sources.getenv(config.dataDirVariable.c_str()); env && *env) return fs::path(env);
  if (fs::path xdg = absolute("XDG_DATA_HOME"); !xdg.empty()) return xdg / config.appName;
  fs::path home = absolute("HOME");
  if (home.empty() && fs::path(sources.accountHome).is_absolute()) home = sources.accountHome;
  if (!home.empty()) return home / ".local" / "share" / config.appName;
  if (config.backEndFolder)
    if (fs::path p = config.backEndFolder(config.appName); p.is_absolute()) return p;
  return {};
}

fs::path ResolveDataDir(const std::string& commandLineDir, const PlatformConfig& config) {
  DataDirSources sources;
  sources.getenv = [](const char* name) -> const char* { return std::getenv(name); };
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) sources.accountHome = pw->pw_dir;
  return ResolveDataDir(commandLineDir, config, sources);
}

}  // namespace engine
