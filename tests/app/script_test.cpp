// Scripts: every bad line is named before the game starts, waits that never end fail
// with what was shown instead, and the README's example plays as it says.
#include "app/harness/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/harness/game_host.h"
#include "app/harness/input_driver.h"
#include "app/harness/state_hash.h"
#include "engine/platform/input.h"
#include "game/state/modules.h"
#include "tests/app/run_executable.h"
#include "tests/support/temp_dir.h"

using testing_support::TempDir;

namespace {

// One script with every command in it, plus the forms that are easy to break: a whole-line
// comment, a blank line, a comment after a command and a Windows line end on the last line.
TEST(Script, ReadsEveryCommand) {
  std::string error;
  auto s = app::ParseScript(
      "# a comment\n"
      "\n"
      "tap 10 790.5   # on the line too\n"
      "doubletap\n"
      "doubletap 480 0\n"
      "swipe left\n"
      "swipe down\n"
      "key space\n"
      "wait 1.5\n"
      "frames 12\n"
      "until page containAchievement\n"
      "until state over timeout 2.5\r\n",
      error);
  // The steps are read through the result below, so a refused script must stop the test here and
  // show its error.
  ASSERT_TRUE(s) << error;
  using K = app::ScriptStep::Kind;
  ASSERT_EQ(s->steps.size(), 10u);
  EXPECT_EQ(s->steps[0].kind, K::Tap);
  EXPECT_EQ(s->steps[0].line, 3);
  EXPECT_EQ(s->steps[0].at.y, 790.5f);
  // The step keeps its source text without the trailing comment and the spaces before it; the
  // timeout message quotes the command this way.
  EXPECT_EQ(s->steps[0].text, "tap 10 790.5");
  EXPECT_EQ(s->steps[1].at.x, 240.0f) << "a double tap in the middle by default";
  // The right edge itself is a valid place: 480 is accepted here, while the bad-line test has 481
  // refused.
  EXPECT_EQ(s->steps[2].at.x, 480.0f);
  EXPECT_EQ(s->steps[3].direction.x, -1.0f);
  EXPECT_EQ(s->steps[4].direction.y, -1.0f) << "down is toward the bottom, where y is 0";
  EXPECT_EQ(s->steps[5].key, engine::Key::Space);
  EXPECT_EQ(s->steps[6].seconds, 1.5);
  EXPECT_EQ(s->steps[7].frames, 12);
  // An until with no timeout of its own still gets one, so no script can wait for ever.
  EXPECT_EQ(s->steps[8].seconds, app::kDefaultUntilTimeout);
  // State names are turned into the game's numbers while parsing, here over into 5, so an unknown
  // name is caught before anything runs.
  EXPECT_EQ(s->steps[9].state, 5);
  // This is the line that ends in a carriage return; it must be dropped before the number is read.
  EXPECT_EQ(s->steps[9].seconds, 2.5);
}

// Each bad command is placed between valid lines, so the parser has to refuse the script because
// of that one line and name it.
TEST(Script, ABadLineIsNamedWithWhatIsWrong) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Numbers can be wrong in two ways with one message: "tap 1 y" is no number, while "tap 481 10"
  // is one but lies off the reference screen. Likewise 1e9 reads as a number and is still refused
  // as a wait. Unknown names must be answered with a list of the valid ones, of which only the
  // beginning is checked.
  const Case cases[] = {
      {"jump", "unknown command \"jump\""},
      {"tap 10", "tap wants X Y"},
      {"tap 481 10", "reference-screen points"},
      {"tap -1 10", "reference-screen points"},
      {"tap 1 y", "reference-screen points"},
      {"doubletap 5", "doubletap wants X Y"},
      {"swipe sideways", "not sideways"},
      {"swipe", "swipe wants"},
      {"key Tab", "no key is named Tab (keys: Escape, Left"},
      {"wait -1", "wait wants seconds"},
      {"wait 1e9", "wait wants seconds"},
      {"wait", "wait wants seconds"},
      {"frames 1.5", "frames wants a whole count"},
      {"until page", "until wants"},
      {"until screen x", "until wants page or state"},
      {"until page Nowhere", "no page or pop-up is named Nowhere (pages: bonusFirstBox"},
      {"until state flying", "no game state is named flying (states: menu"},
      {"until state over after 3", "\"timeout S\", not after"},
      {"until state over timeout soon", "timeout wants seconds"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The bad line is the third: comments and blank lines count.
    EXPECT_FALSE(app::ParseScript(std::string("# first\n\n") + c.text + "\nwait 1\n", error)) << c.text;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the line number.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.text << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(Script, TheExecutableRefusesABadScriptBeforeItStarts) {
  TempDir dir;
  const auto script = dir.Path() / "bad.script";
  std::ofstream(script) << "wait 1\nswipe left\ntap 100\n";
  const auto data = dir.Path() / "data";
  const auto run = testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " + data.string() +
                                        " --script " + script.string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("bad.script: line 3: tap wants X Y"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(data)) << "nothing ran";
  for (const char* extra : {" --frames 5", " --seconds 1"})
    EXPECT_EQ(testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --script " + script.string() + extra).exitCode,
              2)
        << extra;
  EXPECT_EQ(
      testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --record " + (dir.Path() / "r").string()).exitCode, 2)
      << "--record goes with a script";
}

// The first until succeeds, the second waits for a page that nothing in the script opens, and the
// last line would run for long if the failure did not stop the script.
TEST(Script, AnUntilThatTimesOutFailsTheScriptNamingItsLine) {
  TempDir dir;
  const auto script = dir.Path() / "wait.script";
  std::ofstream(script) << "until page containUIMenu timeout 10\n"
                           "until page containAchievement timeout 1.5\n"
                           "wait 100\n";
  const auto summary = dir.Path() / "s.json";
  const auto run =
      testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " + (dir.Path() / "data").string() +
                           " --script " + script.string() + " --summary " + summary.string());
  // A script that fails while playing exits with 1, unlike one refused before the start, which
  // exits with 2.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("wait.script: line 2: until page containAchievement timeout 1.5: not shown after "
                            "1.5 s (shown: containUIMenu)"),
            std::string::npos)
      << run.output;
  // It gave up at the timeout and ran no further lines; the summary says where it stood.
  const auto j = testing_support::ReadJson(summary);
  EXPECT_EQ(j["page"], "containUIMenu");
  // At 60 frames a second the two waits take at most 10 + 1.5 seconds, or 690 frames, while the
  // 100-second wait would add 6000. The limit of 1200 lies between the two.
  EXPECT_LT(j["frames"].get<int>(), 20 * 60);

  std::ofstream(script) << "until state over timeout 0.5\n";
  const auto state = testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " +
                                          (dir.Path() / "data2").string() + " --script " + script.string());
  EXPECT_EQ(state.exitCode, 1);
  EXPECT_NE(state.output.find("line 1: until state over timeout 0.5: not reached after 0.5 s (the game is in menu)"),
            std::string::npos)
      << state.output;
}

