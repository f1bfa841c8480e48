// The saved keys of Modules: the start-up load, the savers, the stored dates and the
// swipe sensitivity.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "game/state/languages.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "game/state/save_keys.h"
#include "game/state/swipe_thresholds.h"

namespace bruvask {

namespace {

engine::PreferenceStore* Prefs() {
  engine::Platform* p = engine::Platform::Current();
  return p ? &p->Prefs() : nullptr;
}

// The checked value under key, or def when it is absent or does not verify.
std::string Load(std::string_view key, std::string_view def) {
  std::string v = QeltoSaveLoadData::LoadData(key, true);
  if (!v.empty()) return v;
  if (engine::PreferenceStore* prefs = Prefs(); prefs && prefs->HasKey(key))
    engine::Log::Info(engine::LogLine("saved data: ", key, " does not verify; using its default"));
  return std::string(def);
}

int LoadInt(std::string_view key, std::string_view def) { return Modules::IntParseFast(Load(key, def)); }

void Save(std::string_view key, std::string_view value) { QeltoSaveLoadData::SaveData(key, value, true); }

void SaveInt(std::string_view key, int value) { Save(key, std::to_string(value)); }

// Counts pass through a 32-bit float on their way out: exact up to 16,777,216.
void SaveCount(std::string_view key, int value) { SaveInt(key, engine::RoundToInt(static_cast<float>(value))); }

// Splits on sep and keeps empty pieces ("a;;b" has three).
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  while (true) {
    size_t at = s.find(sep, from);
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(from));
      return out;
    }
    out.emplace_back(s.substr(from, at - from));
    from = at + 1;
  }
}

std::string Join(const std::vector<std::string>& pieces, char sep) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += sep;
    out += pieces[i];
  }
  return out;
}

// A missing piece reads as the empty text, which parses as 0: a short list never
// indexes past its end.
const std::string& Piece(const std::vector<std::string>& pieces, size_t i) {
  static const std::string kEmpty;
  return i < pieces.size() ? pieces[i] : kEmpty;
}

// Thousandths, with an optional leading hyphen-minus; every hyphen-minus is dropped
// before parsing, as earlier builds did.
float ParseThousandths(const std::string& text) {
  if (!text.empty() && text[0] == '-') {
    std::string digits;
    for (char c : text)
      if (c != '-') digits += c;
    return -(static_cast<float>(Modules::IntParseFast(digits)) / 1000.0f);
  }
  return static_cast<float>(Modules::IntParseFast(text)) / 1000.0f;
}

void SaveThousandths(std::string_view key, float value) { SaveInt(key, engine::RoundToInt(value * 1000.0f)); }

std::string DateText(const LocalDateTime& d) {
  return std::to_string(d.day) + ";" + std::to_string(d.month) + ";" + std::to_string(d.year);
}

std::string DateKey(std::string_view prefix, std::string_view part) {
  std::string k(prefix);
  k += part;
  return k;
}

// The language the system language names, when it is one of ours and supported.
int DetectLanguage() {
  engine::Platform* p = engine::Platform::Current();
  if (!p) return -1;
  int index = LanguageIndexOf(CountryCodeOf(p->GetSystemLanguage()));
  if (index < 0 || !kLanguages[static_cast<size_t>(index)].support) return -1;
  return index;
}

}  // namespace

