// The saved data seen through whole starts of the game: store files made by hand
// with values out of range, the start counter, the country code, and a kill at any
// moment of a game over, acted out by starting again from the store file as each
// flush left it.
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/game_settings.h"
#include "game/state/qelto_save_load_data.h"
#include "tests/game/run/run_fixture.h"
#include "tests/support/crafted_store.h"

using bruvask::Modules;
using bruvask::QeltoSaveLoadData;
using bruvask::StatusGame;
using testing_support::CraftedStore;
using testing_support::StoredInt;
using testing_support::StoredText;
using testing_support::WriteStore;

namespace {

// The tests share one way of working: a store file is written into the temp folder, Start() runs a
// whole game start on it, and the test compares the state in memory (Modules) with what the file
// then holds. Modules and the cipher key are static and outlive any one host, so Start() puts them
// back to their initial values before it builds the next host, as a new process would have them.
// Calling Start() again without NoStore() continues from the file the last start left.
class SavedData : public testing_support::RunFixture {
 protected:
  // The store is made before the game starts, so the start waits for Start().
  void SetUp() override {
    ::setenv("BRUVASK_ROUTE", "plain", 1);
    engine::Input::Reset();
  }
  void TearDown() override {
    RunFixture::TearDown();
    QeltoSaveLoadData::afterFlush = nullptr;
    // The statics would otherwise carry this test's loaded progress and key into the next test of
    // the same process.
    Modules::RestoreInitialValues();
    QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
  }
  // No store at all: the game that ran before is gone first, so its last flush
  // cannot bring the old file back.
  void NoStore() {
    host.reset();
    std::filesystem::remove(dir.Path() / engine::PreferenceStore::kFileName);
  }
  // A program start on the data folder, up to the menu.
  void Start(engine::SystemLanguage language = engine::SystemLanguage::English) {
    // The old host goes before the statics are reset, so nothing of it is still running when they
    // change under it.
    host.reset();
    engine::Input::Reset();
    Modules::RestoreInitialValues();
    QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    // The language and the machine id setting are applied after the host is built but before its
    // first frame, because the country code and the device id are worked out during the frames
    // that follow.
    host->Platform().OverrideSystemLanguage(language);
    if (noMachineId) host->Platform().IgnoreMachineId();
    // At 60 frames a second this allows 20 seconds of game time; the loop stops at the first frame
    // that has the page.
    for (int i = 0; i < 1200 && !Page(); ++i) Frame();
    ASSERT_NE(Page(), nullptr) << "the main game scene never came up";
    Frames(5);
  }
  // Starts act as a device whose system offers no machine id.
  bool noMachineId = false;
  // A run starts, the hero runs on the ground for three seconds, and it can end.
  void RunWorksAndEnds() {
    ASSERT_NE(Hero(), nullptr) << "no hero was built";
    StartRun();
    Seconds(3);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_NEAR(HeroPos().y, 0, 0.1) << "running on the road";
    EXPECT_GT(Modules::scorePlayer, 1) << "the route moves";
    // Marks the welcome bonus as already paid, so the game over below is not held up by its box.
    Modules::bonusFirst = 1;
    // Far below the road, the hero counts as having left the route, which ends the run without
    // needing an obstacle.
    Hero()->gameObject()->SetPosition({0, -60, 0});
    Frames(2);
    EXPECT_EQ(Modules::statusGame, StatusGame::over) << "leaving the route ends the run";
  }
};

// --- The start counter ---------------------------------------------------------------

TEST_F(SavedData, EveryStartIsCountedInTheStoreAndTheThirdAsksForARating) {
  // The folder is not emptied between rounds, so each start reads the count the one before it
  // flushed: 1, 2, then 3.
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Start();
    EXPECT_EQ(Modules::totalUseGame, start);
    EXPECT_EQ(StoredInt(dir.Path(), "SaveTotalUseGame"), start) << "flushed at the start";
    // The rating box is only scheduled at this point, so the test looks for the pending call and
    // not for an open box.
    EXPECT_EQ(Page()->IsInvoking("ShowRateBox"), start >= 3);
  }
  // Here -1 stands for a stamp that is not in the store.
  EXPECT_NE(StoredInt(dir.Path(), "GetSkisYear"), -1) << "the first start stamps the reward timers";
  EXPECT_NE(StoredInt(dir.Path(), "GetKeyYear"), -1);
}

