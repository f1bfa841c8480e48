// A folder of files from one fuzz input, for loaders that read a folder. The input
// holds files one after another, each after a header line "=== <name>"; text before
// the first header is the first file's. A file the input leaves out is the shipped
// one, so a mutation can explore one file without losing the others.
#pragma once

#include <stdlib.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

// Name -> contents. A later file of the same name wins; names that are no plain file
// name of a few safe characters are dropped (the harness must not write elsewhere).
inline std::map<std::string, std::string> SplitFiles(const uint8_t* data, size_t size, const std::string& first) {
  std::map<std::string, std::string> files;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string name = first;
  std::string body;
  auto keep = [&] {
    bool ok = !name.empty() && name.size() <= 40 && name != "." && name != "..";
    for (char c : name) ok &= std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    if (ok) files[name] = body;
  };
  size_t at = 0;
  bool any = false;
  while (at <= in.size()) {
    size_t end = in.find('\n', at);
    const std::string_view line = in.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (line.rfind("=== ", 0) == 0) {
      if (any || !body.empty()) keep();
      name = std::string(line.substr(4));
      body.clear();
      any = true;
    } else {
      body += line;
      if (end != std::string_view::npos) body += '\n';
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  if (any || !body.empty()) keep();
  return files;
}

// This process's folder (made once, removed at exit) holding the shipped folder's
// files, then the input's, and nothing left from the input before.
inline std::filesystem::path WriteFolder(const std::map<std::string, std::string>& files,
                                         const std::filesystem::path& shipped) {
  static std::string made;
  if (made.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bruvask-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("fuzz: mkdtemp");
      std::abort();
    }
    made = pattern;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
  }
  const std::filesystem::path dir(made);
  auto write = [&](const std::filesystem::path& to, const std::string& body) {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << body;
    if (!out) {
      std::fprintf(stderr, "fuzz: cannot write %s\n", to.string().c_str());
      std::abort();
    }
  };
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
  // The shipped files are read once.
  static std::map<std::string, std::map<std::string, std::string>> shippedFiles;
  auto& fallback = shippedFiles[shipped.string()];
  if (fallback.empty())
    for (const auto& e : std::filesystem::directory_iterator(shipped)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      fallback[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  for (const auto& [name, body] : fallback)
    if (!files.count(name)) write(dir / name, body);
  for (const auto& [name, body] : files) write(dir / name, body);
  return dir;
}

// A broken promise of the loader: say which and stop, so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond, detail)                \
  do {                                          \
    if (!(cond)) ::fuzz::Broken(#cond, detail); \
  } while (0)
