// A hero bought in the chooser is still owned and in use after the program ends and
// starts again on the same data folder, and he is the hero of the next run: two
// processes of the headless game, each playing a script as a player would.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/run_executable.h"
#include "tests/support/crafted_store.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HeroChoiceRestart, ABoughtHeroRunsTheNextRunAfterARestart) {
  testing_support::TempDir dir;
  const auto data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  testing_support::WriteStore(data,
                              {{{"SaveCoin", "10000"}, {"SaveGameGuide", "NO"}, {"SaveBonusWinFirst", "1;0;0"}}, {}});
  const auto buy = dir.Path() / "buy.script";
  // HERO on the menu, Akio's tile (the fourth), the buy button, then HOME.
  std::ofstream(buy) << "until page containUIMenu timeout 20\n"
                        "tap 90 94\n"
                        "until page containHeroConstruct timeout 5\n"
                        "wait 0.5\n"
                        "tap 412 206\n"
                        "wait 0.3\n"
                        "tap 310 318\n"
                        "wait 0.3\n"
                        "tap 90 86\n"
                        "until page containUIMenu timeout 5\n";
  const auto first = dir.Path() / "first.json";
  auto run = testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " + data.string() + " --script " +
                                  buy.string() + " --summary " + first.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto a = testing_support::ReadJson(first);
  EXPECT_EQ(a["coinsBanked"], 0) << "Akio costs 10000";
  EXPECT_EQ(a["heroInUse"], "004");
  EXPECT_EQ(a["heroShown"], "004") << "the menu shows him at once";

  const auto play = dir.Path() / "play.script";
  std::ofstream(play) << "until page containUIMenu timeout 20\n"
                         "tap 240 400\n"
                         "until state play timeout 10\n"
                         "wait 1\n";
  const auto second = dir.Path() / "second.json";
  run = testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " + data.string() + " --script " +
                             play.string() + " --summary " + second.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto b = testing_support::ReadJson(second);
  EXPECT_EQ(b["statusGame"], 2) << "in play";
  EXPECT_EQ(b["heroInUse"], "004");
  EXPECT_EQ(b["heroShown"], "004") << "the run's hero is the one bought";
  EXPECT_EQ(b["coinsBanked"], 0);
}

}  // namespace