TEST_F(SavedData, StoredStartCountsOutOfRangeAreCorrected) {
  struct Case {
    int stored;
    int after;
    bool firstStart;  // the reward timers are stamped
  };
  // The count stops at 1000: 999 goes up to 1000, while 1000 and 5000 both end at 1000. A negative
  // count is taken as 0 before this start is added, so -7 becomes 1 and the start is treated as a
  // first one, with its timers stamped.
  for (const Case& c : {Case{999, 1000, false}, Case{1000, 1000, false}, Case{5000, 1000, false},
                        Case{-7, 1, true}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    NoStore();
    // The first list of a CraftedStore holds the text values and the second the whole numbers.
    WriteStore(dir.Path(), CraftedStore{{}, {{"SaveTotalUseGame", c.stored}}});
    Start();
    EXPECT_EQ(Modules::totalUseGame, c.after);
    EXPECT_EQ(StoredInt(dir.Path(), "SaveTotalUseGame"), c.after);
    EXPECT_EQ(StoredInt(dir.Path(), "GetKeyYear") != -1, c.firstStart);
  }
}

// --- The country code ---------------------------------------------------------------

TEST_F(SavedData, TheCountryCodeIsStoredOnceAtStart) {
  struct Case {
    engine::SystemLanguage language;
    const char* stored;  // nullptr: none
    const char* after;
  };
  using L = engine::SystemLanguage;
  // A stored "Null" counts as no code and is replaced by the language's, as is the unknown "ZQ". A
  // known code wins over the language: "FR" stays on a German system.
  for (const Case& c :
       {Case{L::German, nullptr, "DE"}, Case{L::Greek, nullptr, "JR"}, Case{L::Unknown, nullptr, "Null"},
        Case{L::German, "Null", "DE"}, Case{L::German, "FR", "FR"}, Case{L::German, "ZQ", "DE"}}) {
    SCOPED_TRACE(std::string(engine::SystemLanguageName(c.language)) + ", stored " + (c.stored ? c.stored : "none"));
    NoStore();
    if (c.stored) WriteStore(dir.Path(), CraftedStore{{{"CodeCountry", c.stored}}, {}});
    Start(c.language);
    EXPECT_EQ(StoredText(dir.Path(), "CodeCountry"), c.after);
  }
}

// --- Stored values out of range -----------------------------------------------------

struct BadValue {
  const char* key;
  const char* stored;
  const char* corrected;  // what the store holds after the start
  // Checks the value in memory, which can differ in form from the stored text: terrain points are
  // stored in thousandths, so "-30000" in the file is -30 here.
  std::function<bool()> loaded;
};

TEST_F(SavedData, BadStoredValuesFallBackTheStoreIsCorrectedAndTheRunWorks) {
  // The run terrain point has a lower limit of -30, so "-90000" (-90) is pulled up to it, while
  // values above zero go to 0. The other entries do not clamp: a hero point out of range becomes
  // 0, and an unusable hero or board code becomes "001".
  for (const BadValue& c : {
           BadValue{"SavePointRunTerrain", "200000", "0", [] { return Modules::pointRunTerrain == 0; }},
           BadValue{"SavePointRunTerrain", "15000", "0", [] { return Modules::pointRunTerrain == 0; }},
           BadValue{"SavePointRunTerrain", "-90000", "-30000", [] { return Modules::pointRunTerrain == -30; }},
           BadValue{"SaveBodyHero", "012", "001", [] { return Modules::codeHeroUse == "001"; }},
           BadValue{"SaveBodyHero", "999", "001", [] { return Modules::codeHeroUse == "001"; }},
           BadValue{"SaveSkisHero", "777", "001", [] { return Modules::codeSkisUse == "001"; }},
           BadValue{"SavePointHeroTerrain", "1000000000", "0", [] { return Modules::pointHeroTerrain == 0; }},
           BadValue{"SavePointHeroTerrain", "-40000", "0", [] { return Modules::pointHeroTerrain == 0; }},
       }) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    NoStore();
    // The version stored is the current one. With an older one the start would drop the saved
    // resume point, and the terrain cases would no longer show how a bad value is handled.
    WriteStore(dir.Path(), CraftedStore{{{c.key, c.stored}, {"SaveGameGuide", "NO"}, {"SaveBonusWinFirst", "1;0;0"}},
                                        {{"SaveVersionCode", Modules::versionCode}}});
    // Capturing starts before the game does, because the lines looked for are written during the
    // load.
    engine::LogCapture log;
    Start();
    // Checked before the run below, which changes the same fields.
    EXPECT_TRUE(c.loaded());
    EXPECT_EQ(StoredText(dir.Path(), c.key), c.corrected);
    EXPECT_TRUE(log.Contains(c.key)) << "a line says what was wrong";
    RunWorksAndEnds();
  }
}

