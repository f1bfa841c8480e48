// Locale names to system languages.
#include "engine/platform/system_language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
// Turns locale names into a fixed set of languages, and those languages into English names. The
// language part of a locale is looked up in a table of codes, except for Chinese, where the rest
// of the string decides the script. The environment lookup picks one variable and sends its value
// through the same parser. Whatever finds no match ends as Unknown, so callers get a value rather
// than an error.
struct Entry {
  const char* code;
  SystemLanguage language;
};
constexpr Entry kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},    {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},     {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},  {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},    {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},    {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},    {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},  {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},    {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},   {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},      {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Indexed by the numeric value of SystemLanguage, so the order must match the enum exactly; a
// language added there needs its name at the same place here.
constexpr const char* kNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown"};
}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // Only the first entry of a colon list (LANGUAGE=ru:en) counts.
  locale = locale.substr(0, locale.find(':'));
  std::string lower;
  // tolower is undefined for negative values other than EOF, and char may be signed, hence the
  // cast.
  for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Cuts at the first separator: "pt-br" gives "pt" and "sr@latin" gives "sr". Without one the
  // whole string stays.
  std::string lang = lower.substr(0, lower.find_first_of("_-.@"));
  if (lang == "zh") {
    bool traditional = lower.find("_tw") != std::string::npos || lower.find("-tw") != std::string::npos ||
                       lower.find("_hk") != std::string::npos || lower.find("-hk") != std::string::npos ||
                       lower.find("hant") != std::string::npos;
    // "zh_HK" and "zh-Hant" come out traditional, plain "zh" and "zh_CN" simplified; the generic
    // Chinese value is never returned here.
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  for (const auto& e : kCodes)
    if (lang == e.code) return e.language;
  return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      std::string_view s(v);
      // The C locale names no language, so the search moves on to the next variable; the prefix
      // test catches "C.UTF-8".
      if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
      // The first variable to get here decides, even when the table lacks its language:
      // LANGUAGE=xx with LANG=de_DE gives Unknown.
      return LanguageFromLocale(s);
    }
  }
  return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
  auto i = static_cast<size_t>(language);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

}  // namespace engine
