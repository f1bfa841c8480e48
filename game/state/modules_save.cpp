// The saved keys of Modules: the start-up load, the savers, the stored dates and the
// swipe sensitivity.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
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
  if (QeltoSaveLoadData::FailsCheck(key))
    engine::Log::Info(engine::LogLine("saved data: ", key, " does not verify; using its default"));
  return std::string(def);
}

// A whole number as the savers write it: decimal digits after an optional leading
// hyphen-minus. Far beyond the int range it stops growing (the caller clamps).
// nullopt: the text is no such number.
std::optional<int64_t> ParseWhole(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    if (v < (int64_t{1} << 40)) v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

// A stored value the game could not have written: say so and write the value now in
// use over it, so the next start reads it quietly.
void Correct(std::string_view key, std::string_view stored, const std::string& now) {
  engine::Log::Info(
      engine::LogLine("saved data: ", key, " holds \"", stored, "\", which is out of range; using ", now));
  QeltoSaveLoadData::SaveData(key, now, true);
}

// A stored whole number within lo..hi: beyond a bound it is that bound, a text that is
// no number is the default; either way the store is corrected.
int LoadRanged(std::string_view key, std::string_view def, int lo, int hi) {
  const std::string text = Load(key, def);
  const std::optional<int64_t> parsed = ParseWhole(text);
  const int64_t fallback = ParseWhole(def).value_or(lo);
  const int value = static_cast<int>(std::clamp<int64_t>(parsed.value_or(fallback), lo, hi));
  if (!parsed || *parsed != value) Correct(key, text, std::to_string(value));
  return value;
}

void Save(std::string_view key, std::string_view value) { QeltoSaveLoadData::SaveData(key, value, true); }

void SaveInt(std::string_view key, int value) { Save(key, std::to_string(value)); }

// Counts pass through a 32-bit float on their way out: exact up to 16,777,216. The
// float nearest the int range's top is one past it, and stays at the top.
int ThroughFloat(float value) {
  if (value >= 2147483648.0f) return INT_MAX;
  if (value < -2147483648.0f) return INT_MIN;
  return engine::RoundToInt(value);
}

void SaveCount(std::string_view key, int value) { SaveInt(key, ThroughFloat(static_cast<float>(value))); }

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
// before parsing, as earlier builds did. nullopt: no number.
std::optional<float> ParseThousandths(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  std::string digits;
  for (char c : text)
    if (!(negative && c == '-')) digits += c;
  if (digits.empty() || digits[0] == '-') return std::nullopt;
  const std::optional<int64_t> v = ParseWhole(digits);
  if (!v) return std::nullopt;
  const float value = static_cast<float>(*v) / 1000.0f;
  return negative ? -value : value;
}

// A stored point in thousandths; one that is no number, or outside lo..hi, is 0 and
// the store is corrected.
float LoadThousandths(std::string_view key, float lo, float hi) {
  const std::string text = Load(key, "0");
  const std::optional<float> v = ParseThousandths(text);
  if (v && *v >= lo && *v <= hi) return *v;
  Correct(key, text, "0");
  return 0;
}

// The ground the hero stood on when the resume point was taken: the road at 0, the
// pit floor at -22 and the roofs of what stands on the road (a train's is under 4).
// Outside this band the hero would be placed far below the road, where he dies at
// once, or so high that he never comes down and the run never ends.
constexpr float kLowestGround = -25;
constexpr float kHighestGround = 10;
// The start counter stops here.
constexpr int kMostStarts = 1000;

void SaveThousandths(std::string_view key, float value) { SaveInt(key, ThroughFloat(value * 1000.0f)); }

std::string DateText(const LocalDateTime& d) {
  return std::to_string(d.day) + ";" + std::to_string(d.month) + ";" + std::to_string(d.year);
}

std::string DateKey(std::string_view prefix, std::string_view part) {
  std::string k(prefix);
  k += part;
  return k;
}

std::string BonusText() {
  return std::to_string(Modules::bonusFirst) + ";" + std::to_string(Modules::bonusWin) + ";" +
         std::to_string(Modules::totalWin);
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
  // What the load corrects or drops reaches the disk at once, in one flush.
  QeltoSaveLoadData::SaveGroup group;
  // 1. Bind the copies to this device.
  QeltoSaveLoadData::khoaBiMat = QeltoSaveLoadData::DeviceKey(platform->DeviceId());
  QeltoSaveLoadData::NewStart();

  // 2-6. Banked totals, chosen hero and board, upgrade levels, owned codes. Every
  // number is checked against the range the game keeps it in.
  totalScore =
      static_cast<float>(LoadRanged(keys::kScore, std::to_string(engine::RoundToInt(totalScore)), 0, INT_MAX));
  totalCoin = LoadRanged(keys::kCoin, "0", 0, INT_MAX);
  totalKey = LoadRanged(keys::kKey, "0", 0, INT_MAX);
  totalSkis = LoadRanged(keys::kSkis, "5", 0, maxHoverboard);
  totalHeadStart = LoadRanged(keys::kHeadStart, "3", 0, maxHeadstart);
  totalScoreBooster = LoadRanged(keys::kScoreBooster, "0", 0, maxScorebooster);
  totalBoxPending = LoadRanged(keys::kBoxPending, "0", 0, INT_MAX);
  // The codes are checked against the catalogue when the hero is built.
  codeHeroUse = Load(keys::kBodyHero, "001");
  codeSkisUse = Load(keys::kSkisHero, "001");
  levelUpgradeRocket = LoadRanged(keys::kLevelRocket, "0", 0, maxLevelItem);
  levelUpgradePower = LoadRanged(keys::kLevelPower, "0", 0, maxLevelItem);
  levelUpgradeMagnet = LoadRanged(keys::kLevelMagnet, "0", 0, maxLevelItem);
  levelUpgradeXPoint = LoadRanged(keys::kLevelXPoint, "0", 0, maxLevelItem);
  levelUpgradeCable = LoadRanged(keys::kLevelCable, "0", 0, maxLevelItem);
  levelUpgradeSkis = LoadRanged(keys::kLevelSkis, "0", 0, maxLevelItem);
  listHeroUnlock = Split(Load(keys::kHeroUnlock, "001"), ';');
  listSkisUnlock = Split(Load(keys::kSkisUnlock, "001"), ';');

  // 7. While the flag is set, take the language from the system language once.
  autoCheckLang = LoadRanged(keys::kCheckLanguage, "1", 0, 1);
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
  // 8. Otherwise the stored language; a code that is not one of ours is English.
  if (!detected) {
    const std::string code = Load(keys::kSetLanguage, "EN");
    int index = LanguageIndexOf(code);
    if (index < 0) {
      index = 0;
      Correct(keys::kSetLanguage, code, std::string(kLanguages[0].shortCode));
    }
    if (index < kLanguageCount && kLanguages[static_cast<size_t>(index)].support) indexLanguage = index;
  }
  // 9. The other settings.
  if (indexLanguage < 0) indexLanguage = 0;
  volumeBackground = LoadRanged(keys::kSetVolumeBG, "1", 0, 1);
  volumeAction = LoadRanged(keys::kSetVolumeAT, "1", 0, 1);
  reducedEffect = LoadRanged(keys::kReducedEffect, "0", 0, 2);
  valueSensitivity = LoadRanged(keys::kSensitivity, "60", 0, 100);
  countryEnemy = LoadRanged(keys::kCountryEnemy, "1", 0, 1);
  curvedWorld = LoadRanged(keys::kCurvedWorld, "1", 0, 1);
  clickRate = LoadRanged(keys::kRateGame, "0", 0, 1);
  // A detection that succeeds on a later start (the system language changed) must not
  // wipe the settings the player chose: they are read above and saved back with the
  // detected language.
  if (detected) SaveSettingValue();

  // 10. A new route-data version drops the resume point of the old one (the version
  // and the deletions reach the disk together, with the group).
  if (engine::PreferenceStore* prefs = Prefs(); prefs && prefs->GetInt(keys::kVersionCode, 0) != versionCode) {
    prefs->SetInt(keys::kVersionCode, versionCode);
    QeltoSaveLoadData::DeleteVar(keys::kIndexRunTerrain);
    QeltoSaveLoadData::DeleteVar(keys::kIndexTypeTerrain);
    QeltoSaveLoadData::DeleteVar(keys::kPointRunTerrain);
    QeltoSaveLoadData::DeleteVar(keys::kCodeRunTerrain);
  }

  // 11-14. The resume point and the guide. Whether the point fits the route is for
  // the route to say, when it is rebuilt from it.
  indexTypeTerrain = LoadRanged(keys::kIndexTypeTerrain, "0", 0, INT_MAX);
  indexRunTerrain = LoadRanged(keys::kIndexRunTerrain, "0", 0, INT_MAX);
  // Any point thousandths in an int can hold; the route checks the rest.
  pointRunTerrain = LoadThousandths(keys::kPointRunTerrain, -2147483.0f, 2147483.0f);
  pointHeroTerrain = LoadThousandths(keys::kPointHeroTerrain, kLowestGround, kHighestGround);
  listCodeTerrain = Load(keys::kCodeRunTerrain, "");
  gameGuide = Load(keys::kGameGuide, "YES");
  if (gameGuide.empty()) gameGuide = "YES";
  if (gameGuide != "YES" && gameGuide != "NO") {
    Correct(keys::kGameGuide, gameGuide, "YES");
    gameGuide = "YES";
  }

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
  const std::string bonusText = Load(keys::kBonusWinFirst, "0;0;0");
  std::vector<std::string> bonus = Split(bonusText, ';');
  // A missing or broken piece is 0, as the first start has it.
  auto piece = [&](size_t i, int hi, bool& off) {
    const std::optional<int64_t> v = ParseWhole(Piece(bonus, i));
    const int value = static_cast<int>(std::clamp<int64_t>(v.value_or(0), 0, hi));
    off |= !v || *v != value;
    return value;
  };
  bool bonusOff = bonus.size() != 3;
  bonusFirst = piece(0, 1, bonusOff);
  bonusWin = piece(1, INT_MAX, bonusOff);
  totalWin = piece(2, INT_MAX, bonusOff);
  if (bonusOff) Correct(keys::kBonusWinFirst, bonusText, BonusText());
}

void Modules::CountStart() {
  engine::PreferenceStore* prefs = Prefs();
  if (!prefs) return;
  QeltoSaveLoadData::SaveGroup group;
  const int stored = prefs->GetInt(keys::kTotalUseGame, 0);
  totalUseGame = std::clamp(stored, 0, kMostStarts);
  if (totalUseGame != stored)
    engine::Log::Info(engine::LogLine("saved data: ", keys::kTotalUseGame, " holds ", stored,
                                      ", which is out of range; using ", totalUseGame));
  // The first start begins the free-board and free-key cool-downs.
  if (totalUseGame == 0) {
    SaveNewDateTime("GetSkis");
    SaveNewDateTime("GetKey");
  }
  totalUseGame = std::min(totalUseGame + 1, kMostStarts);
  prefs->SetInt(keys::kTotalUseGame, totalUseGame);
  QeltoSaveLoadData::Flush();
}

void Modules::SaveScore() { SaveInt(keys::kScore, ThroughFloat(totalScore)); }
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
  QeltoSaveLoadData::SaveGroup group;  // the settings are one record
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

void Modules::SaveBonusWinFirst() { Save(keys::kBonusWinFirst, BonusText()); }
void Modules::SaveBoxPending() { SaveCount(keys::kBoxPending, totalBoxPending); }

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
  QeltoSaveLoadData::Flush();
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