void Modules::LoadDataSave() {
  engine::Platform* platform = engine::Platform::Current();
  if (!platform) {
    engine::Log::Error("start-up load: no platform; keeping the initial values");
    return;
  }
  // 1. Bind the copies to this device.
  QeltoSaveLoadData::khoaBiMat = QeltoSaveLoadData::DeviceKey(platform->DeviceId());

  // 2-6. Banked totals, chosen hero and board, upgrade levels, owned codes.
  totalScore = static_cast<float>(LoadInt(keys::kScore, std::to_string(engine::RoundToInt(totalScore))));
  totalCoin = LoadInt(keys::kCoin, "0");
  totalKey = LoadInt(keys::kKey, "0");
  totalSkis = LoadInt(keys::kSkis, "5");
  totalHeadStart = LoadInt(keys::kHeadStart, "3");
  totalScoreBooster = LoadInt(keys::kScoreBooster, "0");
  codeHeroUse = Load(keys::kBodyHero, "001");
  codeSkisUse = Load(keys::kSkisHero, "001");
  levelUpgradeRocket = LoadInt(keys::kLevelRocket, "0");
  levelUpgradePower = LoadInt(keys::kLevelPower, "0");
  levelUpgradeMagnet = LoadInt(keys::kLevelMagnet, "0");
  levelUpgradeXPoint = LoadInt(keys::kLevelXPoint, "0");
  levelUpgradeCable = LoadInt(keys::kLevelCable, "0");
  levelUpgradeSkis = LoadInt(keys::kLevelSkis, "0");
  listHeroUnlock = Split(Load(keys::kHeroUnlock, "001"), ';');
  listSkisUnlock = Split(Load(keys::kSkisUnlock, "001"), ';');

  // 7. While the flag is set, take the language from the system language once.
  autoCheckLang = LoadInt(keys::kCheckLanguage, "1");
  bool detected = false;
  if (autoCheckLang == 1) {
    int index = DetectLanguage();
    if (index >= 0) {
      indexLanguage = index;
      autoCheckLang = 0;
      SaveCheckLanguage();
      detected = true;
    }
  }
  // 8. Otherwise the stored language.
  if (!detected) {
    int index = LanguageIndexOf(Load(keys::kSetLanguage, "EN"));
    if (index < 0) index = 0;
    if (index < kLanguageCount && kLanguages[static_cast<size_t>(index)].support) indexLanguage = index;
  }
  // 9. The other settings.
  if (indexLanguage < 0) indexLanguage = 0;
  volumeBackground = LoadInt(keys::kSetVolumeBG, "1");
  volumeAction = LoadInt(keys::kSetVolumeAT, "1");
  reducedEffect = LoadInt(keys::kReducedEffect, "0");
  valueSensitivity = LoadInt(keys::kSensitivity, "60");
  countryEnemy = LoadInt(keys::kCountryEnemy, "1");
  curvedWorld = LoadInt(keys::kCurvedWorld, "1");
  clickRate = LoadInt(keys::kRateGame, "0");
  // A detection that succeeds on a later start (the system language changed) must not
  // wipe the settings the player chose: they are read above and saved back with the
  // detected language.
  if (detected) SaveSettingValue();

  // 10. A new route-data version drops the resume point of the old one.
  if (engine::PreferenceStore* prefs = Prefs(); prefs && prefs->GetInt(keys::kVersionCode, 0) != versionCode) {
    prefs->SetInt(keys::kVersionCode, versionCode);
    prefs->Flush();
    QeltoSaveLoadData::DeleteVar(keys::kIndexRunTerrain);
    QeltoSaveLoadData::DeleteVar(keys::kIndexTypeTerrain);
    QeltoSaveLoadData::DeleteVar(keys::kPointRunTerrain);
    QeltoSaveLoadData::DeleteVar(keys::kCodeRunTerrain);
  }

  // 11-14. The resume point and the guide.
  indexTypeTerrain = LoadInt(keys::kIndexTypeTerrain, "0");
  indexRunTerrain = LoadInt(keys::kIndexRunTerrain, "0");
  pointRunTerrain = ParseThousandths(Load(keys::kPointRunTerrain, "0"));
  pointHeroTerrain = ParseThousandths(Load(keys::kPointHeroTerrain, "0"));
  listCodeTerrain = Load(keys::kCodeRunTerrain, "");
  gameGuide = Load(keys::kGameGuide, "YES");
  if (gameGuide.empty()) gameGuide = "YES";

  // 15. Daily rollover.
  LocalDateTime today = LocalClock::Now();
  std::vector<std::string> day = Split(Load(keys::kOldDay, "1;1;2000"), ';');
  if (IntParseFast(Piece(day, 0)) == today.day && IntParseFast(Piece(day, 1)) == today.month &&
      IntParseFast(Piece(day, 2)) == today.year) {
    newMissions = false;
    newChallenge = false;
  } else {
    newMissions = true;
    newChallenge = true;
    Save(keys::kOldDay, DateText(today));
  }

  // 16-17. Missions, challenges and the first-time bonus.
  dataMissionsUse = Load(keys::kDataMissions, "");
  dataChallengeUse = Load(keys::kDataChallenge, "");
  dataMissionsOld = Load(keys::kDataMissionsOld, "");
  dataChallengeOld = Load(keys::kDataChallengeOld, "");
  std::vector<std::string> bonus = Split(Load(keys::kBonusWinFirst, "0;0;0"), ';');
  bonusFirst = IntParseFast(Piece(bonus, 0));
  bonusWin = IntParseFast(Piece(bonus, 1));
  totalWin = IntParseFast(Piece(bonus, 2));
}

void Modules::SaveScore() { SaveInt(keys::kScore, engine::RoundToInt(totalScore)); }
void Modules::SaveCoin() { SaveCount(keys::kCoin, totalCoin); }
void Modules::SaveKey() { SaveCount(keys::kKey, totalKey); }
void Modules::SaveSkis() { SaveCount(keys::kSkis, totalSkis); }
void Modules::SaveHeadStart() { SaveCount(keys::kHeadStart, totalHeadStart); }
void Modules::SaveScoreBooster() { SaveCount(keys::kScoreBooster, totalScoreBooster); }
void Modules::SaveBodyHero() { Save(keys::kBodyHero, codeHeroUse); }
void Modules::SaveSkisHero() { Save(keys::kSkisHero, codeSkisUse); }
void Modules::SaveLevelPower() { SaveInt(keys::kLevelPower, levelUpgradePower); }
void Modules::SaveLevelRocket() { SaveInt(keys::kLevelRocket, levelUpgradeRocket); }
void Modules::SaveLevelXPoint() { SaveInt(keys::kLevelXPoint, levelUpgradeXPoint); }
void Modules::SaveLevelMagnet() { SaveInt(keys::kLevelMagnet, levelUpgradeMagnet); }
void Modules::SaveLevelSkis() { SaveInt(keys::kLevelSkis, levelUpgradeSkis); }
void Modules::SaveLevelCable() { SaveInt(keys::kLevelCable, levelUpgradeCable); }
void Modules::SaveListHeroUnlock() { Save(keys::kHeroUnlock, Join(listHeroUnlock, ';')); }
void Modules::SaveListSkisUnlock() { Save(keys::kSkisUnlock, Join(listSkisUnlock, ';')); }

