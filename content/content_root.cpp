// Finding the content folder.
#include "content/content_root.h"

#include <cstdlib>

namespace content {

namespace fs = std::filesystem;

namespace {

// Built on the first call, so it is ready even for code that runs during static initialisation.
// Empty means not chosen yet.
fs::path& Root() {
  static fs::path root;
  return root;
}

// The error code keeps a failed lookup from throwing filesystem_error, so callers see
// ContentError. The absolute path survives a later change of working directory.
fs::path Given(const std::string& dir, const std::string& what) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ContentError(what + ": no such folder");
  return fs::absolute(dir, ec).lexically_normal();
}

}  // namespace

fs::path FindContentRoot(const std::string& commandLineDir, const fs::path& executableDir) {
  if (!commandLineDir.empty()) return Given(commandLineDir, "--content-dir " + commandLineDir);
  // A variable set to nothing counts as unset; a wrong folder throws here instead of falling
  // through to the executable's.
  if (const char* env = std::getenv("BRUVASK_CONTENT_DIR"); env && *env)
    return Given(env, std::string("BRUVASK_CONTENT_DIR=") + env);
  const std::string help = "; give the folder with --content-dir DIR or BRUVASK_CONTENT_DIR";
  if (executableDir.empty()) throw ContentError("content folder: the executable's folder is unknown" + help);
  const fs::path beside = (executableDir / BRUVASK_CONTENT_FROM_BIN).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(beside, ec))
    throw ContentError("content folder: none at " + beside.string() + ", beside the executable" + help);
  return beside;
}

fs::path FindContentRoot(const std::string& commandLineDir) { return FindContentRoot(commandLineDir, ExecutableDir()); }

fs::path ExecutableDir() {
  std::error_code ec;
  // Linux's link to the running binary, so the working directory and PATH play no part.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

void SetContentRoot(fs::path root) { Root() = std::move(root); }

const fs::path& ContentRoot() {
  // Searched once and kept; if the search throws, Root() stays empty and the next call tries
  // again.
  if (Root().empty()) Root() = FindContentRoot("");
  return Root();
}

}  // namespace content
