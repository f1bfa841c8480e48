// The game's own text table file, read once per test program.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/text/qelto_localization.h"

namespace bruvask_test {

inline std::filesystem::path TableFile() {
  return std::filesystem::path(BRUVASK_SOURCE_DIR) / "content" / bruvask::QeltoLocalization::kTableFile;
}

inline const std::string& TableText() {
  static const std::string text = [] {
    std::ifstream in(TableFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

inline nlohmann::json TableJson() { return nlohmann::json::parse(TableText()); }

// Loads the real table into the lists (once; later calls are cheap).
inline void LoadRealTable() {
  static bool loaded = [] {
    bruvask::QeltoLocalization::LoadTable(TableFile());
    return true;
  }();
  (void)loaded;
}

}  // namespace bruvask_test
