// libFuzzer target for the start-up load of the saved data (Modules::LoadDataSave):
// the totals, levels, settings, the run's resume point, the mission and challenge
// texts and the first-time bonus, as the preference store holds them. Whatever is
// stored, the load keeps every value within the range the game holds it in, and it
// corrects the store so that the next start reads the same values again.
//
// The input is lines: "key=value" is stored as the game stores it (with its checked
// copy, so it verifies), "key:=value" as given with no copy made (a hand edit; a
// copy of one's own is "keymh:=..."), "key#=number" as a plain integer. The line
// "SystemLanguage#=n" is no key: it makes the system's language the n-th one known.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/state/game_settings.h"
#include "game/state/languages.h"
#include "game/state/local_clock.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoSaveLoadData;

constexpr const char* kDeviceId = "fuzzdevice01";

engine::HeadlessPlatform* platform = nullptr;

void Store(std::string_view input) {
  engine::PreferenceStore& prefs = platform->Prefs();
  prefs.DeleteAll();
  QeltoSaveLoadData::khoaBiMat = QeltoSaveLoadData::DeviceKey(kDeviceId);
  platform->OverrideSystemLanguage(engine::SystemLanguage::Unknown);
  QeltoSaveLoadData::SaveGroup group;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    if (key.back() == '#') {
      key.remove_suffix(1);
      const long number = std::strtol(std::string(value).c_str(), nullptr, 10);
      if (key == "SystemLanguage") {
        const long count = static_cast<long>(engine::SystemLanguage::Unknown) + 1;
        platform->OverrideSystemLanguage(static_cast<engine::SystemLanguage>(((number % count) + count) % count));
        continue;
      }
      prefs.SetInt(key, static_cast<int32_t>(number));
    } else if (key.back() == ':') {
      key.remove_suffix(1);
      prefs.SetString(key, value);
    } else {
      QeltoSaveLoadData::SaveData(key, value, true);
    }
  }
}

// What the load gives the game, as one comparable value.
auto Loaded() {
  return std::make_tuple(
      Modules::totalScore, Modules::totalCoin, Modules::totalKey, Modules::totalSkis, Modules::totalHeadStart,
      Modules::totalScoreBooster, Modules::codeHeroUse, Modules::codeSkisUse, Modules::levelUpgradeRocket,
      Modules::levelUpgradePower, Modules::levelUpgradeMagnet, Modules::levelUpgradeXPoint, Modules::levelUpgradeCable,
      Modules::levelUpgradeSkis, Modules::listHeroUnlock, Modules::listSkisUnlock, Modules::indexLanguage,
      Modules::volumeBackground, Modules::volumeAction, Modules::reducedEffect, Modules::valueSensitivity,
      Modules::countryEnemy, Modules::curvedWorld, Modules::clickRate, Modules::indexTypeTerrain,
      Modules::indexRunTerrain, Modules::pointRunTerrain, Modules::pointHeroTerrain, Modules::listCodeTerrain,
      Modules::gameGuide, Modules::dataMissionsUse, Modules::dataChallengeUse, Modules::dataMissionsOld,
      Modules::dataChallengeOld, Modules::bonusFirst, Modules::bonusWin, Modules::totalWin);
}

bool In(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

void CheckRanges() {
  FUZZ_CHECK(Modules::totalScore >= 0 && Modules::totalCoin >= 0 && Modules::totalKey >= 0, "totals");
  FUZZ_CHECK(In(Modules::totalSkis, 0, Modules::maxHoverboard), "hoverboards");
  FUZZ_CHECK(In(Modules::totalHeadStart, 0, Modules::maxHeadstart), "head starts");
  FUZZ_CHECK(In(Modules::totalScoreBooster, 0, Modules::maxScorebooster), "score boosters");
  for (int level : {Modules::levelUpgradeRocket, Modules::levelUpgradePower, Modules::levelUpgradeMagnet,
                    Modules::levelUpgradeXPoint, Modules::levelUpgradeCable, Modules::levelUpgradeSkis})
    FUZZ_CHECK(In(level, 0, Modules::maxLevelItem), "upgrade level " + std::to_string(level));
  FUZZ_CHECK(In(Modules::indexLanguage, 0, bruvask::kLanguageCount - 1), "language");
  FUZZ_CHECK(bruvask::kLanguages[static_cast<size_t>(Modules::indexLanguage)].support, "a supported language");
  for (int flag : {Modules::volumeBackground, Modules::volumeAction, Modules::countryEnemy, Modules::curvedWorld,
                   Modules::clickRate, Modules::autoCheckLang, Modules::bonusFirst})
    FUZZ_CHECK(In(flag, 0, 1), "a setting of 0 or 1");
  FUZZ_CHECK(In(Modules::reducedEffect, 0, 2) && In(Modules::valueSensitivity, 0, 100), "settings");
  FUZZ_CHECK(Modules::indexTypeTerrain >= 0 && Modules::indexRunTerrain >= 0, "resume point indexes");
  FUZZ_CHECK(Modules::pointRunTerrain >= -2147483.0f && Modules::pointRunTerrain <= 2147483.0f, "resume point");
  FUZZ_CHECK(Modules::pointHeroTerrain >= -25.0f && Modules::pointHeroTerrain <= 10.0f, "resume height");
  FUZZ_CHECK(Modules::gameGuide == "YES" || Modules::gameGuide == "NO", Modules::gameGuide);
  FUZZ_CHECK(Modules::bonusWin >= 0 && Modules::totalWin >= 0, "bonus");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  bruvask::LocalClock::SetForTesting(bruvask::LocalDateTime{2026, 3, 7, 10, 30, 15});
  platform = new engine::HeadlessPlatform(std::filesystem::path());  // a store in memory only
  platform->OverrideDeviceId(kDeviceId);
  platform->OverrideSystemLanguage(engine::SystemLanguage::Unknown);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Store(std::string_view(reinterpret_cast<const char*>(data), size));
  Modules::RestoreInitialValues();
  QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
  Modules::LoadDataSave();
  CheckRanges();
  const auto first = Loaded();
  // The next start, on the store as the load left it.
  Modules::RestoreInitialValues();
  QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
  Modules::LoadDataSave();
  FUZZ_CHECK(Loaded() == first, "a second start reads other values than the first");
  return 0;
}
