// Every character of every language's texts has a glyph in that language's fonts
// (the script's face or its Latin fallback), checked straight against the font files.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/text/qelto_localization.h"
#include "tests/game/text/text_table_fixture.h"

namespace bruvask_test {
namespace {

using L = bruvask::QeltoLocalization;

// Decodes UTF-8; an invalid byte becomes U+FFFD so it shows up as missing.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte such as 0xA9 matches none of them and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text counts as invalid too. Moving on by one byte lets
    // decoding pick up at the next valid start.
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the first byte's payload, 0x1F for two bytes. For C3 A9 that is 3, and 3 << 6
    // with 0x29 added gives U+00E9.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

// The text as drawn: colour tags are markup, line breaks are layout.
std::string Visible(std::string t) {
  for (size_t at = t.find('<'); at != std::string::npos; at = t.find('<', at)) {
    size_t end = t.find('>', at);
    // Without a closing > the tag is empty and matches nothing, so the < stays as visible text.
    std::string_view tag(t.data() + at, end == std::string::npos ? 0 : end - at + 1);
    if (tag.rfind("<color=", 0) == 0 || tag == "</color>") {
      // The position stays put, because the text after the tag has moved up to it and may begin
      // with another tag.
      t.erase(at, tag.size());
    } else {
      ++at;
    }
  }
  std::string out;
  for (char c : t)
    if (c != '\n') out += c;
  return out;
}

// Owns the FreeType library and each face opened through it, and keeps the faces by file and index
// so that a font is loaded once for the many characters looked up.
class Fonts {
 public:
  Fonts() { ok_ = FT_Init_FreeType(&lib_) == 0; }
  ~Fonts() {
    // Faces go before the library, since FT_Done_FreeType also frees the faces still open and
    // their handles would then be dead.
    for (auto& [k, face] : faces_) FT_Done_Face(face);
    if (ok_) FT_Done_FreeType(lib_);
  }
  bool Has(const bruvask::FontFace& f, char32_t cp) {
    FT_Face face = Open(f);
    // FreeType returns glyph index 0 for a character the face does not map.
    return face && FT_Get_Char_Index(face, cp) != 0;
  }
  FT_Face Open(const bruvask::FontFace& f) {
    // The index is part of the key because one font file can hold several faces.
    auto key = std::make_pair(f.file, f.faceIndex);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(lib_, f.file.c_str(), f.faceIndex, &face) != 0) face = nullptr;
    // A failed open is stored as null as well, so it is not tried again for every character.
    faces_[key] = face;
    return face;
  }

 private:
  FT_Library lib_ = nullptr;
  bool ok_ = false;
  std::map<std::pair<std::string, int>, FT_Face> faces_;
};

// Everything shown in language i: its entry of every list and its own name.
std::vector<std::pair<std::string, std::string>> TextsOf(size_t i) {
  std::vector<std::pair<std::string, std::string>> out;
// The included list expands each entry through these two macros, so a text list added there is
// checked without a change here.
#define TEXT_LIST(name) out.emplace_back(#name, L::name[i]);
#define NESTED_TEXT_LIST(name, entries)                     \
  for (size_t e = 0; e < L::name.size(); ++e)               \
    out.emplace_back(#name "[" + std::to_string(e) + "]", L::name[e][i]);
#include "game/text/text_lists.inc"
#undef TEXT_LIST
#undef NESTED_TEXT_LIST
  // Added by hand, as the language names do not come from the included list.
  out.emplace_back("listLanguage", L::listLanguage[i]);
  return out;
}

TEST(GlyphCoverage, EveryLanguageRendersWithItsFonts) {
  LoadRealTable();
  L::SetFonts(bruvask::NotoFontLists());
  Fonts fonts;
  for (const auto* list : {&L::listFontLangA, &L::listFontLangB}) {
    for (size_t i = 0; i < L::listLangShort.size(); ++i) {
      const bruvask::LangFont& font = (*list)[i];
      // Stops here when a font cannot be opened; otherwise every character would be reported as
      // missing and hide the cause.
      ASSERT_NE(fonts.Open(font.main), nullptr) << font.main.file << " face " << font.main.faceIndex;
      if (font.latinFallback) {
        ASSERT_NE(fonts.Open(*font.latinFallback), nullptr) << font.latinFallback->file;
      }
      // A set, so a character repeated within one text is reported once.
      std::set<std::string> missing;
      for (const auto& [name, text] : TextsOf(i)) {
        for (char32_t cp : CodePoints(Visible(text))) {
          // One of the two faces is enough, and the fallback is asked only when the main face
          // lacks the character.
          if (fonts.Has(font.main, cp) || (font.latinFallback && fonts.Has(*font.latinFallback, cp))) continue;
          char hex[16];
          std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
          missing.insert(name + " " + hex);
        }
      }
      std::string report;
      for (const std::string& m : missing) report += " " + m;
      EXPECT_TRUE(missing.empty()) << L::listLangShort[i] << " in " << font.main.file << ":" << report;
    }
  }
}

// Guards the test above against passing because the lookup accepts everything or the text helpers
// lose characters.
TEST(GlyphCoverage, ACharacterNoFontHasIsReported) {
  Fonts fonts;
  bruvask::LangFont latin = bruvask::NotoFontLists().b[0];
  EXPECT_TRUE(fonts.Has(latin.main, U'é'));
  EXPECT_FALSE(fonts.Has(latin.main, U'日'));  // Latin face, no CJK
  EXPECT_EQ(CodePoints(Visible("<color=green>Tá</color>\np")), (std::vector<char32_t>{U'T', U'á', U'p'}));
}

}  // namespace
}  // namespace bruvask_test
