// Files replaced whole: a crash or power cut at any moment leaves the old file or the
// new one, never a torn one. The preference store and the device id both go through here.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

// Writes data to tmp, syncs it, renames it over file and syncs the folder. who starts
// the log line on failure. False (with the log line) when the file could not be replaced.
bool ReplaceFileDurably(const std::filesystem::path& file, const std::filesystem::path& tmp, std::string_view data,
                        std::string_view who);

// A free name beside file to keep it aside under: file.bad-<time>, with -n when taken.
std::filesystem::path AsidePath(const std::filesystem::path& file);

// Copies file durably to AsidePath(file); the copy's path, or empty (with a log line)
// when file could not be read or the copy not written.
std::filesystem::path KeepCopyAside(const std::filesystem::path& file, std::string_view who);

// Runs after every successful ReplaceFileDurably with the file replaced (tests).
inline std::function<void(const std::filesystem::path&)> afterDurableReplace;

// Tests act out a full or failing disk with this: asked with the file about to be
// replaced, a non-zero errno (ENOSPC, EIO, ...) makes that write stop half way with
// that error, as the system's would, leaving a torn temporary file to clean up.
inline std::function<int(const std::filesystem::path&)> durableWriteFault;

}  // namespace engine
