// The languages a device can report, and how a POSIX locale name maps to them.
#pragma once

#include <string_view>

namespace engine {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown
};

// "ru_RU.UTF-8" -> Russian, "zh_TW" -> ChineseTraditional, "C" -> Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The language of the user's environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
SystemLanguage LanguageFromEnvironment();
std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace engine
