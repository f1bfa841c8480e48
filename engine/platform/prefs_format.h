// The preference store's file format: length-prefixed entries and a checksum, so
// any byte can be stored and a cut-off or damaged file is recognised as such.
//
//   BRUVASK-PREFS 1
//   i <key length> <key> <decimal int32>
//   s <key length> <key> <value length> <value>
//   end <entry count> <crc32 of everything before this line, 8 hex digits>
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int32_t, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

std::string SerializePrefs(const PrefMap& prefs);
// The same text into out, which keeps its room: a store flushed over and over writes
// it without allocating once out has grown to the store's size.
void SerializePrefs(const PrefMap& prefs, std::string& out);
// nullopt when the text is not a whole, valid store.
std::optional<PrefMap> ParsePrefs(std::string_view text);
uint32_t Crc32(std::string_view data);

}  // namespace engine
