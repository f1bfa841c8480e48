// QeltoGetCountryPlayer: stores the player's country code, derived from the system
// language, once; a real stored code is never replaced, "Null" is tried again, and
// a code no language maps to is taken again.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/platform/system_language.h"
#include "game/state/languages.h"

namespace bruvask {

class QeltoGetCountryPlayer : public engine::BehaviourT<QeltoGetCountryPlayer> {
 public:
  std::string nameVarCodeCountry = "CodeCountry";

  static inline const std::map<engine::SystemLanguage, std::string_view>& COUTRY_CODES = CountryCodes();

  // The code for a system language; "Null" for one the map does not list.
  static std::string ToCountryCode(engine::SystemLanguage language);
  // Whether some system language maps to code ("Null" included).
  static bool IsCountryCode(std::string_view code);

  void Start() override;
};

}  // namespace bruvask
