// What a return to the menu sets back: every field of the run in progress returns to
// its start-of-run value, and what the player owns, chose or set is left alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/state/modules.h"

namespace bruvask_test {
namespace {

using bruvask::Modules;
using bruvask::StatusGame;

// One field: how a run leaves it, and whether it holds the value a reset must give.
struct RunField {
  // Printed with a failed check, since the loops over the rows would otherwise not tell which
  // field broke.
  const char* name;
  std::function<void()> dirty;
  // For a field that a reset must not touch, this instead tells whether the value written by dirty
  // is still there.
  std::function<bool()> reset;
};

// One row for each field of a run that ResetGame must put back. A new run field in Modules needs a
// row here, or nothing in this test notices when the reset forgets it. The dirty value has to
// differ from the reset value, so flags that start true, such as allowUseHoverbike, are dirtied to
// false.
std::vector<RunField> RunFields() {
  using M = Modules;
  // Not everything returns to zero. xPointPlayer multiplies the distance score, so it goes back to
  // 1; at 0 the next run would score nothing. pitchCoin returns to 0.95 and speedGame to 0.78. The
  // floats can be compared exactly because they are assigned, not computed.
  return {
      {"speedGame", [] { M::speedGame = 1.42f; }, [] { return M::speedGame == 0.78f; }},
      {"speedAddMoreUse", [] { M::speedAddMoreUse = 0; }, [] { return M::speedAddMoreUse == 1; }},
      {"allowUseHoverbike", [] { M::allowUseHoverbike = false; }, [] { return M::allowUseHoverbike; }},
      {"distanceEnemy", [] { M::distanceEnemy = 2; }, [] { return M::distanceEnemy == 1; }},
      {"statusGame", [] { M::statusGame = StatusGame::over; }, [] { return M::statusGame == StatusGame::menu; }},
      {"startBonusRoad", [] { M::startBonusRoad = true; }, [] { return !M::startBonusRoad; }},
      {"timePlayer", [] { M::timePlayer = 93; }, [] { return M::timePlayer == 0; }},
      {"coinPlayer", [] { M::coinPlayer = 412; }, [] { return M::coinPlayer == 0; }},
      {"scorePlayer", [] { M::scorePlayer = 8123.5f; }, [] { return M::scorePlayer == 0; }},
      {"xPointPlayer", [] { M::xPointPlayer = 6; }, [] { return M::xPointPlayer == 1; }},
      {"numberXpoint", [] { M::numberXpoint = 3; }, [] { return M::numberXpoint == 1; }},
      {"useSkis", [] { M::useSkis = true; }, [] { return !M::useSkis; }},
      {"usePower", [] { M::usePower = true; }, [] { return !M::usePower; }},
      {"useJumper", [] { M::useJumper = true; }, [] { return !M::useJumper; }},
      {"useXPoint", [] { M::useXPoint = true; }, [] { return !M::useXPoint; }},
      {"useMagnet", [] { M::useMagnet = true; }, [] { return !M::useMagnet; }},
      {"useRocket", [] { M::useRocket = true; }, [] { return !M::useRocket; }},
      {"useCable", [] { M::useCable = true; }, [] { return !M::useCable; }},
      {"useBonus", [] { M::useBonus = true; }, [] { return !M::useBonus; }},
      {"timeSaveMe", [] { M::timeSaveMe = 3; }, [] { return M::timeSaveMe == 0; }},
      {"totalMysteryBox", [] { M::totalMysteryBox = 2; }, [] { return M::totalMysteryBox == 0; }},
      {"pitchCoin", [] { M::pitchCoin = 0.83f; }, [] { return M::pitchCoin == 0.95f; }},
      {"oldTime", [] { M::oldTime = 41.2f; }, [] { return M::oldTime == 0; }},
      {"showScorePlay", [] { M::showScorePlay = true; }, [] { return !M::showScorePlay; }},
      {"runGameOverEffect", [] { M::runGameOverEffect = true; }, [] { return !M::runGameOverEffect; }},
      {"getPointFirst", [] { M::getPointFirst = true; }, [] { return !M::getPointFirst; }},
      {"startViewOnline", [] { M::startViewOnline = true; }, [] { return !M::startViewOnline; }},
  };
}

// Banked, chosen and set values, and the flag that asks for the next run at once.
std::vector<RunField> KeptFields() {
  using M = Modules;
  // Both lambdas of a row use the same value, so the check fails once ResetGame writes something
  // else. Pick a value that a reset would not plausibly write: a totalKey of 10, its start value,
  // would look kept even if it had been restored, and the test has no guard against that for these
  // rows.
  return {
      {"totalCoin", [] { M::totalCoin = 777; }, [] { return M::totalCoin == 777; }},
      {"totalKey", [] { M::totalKey = 4; }, [] { return M::totalKey == 4; }},
      {"totalSkis", [] { M::totalSkis = 9; }, [] { return M::totalSkis == 9; }},
      {"totalHeadStart", [] { M::totalHeadStart = 6; }, [] { return M::totalHeadStart == 6; }},
      {"totalScoreBooster", [] { M::totalScoreBooster = 2; }, [] { return M::totalScoreBooster == 2; }},
      {"totalScore", [] { M::totalScore = 5120; }, [] { return M::totalScore == 5120; }},
      {"codeHeroUse", [] { M::codeHeroUse = "004"; }, [] { return M::codeHeroUse == "004"; }},
      {"levelUpgradeMagnet", [] { M::levelUpgradeMagnet = 3; }, [] { return M::levelUpgradeMagnet == 3; }},
      {"valueSensitivity", [] { M::valueSensitivity = 20; }, [] { return M::valueSensitivity == 20; }},
      {"autoTapPlay", [] { M::autoTapPlay = true; }, [] { return M::autoTapPlay; }},
      {"pointRunTerrain", [] { M::pointRunTerrain = -12.5f; }, [] { return M::pointRunTerrain == -12.5f; }},
      {"bonusFirst", [] { M::bonusFirst = 1; }, [] { return M::bonusFirst == 1; }},
      {"maxSpeedGame", [] { M::maxSpeedGame = 2; }, [] { return M::maxSpeedGame == 2; }},
      {"gameGuide", [] { M::gameGuide = "NO"; }, [] { return M::gameGuide == "NO"; }},
  };
}

class ResetGameTest : public ::testing::Test {
 protected:
  // ResetGame leaves the kept fields as the test set them, such as maxSpeedGame at 2, so only the
  // full restore keeps them from leaking into later tests. It runs even when an ASSERT ends the
  // test early.
  void TearDown() override { Modules::RestoreInitialValues(); }
};

// All fields are dirtied first, then ResetGame runs once, then all are checked. One call therefore
// has to handle every row, and the order of the rows does not matter.
TEST_F(ResetGameTest, EveryRunFieldGoesBackAndOwnedValuesStay) {
  const std::vector<RunField> run = RunFields();
  const std::vector<RunField> kept = KeptFields();
  for (const RunField& f : run) {
    f.dirty();
    // Proves that the later check can fail. If speedGame were dirtied to 0.78 instead of 1.42, it
    // would pass even with a ResetGame that does nothing.
    ASSERT_FALSE(f.reset()) << f.name << ": the test value must differ from the reset value";
  }
  // Dirtied before the reset like the run fields, so a reset that clears too much shows up as a
  // lost value.
  for (const RunField& f : kept) f.dirty();
  Modules::ResetGame();
  // EXPECT rather than ASSERT, so one run of the test names every field that was not reset.
  for (const RunField& f : run) EXPECT_TRUE(f.reset()) << f.name;
  for (const RunField& f : kept) EXPECT_TRUE(f.reset()) << f.name << " must survive a reset";
}

}  // namespace
}  // namespace bruvask_test
