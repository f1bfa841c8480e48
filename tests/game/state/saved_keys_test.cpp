// The saved keys: the start-up load step by step, the savers' text formats, the
// stored dates and the swipe sensitivity.
#include "engine/core/log.h"
#include "game/state/languages.h"
#include "game/state/save_keys.h"
#include "game/state/swipe_thresholds.h"
#include "tests/game/state/state_fixture.h"

namespace bruvask_test {
namespace {

using engine::SystemLanguage;
using Store = QeltoSaveLoadData;

class LoadDataSaveTest : public StateTest {};

// With no stored values each field takes its default. Detection fails on the fixture's English
// system, so the language stays at position 0 and autoCheckLang stays on.
TEST_F(LoadDataSaveTest, FirstStartOnAnEmptyStore) {
  StartGame();
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::totalSkis, 5);
  EXPECT_EQ(Modules::totalHeadStart, 3);
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_EQ(Modules::totalScore, 100.0f);
  EXPECT_EQ(Modules::codeHeroUse, "001");
  EXPECT_EQ(Modules::codeSkisUse, "001");
  EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
  EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
  for (int level : {Modules::levelUpgradePower, Modules::levelUpgradeMagnet, Modules::levelUpgradeRocket,
                    Modules::levelUpgradeXPoint, Modules::levelUpgradeCable, Modules::levelUpgradeSkis})
    EXPECT_EQ(level, 0);
  EXPECT_EQ(Modules::valueSensitivity, 60);
  EXPECT_EQ(Modules::volumeBackground, 1);
  EXPECT_EQ(Modules::volumeAction, 1);
  EXPECT_EQ(Modules::reducedEffect, 0);
  EXPECT_EQ(Modules::countryEnemy, 1);
  EXPECT_EQ(Modules::curvedWorld, 1);
  EXPECT_EQ(Modules::clickRate, 0);
  EXPECT_EQ(Modules::gameGuide, "YES");
  EXPECT_EQ(Modules::indexLanguage, 0);
  EXPECT_EQ(Modules::autoCheckLang, 1);
  // A missing stored day counts as a day that has passed, so missions and challenge are both
  // renewed on the first start.
  EXPECT_TRUE(Modules::newMissions);
  EXPECT_TRUE(Modules::newChallenge);
  // Day, month and year, written without leading zeros.
  EXPECT_EQ(Raw("SaveOldDay"), "7;3;2026");
  EXPECT_EQ(Modules::bonusFirst, 0);
  // The fallback of -1 makes a version that was never written fail here.
  EXPECT_EQ(Prefs().GetInt("SaveVersionCode", -1), 2);
}

TEST_F(LoadDataSaveTest, BindsTheCipherKeyToTheDevice) {
  StartGame();
  // The key is the first five characters of the fixture's device id.
  EXPECT_EQ(Store::khoaBiMat, "k3Xq9");
  Modules::totalCoin = 77;
  Modules::SaveCoin();
  // The same store on another device reads the default.
  deviceId_ = "zzzzz0000000";
  // Must exist before the start, because the message is logged during the load.
  engine::LogCapture log;
  StartGame();
  // The store still holds "77" with a copy made under the old key. Under the key "zzzzz" that copy
  // no longer matches, so the coins read as their default and the log names the key.
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_TRUE(log.Contains("SaveCoin"));
}

// An id of two characters cannot supply five, yet the derived key must have full length and be the
// same on each start, or the value saved here would be lost on the next one.
TEST_F(LoadDataSaveTest, ShortDeviceIdStillKeepsValues) {
  deviceId_ = "ab";
  StartGame();
  EXPECT_EQ(Store::khoaBiMat.size(), 5u);
  Modules::totalKey = 12;
  Modules::SaveKey();
  StartGame();
  EXPECT_EQ(Modules::totalKey, 12);
}

// One row of the detection table: a system language and the position in kLanguages it should
// select.
struct Detection {
  SystemLanguage language;
  int index;  // -1: detection fails
};

class LanguageDetectionTest : public StateTest, public ::testing::WithParamInterface<Detection> {};

// Success stores the language and switches autoCheckLang off. Failure leaves the flag at 1 and
// writes no SaveCheckLanguage entry, so a later start can detect again.
TEST_P(LanguageDetectionTest, FirstStartPicksTheLanguageOrKeepsTrying) {
  systemLanguage_ = GetParam().language;
  StartGame();
  if (GetParam().index >= 0) {
    EXPECT_EQ(Modules::indexLanguage, GetParam().index);
    EXPECT_EQ(Modules::autoCheckLang, 0);
    EXPECT_EQ(Store::LoadData("SaveCheckLanguage", true), "0");
    // The store keeps the short code and not the position: French is index 2 but is saved as "FR".
    EXPECT_EQ(Store::LoadData("SaveSetLanguage", true), kLanguages[static_cast<size_t>(GetParam().index)].shortCode);
  } else {
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(Modules::autoCheckLang, 1);
    EXPECT_EQ(Raw("SaveCheckLanguage"), "<absent>");
  }
}

// Several system languages may share one position: Catalan reads as Spanish (4) and all three
// Chinese values give 9. English counts as a failed detection, just like Italian, although
// position 0 is what both end up with.
INSTANTIATE_TEST_SUITE_P(
    BySystemLanguage, LanguageDetectionTest,
    ::testing::Values(Detection{SystemLanguage::Russian, 1}, Detection{SystemLanguage::French, 2},
                      Detection{SystemLanguage::German, 3}, Detection{SystemLanguage::Spanish, 4},
                      Detection{SystemLanguage::Catalan, 4}, Detection{SystemLanguage::Portuguese, 5},
                      Detection{SystemLanguage::Arabic, 6}, Detection{SystemLanguage::Japanese, 7},
                      Detection{SystemLanguage::Korean, 8}, Detection{SystemLanguage::Chinese, 9},
                      Detection{SystemLanguage::ChineseSimplified, 9},
                      Detection{SystemLanguage::ChineseTraditional, 9}, Detection{SystemLanguage::Vietnamese, 10},
                      Detection{SystemLanguage::English, -1}, Detection{SystemLanguage::Italian, -1},
                      Detection{SystemLanguage::Unknown, -1}));

TEST_F(LoadDataSaveTest, RussianFirstStartWritesTheSettingsAndIsReadBackNextTime) {
  systemLanguage_ = SystemLanguage::Russian;
  StartGame();
  EXPECT_EQ(Modules::indexLanguage, 1);
  // A successful detection writes the whole settings group, not just the language, so the defaults
  // appear in the store as well.
  for (auto [key, value] : {std::pair{"SaveSetVolumeBG", "1"}, {"SaveSetVolumeAT", "1"}, {"SaveReducedEffect", "0"},
                            {"SaveSkyEffect", "0"}, {"SaveSensitivity", "60"}, {"SaveCountryEnemy", "1"},
                            {"SaveCurvedWorld", "1"}, {"SaveSetLanguage", "RU"}})
    EXPECT_EQ(Store::LoadData(key, true), value) << key;
  // The second start runs on a system where detection would fail, so Russian can come only from
  // what the first start left behind.
  systemLanguage_ = SystemLanguage::English;
  StartGame();
  EXPECT_EQ(Modules::indexLanguage, 1);
  EXPECT_EQ(Modules::autoCheckLang, 0);
}

// English never passes detection, so autoCheckLang remains 1 and each start takes the language
// from the stored code.
TEST_F(LoadDataSaveTest, EnglishSystemTakesTheStoredLanguageEveryStart) {
  StartGame();
  EXPECT_EQ(Modules::indexLanguage, 0);
  Modules::indexLanguage = 3;
  Modules::SaveSettingValue();
  StartGame();
  EXPECT_EQ(Modules::indexLanguage, 3);
  EXPECT_EQ(Modules::autoCheckLang, 1);
  // Store(...) is the fixture's helper function, while Store:: names the class, because name
  // lookup before :: ignores functions.
  Store("SaveSetLanguage", "XX");  // not a short code: position 0
  StartGame();
  EXPECT_EQ(Modules::indexLanguage, 0);
}

// Detection that succeeds on a later start saves the language through the settings group. The
// stored settings have to be loaded before that save, or defaults would be written over the
// player's choices.
TEST_F(LoadDataSaveTest, LateDetectionKeepsTheSettingsThePlayerChose) {
  StartGame();  // English: detection fails, settings are the player's to change
  Modules::volumeBackground = 0;
  Modules::volumeAction = 0;
  Modules::reducedEffect = 2;
  Modules::valueSensitivity = 85;
  Modules::countryEnemy = 0;
  Modules::curvedWorld = 0;
  Modules::SaveSettingValue();

  systemLanguage_ = SystemLanguage::French;  // the system language changed since
  StartGame();
  EXPECT_EQ(Modules::indexLanguage, 2);
  EXPECT_EQ(Modules::autoCheckLang, 0);
  EXPECT_EQ(Modules::volumeBackground, 0);
  EXPECT_EQ(Modules::volumeAction, 0);
  EXPECT_EQ(Modules::reducedEffect, 2);
  EXPECT_EQ(Modules::valueSensitivity, 85);
  EXPECT_EQ(Modules::countryEnemy, 0);
  EXPECT_EQ(Modules::curvedWorld, 0);
  // Checks the store as well as the memory, since a save made too early could leave the fields
  // right and the file wrong.
  EXPECT_EQ(Store::LoadData("SaveSetVolumeBG", true), "0");
  EXPECT_EQ(Store::LoadData("SaveSetLanguage", true), "FR");
}

TEST_F(LoadDataSaveTest, ResumePointThousandthsAndTheirSign) {
  struct Case {
    const char* text;
    float value;
  };
  // Without the current version number the load would drop the resume point before it could be
  // checked.
  Prefs().SetInt("SaveVersionCode", Modules::versionCode);  // a store of this version
  // The text counts thousandths, so "2250" is 2.25. In "-2-250" both the whole part and the
  // thousandths carry a sign, and the result is still -2.25.
  for (const Case& c : {Case{"-1500", -1.5f}, Case{"2250", 2.25f}, Case{"0", 0.0f}, Case{"-2-250", -2.25f}}) {
    Store("SavePointRunTerrain", c.text);
    Store("SavePointHeroTerrain", c.text);
    StartGame();
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, c.value) << c.text;
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, c.value) << c.text;
  }
}

