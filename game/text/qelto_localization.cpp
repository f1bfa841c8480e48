// Loading the text table into the lists, and the language table.
#include "game/text/qelto_localization.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "game/state/languages.h"
#include "game/state/modules.h"
#include "game/text/text_table.h"

namespace bruvask {

namespace {

// The member pointer picks which text field of LanguageInfo is copied; entry i belongs to language
// i.
std::vector<std::string> LanguageColumn(std::string_view LanguageInfo::*field) {
  std::vector<std::string> out;
  for (const LanguageInfo& l : kLanguages) out.emplace_back(l.*field);
  return out;
}

std::vector<bool> SupportColumn() {
  std::vector<bool> out;
  for (const LanguageInfo& l : kLanguages) out.push_back(l.support);
  return out;
}

// Describes what ParseTextTable must find. The names come from text_lists.inc, the same list that
// declares the members in the header and assigns them in LoadTableText, so a list added there is
// expected, declared and filled together.
TextTableShape Shape() {
  TextTableShape shape;
  shape.languages = LanguageColumn(&LanguageInfo::shortCode);
  shape.gameName = QeltoLocalization::gameName;
#define TEXT_LIST(name) shape.texts.emplace_back(#name);
#define NESTED_TEXT_LIST(name, entries) shape.nested.emplace_back(#name, entries);
#include "game/text/text_lists.inc"
#undef TEXT_LIST
#undef NESTED_TEXT_LIST
  shape.placeholders["gameName"] = QeltoLocalization::gameName;
  shape.placeholders["coinBonusInvite"] = std::to_string(Modules::coinBonusInvite);
  return shape;
}

// Set only by a load that succeeded. A later failed load leaves it true, because the earlier texts
// are still in place.
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

// Empty until the first successful load.
std::string& Source() {
  static std::string source;
  return source;
}

}  // namespace

const std::string QeltoLocalization::gameName = "Bruvask";
const std::vector<std::string> QeltoLocalization::listLanguage = LanguageColumn(&LanguageInfo::name);
const std::vector<std::string> QeltoLocalization::listLangShort = LanguageColumn(&LanguageInfo::shortCode);
const std::vector<bool> QeltoLocalization::listSupport = SupportColumn();

void QeltoLocalization::LoadTableText(std::string_view json, std::string_view sourceName) {
  // Everything is checked before anything is assigned, so a bad file changes nothing.
  TextTable table = ParseTextTable(json, sourceName, Shape());
// at() finds every name here, because ParseTextTable throws unless each name in Shape was read.
#define TEXT_LIST(name) name = std::move(table.texts.at(#name));
#define NESTED_TEXT_LIST(name, entries) name = std::move(table.nested.at(#name));
#include "game/text/text_lists.inc"
#undef TEXT_LIST
#undef NESTED_TEXT_LIST
  // Comes after the assignments, so IsLoaded and LoadedFrom describe lists that are already
  // filled.
  Loaded() = true;
  Source() = sourceName;
}

void QeltoLocalization::LoadTable(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are, with no line-end translation. An empty file gets
  // through here as empty text and is then refused as invalid JSON.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TextTableError(file.string() + ": file: cannot be read");
  std::stringstream buf;
  buf << in.rdbuf();
  LoadTableText(buf.str(), file.string());
  engine::Log::Info(engine::LogLine("text table: ", file.string(), " loaded, ", listLangShort.size(), " languages"));
}

bool QeltoLocalization::IsLoaded() { return Loaded(); }

void QeltoLocalization::SetFonts(FontLists fonts) {
  // Pages index these by language without a check, so a short list is refused here.
  if (fonts.a.size() != listLangShort.size() || fonts.b.size() != listLangShort.size())
    throw TextTableError(engine::LogLine("fonts: expected one per language (", listLangShort.size(), "), got ",
                                         fonts.a.size(), " and ", fonts.b.size()));
  // Reached only when both sizes fit, so the two lists change together or not at all.
  listFontLangA = std::move(fonts.a);
  listFontLangB = std::move(fonts.b);
}

// Errors from either step go to the caller. The texts come first, so they stay loaded even when a
// font file is missing.
void QeltoLocalization::LoadAtStart(const std::filesystem::path& contentDir) {
  LoadTable(contentDir / kTableFile);
  SetFonts(NotoFontLists());
}

const std::string& QeltoLocalization::LoadedFrom() { return Source(); }

}  // namespace bruvask
