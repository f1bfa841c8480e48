// The per-language Noto font choice.
#include "game/text/font_face.h"

#include <string_view>

#include "game/state/languages.h"

namespace bruvask {

namespace {

constexpr std::string_view kNotoDir = "/usr/share/fonts/truetype/noto/";
constexpr std::string_view kNotoCjkDir = "/usr/share/fonts/opentype/noto/";

// Faces of NotoSansCJK-*.ttc.
constexpr int kCjkJapanese = 0;
constexpr int kCjkKorean = 1;
constexpr int kCjkSimplifiedChinese = 2;

FontFace Face(std::string_view dir, std::string_view family, bool bold, std::string_view ext, int face = 0) {
  std::string file(dir);
  file += family;
  file += bold ? "-Bold" : "-Regular";
  file += ext;
  return {file, face, bold};
}

LangFont ForLanguage(std::string_view code, bool bold) {
  FontFace latin = Face(kNotoDir, "NotoSans", bold, ".ttf");
  if (code == "SA") return {Face(kNotoDir, "NotoSansArabic", bold, ".ttf"), latin};
  if (code == "JP") return {Face(kNotoCjkDir, "NotoSansCJK", bold, ".ttc", kCjkJapanese), latin};
  if (code == "KR") return {Face(kNotoCjkDir, "NotoSansCJK", bold, ".ttc", kCjkKorean), latin};
  if (code == "CN") return {Face(kNotoCjkDir, "NotoSansCJK", bold, ".ttc", kCjkSimplifiedChinese), latin};
  return {latin, std::nullopt};
}

}  // namespace

FontLists NotoFontLists() {
  FontLists lists;
  for (const LanguageInfo& lang : kLanguages) {
    lists.a.push_back(ForLanguage(lang.shortCode, true));
    lists.b.push_back(ForLanguage(lang.shortCode, false));
  }
  return lists;
}

}  // namespace bruvask
