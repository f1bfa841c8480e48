// QeltoLocalization: every text the game shows, in eleven languages, and the two fonts
// per language. A page shows list[Modules::indexLanguage] in listFontLangA (headings,
// captions, values) or listFontLangB (notes) at the same index.
//
// The texts come from the text table file (content/text/texts.json), loaded and
// checked once at start; until then every list is empty.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/scene_refs.h"
#include "game/text/font_face.h"

namespace bruvask {

class QeltoLocalization {
 public:
  QeltoLocalization() = delete;

  static const std::string gameName;
  // The language table, in index order.
  static const std::vector<std::string> listLanguage;
  static const std::vector<std::string> listLangShort;
  static const std::vector<bool> listSupport;

  // Filled at start from content and the engine's fonts.
  static inline std::vector<SpriteRef> listIconLang;
  static inline std::vector<LangFont> listFontLangA;
  static inline std::vector<LangFont> listFontLangB;

#define TEXT_LIST(name) static inline std::vector<std::string> name;
#define NESTED_TEXT_LIST(name, entries) static inline std::vector<std::vector<std::string>> name;
#include "game/text/text_lists.inc"
#undef TEXT_LIST
#undef NESTED_TEXT_LIST

  // The table file below the content folder.
  static constexpr std::string_view kTableFile = "text/texts.json";

  // Reads and checks the table; on any problem throws TextTableError naming the file
  // and the text, and leaves the lists as they were.
  static void LoadTable(const std::filesystem::path& file);
  static void LoadTableText(std::string_view json, std::string_view sourceName);
  static bool IsLoaded();
  // The source name the lists were last loaded from (a file's path for LoadTable).
  static const std::string& LoadedFrom();
  static void SetFonts(FontLists fonts);
  // At program start: the table from the content folder and the Noto fonts.
  static void LoadAtStart(const std::filesystem::path& contentDir);
};

}  // namespace bruvask