// The script's taps and swipes reach the game as a player's would: the tap starts a
// run, a swipe moves the hero a lane, and the state hash sees it.
TEST(Script, TapsAndSwipesPlayTheGame) {
  TempDir dir;
  // The modules and the input are static and shared by all tests in this process, so both are
  // reset before the host is built; otherwise an earlier test could decide how this game starts.
  bruvask::Modules::RestoreInitialValues();
  engine::Input::Reset();
  app::HostOptions opts;
  opts.dataDir = dir.Path().string();
  app::GameHost host(opts);
  std::string error;
  auto start = app::ParseScript(
      "until page containUIMenu timeout 10\ntap 240 400\nuntil state play timeout 10\n"
      "wait 0.5\n",
      error);
  ASSERT_TRUE(start) << error;
  // RunScript returns the failure as text, so an empty string means that every step was done.
  ASSERT_EQ(app::RunScript(host, *start), "");
  // No frame runs between here and the last hash check, so a difference can only come from the
  // hash itself or from the one value changed by hand.
  const std::string before = app::StateHashText(host.World());
  EXPECT_EQ(app::StateHashText(host.World()), before) << "the same state hashes alike";
  bruvask::Modules::totalKey += 1;
  EXPECT_NE(app::StateHashText(host.World()), before) << "a banked value is in the hash";
  bruvask::Modules::totalKey -= 1;
  // Putting the value back must bring the old hash back: it depends on the present state, not on
  // how the game got there.
  EXPECT_EQ(app::StateHashText(host.World()), before);

  // A second script on the same host carries on from where the first stopped, which allows the
  // hero's position to be read in between.
  auto swipe = app::ParseScript("swipe right\nwait 1\n", error);
  ASSERT_TRUE(swipe) << error;
  auto* hero = bruvask::Modules::mainCharacter.Get();
  ASSERT_TRUE(hero);
  const float x = hero->Position().x;
  ASSERT_EQ(app::RunScript(host, *swipe), "");
  // Asks for more than one unit instead of an exact lane width, so small drift does not pass for a
  // lane change and the width may be tuned. The one-second wait gives the move time to finish.
  EXPECT_GT(hero->Position().x, x + 1) << "the hero went a lane to the right";
}

