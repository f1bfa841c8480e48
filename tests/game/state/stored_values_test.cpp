// Stored values are checked as the start-up load reads them: out of range or not a
// number falls back to the nearest valid value or the default, the store is
// corrected and a line says so. Also: which reads are worth a "does not verify"
// line, totals that saturate on their way out, and save groups that reach the disk
// in one flush.
#include <climits>

#include "engine/core/log.h"
#include "game/state/save_keys.h"
#include "game/state/saturating.h"
#include "tests/game/state/state_fixture.h"

namespace bruvask_test {
namespace {

using Store = QeltoSaveLoadData;

// Runs the start-up load against stores prepared by hand and compares three results: the Modules
// values, the text left in the store and the lines logged. The fixture's Store writes a value with
// its check under this device's key, and StartGame then drops the platform, restores the initial
// values and loads from the same folder. Prefs goes under that layer and writes raw text, which is
// how a value without a matching check gets in. Modules and the cipher key are static, so a test
// relies on the fixture to reset them.
class StoredValuesTest : public StateTest {};

// One row of the table: a text put in the store and what the load must make of it. The check is a
// function, not a value, because it has to read Modules after the load.
struct Ranged {
  const char* key;
  const char* stored;
  const char* corrected;  // nullptr: the value is good and stays as it is
  std::function<bool()> loaded;
};

// A number too large or too small goes to the nearer end, while text that is not a whole number
// gives the default: for SaveScore, -5 becomes 0 but 12.5 becomes 100. The terrain points differ,
// as a value out of range gives 0 there and not the nearer end.
std::vector<Ranged> RangedCases() {
  using M = Modules;
  // 4294967295 would be -1 in a wrapped 32-bit int, so that row tells clamping at the top from
  // wrapping. Terrain points are stored in thousandths: 3800 loads as 3.8, and -2-250 as -2.25.
  // The fields of SaveBonusWinFirst are corrected one by one, so 1;-2;x keeps its good 1.
  return {
      {"SaveCoin", "99999999999", "2147483647", [] { return M::totalCoin == INT_MAX; }},
      {"SaveCoin", "2147483648", "2147483647", [] { return M::totalCoin == INT_MAX; }},
      {"SaveCoin", "12x", "0", [] { return M::totalCoin == 0; }},
      {"SaveCoin", "-4", "0", [] { return M::totalCoin == 0; }},
      {"SaveCoin", "2147483647", nullptr, [] { return M::totalCoin == INT_MAX; }},
      {"SaveKey", "4294967295", "2147483647", [] { return M::totalKey == INT_MAX; }},
      {"SaveKey", "-1", "0", [] { return M::totalKey == 0; }},
      {"SaveSkis", "12000", "9999", [] { return M::totalSkis == 9999; }},
      {"SaveSkis", "9999", nullptr, [] { return M::totalSkis == 9999; }},
      {"SaveHeadStart", "25", "10", [] { return M::totalHeadStart == 10; }},
      {"SaveScoreBooster", "9", "7", [] { return M::totalScoreBooster == 7; }},
      {"SaveScore", "5000000000", "2147483647", [] { return M::totalScore == 2147483647.0f; }},
      {"SaveScore", "-5", "0", [] { return M::totalScore == 0.0f; }},
      {"SaveScore", "12.5", "100", [] { return M::totalScore == 100.0f; }},
      {"SaveLevelMagnet", "11", "10", [] { return M::levelUpgradeMagnet == 10; }},
      {"SaveLevelSkis", "4000000000", "10", [] { return M::levelUpgradeSkis == 10; }},
      {"SaveLevelRocket", "10", nullptr, [] { return M::levelUpgradeRocket == 10; }},
      {"SaveSetVolumeBG", "7", "1", [] { return M::volumeBackground == 1; }},
      {"SaveSetVolumeAT", "0", nullptr, [] { return M::volumeAction == 0; }},
      {"SaveReducedEffect", "3", "2", [] { return M::reducedEffect == 2; }},
      {"SaveSensitivity", "250", "100", [] { return M::valueSensitivity == 100; }},
      {"SaveSensitivity", "0", nullptr, [] { return M::valueSensitivity == 0; }},
      {"SaveCountryEnemy", "5", "1", [] { return M::countryEnemy == 1; }},
      {"SaveCurvedWorld", "2", "1", [] { return M::curvedWorld == 1; }},
      {"SaveRateGame", "9", "1", [] { return M::clickRate == 1; }},
      {"SaveCheckLanguage", "3", "1", [] { return M::autoCheckLang == 1; }},
      {"SaveSetLanguage", "XX", "EN", [] { return M::indexLanguage == 0; }},
      {"SaveIndexRunTerrain", "-3", "0", [] { return M::indexRunTerrain == 0; }},
      {"SaveIndexTypeTerrain", "7a", "0", [] { return M::indexTypeTerrain == 0; }},
      {"SavePointHeroTerrain", "1000000000", "0", [] { return M::pointHeroTerrain == 0; }},
      {"SavePointHeroTerrain", "-30000", "0", [] { return M::pointHeroTerrain == 0; }},
      {"SavePointHeroTerrain", "3800", nullptr, [] { return M::pointHeroTerrain == 3.8f; }},
      {"SavePointRunTerrain", "1.5", "0", [] { return M::pointRunTerrain == 0; }},
      {"SavePointRunTerrain", "99999999999", "0", [] { return M::pointRunTerrain == 0; }},
      {"SavePointRunTerrain", "-2-250", nullptr, [] { return M::pointRunTerrain == -2.25f; }},
      {"SaveGameGuide", "MAYBE", "YES", [] { return M::gameGuide == "YES"; }},
      {"SaveGameGuide", "NO", nullptr, [] { return M::gameGuide == "NO"; }},
      {"SaveBonusWinFirst", "7;0;0", "1;0;0", [] { return M::bonusFirst == 1; }},
      {"SaveBonusWinFirst", "1;-2;x", "1;0;0", [] { return M::bonusWin == 0 && M::totalWin == 0; }},
  };
}

TEST_F(StoredValuesTest, OutOfRangeFallsBackTheStoreIsCorrectedAndALineSaysSo) {
  Prefs().SetInt("SaveVersionCode", Modules::versionCode);  // a store of this version
  for (const Ranged& c : RangedCases()) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    // This calls the fixture's method, while Store:: below means the alias for QeltoSaveLoadData:
    // a name before :: is looked up among types and namespaces only, so the method does not hide
    // it.
    Store(c.key, c.stored);
    // Capturing begins after the value is written, so only what the load logs is counted.
    engine::LogCapture log;
    StartGame();
    EXPECT_TRUE(c.loaded());
    EXPECT_EQ(Store::LoadData(c.key, true), c.corrected ? c.corrected : c.stored);
    // Checked both ways: a corrected value must be named in the log, and a good one must not be.
    EXPECT_EQ(log.Contains(c.key), c.corrected != nullptr);
    // The corrected value reads back quietly.
    engine::LogCapture again;
    // A second start rereads the folder, so a correction made only in memory would be reported
    // again here.
    StartGame();
    EXPECT_TRUE(c.loaded());
    EXPECT_FALSE(again.Contains(c.key));
    // Several rows share a key, and the check is stored beside the value under the key plus "mh";
    // both go, so the next row starts without this one's entry.
    Prefs().DeleteKey(c.key);
    Prefs().DeleteKey(std::string(c.key) + "mh");
  }
}

TEST_F(StoredValuesTest, OnlyARealMismatchIsLoggedAsNotVerifying) {
  // Saved empty: no mission or challenge running, no pending route codes.
  Modules::LoadDataSave();
  // Saved with a check, an empty text is a valid value, unlike the empty one with a wrong copy
  // further down.
  for (const char* key : {"SaveDataMissions", "SaveDataChallenge", "SaveDataMissionsOld", "SaveDataChallengeOld",
                          "SaveCodeRunTerrain"})
    Store::SaveData(key, "", true);
  {
    engine::LogCapture log;
    StartGame();
    EXPECT_FALSE(log.Contains("does not verify"));
  }
  struct Case {
    const char* value;
    const char* copy;  // nullptr: no copy
  };
  // The three ways to fail: a value with no copy, a value with a wrong copy, and an empty value
  // whose copy does not belong to it.
  for (const Case& c : {Case{"2;15;0;3", nullptr}, Case{"2;15;0;3", "zzz"}, Case{"", "abc"}}) {
    SCOPED_TRACE(std::string("value \"") + c.value + "\", copy " + (c.copy ? c.copy : "none"));
    // Written straight to the preferences, because SaveData would add a matching copy.
    Prefs().SetString("SaveDataMissions", c.value);
    if (c.copy)
      Prefs().SetString("SaveDataMissionsmh", c.copy);
    else
      Prefs().DeleteKey("SaveDataMissionsmh");
    // Raw writes are flushed by hand, since the restart builds a new platform that reads the
    // folder.
    Prefs().Flush();
    engine::LogCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains("SaveDataMissions does not verify"));
    // A value that does not verify is dropped, not used: 2;15;0;3 must not reach the missions.
    EXPECT_EQ(Modules::dataMissionsUse, "");
  }
}