TEST_F(LoadDataSaveTest, NewVersionDropsTheResumePointButKeepsTheHeroHeight) {
  Prefs().SetInt("SaveVersionCode", 1);  // flushed by the saves below
  Store("SaveIndexRunTerrain", "4");
  Store("SaveIndexTypeTerrain", "2");
  Store("SavePointRunTerrain", "-1500");
  Store("SavePointHeroTerrain", "3000");
  Store("SaveCodeRunTerrain", "a1;b2");
  StartGame();
  EXPECT_EQ(Modules::indexRunTerrain, 0);
  EXPECT_EQ(Modules::indexTypeTerrain, 0);
  EXPECT_EQ(Modules::pointRunTerrain, 0.0f);
  EXPECT_EQ(Modules::listCodeTerrain, "");
  // The hero height is not part of what a version change drops: 3000 thousandths come back as 3.
  EXPECT_EQ(Modules::pointHeroTerrain, 3.0f);
  // The enciphered copy has to go together with the value, so no orphaned entry is left in the
  // store.
  EXPECT_EQ(Raw("SaveIndexRunTerrainmh"), "<absent>");
  EXPECT_EQ(Prefs().GetInt("SaveVersionCode", 0), 2);

  // The same version keeps it.
  Modules::indexRunTerrain = 5;
  // The stored version is now 2 and equals the running one, so this index passes the next start
  // untouched.
  Modules::SaveIndexRunTerrain();
  StartGame();
  EXPECT_EQ(Modules::indexRunTerrain, 5);
}

