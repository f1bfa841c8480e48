// The eleven languages of the game in index order, and the country code the game
// derives from a device's system language. The start-up load and the text table
// both read these, so they live with the game state.
#pragma once

#include <array>
#include <map>
#include <string_view>

#include "engine/platform/system_language.h"

namespace bruvask {

struct LanguageInfo {
  std::string_view name;       // as shown in the language list
  std::string_view shortCode;  // stored under "SaveSetLanguage"; doubles as a country code
  bool support;                // may be chosen by the start-up detection
};

inline constexpr int kLanguageCount = 11;

inline constexpr std::array<LanguageInfo, kLanguageCount> kLanguages = {{
    {"English", "EN", true},
    {"Русский", "RU", true},
    {"Français", "FR", true},
    {"Deutsche", "DE", true},
    {"Español", "ES", true},
    {"Português", "PT", true},
    {"عربى", "SA", true},
    {"日本語", "JP", true},
    {"한국어", "KR", true},
    {"中文", "CN", true},
    {"Tiếng Việt", "VN", true},
}};

// Position of a short code in the language table, or -1.
constexpr int LanguageIndexOf(std::string_view shortCode) {
  for (int i = 0; i < kLanguageCount; ++i)
    if (kLanguages[static_cast<size_t>(i)].shortCode == shortCode) return i;
  return -1;
}

// System language to two-letter country code; Unknown maps to "Null".
const std::map<engine::SystemLanguage, std::string_view>& CountryCodes();
// The map's entry, or "Null" for a language the map does not list.
std::string_view CountryCodeOf(engine::SystemLanguage language);

}  // namespace bruvask