void Modules::SaveSettingValue() {
  int language = indexLanguage;
  if (language < 0 || language >= kLanguageCount) {
    engine::Log::Error(engine::LogLine("settings: language index ", language, " out of range; saving English"));
    language = 0;
  }
  Save(keys::kSetLanguage, kLanguages[static_cast<size_t>(language)].shortCode);
  SaveInt(keys::kSetVolumeBG, volumeBackground);
  SaveInt(keys::kSetVolumeAT, volumeAction);
  SaveInt(keys::kReducedEffect, reducedEffect);
  SaveInt(keys::kSkyEffect, skyEffect);
  SaveInt(keys::kSensitivity, valueSensitivity);
  SaveInt(keys::kCountryEnemy, countryEnemy);
  SaveInt(keys::kCurvedWorld, curvedWorld);
}

void Modules::SaveCheckLanguage() { SaveInt(keys::kCheckLanguage, autoCheckLang); }
void Modules::SaveRateGame() { SaveInt(keys::kRateGame, clickRate); }
void Modules::SaveGameGuide() { Save(keys::kGameGuide, gameGuide); }
void Modules::SaveDataMissions() { Save(keys::kDataMissions, dataMissionsUse); }
void Modules::SaveDataChallenge() { Save(keys::kDataChallenge, dataChallengeUse); }
void Modules::SaveDataMissionsOld() { Save(keys::kDataMissionsOld, dataMissionsOld); }
void Modules::SaveDataChallengeOld() { Save(keys::kDataChallengeOld, dataChallengeOld); }
void Modules::SaveIndexTypeTerrain() { SaveInt(keys::kIndexTypeTerrain, indexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { SaveInt(keys::kIndexRunTerrain, indexRunTerrain); }
void Modules::SavePointRunTerrain() { SaveThousandths(keys::kPointRunTerrain, pointRunTerrain); }
void Modules::SavePointHeroTerrain() { SaveThousandths(keys::kPointHeroTerrain, pointHeroTerrain); }
void Modules::SaveCodeRunTerrain() { Save(keys::kCodeRunTerrain, listCodeTerrain); }

void Modules::SaveBonusWinFirst() {
  Save(keys::kBonusWinFirst,
       std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" + std::to_string(totalWin));
}

void Modules::SaveNewDateTime(std::string_view prefix) {
  engine::PreferenceStore* prefs = Prefs();
  if (!prefs) return;
  LocalDateTime now = LocalClock::Now();
  prefs->SetInt(DateKey(prefix, keys::kYear), now.year);
  prefs->SetInt(DateKey(prefix, keys::kMonth), now.month);
  prefs->SetInt(DateKey(prefix, keys::kDay), now.day);
  prefs->SetInt(DateKey(prefix, keys::kHour), now.hour);
  prefs->SetInt(DateKey(prefix, keys::kMinute), now.minute);
  prefs->SetInt(DateKey(prefix, keys::kSecond), now.second);
  prefs->Flush();
}

LocalDateTime Modules::LoadOldDateTime(std::string_view prefix) {
  LocalDateTime now = LocalClock::Now();
  engine::PreferenceStore* prefs = Prefs();
  if (!prefs) return now;
  LocalDateTime stored;
  stored.year = prefs->GetInt(DateKey(prefix, keys::kYear), now.year);
  stored.month = prefs->GetInt(DateKey(prefix, keys::kMonth), now.month);
  stored.day = prefs->GetInt(DateKey(prefix, keys::kDay), now.day);
  stored.hour = prefs->GetInt(DateKey(prefix, keys::kHour), now.hour);
  stored.minute = prefs->GetInt(DateKey(prefix, keys::kMinute), now.minute);
  stored.second = prefs->GetInt(DateKey(prefix, keys::kSecond), now.second);
  if (!stored.IsValid()) {
    // Hand-edited parts (month 13, hour 25) name no moment; count from now instead.
    engine::Log::Info(engine::LogLine("saved data: date ", prefix, " is not a real date; using now"));
    return now;
  }
  return stored;
}

void Modules::UpdateValueSensitivity() {
  int r = engine::RoundToInt((50.0f - static_cast<float>(valueSensitivity)) / 5.0f);
  SwipeThresholds& t = SwipeThresholds::MainGame();
  t.minSwipeDistX = t.originSwipeDistX + static_cast<float>(r);
  t.minSwipeDistY = t.originSwipeDistY + static_cast<float>(r);
  t.Changed();
}

}  // namespace bruvask