TEST_F(LoadDataSaveTest, SecondStartOnTheSameDayLeavesTheDayAlone) {
  StartGame();
  EXPECT_TRUE(Modules::newMissions);
  // Written with a leading zero: equal as numbers, so a rewrite would show.
  Store("SaveOldDay", "07;03;2026");
  // Same date, later hour: the time of day plays no part in the comparison.
  LocalClock::SetForTesting(LocalDateTime{2026, 3, 7, 23, 59, 0});
  StartGame();
  EXPECT_FALSE(Modules::newMissions);
  EXPECT_FALSE(Modules::newChallenge);
  EXPECT_EQ(Raw("SaveOldDay"), "07;03;2026");

  // Just 61 seconds after the previous start, but past midnight. What counts is the calendar date,
  // not the time elapsed.
  LocalClock::SetForTesting(LocalDateTime{2026, 3, 8, 0, 0, 1});
  StartGame();
  EXPECT_TRUE(Modules::newMissions);
  EXPECT_TRUE(Modules::newChallenge);
  EXPECT_EQ(Raw("SaveOldDay"), "8;3;2026");
}

TEST_F(LoadDataSaveTest, OwnedListsKeepTheirPiecesAndAnEditReadsAsTheDefault) {
  Store("SaveHeroUnlock", "001;003");
  // Splitting keeps empty pieces, so two separators in a row give three entries with an empty one
  // in the middle.
  Store("SaveSkisUnlock", "001;;004");
  StartGame();
  EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "003"}));
  EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"001", "", "004"}));
  Prefs().SetString("SaveHeroUnlock", "001;003;005;007");  // the copy no longer matches
  Prefs().Flush();
  StartGame();
  // A failed check discards the whole list. Even "003", which was validly owned before the edit,
  // is gone, and the default list is used.
  EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
}

