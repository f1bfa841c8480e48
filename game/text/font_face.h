// Fonts as the text table hands them to pages. A language's font is the engine's
// standard font for its script and weight (which text widgets draw with), plus the
// files behind it: the script's face and the face that fills in Latin letters, digits
// and punctuation the script's face lacks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/system_fonts.h"

namespace bruvask {

struct FontFace {
  std::string file;
  int faceIndex = 0;  // face inside a collection (.ttc); 0 for a single-face file
  bool bold = false;
  bool operator==(const FontFace&) const = default;
};

struct LangFont {
  engine::FontScript script = engine::FontScript::Latin;
  engine::FontWeight weight = engine::FontWeight::Regular;
  FontFace main;
  std::optional<FontFace> latinFallback;
  bool operator==(const LangFont&) const = default;

  // The engine font for a text widget (made once per script and weight).
  std::shared_ptr<engine::Font> EngineFont() const { return engine::StandardFont(script, weight); }
};

// One font per language, in language-index order, for headings (a) and notes (b).
struct FontLists {
  std::vector<LangFont> a;
  std::vector<LangFont> b;
};

// The Noto fonts of Debian's fonts-noto-core and fonts-noto-cjk: Noto Sans for the
// Latin, Cyrillic and Vietnamese languages, Noto Sans Arabic, and the Japanese, Korean
// and Simplified Chinese faces of Noto Sans CJK. Headings are bold, notes regular.
// Throws std::runtime_error naming the package when a font file is missing.
FontLists NotoFontLists();

}  // namespace bruvask
