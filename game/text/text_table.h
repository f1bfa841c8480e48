// The text table file: reading it and checking every entry, so a translator's slip
// (a missing language, an empty text, a broken colour tag, a lost number) stops the
// game at start with the file and the text's name instead of showing up on screen.
//
// File layout (JSON): "languages" (the short codes in index order), "gameName",
// "placeholders" (notes for translators), "texts" {name: {code: text}} and
// "nested" {name: [{code: text}, ...]}. Texts may hold "{gameName}" and
// "{coinBonusInvite}", replaced at load.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bruvask {

class TextTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the game expects the file to hold.
struct TextTableShape {
  std::vector<std::string> languages;             // short codes, index order; the first is the reference
  std::string gameName;                           // must match the file's
  std::vector<std::string> texts;                 // names of the plain lists
  std::vector<std::pair<std::string, int>> nested;  // names of the nested lists and their entry counts
  std::map<std::string, std::string> placeholders;  // "gameName" -> "Bruvask", ...
};

struct TextTable {
  std::map<std::string, std::vector<std::string>> texts;                 // name -> one text per language
  std::map<std::string, std::vector<std::vector<std::string>>> nested;  // name -> entries -> languages
};

// Parses and checks a whole file's text; source names the file in errors.
TextTable ParseTextTable(std::string_view json, std::string_view source, const TextTableShape& shape);

// The problem with one translated text next to its reference (English) text, or the
// empty text when there is none. The reference itself is checked with itself.
std::string CheckTranslation(std::string_view reference, std::string_view text,
                             const std::map<std::string, std::string>& placeholders);

}  // namespace bruvask
