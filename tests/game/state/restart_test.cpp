// Every saved value survives a restart of the headless game, and a store edited by
// hand reads as defaults for the edited keys only.
#include <gtest/gtest.h>

#include <functional>

#include "app/harness/game_host.h"
#include "game/state/game_settings.h"
#include "game/state/local_clock.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "tests/support/temp_dir.h"

namespace bruvask_test {
namespace {

using bruvask::Modules;

// One saved value: how to change it from its default, who saves it, its key, and
// whether the start-up load brought back the changed value.
struct Saved {
  // The second test edits the entry under this name, so it must be the key the saver writes, not
  // the saver's own name: SaveListHeroUnlock writes SaveHeroUnlock. Savers that write a group,
  // such as SaveSettingValue, appear once per key.
  const char* key;
  std::function<void()> change;
  void (*save)();
  // Must be false while the value holds its default. Otherwise a load that fell back to the
  // default would look like a value that survived.
  std::function<bool()> changed;
};

// The lambdas capture nothing and work on static members of Modules, so one table stays usable
// across several starts. Row order matters to the second test, which edits the even positions.
std::vector<Saved> AllSaved() {
  using M = Modules;
  // Test values must survive their text form. The score is whole because its saver rounds, -812.25
  // is exactly -812250 thousandths, and the strings keep to the cipher alphabet, since other
  // characters would fail the check on load.
  return {
      {"SaveScore", [] { M::totalScore = 4321; }, &M::SaveScore, [] { return M::totalScore == 4321.0f; }},
      {"SaveCoin", [] { M::totalCoin = 1500; }, &M::SaveCoin, [] { return M::totalCoin == 1500; }},
      {"SaveKey", [] { M::totalKey = 7; }, &M::SaveKey, [] { return M::totalKey == 7; }},
      {"SaveSkis", [] { M::totalSkis = 12; }, &M::SaveSkis, [] { return M::totalSkis == 12; }},
      {"SaveHeadStart", [] { M::totalHeadStart = 9; }, &M::SaveHeadStart, [] { return M::totalHeadStart == 9; }},
      {"SaveScoreBooster", [] { M::totalScoreBooster = 6; }, &M::SaveScoreBooster,
       [] { return M::totalScoreBooster == 6; }},
      {"SaveBodyHero", [] { M::codeHeroUse = "004"; }, &M::SaveBodyHero, [] { return M::codeHeroUse == "004"; }},
      {"SaveSkisHero", [] { M::codeSkisUse = "003"; }, &M::SaveSkisHero, [] { return M::codeSkisUse == "003"; }},
      {"SaveLevelRocket", [] { M::levelUpgradeRocket = 1; }, &M::SaveLevelRocket,
       [] { return M::levelUpgradeRocket == 1; }},
      {"SaveLevelPower", [] { M::levelUpgradePower = 2; }, &M::SaveLevelPower,
       [] { return M::levelUpgradePower == 2; }},
      {"SaveLevelMagnet", [] { M::levelUpgradeMagnet = 3; }, &M::SaveLevelMagnet,
       [] { return M::levelUpgradeMagnet == 3; }},
      {"SaveLevelXPoint", [] { M::levelUpgradeXPoint = 4; }, &M::SaveLevelXPoint,
       [] { return M::levelUpgradeXPoint == 4; }},
      {"SaveLevelCable", [] { M::levelUpgradeCable = 5; }, &M::SaveLevelCable,
       [] { return M::levelUpgradeCable == 5; }},
      {"SaveLevelSkis", [] { M::levelUpgradeSkis = 10; }, &M::SaveLevelSkis, [] { return M::levelUpgradeSkis == 10; }},
      {"SaveHeroUnlock", [] { M::listHeroUnlock = {"001", "003", "006"}; }, &M::SaveListHeroUnlock,
       [] { return M::listHeroUnlock == std::vector<std::string>{"001", "003", "006"}; }},
      {"SaveSkisUnlock", [] { M::listSkisUnlock = {"001", "002"}; }, &M::SaveListSkisUnlock,
       [] { return M::listSkisUnlock == std::vector<std::string>{"001", "002"}; }},
      {"SaveSetLanguage", [] { M::indexLanguage = 8; }, &M::SaveSettingValue, [] { return M::indexLanguage == 8; }},
      {"SaveSetVolumeBG", [] { M::volumeBackground = 0; }, &M::SaveSettingValue,
       [] { return M::volumeBackground == 0; }},
      {"SaveSetVolumeAT", [] { M::volumeAction = 0; }, &M::SaveSettingValue, [] { return M::volumeAction == 0; }},
      {"SaveReducedEffect", [] { M::reducedEffect = 2; }, &M::SaveSettingValue, [] { return M::reducedEffect == 2; }},
      {"SaveSensitivity", [] { M::valueSensitivity = 35; }, &M::SaveSettingValue,
       [] { return M::valueSensitivity == 35; }},
      {"SaveCountryEnemy", [] { M::countryEnemy = 0; }, &M::SaveSettingValue, [] { return M::countryEnemy == 0; }},
      {"SaveCurvedWorld", [] { M::curvedWorld = 0; }, &M::SaveSettingValue, [] { return M::curvedWorld == 0; }},
      {"SaveCheckLanguage", [] { M::autoCheckLang = 0; }, &M::SaveCheckLanguage, [] { return M::autoCheckLang == 0; }},
      {"SaveRateGame", [] { M::clickRate = 1; }, &M::SaveRateGame, [] { return M::clickRate == 1; }},
      {"SaveIndexTypeTerrain", [] { M::indexTypeTerrain = 2; }, &M::SaveIndexTypeTerrain,
       [] { return M::indexTypeTerrain == 2; }},
      {"SaveIndexRunTerrain", [] { M::indexRunTerrain = 17; }, &M::SaveIndexRunTerrain,
       [] { return M::indexRunTerrain == 17; }},
      {"SavePointRunTerrain", [] { M::pointRunTerrain = -812.25f; }, &M::SavePointRunTerrain,
       [] { return M::pointRunTerrain == -812.25f; }},
      {"SavePointHeroTerrain", [] { M::pointHeroTerrain = 2.5f; }, &M::SavePointHeroTerrain,
       [] { return M::pointHeroTerrain == 2.5f; }},
      {"SaveCodeRunTerrain", [] { M::listCodeTerrain = "A01;B02;C03"; }, &M::SaveCodeRunTerrain,
       [] { return M::listCodeTerrain == "A01;B02;C03"; }},
      {"SaveGameGuide", [] { M::gameGuide = "NO"; }, &M::SaveGameGuide, [] { return M::gameGuide == "NO"; }},
      {"SaveDataMissions", [] { M::dataMissionsUse = "2;15;0;3"; }, &M::SaveDataMissions,
       [] { return M::dataMissionsUse == "2;15;0;3"; }},
      {"SaveDataChallenge", [] { M::dataChallengeUse = "RUN;1"; }, &M::SaveDataChallenge,
       [] { return M::dataChallengeUse == "RUN;1"; }},
      {"SaveDataMissionsOld", [] { M::dataMissionsOld = "1;10;0;2"; }, &M::SaveDataMissionsOld,
       [] { return M::dataMissionsOld == "1;10;0;2"; }},
      {"SaveDataChallengeOld", [] { M::dataChallengeOld = "JUMP;0"; }, &M::SaveDataChallengeOld,
       [] { return M::dataChallengeOld == "JUMP;0"; }},
      {"SaveBonusWinFirst", [] { M::bonusFirst = 1, M::bonusWin = 4, M::totalWin = 9; }, &M::SaveBonusWinFirst,
       [] { return M::bonusFirst == 1 && M::bonusWin == 4 && M::totalWin == 9; }},
  };
}

class RestartTest : public ::testing::Test {
 protected:
  // The six parts all differ, so two parts swapped on saving or loading would show.
  static constexpr bruvask::LocalDateTime kThen{2026, 2, 1, 9, 8, 7};
  void TearDown() override {
    // Modules holds static state that outlives the fixture, so without this the changed values
    // would leak into later tests of the same process.
    Modules::RestoreInitialValues();
    bruvask::QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
  }
  // A program start: fresh state, a new host on the data folder, the start-up load.
  std::unique_ptr<app::GameHost> Start() {
    // Without this reset the values set by the previous run would still be in memory, and the
    // checks would pass even if nothing had been read from disk.
    Modules::RestoreInitialValues();
    bruvask::QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
    auto host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 1, 60, "LoadingScene"});
    // Must come before the first frame, where the load happens. Detection fails for English, so
    // the stored language is used and autoCheckLang stays at 1. A Korean system would pick index 8
    // by itself, which is the very value the language row tests.
    host->Platform().OverrideSystemLanguage(engine::SystemLanguage::English);
    host->RunFrames(1);  // the loading scene counts the start and loads
    Modules::LoadDataSave();
    return host;
  }
  // One folder per test, shared by all its starts: it lives as long as the fixture, while the
  // hosts come and go.
  testing_support::TempDir dir;
};

