// The sync-and-rename replace shared by everything kept in the data folder.
#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
#ifdef __EMSCRIPTEN__
// In the browser the syncs above reach only the in-memory file system: the page copies
// the data folder to IndexedDB in one transaction after each replace, so a tab closed
// at any moment keeps the old store or the new one whole.
// clang-format off
EM_JS(void, PersistDataFolder, (), {
  if (Module.bruvaskStorage) Module.bruvaskStorage.persist();
});
// clang-format on
#endif

bool WriteAll(int fd, std::string_view data) {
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

bool ReplaceFileDurably(const fs::path& file, const fs::path& tmp, std::string_view data, std::string_view who) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error(LogLine(who, ": cannot write ", tmp.string(), ": ", std::strerror(errno)));
    return false;
  }
  bool ok;
  if (const int fault = durableWriteFault ? durableWriteFault(file) : 0) {
    WriteAll(fd, data.substr(0, data.size() / 2));
    ok = false;
    errno = fault;
  } else {
    ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  }
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::Error(LogLine(who, ": writing ", tmp.string(), " failed: ", std::strerror(err)));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    Log::Error(LogLine(who, ": cannot replace ", file.string(), ": ", std::strerror(errno)));
    ::unlink(tmp.c_str());
    return false;
  }
  // Sync the folder so the rename itself survives a power cut. Its name is cut from the
  // file's on the stack, so a save in a frame of play allocates nothing.
  const std::string& name = file.native();
  const size_t slash = name.rfind('/');
  char folder[4096] = ".";
  std::string longFolder;  // only for a name longer than the buffer
  const char* dir = folder;
  if (slash != std::string::npos && slash < sizeof folder) {
    const size_t length = slash == 0 ? 1 : slash;  // "/prefs.dat" lives in "/"
    std::memcpy(folder, name.data(), length);
    folder[length] = '\0';
  } else if (slash != std::string::npos) {
    longFolder = file.parent_path().string();
    dir = longFolder.c_str();
  }
  int dfd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#ifdef __EMSCRIPTEN__
  PersistDataFolder();
#endif
  if (afterDurableReplace) afterDurableReplace(file);
  return true;
}

fs::path AsidePath(const fs::path& file) {
  std::error_code ec;
  const std::string stamp = ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path aside = file;
  aside += stamp;
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = file;
    aside += stamp + "-" + std::to_string(n);
  }
  return aside;
}

fs::path KeepCopyAside(const fs::path& file, std::string_view who) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(LogLine(who, ": cannot read ", file.string(), " to keep it aside"));
    return {};
  }
  std::stringstream buf;
  buf << in.rdbuf();
  const fs::path aside = AsidePath(file);
  fs::path tmp = aside;
  tmp += ".tmp";
  if (!ReplaceFileDurably(aside, tmp, buf.str(), who)) return {};
  return aside;
}

}  // namespace engine