// The counterpart of the test above: legal values, the largest coin total among them, must load
// unchanged and without a log line naming their key.
TEST_F(SavedData, GoodStoredValuesAreLeftAlone) {
  WriteStore(dir.Path(), CraftedStore{{{"SavePointRunTerrain", "-12500"},
                                       {"SavePointHeroTerrain", "0"},
                                       {"SaveBodyHero", "001"},
                                       {"SaveCoin", "2147483647"},
                                       {"SaveGameGuide", "NO"}},
                                      {{"SaveVersionCode", Modules::versionCode}}});
  engine::LogCapture log;
  Start();
  // -12500 thousandths is -12.5, which a float holds exactly, so an exact comparison works.
  EXPECT_EQ(Modules::pointRunTerrain, -12.5f);
  EXPECT_EQ(Modules::totalCoin, INT_MAX);
  for (const char* key : {"SavePointRunTerrain", "SavePointHeroTerrain", "SaveBodyHero", "SaveCoin"})
    EXPECT_FALSE(log.Contains(key)) << key;
  EXPECT_EQ(StoredText(dir.Path(), "SavePointRunTerrain"), "-12500");
}

TEST_F(SavedData, ACoinTotalAtTheTopStaysThereInsteadOfWrapping) {
  WriteStore(dir.Path(), CraftedStore{{{"SaveCoin", "2147483600"}, {"SaveBonusWinFirst", "1;0;0"}}, {}});
  Start();
  ASSERT_EQ(Modules::totalCoin, 2147483600);
  StartRun();
  // 2147483600 + 100 is 53 more than an int can hold, so the sum has to stop at 2147483647.
  Modules::coinPlayer = 100;  // this run's coins
  Hero()->gameObject()->SetPosition({0, -60, 0});
  Frames(2);
  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(Modules::totalCoin, INT_MAX);
  EXPECT_EQ(StoredText(dir.Path(), "SaveCoin"), "2147483647");
  // A second start shows that the top value is accepted when read back and not corrected as out of
  // range.
  Start();
  EXPECT_EQ(Modules::totalCoin, INT_MAX);
}

// --- A lost device id ------------------------------------------------------------------