TEST_F(RestartTest, EverySavedValueSurvives) {
  const std::vector<Saved> all = AllSaved();
  {
    // The inner block destroys this host before the next start. A platform opened on a folder that
    // another one still holds is read-only.
    auto host = Start();
    for (const Saved& s : all) {
      // Guards the test itself: if the default equalled the test value, the final check would pass
      // without any load.
      EXPECT_FALSE(s.changed()) << s.key << " already holds the test value";
      s.change();
      // Rows sharing SaveSettingValue write the whole group again on each call. That is harmless,
      // because the values changed by earlier rows are still in memory.
      s.save();
    }
    bruvask::LocalClock::SetForTesting(kThen);
    // The clock is pinned just for this call, so the stored moment is known exactly.
    Modules::SaveNewDateTime("GetKey");
    bruvask::LocalClock::SetForTesting(std::nullopt);
    host->RunFrames(30);
  }
  auto host = Start();
  for (const Saved& s : all) EXPECT_TRUE(s.changed()) << s.key;
  // Parts missing from the store are filled from the present, and the clock is no longer pinned,
  // so a lost date would not come back as kThen.
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), kThen);
  // The first start recorded this version. Had the second start found a different number, it would
  // have dropped the terrain rows as an outdated resume point.
  EXPECT_EQ(host->Platform().Prefs().GetInt("SaveVersionCode"), Modules::versionCode);
}

TEST_F(RestartTest, HandEditedKeysReadAsTheirDefaultsAndTheOthersSurvive) {
  const std::vector<Saved> all = AllSaved();
  {
    auto host = Start();
    for (const Saved& s : all) {
      s.change();
      s.save();
    }
  }
  // Edit every other key's value as a player would with a store editor (the file
  // stays well-formed; only the values change).
  std::vector<bool> edited(all.size());
  {
    // Opened after the host is gone and closed before the next one starts, so the edit happens
    // between two runs of the game.
    engine::PreferenceStore store(dir.Path() / engine::PreferenceStore::kFileName);
    for (size_t i = 0; i < all.size(); i += 2) {
      // Changes the value but not its enciphered copy: the score "4321" becomes "43219" while the
      // copy still stands for "4321". The check then fails and the key reads as empty.
      store.SetString(all[i].key, store.GetString(all[i].key) + "9");
      edited[i] = true;
    }
    store.Flush();
  }
  auto host = Start();
  // Checks both directions: an edited key must have fallen back to its default, and its unedited
  // neighbours must still hold the test value, even where one saver wrote both.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].changed(), !edited[i]) << all[i].key;
}

}  // namespace
}  // namespace bruvask_test