TEST_F(StoredValuesTest, CountsAndTheScoreAtTheTopSaveAsTheTop) {
  Modules::LoadDataSave();
  Modules::totalCoin = INT_MAX;
  Modules::SaveCoin();
  EXPECT_EQ(Store::LoadData("SaveCoin", true), "2147483647");
  // Above INT_MAX as a float; converting it to int without a limit is undefined behaviour in C++.
  Modules::totalScore = 3e9f;
  Modules::SaveScore();
  EXPECT_EQ(Store::LoadData("SaveScore", true), "2147483647");
  // Times 1000 this is 10000000000, far above 2147483647, although the float itself would fit an
  // int.
  Modules::pointRunTerrain = 1e7f;  // in thousandths past the top
  Modules::SavePointRunTerrain();
  EXPECT_EQ(Store::LoadData("SavePointRunTerrain", true), "2147483647");
}

TEST(SaturatingAdd, StopsAtTheEndsInsteadOfWrapping) {
  struct Case {
    int total, add, sum;
  };
  // Both ends are crossed, INT_MAX - 5 plus 100 and INT_MIN + 1 minus 5. The last case has
  // opposite signs and cannot overflow, so it must give the exact sum, -1.
  for (const Case& c : {Case{1, 2, 3}, Case{INT_MAX - 5, 100, INT_MAX}, Case{INT_MAX, 1, INT_MAX},
                        Case{INT_MIN + 1, -5, INT_MIN}, Case{-3, 3, 0}, Case{INT_MAX, INT_MIN, -1}})
    EXPECT_EQ(bruvask::SaturatingAdd(c.total, c.add), c.sum) << c.total << " + " << c.add;
}

