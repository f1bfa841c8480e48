// Storing the country code.
#include "game/text/qelto_get_country_player.h"

#include "engine/platform/platform.h"
#include "game/state/qelto_save_load_data.h"

namespace bruvask {

std::string QeltoGetCountryPlayer::ToCountryCode(engine::SystemLanguage language) {
  return std::string(CountryCodeOf(language));
}

void QeltoGetCountryPlayer::Start() {
  std::string stored = QeltoSaveLoadData::LoadData(nameVarCodeCountry, true);
  if (!stored.empty() && stored != "Null") return;
  engine::Platform* platform = engine::Platform::Current();
  if (!platform) return;
  QeltoSaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(platform->GetSystemLanguage()), true);
}

}  // namespace bruvask
