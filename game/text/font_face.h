// Fonts as the text table hands them to pages: a font file, the face inside it, and
// the face that fills in Latin letters, digits and punctuation a script's face lacks.
// The engine's text layer turns these into its own fonts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bruvask {

struct FontFace {
  std::string file;
  int faceIndex = 0;  // face inside a collection (.ttc); 0 for a single-face file
  bool bold = false;
  bool operator==(const FontFace&) const = default;
};

struct LangFont {
  FontFace main;
  std::optional<FontFace> latinFallback;
  bool operator==(const LangFont&) const = default;
};

// One font per language, in language-index order, for headings (a) and notes (b).
struct FontLists {
  std::vector<LangFont> a;
  std::vector<LangFont> b;
};

// The Noto fonts of Debian's fonts-noto-core and fonts-noto-cjk: Noto Sans for the
// Latin, Cyrillic and Vietnamese languages, Noto Sans Arabic, and the Japanese, Korean
// and Simplified Chinese faces of Noto Sans CJK. Headings are bold, notes regular.
FontLists NotoFontLists();

}  // namespace bruvask