// A group's keys reach the disk in one flush; outside a group every save flushes.
TEST_F(StoredValuesTest, AGroupOfSavesFlushesOnceAtItsEnd) {
  Modules::LoadDataSave();
  int flushes = 0;
  // The hook is static and refers to a local counter, so it must be cleared before the test
  // returns. Keep the checks below as EXPECT: a failing ASSERT would leave early and skip that.
  Store::afterFlush = [&] { ++flushes; };
  const std::filesystem::path file = Prefs().File();
  Modules::totalCoin = 11;
  Modules::SaveCoin();
  EXPECT_EQ(flushes, 1);
  {
    // The flush comes when this object is destroyed, so the braces mark what is saved together.
    Store::SaveGroup group;
    Modules::totalCoin = 12;
    Modules::SaveCoin();
    {
      // The end of a nested group does not flush; the count is still 1 after it, and only the
      // outer end writes.
      Store::SaveGroup inner;
      Modules::totalKey = 4;
      Modules::SaveKey();
    }
    Store::DeleteVar("SaveCodeRunTerrain");
    EXPECT_EQ(flushes, 1) << "nothing reaches the disk inside the group";
    // A second store opened on the same file sees only what was flushed, here still the 11 from
    // before the group.
    EXPECT_EQ(engine::PreferenceStore(file).GetString("SaveCoin"), "11");
  }
  EXPECT_EQ(flushes, 2);
  EXPECT_EQ(engine::PreferenceStore(file).GetString("SaveCoin"), "12");
  EXPECT_EQ(engine::PreferenceStore(file).GetString("SaveKey"), "4");
  Modules::SaveSettingValue();
  EXPECT_EQ(flushes, 3) << "the settings are one group";
  Store::afterFlush = nullptr;
}

}  // namespace
}  // namespace bruvask_test
