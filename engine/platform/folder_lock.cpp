// flock on a file in the folder: released by the system when the process ends, however
// it ends, so a crash never leaves the folder locked.
#include "engine/platform/folder_lock.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
class FlockFolderLock final : public FolderLock {
 public:
  explicit FlockFolderLock(const std::filesystem::path& dir) {
    fd_ = ::open((dir / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    int rc;
    do {
      rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
      state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
      state_ = State::Busy;
    }
    if (state_ != State::Held) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FlockFolderLock() override {
    // Closing the descriptor drops the lock. The file stays: removing it would let a
    // third copy lock a fresh file while the second still holds the old one.
    if (fd_ >= 0) ::close(fd_);
  }
  FlockFolderLock(const FlockFolderLock&) = delete;
  FlockFolderLock& operator=(const FlockFolderLock&) = delete;

  State GetState() const override { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};
#else
class NoFolderLock final : public FolderLock {
 public:
  State GetState() const override { return State::Unavailable; }
};
#endif

}  // namespace

std::unique_ptr<FolderLock> LockFolder(const std::filesystem::path& dir) {
#ifndef __EMSCRIPTEN__
  return std::make_unique<FlockFolderLock>(dir);
#else
  (void)dir;
  return std::make_unique<NoFolderLock>();
#endif
}

}  // namespace engine
