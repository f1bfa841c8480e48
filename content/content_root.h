// Where the game's content folder (route data, text table) is. It is found at run
// time, never compiled in, in this order: the command line (--content-dir), the
// environment (BRUVASK_CONTENT_DIR), then beside the executable as installed
// (<prefix>/bin/bruvask reads <prefix>/share/bruvask/content). A build tree has the
// same layout, its share folder linking to the source tree's content, so developer
// builds find their content the same way an installed or moved game does.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace content {

// Content that is missing or broken: a developer's or modder's error, reported with
// the file (or setting), the entry and the problem.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder to read content from. commandLineDir empty: the environment, then beside
// executableDir. Throws ContentError naming what was given or where it looked.
std::filesystem::path FindContentRoot(const std::string& commandLineDir, const std::filesystem::path& executableDir);
std::filesystem::path FindContentRoot(const std::string& commandLineDir);

// The running executable's folder; empty when the system does not say.
std::filesystem::path ExecutableDir();

// Set once at the program's entry. Read without one set (tests, tools), the folder is
// found as for a command line without --content-dir.
void SetContentRoot(std::filesystem::path root);
const std::filesystem::path& ContentRoot();

}  // namespace content