// Missing pieces of the bonus triple read as 0. The lone "7" matches today's day number but has no
// month or year, so it does not count as today.
TEST_F(LoadDataSaveTest, ShortSeparatedValuesDoNotReadPastTheirEnd) {
  Store("SaveBonusWinFirst", "1");
  Store("SaveOldDay", "7");
  StartGame();
  EXPECT_EQ(Modules::bonusFirst, 1);
  EXPECT_EQ(Modules::bonusWin, 0);
  EXPECT_EQ(Modules::totalWin, 0);
  EXPECT_TRUE(Modules::newMissions);
}

// An empty value passes the check as empty and cannot be told from an absent one, so both give the
// default "YES".
TEST_F(LoadDataSaveTest, EmptyGuideIsYes) {
  Store("SaveGameGuide", "");
  StartGame();
  EXPECT_EQ(Modules::gameGuide, "YES");
  Modules::gameGuide = "NO";
  Modules::SaveGameGuide();
  StartGame();
  EXPECT_EQ(Modules::gameGuide, "NO");
}

class SaverTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // Loading from the empty store first gives each test the default values before it changes any
    // of them.
    Modules::LoadDataSave();
  }
};

TEST_F(SaverTest, CountersPassThroughAFloat) {
  struct Case {
    int value;
    const char* text;
  };
  // A float holds whole numbers exactly up to 16777216 (2 to the 24th). 16777217 lies between two
  // floats and rounds to the even neighbour, so a counter above that limit can lose single units
  // when saved.
  for (const Case& c : {Case{0, "0"}, Case{9999, "9999"}, Case{16777216, "16777216"}, Case{16777217, "16777216"},
                        Case{-3, "-3"}}) {
    Modules::totalKey = Modules::totalCoin = Modules::totalSkis = Modules::totalHeadStart =
        Modules::totalScoreBooster = c.value;
    Modules::SaveKey();
    Modules::SaveCoin();
    Modules::SaveSkis();
    Modules::SaveHeadStart();
    Modules::SaveScoreBooster();
    for (const char* key : {"SaveKey", "SaveCoin", "SaveSkis", "SaveHeadStart", "SaveScoreBooster"})
      EXPECT_EQ(Store::LoadData(key, true), c.text) << key << " " << c.value;
  }
}

TEST_F(SaverTest, ScoreAndResumePointRoundHalfToEven) {
  struct Case {
    float value;
    const char* score;
    const char* thousandths;
  };
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. For the resume
  // point the value is multiplied by 1000 first, so 0.0015 becomes 1.5 and is stored as 2.
  for (const Case& c : {Case{2.5f, "2", "2500"}, Case{3.5f, "4", "3500"}, Case{-1.5f, "-2", "-1500"},
                        Case{0.0015f, "0", "2"}, Case{1234.4f, "1234", "1234400"}}) {
    Modules::totalScore = c.value;
    Modules::pointRunTerrain = c.value;
    Modules::pointHeroTerrain = c.value;
    Modules::SaveScore();
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    EXPECT_EQ(Store::LoadData("SaveScore", true), c.score) << c.value;
    EXPECT_EQ(Store::LoadData("SavePointRunTerrain", true), c.thousandths) << c.value;
    EXPECT_EQ(Store::LoadData("SavePointHeroTerrain", true), c.thousandths) << c.value;
  }
}

TEST_F(SaverTest, ListsAndTheBonusTriple) {
  Modules::listHeroUnlock = {"001", "004", "002"};
  Modules::listSkisUnlock = {"001"};
  Modules::SaveListHeroUnlock();
  Modules::SaveListSkisUnlock();
  Modules::bonusFirst = 1;
  Modules::bonusWin = 20;
  Modules::totalWin = 300;
  Modules::SaveBonusWinFirst();
  // The list is written in its own order without sorting, and a list of one has no separator.
  EXPECT_EQ(Store::LoadData("SaveHeroUnlock", true), "001;004;002");
  EXPECT_EQ(Store::LoadData("SaveSkisUnlock", true), "001");
  EXPECT_EQ(Store::LoadData("SaveBonusWinFirst", true), "1;20;300");
}

