// What the game needs from the device: preference store, device facts, links,
// quitting, the screen. Back ends (headless, SDL, web) derive from Platform.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/folder_lock.h"
#include "engine/platform/prefs.h"
#include "engine/platform/system_language.h"

namespace engine {

// What the app tells the platform about itself; the engine names no product.
struct PlatformConfig {
  // The per-user data folder's name ($XDG_DATA_HOME/<name>).
  std::string appName = "engine-app";
  // The environment setting that names the data folder instead; empty for none.
  std::string dataDirVariable;
  // Mixed into the device id taken from the machine's id. Keep it fixed: another
  // salt gives every device another id.
  std::string deviceIdSalt;
  // A back end's own per-user folder for the app (SDL's pref path), asked only when no
  // home folder is known; empty or relative answers are ignored.
  std::function<std::string(const std::string& appName)> backEndFolder;
};

struct ScreenSize {
  int width = 480;
  int height = 800;
};

class Platform {
 public:
  explicit Platform(std::filesystem::path dataDir);
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The platform the game talks to; set by the app (the newest alive).
  static Platform* Current();

  const std::filesystem::path& DataDir() const { return dataDir_; }
  PreferenceStore& Prefs() { return *prefs_; }
  // Progress is not reaching the disk: there is no data folder, or saving there fails.
  // (A copy that found the folder in use by another keeps quiet: the other saves.)
  bool ProgressNotSaved() const { return dataDir_.empty() || prefs_->SavingFails(); }

  // At least five characters of digits and Latin letters, the same at every start.
  virtual std::string DeviceId();
  // The app's salt for DeviceId, for every platform of the process (the game reads the
  // id from whichever platform is current); the app sets it before the first call.
  static void SetDeviceIdSalt(std::string salt);
  virtual SystemLanguage GetSystemLanguage();
  virtual ScreenSize GetScreenSize() const { return screen_; }
  void SetScreenSize(ScreenSize s) { screen_ = s; }
  // Only http and https links; false when refused or when it could not be started.
  bool OpenUrl(const std::string& url);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Links asked for so far (tests read them; the headless back end opens nothing).
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  // Tests set these to act as a particular device.
  void OverrideDeviceId(std::string id) { deviceIdOverride_ = std::move(id); }
  // A device whose system offers no machine id: the id is the one kept in the data folder.
  void IgnoreMachineId() { noMachineId_ = true; }
  void OverrideSystemLanguage(SystemLanguage l) { languageOverride_ = l; hasLanguageOverride_ = true; }

  static bool IsAllowedUrl(const std::string& url);

 protected:
  // Starts the system's handler for an allowed link.
  virtual bool LaunchUrl(const std::string& url);

 private:
  std::filesystem::path dataDir_;
  // Held for the platform's life; when another copy holds it the store is read-only.
  std::unique_ptr<FolderLock> lock_;
  std::unique_ptr<PreferenceStore> prefs_;
  ScreenSize screen_;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  std::string deviceId_;
  // Removes the temporary files of saves a killed copy never finished.
  void RemoveUnfinishedSaves();
  // Writes the device id made here to the data folder, once; false while it cannot.
  bool KeepDeviceId();
  bool deviceIdKept_ = false;
  std::string deviceIdOverride_;
  bool noMachineId_ = false;
  SystemLanguage languageOverride_ = SystemLanguage::Unknown;
  bool hasLanguageOverride_ = false;
  Platform* previous_ = nullptr;
};

// What the data folder is chosen from; ResolveDataDir takes them from the process.
struct DataDirSources {
  std::function<const char*(const char*)> getenv;
  // This user's home in the password database; empty when it has none.
  std::string accountHome;
};

// The data folder: the command line's wins as given (a developer's relative folder stays
// relative), then the app's environment setting, then the per-user folder:
// $XDG_DATA_HOME/<app> when that is absolute (a relative one is ignored, as the XDG rules
// say), else <home>/.local/share/<app> with an absolute $HOME or else the account's home,
// else the back end's folder. Empty when there is no absolute place: the game then runs
// without saving.
std::filesystem::path ResolveDataDir(const std::string& commandLineDir, const PlatformConfig& config);
std::filesystem::path ResolveDataDir(const std::string& commandLineDir, const PlatformConfig& config,
                                     const DataDirSources& sources);

}  // namespace engine