TEST_F(SavedData, ALostOrChangedDeviceIdKeepsTheOldStoreAsideBeforeItIsOverwritten) {
  namespace fs = std::filesystem;
  enum class Between { nothing, deleteId, changeId };
  struct Case {
    const char* name;
    Between between;
    bool keptAside;
  };
  for (const Case c : {Case{"same device", Between::nothing, false}, Case{"device-id lost", Between::deleteId, true},
                       Case{"device-id changed", Between::changeId, true}}) {
    SCOPED_TRACE(c.name);
    // The host has to go before the folder is emptied, or its last flush could put a store back.
    // Emptying the folder also removes the device id and any copy set aside in the case before.
    host.reset();
    for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
    // Without a machine id the device id comes from the "device-id" file, so deleting or changing
    // that file is enough to act as another device.
    noMachineId = true;
    // The player's progress, kept under the device id made at the first start.
    Start();
    host.reset();
    std::string oldKey;
    {
      engine::HeadlessPlatform p(dir.Path());
      p.IgnoreMachineId();
      // The coin total is stored twice, as plain text and enciphered under the device's key. Both
      // are written here with the key of the first start, so they agree only while the device id
      // stays the same.
      oldKey = QeltoSaveLoadData::DeviceKey(testing_support::GameDeviceId(p));
      p.Prefs().SetString("SaveCoin", "300");
      p.Prefs().SetString("SaveCoinmh", QeltoSaveLoadData::MaHoaVigenere("300", oldKey));
      p.Prefs().Flush();
    }
    if (c.between == Between::deleteId) fs::remove(dir.Path() / "device-id");
    if (c.between == Between::changeId) std::ofstream(dir.Path() / "device-id", std::ios::trunc) << "zz9zz9zz9zz9\n";

    engine::LogCapture log;
    Start();
    // Under a new id the enciphered copy no longer matches the plain 300, so the total falls back
    // to 0.
    EXPECT_EQ(Modules::totalCoin, c.keptAside ? 0 : 300);
    // A run that banks its coins writes over the stored total.
    StartRun();
    Modules::coinPlayer = 40;
    Page()->ButtonPauseGameClick();
    // Going home from the pause box banks the run's coins, which is the write that replaces the
    // old total.
    Page()->mesPauseGame->SendMessage("ButtonHomeClick");
    ASSERT_EQ(Modules::statusGame, StatusGame::menu);
    host.reset();

    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind("prefs.dat.bad-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
    // With a copy, the log must name its full path. With none, the text searched for is just "is
    // kept in ", which must not appear at all.
    EXPECT_EQ(log.Contains("is kept in " + (aside.empty() ? std::string("") : aside[0].string())), c.keptAside);
    if (c.keptAside) {
      // The copy still holds the old total under the old device's key.
      engine::PreferenceStore kept(aside[0]);
      EXPECT_EQ(kept.GetString("SaveCoin"), "300");
      EXPECT_EQ(QeltoSaveLoadData::GiaiMaVigenere(kept.GetString("SaveCoinmh"), oldKey), "300");
    }
    engine::PreferenceStore now(dir.Path() / engine::PreferenceStore::kFileName);
    // The 40 coins are added to what was loaded: 300 + 40 = 340 on the same device, 0 + 40 = 40 on
    // another.
    EXPECT_EQ(now.GetString("SaveCoin"), c.keptAside ? "40" : "340");
  }
}

// --- A kill between writes ----------------------------------------------------------

// The store file as each flush left it: what a kill right after that flush leaves.
class FlushSnapshots {
 public:
  explicit FlushSnapshots(std::filesystem::path file) : file_(std::move(file)) {
    // The hook holds a pointer to this object, so the object must stay where it is while
    // installed; the destructor takes the hook away. There is one hook for the whole program, so
    // only one FlushSnapshots can be active at a time.
    QeltoSaveLoadData::afterFlush = [this] {
      std::ifstream in(file_, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      snapshots.push_back(s.str());
    };
  }
  ~FlushSnapshots() { QeltoSaveLoadData::afterFlush = nullptr; }
  // One entry for each flush, in order, even when two flushes left the same bytes.
  std::vector<std::string> snapshots;

 private:
  std::filesystem::path file_;
};

// What a start of the game reads from one snapshot (the start-up load alone, which
// is what decides what the next run sees).
struct Restarted {
  int coins = 0;
  int bonusFirst = 0;
  bool boardGranted = false;
  float pointHero = 0;
  int indexRun = 0;
};

// Puts the snapshot in a folder of its own and runs only the load on it, so the test's own store
// is untouched. It overwrites the Modules statics, so callers drop their host first, and the
// loaded values stay in Modules after it returns.
Restarted RestartFrom(const std::string& file, const std::filesystem::path& deviceIdFrom) {
  testing_support::TempDir d;
  {
    std::ofstream out(d.Path() / engine::PreferenceStore::kFileName, std::ios::binary);
    out << file;
  }
  std::error_code ec;
  // The device id goes along so that enciphered values still match their key. The error code form
  // keeps a missing file from throwing.
  std::filesystem::copy_file(deviceIdFrom / "device-id", d.Path() / "device-id", ec);
  Modules::RestoreInitialValues();
  QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
  engine::HeadlessPlatform platform(d.Path());
  platform.OverrideSystemLanguage(engine::SystemLanguage::English);
  Modules::LoadDataSave();
  Restarted r;
  r.coins = Modules::totalCoin;
  r.bonusFirst = Modules::bonusFirst;
  // Board "002" is the one that comes with the welcome bonus.
  for (const std::string& code : Modules::listSkisUnlock) r.boardGranted |= code == "002";
  r.pointHero = Modules::pointHeroTerrain;
  r.indexRun = Modules::indexRunTerrain;
  return r;
}

TEST_F(SavedData, AKillAtAnyMomentOfTheFirstGameOverPaysTheBonusOnceAndBanksTheRunWhole) {
  // An old resume point the game over replaces (the plain track's is all zeros).
  WriteStore(dir.Path(), CraftedStore{{{"SaveCoin", "300"},
                                       {"SavePointHeroTerrain", "2500"},
                                       {"SaveIndexRunTerrain", "3"},
                                       {"SaveGameGuide", "NO"}},
                                      {{"SaveVersionCode", Modules::versionCode}}});
  Start();
  ASSERT_EQ(Modules::bonusFirst, 0);
  StartRun();
  Modules::coinPlayer = 40;
  std::vector<std::string> snapshots;
  {
    // Recording begins after the start, so the list holds only the flushes of the game over.
    FlushSnapshots flushes(dir.Path() / engine::PreferenceStore::kFileName);
    // Hitting a barrier, unlike falling off the route, leads to the save-me offer that the loop
    // below waits out.
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    // The save-me offer runs out, the welcome bonus shows, the player closes it.
    for (int i = 0; i < 60 * 8 && !Modules::bonusFirstBox->ActiveSelf(); ++i) Frame();
    ASSERT_TRUE(Modules::bonusFirstBox->ActiveSelf());
    Modules::bonusFirstBox->SendMessage("ButtonCloseClick");
    Frames(2);
    ASSERT_TRUE(Page()->containAchievement->ActiveSelf() || Page()->containHighScore->ActiveSelf());
    snapshots = flushes.snapshots;
  }
  ASSERT_FALSE(snapshots.empty());
  host.reset();
  for (size_t i = 0; i < snapshots.size(); ++i) {
    SCOPED_TRACE("killed after flush " + std::to_string(i + 1) + " of " + std::to_string(snapshots.size()));
    const Restarted r = RestartFrom(snapshots[i], dir.Path());
    // Three totals are possible, in this order: 300 before anything is paid, 5300 once the bonus
    // of 5000 is in, and 5340 once the run's 40 coins are banked too.
    const bool paid = r.coins != 300;
    const bool banked = r.coins == 300 + 5000 + 40;
    EXPECT_TRUE(r.coins == 300 || r.coins == 5300 || banked) << r.coins << " coins";
    EXPECT_EQ(r.bonusFirst == 1, paid) << "the bonus is paid exactly when it is marked paid";
    EXPECT_EQ(r.boardGranted, paid) << "with its board";
    // Both fields have to come from the same save. A mix such as point 0 with index 3 matches
    // neither state and fails the check below.
    const bool newResume = r.pointHero == 0 && r.indexRun == 0;
    const bool oldResume = r.pointHero == 2.5f && r.indexRun == 3;
    EXPECT_TRUE(newResume || oldResume);
    EXPECT_EQ(newResume, banked) << "the resume point moves on exactly when the run's coins are banked";
  }
  // The last flush must hold everything, or the loop above could pass with the run never banked.
  const Restarted last = RestartFrom(snapshots.back(), dir.Path());
  EXPECT_EQ(last.coins, 5340);
}

TEST_F(SavedData, AKillWhileGoingHomeFromPauseBanksTheRunWholeOrNotAtAll) {
  WriteStore(dir.Path(), CraftedStore{{{"SaveCoin", "300"},
                                       {"SavePointHeroTerrain", "2500"},
                                       {"SaveIndexRunTerrain", "3"},
                                       {"SaveGameGuide", "NO"}},
                                      {{"SaveVersionCode", Modules::versionCode}}});
  Start();
  StartRun();
  Modules::coinPlayer = 40;
  // Gives the run a best score to save, so that the check can tie it to the coins and the resume
  // point.
  Modules::scorePlayer = 5000;  // a new best too
  std::vector<std::string> snapshots;
  {
    FlushSnapshots flushes(dir.Path() / engine::PreferenceStore::kFileName);
    Page()->ButtonPauseGameClick();
    Page()->mesPauseGame->SendMessage("ButtonHomeClick");
    ASSERT_EQ(Modules::statusGame, StatusGame::menu);
    snapshots = flushes.snapshots;
  }
  host.reset();
  ASSERT_FALSE(snapshots.empty());
  for (size_t i = 0; i < snapshots.size(); ++i) {
    SCOPED_TRACE("killed after flush " + std::to_string(i + 1) + " of " + std::to_string(snapshots.size()));
    const Restarted r = RestartFrom(snapshots[i], dir.Path());
    // No bonus is paid on this way out, so only 300 and 300 + 40 = 340 are allowed.
    const bool banked = r.coins == 340;
    EXPECT_TRUE(banked || r.coins == 300) << r.coins << " coins";
    const bool newResume = r.pointHero == 0 && r.indexRun == 0;
    EXPECT_EQ(newResume, banked) << "the resume point moves on exactly when the run's coins are banked";
    // RestartFrom() leaves its loaded values in Modules, so this is the best score read from the
    // same snapshot.
    EXPECT_EQ(Modules::totalScore == 5000, banked) << "and the best score with them";
  }
}

TEST_F(SavedData, AKillDuringANewVersionsFirstStartNeverKeepsTheOldResumePoint) {
  WriteStore(dir.Path(), CraftedStore{{{"SaveIndexRunTerrain", "4"},
                                       {"SaveIndexTypeTerrain", "2"},
                                       {"SavePointRunTerrain", "-1500"},
                                       {"SaveCodeRunTerrain", "a1;b2"}},
                                      {{"SaveVersionCode", Modules::versionCode - 1}}});
  std::vector<std::string> snapshots;
  {
    // Recording begins before Start() here, because the flushes of the start itself are the ones
    // under test.
    FlushSnapshots flushes(dir.Path() / engine::PreferenceStore::kFileName);
    Start();
    snapshots = flushes.snapshots;
  }
  host.reset();
  ASSERT_FALSE(snapshots.empty());
  for (size_t i = 0; i < snapshots.size(); ++i) {
    SCOPED_TRACE("killed after flush " + std::to_string(i + 1) + " of " + std::to_string(snapshots.size()));
    // The bytes are parsed directly, without a game start, since a start would itself change the
    // keys being looked for.
    auto parsed = engine::ParsePrefs(snapshots[i]);
    ASSERT_TRUE(parsed.has_value()) << "every flush leaves a whole file";
    const bool newVersion = parsed->count("SaveVersionCode") &&
                            std::get<int32_t>(parsed->at("SaveVersionCode")) == Modules::versionCode;
    // While the old version number is still stored, the old keys may be there too, as the next
    // start would again see an older version. Once the new number is in the file, they must
    // already be gone.
    if (!newVersion) continue;
    for (const char* key : {"SaveIndexRunTerrain", "SaveIndexTypeTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"})
      EXPECT_EQ(parsed->count(key), 0u) << key << " of the old version is still there beside the new version";
  }
}

}  // namespace