// The README's script example, run as the README says.
TEST(Script, TheReadmeExampleRuns) {
  std::ifstream readme(std::string(BRUVASK_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme);
  std::string line, example;
  bool inSection = false, inBlock = false;
  while (std::getline(readme, line)) {
    // Every second-level heading sets the flag again, so the section ends at the next one. Deeper
    // headings start with "###", do not match and leave it as it is.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Scripts";
    if (!inSection) continue;
    // Four spaces mark a block. Lines that call the executable are not script commands, so one
    // standing before the script is passed over.
    if (line.rfind("    ", 0) == 0 && line.find("bruvask-headless") == std::string::npos) {
      inBlock = true;
      // The indent is cut off and the line break that getline removed is put back, which gives the
      // script as a reader would save it.
      example += line.substr(4) + "\n";
    } else if (inBlock) {
      break;  // the first indented block is the script
    }
  }
  // If the section is renamed or its block reformatted, nothing is collected; this fails with the
  // reason instead of running an empty script.
  ASSERT_NE(example.find("until"), std::string::npos) << "the README's Scripts section has its example";
  TempDir dir;
  const auto script = dir.Path() / "first-run.txt";
  std::ofstream(script) << example;
  const auto summary = dir.Path() / "summary.json";
  const auto run =
      testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " + (dir.Path() / "data").string() +
                           " --script " + script.string() + " --summary " + summary.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto j = testing_support::ReadJson(summary);
  EXPECT_EQ(j["statusGame"], 2) << "the example ends in a run";
  EXPECT_EQ(j["page"], "containUIPlay");
  EXPECT_GT(j["score"].get<double>(), 0) << "past the guide, the run scores";
}

// Two processes playing one script end with one hash; a different script does not.
TEST(Script, OneScriptOneHashInTwoProcesses) {
  TempDir dir;
  const auto script = dir.Path() / "s.script";
  // Both scripts share this start and differ only in the direction of the first swipe, so a
  // different hash comes from the lane and not from a different length or start.
  const std::string start = "until page containUIMenu timeout 10\ntap 240 400\nuntil state play timeout 10\n";
  std::ofstream(script) << start << "swipe left\nwait 2\nswipe up\nwait 1\n";
  const auto other = dir.Path() / "o.script";
  std::ofstream(other) << start << "swipe right\nwait 2\nswipe up\nwait 1\n";
  std::string hashes[3];
  // The first script is listed twice: entries 0 and 1 must agree, and entry 2 must not.
  const std::filesystem::path scripts[3] = {script, script, other};
  for (int i = 0; i < 3; ++i) {
    const auto summary = dir.Path() / ("s" + std::to_string(i) + ".json");
    // Each process has its own data folder, so no run starts from what another saved. No seed is
    // passed either, so equal hashes also need the default start to be the same in every process.
    ASSERT_EQ(testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " +
                                   (dir.Path() / ("d" + std::to_string(i))).string() + " --script " +
                                   scripts[i].string() + " --summary " + summary.string())
                  .exitCode,
              0);
    hashes[i] = testing_support::ReadJson(summary)["stateHash"];
  }
  // Also rules out empty hashes, which would be equal to each other and let the next check pass.
  EXPECT_EQ(hashes[0].size(), 16u);
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_NE(hashes[0], hashes[2]) << "another lane is another state";
}

}  // namespace
