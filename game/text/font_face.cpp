// The per-language Noto font choice.
#include "game/text/font_face.h"

#include <string_view>

#include "game/state/languages.h"

namespace bruvask {

namespace {

using engine::FontScript;
using engine::FontWeight;

// Faces of NotoSansCJK-*.ttc.
constexpr int kCjkJapanese = 0;
// Face order inside the .ttc matters: ForLanguage passes these indexes on as FontFace::faceIndex.
constexpr int kCjkKorean = 1;
constexpr int kCjkSimplifiedChinese = 2;

// Joins family, weight and extension into the file name to look up: "NotoSansCJK", bold and ".ttc"
// give "NotoSansCJK-Bold.ttc".
FontFace Face(std::string_view family, bool bold, std::string_view ext, std::string_view package, int face = 0) {
  std::string file(family);
  file += bold ? "-Bold" : "-Regular";
  file += ext;
  return {engine::FindFontFile(file, std::string(package)), face, bold};
}

LangFont ForLanguage(std::string_view code, bool bold) {
  LangFont f;
  f.weight = bold ? FontWeight::Bold : FontWeight::Regular;
  // Looked up for every language, since it serves either as the main face or as the Latin
  // fallback.
  FontFace latin = Face("NotoSans", bold, ".ttf", "fonts-noto-core");
  if (code == "SA") {
    f.script = FontScript::Arabic;
    f.main = Face("NotoSansArabic", bold, ".ttf", "fonts-noto-core");
  } else if (code == "JP" || code == "KR" || code == "CN") {
    f.script = code == "JP" ? FontScript::Japanese : code == "KR" ? FontScript::Korean : FontScript::ChineseSimplified;
    int face = code == "JP" ? kCjkJapanese : code == "KR" ? kCjkKorean : kCjkSimplifiedChinese;
    f.main = Face("NotoSansCJK", bold, ".ttc", "fonts-noto-cjk", face);
  } else {
    // Every code not named above lands here, an unknown one included.
    f.script = FontScript::Latin;
    f.main = latin;
    // Returns before the fallback is set: the main face is already the Latin one.
    return f;
  }
  f.latinFallback = latin;
  return f;
}

}  // namespace

FontLists NotoFontLists() {
  FontLists lists;
  // Walks kLanguages in order, so entry i of both lists belongs to language i, as SetFonts and the
  // pages expect.
  for (const LanguageInfo& lang : kLanguages) {
    lists.a.push_back(ForLanguage(lang.shortCode, true));
    lists.b.push_back(ForLanguage(lang.shortCode, false));
  }
  return lists;
}

}  // namespace bruvask
