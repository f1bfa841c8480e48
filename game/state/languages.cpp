// System language to country code.
#include "game/state/languages.h"

namespace bruvask {

// The table is built on the first call and shared after that. Its codes matter to the start-up
// detection, which looks them up among the short codes in kLanguages: Catalan gives "ES" and so
// selects Español at index 4, while Czech gives "HK", which matches none and yields -1.
const std::map<engine::SystemLanguage, std::string_view>& CountryCodes() {
  using L = engine::SystemLanguage;
  // Some codes are not the country one would guess (Czech "HK", Greek "JR"); stored
  // codes and the language detection depend on these exact values.
  static const std::map<engine::SystemLanguage, std::string_view> codes = {
      {L::Afrikaans, "ZA"},
      {L::Arabic, "SA"},
      {L::Basque, "US"},
      {L::Belarusian, "BY"},
      {L::Bulgarian, "BJ"},
      {L::Catalan, "ES"},
      {L::Chinese, "CN"},
      {L::Czech, "HK"},
      {L::Danish, "DK"},
      {L::Dutch, "BE"},
      {L::English, "US"},
      {L::Estonian, "EE"},
      {L::Faroese, "FU"},
      {L::Finnish, "FI"},
      {L::French, "FR"},
      {L::German, "DE"},
      {L::Greek, "JR"},
      {L::Hebrew, "IL"},
      {L::Hungarian, "HU"},
      {L::Icelandic, "IS"},
      {L::Indonesian, "ID"},
      {L::Italian, "IT"},
      {L::Japanese, "JP"},
      {L::Korean, "KR"},
      {L::Latvian, "LV"},
      {L::Lithuanian, "LT"},
      {L::Norwegian, "NO"},
      {L::Polish, "PL"},
      {L::Portuguese, "PT"},
      {L::Romanian, "RO"},
      {L::Russian, "RU"},
      {L::SerboCroatian, "SP"},
      {L::Slovak, "SK"},
      {L::Slovenian, "SI"},
      {L::Spanish, "ES"},
      {L::Swedish, "SE"},
      {L::Thai, "TH"},
      {L::Turkish, "TR"},
      {L::Ukrainian, "UA"},
      {L::Vietnamese, "VN"},
      {L::ChineseSimplified, "CN"},
      {L::ChineseTraditional, "CN"},
      {L::Unknown, "Null"},
  };
  // The static map lasts until the program ends, so callers may hold this reference.
  return codes;
}

std::string_view CountryCodeOf(engine::SystemLanguage language) {
  const auto& codes = CountryCodes();
  auto it = codes.find(language);
  // An unlisted language gets the same text as Unknown. "Null" is no short code in kLanguages, so
  // LanguageIndexOf turns it into -1 and nothing is detected.
  return it == codes.end() ? std::string_view("Null") : it->second;
}

}  // namespace bruvask
