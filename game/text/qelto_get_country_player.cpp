// Storing the country code.
#include "game/text/qelto_get_country_player.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/state/qelto_save_load_data.h"

namespace bruvask {

std::string QeltoGetCountryPlayer::ToCountryCode(engine::SystemLanguage language) {
  return std::string(CountryCodeOf(language));
}

bool QeltoGetCountryPlayer::IsCountryCode(std::string_view code) {
  // The map is keyed by language and the code is its value, so this scans instead of looking up.
  for (const auto& [language, c] : COUTRY_CODES)
    if (c == code) return true;
  return false;
}

void QeltoGetCountryPlayer::Start() {
  const std::string stored = QeltoSaveLoadData::LoadData(nameVarCodeCountry, true);
  // IsCountryCode accepts "Null" too, so it is ruled out first; otherwise a stored "Null" would
  // never be tried again.
  if (!stored.empty() && stored != "Null") {
    if (IsCountryCode(stored)) return;
    // No language maps to it, so this game never wrote it: take the code again.
    engine::Log::Info(engine::LogLine("saved data: ", nameVarCodeCountry, " holds \"", stored,
                                      "\", which is no country code; storing it again"));
  }
  engine::Platform* platform = engine::Platform::Current();
  // Nothing is written without a platform, so the next Start tries again.
  if (!platform) return;
  // This may store "Null" for an unlisted language; the next Start then repeats the attempt.
  QeltoSaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(platform->GetSystemLanguage()), true);
}

}  // namespace bruvask
