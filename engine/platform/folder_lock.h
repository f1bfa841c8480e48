// An advisory lock on a data folder, held while the object lives, so a second copy of
// the app on the same folder learns it is not alone instead of overwriting the first's
// saves. Back ends without file locks (the web) report Unavailable and carry on as one.
#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class FolderLock {
 public:
  enum class State {
    Held,         // this process owns the folder
    Busy,         // another holder has it; do not write there
    Unavailable,  // no lock on this system (or the lock file could not be made)
  };

  virtual ~FolderLock() = default;
  virtual State GetState() const = 0;

  static constexpr const char* kFileName = "data.lock";
};

// The system's lock on dir/data.lock: flock where there is one, else Unavailable.
std::unique_ptr<FolderLock> LockFolder(const std::filesystem::path& dir);

}  // namespace engine
