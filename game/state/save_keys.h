// Names of the saved keys in the preference store. They are part of the save format:
// a renamed key is a lost value.
#pragma once

#include <string_view>

namespace bruvask::keys {

// Text values written through the saved-data store with their enciphered copy.
inline constexpr std::string_view kScore = "SaveScore";
inline constexpr std::string_view kCoin = "SaveCoin";
inline constexpr std::string_view kKey = "SaveKey";
inline constexpr std::string_view kSkis = "SaveSkis";
inline constexpr std::string_view kHeadStart = "SaveHeadStart";
inline constexpr std::string_view kScoreBooster = "SaveScoreBooster";
inline constexpr std::string_view kBodyHero = "SaveBodyHero";
inline constexpr std::string_view kSkisHero = "SaveSkisHero";
inline constexpr std::string_view kLevelRocket = "SaveLevelRocket";
inline constexpr std::string_view kLevelPower = "SaveLevelPower";
inline constexpr std::string_view kLevelMagnet = "SaveLevelMagnet";
inline constexpr std::string_view kLevelXPoint = "SaveLevelXPoint";
inline constexpr std::string_view kLevelCable = "SaveLevelCable";
inline constexpr std::string_view kLevelSkis = "SaveLevelSkis";
inline constexpr std::string_view kHeroUnlock = "SaveHeroUnlock";
inline constexpr std::string_view kSkisUnlock = "SaveSkisUnlock";
inline constexpr std::string_view kCheckLanguage = "SaveCheckLanguage";
inline constexpr std::string_view kSetLanguage = "SaveSetLanguage";
inline constexpr std::string_view kSetVolumeBG = "SaveSetVolumeBG";
inline constexpr std::string_view kSetVolumeAT = "SaveSetVolumeAT";
inline constexpr std::string_view kReducedEffect = "SaveReducedEffect";
inline constexpr std::string_view kSkyEffect = "SaveSkyEffect";
inline constexpr std::string_view kSensitivity = "SaveSensitivity";
inline constexpr std::string_view kCountryEnemy = "SaveCountryEnemy";
inline constexpr std::string_view kCurvedWorld = "SaveCurvedWorld";
inline constexpr std::string_view kRateGame = "SaveRateGame";
inline constexpr std::string_view kIndexTypeTerrain = "SaveIndexTypeTerrain";
inline constexpr std::string_view kIndexRunTerrain = "SaveIndexRunTerrain";
inline constexpr std::string_view kPointRunTerrain = "SavePointRunTerrain";
inline constexpr std::string_view kPointHeroTerrain = "SavePointHeroTerrain";
inline constexpr std::string_view kCodeRunTerrain = "SaveCodeRunTerrain";
inline constexpr std::string_view kGameGuide = "SaveGameGuide";
inline constexpr std::string_view kOldDay = "SaveOldDay";
inline constexpr std::string_view kDataMissions = "SaveDataMissions";
inline constexpr std::string_view kDataChallenge = "SaveDataChallenge";
inline constexpr std::string_view kDataMissionsOld = "SaveDataMissionsOld";
inline constexpr std::string_view kDataChallengeOld = "SaveDataChallengeOld";
inline constexpr std::string_view kBonusWinFirst = "SaveBonusWinFirst";
// The ten best runs on this device, and mystery boxes paid for but not yet opened.
inline constexpr std::string_view kBestRuns = "SaveBestRuns";
inline constexpr std::string_view kBoxPending = "SaveBoxPending";
inline constexpr std::string_view kCodeCountry = "CodeCountry";

// Plain preference-store integers, no copy.
inline constexpr std::string_view kVersionCode = "SaveVersionCode";
inline constexpr std::string_view kTotalUseGame = "SaveTotalUseGame";
// Suffixes of a stored date and time, after a prefix such as "GetKey" or "GetSkis".
inline constexpr std::string_view kYear = "Year";
inline constexpr std::string_view kMonth = "Month";
inline constexpr std::string_view kDay = "Day";
inline constexpr std::string_view kHour = "Hour";
inline constexpr std::string_view kMinute = "Minute";
inline constexpr std::string_view kSecond = "Second";

}  // namespace bruvask::keys