TEST_F(SaverTest, SettingsWriteTheLanguageCodeAndAnOutOfRangeIndexIsEnglish) {
  Modules::indexLanguage = 10;
  Modules::SaveSettingValue();
  EXPECT_EQ(Store::LoadData("SaveSetLanguage", true), "VN");
  // Capture starts after the valid save, so the single error counted below belongs to index 11,
  // one past the last language.
  engine::LogCapture log;
  Modules::indexLanguage = 11;
  Modules::SaveSettingValue();
  EXPECT_EQ(Store::LoadData("SaveSetLanguage", true), "EN");
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(SaverTest, StoredDateTimeRoundTripsAndFillsGapsFromNow) {
  LocalClock::SetForTesting(LocalDateTime{2025, 12, 31, 23, 59, 58});
  Modules::SaveNewDateTime("GetKey");
  EXPECT_EQ(Prefs().GetInt("GetKeyYear"), 2025);
  EXPECT_EQ(Prefs().GetInt("GetKeySecond"), 58);
  // A second store opened on the same file sees what is on disk, not what the first one holds in
  // memory.
  EXPECT_EQ(engine::PreferenceStore(Prefs().File()).GetInt("GetKeyMonth"), 12);  // flushed

  LocalClock::SetForTesting(LocalDateTime{2026, 1, 2, 8, 0, 0});
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), (LocalDateTime{2025, 12, 31, 23, 59, 58}));
  // Nothing stored: every part is now's.
  EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), (LocalDateTime{2026, 1, 2, 8, 0, 0}));
  Prefs().DeleteKey("GetKeyHour");
  // Each missing part is filled by itself: the hour comes from the present (8), while the date,
  // minute and second stay as stored. The result can be a moment that never was saved.
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), (LocalDateTime{2025, 12, 31, 8, 59, 58}));
}

// A date that cannot exist is replaced as a whole by the present moment, and the log names its
// key.
TEST_F(SaverTest, ImpossibleStoredDateReadsAsNow) {
  Modules::SaveNewDateTime("GetSkis");
  Prefs().SetInt("GetSkisMonth", 13);
  engine::LogCapture log;
  EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), kToday);
  EXPECT_TRUE(log.Contains("GetSkis"));
  Prefs().SetInt("GetSkisMonth", 2);
  // Month 2 and day 30 are each in range alone, so the check has to look at the combination.
  Prefs().SetInt("GetSkisDay", 30);
  EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), kToday);
}

TEST(LocalDateTimeTest, DurationsAcrossMonthsAndLeapDays) {
  LocalDateTime a{2024, 2, 28, 12, 0, 0};
  LocalDateTime b{2024, 3, 1, 12, 0, 0};
  // 2024 is a leap year, so 29 February lies between the two dates and they are two days apart,
  // not one.
  EXPECT_EQ(b.TotalSeconds() - a.TotalSeconds(), 2 * 86400);
  LocalDateTime c{2023, 12, 31, 23, 59, 59};
  LocalDateTime d{2024, 1, 1, 0, 0, 0};
  EXPECT_EQ(d.TotalSeconds() - c.TotalSeconds(), 1);
  EXPECT_TRUE((LocalDateTime{2024, 2, 29, 0, 0, 0}).IsValid());
  EXPECT_FALSE((LocalDateTime{2023, 2, 29, 0, 0, 0}).IsValid());
}

TEST(Sensitivity, MovesBothThresholdsFromTheSceneValues) {
  struct Case {
    int setting;
    float threshold;  // from scene thresholds of 50
  };
  SwipeThresholds& t = SwipeThresholds::MainGame();
  // MainGame() returns a shared object, so it is put back to the scene values before the test and
  // again at the end.
  t = SwipeThresholds{};
  // Each 5 points of setting above 50 lower the threshold by 1, rounded to the nearest whole: 62
  // gives 50 - 2.4 = 47.6, so 48, and 63 gives 47.4, so 47. Below 50 it rises: 37 gives 52.6, so
  // 53.
  for (const Case& c : {Case{60, 48}, Case{50, 50}, Case{0, 60}, Case{100, 40}, Case{62, 48}, Case{63, 47},
                        Case{37, 53}}) {
    Modules::valueSensitivity = c.setting;
    // Works from the origin distances and not from the last result, so repeated updates in this
    // loop do not add up.
    Modules::UpdateValueSensitivity();
    EXPECT_EQ(t.minSwipeDistX, c.threshold) << c.setting;
    EXPECT_EQ(t.minSwipeDistY, c.threshold) << c.setting;
  }
  t.originSwipeDistY = 70;
  Modules::valueSensitivity = 60;
  Modules::UpdateValueSensitivity();
  // The same shift of -2 now applies to an origin of 70, which shows that the vertical threshold
  // follows its own origin.
  EXPECT_EQ(t.minSwipeDistY, 68);
  t = SwipeThresholds{};
  // This is a plain TEST without a fixture, so it must undo its own change to the shared state.
  Modules::RestoreInitialValues();
}

}  // namespace
}  // namespace bruvask_test
