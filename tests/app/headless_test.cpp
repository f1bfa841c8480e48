// The headless executable: options, exit codes, the summary and determinism.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/harness/game_host.h"
#include "tests/support/crafted_store.h"
#include "tests/support/temp_dir.h"

using testing_support::TempDir;

namespace {

int RunHeadless(const std::string& args, const std::string& env = "") {
  std::string cmd = env + " " + std::string(BRUVASK_HEADLESS_BIN) + " " + args + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

TEST(Headless, RunsTheScenesAndWritesASummary) {
  TempDir dir;
  auto summary = dir.Path() / "summary.json";
  ASSERT_EQ(RunHeadless("--data-dir " + (dir.Path() / "data").string() + " --frames 300 --fps 30 --seed 7 --summary " +
                        summary.string()),
            0);
  auto j = ReadJson(summary);
  EXPECT_EQ(j["frames"], 300);
  EXPECT_EQ(j["scene"], "MainGame");
  EXPECT_EQ(j["seed"], 7);
  EXPECT_NEAR(j["gameTime"].get<double>(), 10.0, 1e-4);
  EXPECT_GE(j["objectsAlive"].get<int>(), 1);
}

TEST(Headless, SecondsAreFramesAtTheRate) {
  TempDir dir;
  auto summary = dir.Path() / "s.json";
  ASSERT_EQ(RunHeadless("--data-dir " + dir.Path().string() + " --seconds 2 --fps 50 --summary " + summary.string()),
            0);
  EXPECT_EQ(ReadJson(summary)["frames"], 100);
}

TEST(Headless, BadOptionsExitWithTwo) {
  for (const char* args : {"--frames", "--frames -3", "--fps 0", "--fps abc", "--seed x", "--no-such-flag"})
    EXPECT_EQ(RunHeadless(args), 2) << args;
  EXPECT_EQ(RunHeadless("--help"), 0);
}

TEST(Headless, SameSeedSameState) {
  // Separate processes, as two runs of the game are.
  TempDir a, b;
  auto sa = a.Path() / "s.json", sb = b.Path() / "s.json";
  ASSERT_EQ(RunHeadless("--data-dir " + a.Path().string() + " --frames 600 --seed 42 --summary " + sa.string()), 0);
  ASSERT_EQ(RunHeadless("--data-dir " + b.Path().string() + " --frames 600 --seed 42 --summary " + sb.string()), 0);
  EXPECT_EQ(ReadJson(sa), ReadJson(sb));
}

TEST(Headless, TwoPilotedRunsWithOneSeedEndAlike) {
  // A scripted pilot plays 20 s: lanes, jumps and rolls; both runs must agree to the bit.
  TempDir a, b;
  auto sa = a.Path() / "s.json", sb = b.Path() / "s.json";
  const std::string args = " --frames 1200 --seed 9 --summary ";
  ASSERT_EQ(RunHeadless("--data-dir " + a.Path().string() + args + sa.string(), "BRUVASK_DEMO=run BRUVASK_ROUTE=plain"),
            0);
  ASSERT_EQ(RunHeadless("--data-dir " + b.Path().string() + args + sb.string(), "BRUVASK_DEMO=run BRUVASK_ROUTE=plain"),
            0);
  auto ja = ReadJson(sa);
  EXPECT_EQ(ja, ReadJson(sb));
  EXPECT_EQ(ja["statusGame"], 2) << "the pilot is still running";
  EXPECT_GT(ja["score"].get<double>(), 100.0);
}

// A store that would leave the game broken for good (a hero no catalogue holds, the
// route's first segment far ahead, the hero's ground far overhead): the executable
// starts from it, corrects it, and the pilot's run goes on as on a fresh store.
TEST(Headless, ABrokenStoreIsCorrectedAndThePilotRuns) {
  TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  testing_support::WriteStore(data, {{{"SaveBodyHero", "999"},
                                      {"SavePointRunTerrain", "200000"},
                                      {"SavePointHeroTerrain", "1000000000"},
                                      {"SaveGameGuide", "NO"}},
                                     {{"SaveVersionCode", 2}}});
  auto summary = dir.Path() / "s.json";
  ASSERT_EQ(RunHeadless("--data-dir " + data.string() + " --frames 1200 --seed 9 --summary " + summary.string(),
                        "BRUVASK_DEMO=run BRUVASK_ROUTE=plain"),
            0);
  auto j = ReadJson(summary);
  EXPECT_EQ(j["statusGame"], 2) << "the pilot is still running";
  EXPECT_GT(j["score"].get<double>(), 100.0);
  EXPECT_EQ(testing_support::StoredText(data, "SaveBodyHero"), "001");
  EXPECT_EQ(testing_support::StoredText(data, "SavePointRunTerrain"), "0");
  EXPECT_EQ(testing_support::StoredText(data, "SavePointHeroTerrain"), "0");
}

}  // namespace
