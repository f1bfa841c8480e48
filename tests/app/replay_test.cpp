// Replays: the file reads back what was written, a replay that does not fit the build
// is refused with its line before anything runs, and a recorded game plays back to the
// same state in other processes, headless and in the window alike.
#include "app/harness/replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/harness/product.h"
#include "tests/app/run_executable.h"
#include "tests/support/temp_dir.h"

using testing_support::TempDir;

namespace {

using engine::InputEvent;
using K = InputEvent::Kind;

std::string Header() {
  return std::string("bruvask-replay 1 ") + app::kProductVersion + "\nseed 5\nscreen 480 800\nfps 60\n";
}

// Formats a replay piece by piece, parses the joined text and compares field by field, so the
// writer and the parser are checked against each other rather than against a fixed text.
TEST(Replay, WhatIsWrittenReadsBackToTheBit) {
  app::Replay r;
  // The largest 64-bit unsigned value, 2^64 - 1: a seed that passed through a signed integer or a
  // double on the way would not come back equal.
  r.seed = 18446744073709551615ull;
  r.screen = {600, 1000};
  r.fps = 59.94f;
  auto input = [](int64_t frame, InputEvent e) {
    app::ReplayEvent re;
    re.frame = frame;
    re.input = e;
    return re;
  };
  // The values are picked to lose bits if too few digits are written: 799.99994f is the last float
  // below 800, and 1e-7f would become 0 with a few fixed decimals. Frames 0, 3 and 9 carry two
  // events each, so the order within a frame must survive as well.
  r.events = {input(0, {K::Press, engine::Key::Escape, false, {0.1f, 799.99994f}}),
              input(0, {K::Move, engine::Key::Escape, false, {-3.25f, 1e-7f}}),
              input(3, {K::Release, engine::Key::Escape, false, {123.456789f, 400}}),
              input(3, {K::Key, engine::Key::Space, true, {}}),
              input(4, {K::Key, engine::Key::Return, false, {}}),
              input(9, {K::Focus, engine::Key::Escape, false, {}}),
              input(9, {K::Minimize, engine::Key::Escape, true, {}})};
  app::ReplayEvent resize;
  resize.frame = 10;
  resize.isScreen = true;
  resize.screen = {800, 600};
  r.events.push_back(resize);
  // The last event is on frame 10 and the end must lie past it, so 11 is the smallest count the
  // parser accepts here.
  r.frames = 11;
  std::string text = app::FormatReplayHeader(r);
  for (const auto& e : r.events) text += app::FormatReplayEvent(e);
  text += app::FormatReplayEnd(r.frames);

  app::ReplayError error;
  auto back = app::ParseReplay(text, error);
  // Stops the test here on a refusal, as everything below dereferences the result.
  ASSERT_TRUE(back) << error.Text();
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->screen.width, 600);
  EXPECT_EQ(back->fps, r.fps);
  EXPECT_EQ(back->frames, 11);
  // Asserted before the loop, which indexes both lists by the same i.
  ASSERT_EQ(back->events.size(), r.events.size());
  for (size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(back->events[i].frame, r.events[i].frame) << i;
    EXPECT_EQ(back->events[i].isScreen, r.events[i].isScreen) << i;
    // An event carries either a screen size or an input, so only the half that isScreen selects is
    // compared.
    if (r.events[i].isScreen) {
      EXPECT_EQ(back->events[i].screen.width, 800);
      EXPECT_EQ(back->events[i].screen.height, 600);
    } else {
      EXPECT_EQ(back->events[i].input, r.events[i].input) << i;  // floats compared exactly
    }
  }
}

// Feeds the parser one broken text at a time and checks three things: nothing is returned, the
// error carries the right line, and its message holds the telling words.
TEST(Replay, ARecordingThatDoesNotFitIsRefusedNamingItsLine) {
  // Cases that break the header spell it out themselves with the current version, so that the
  // version check passes and the intended line is the one refused; the others append to a whole
  // header.
  const std::string v = app::kProductVersion;
  const std::string h = Header();
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"not a replay", "hello\n", 1, "not a replay"},
      {"empty", "", 1, "empty"},
      {"other format version", "bruvask-replay 2 " + v + "\nseed 1\n", 1, "format 2"},
      {"other game version", "bruvask-replay 1 9.9\nseed 1\n", 1, "version 9.9"},
      {"header out of order", "bruvask-replay 1 " + v + "\nfps 60\nseed 1\n", 2, "seed"},
      {"bad seed", "bruvask-replay 1 " + v + "\nseed -1\nscreen 480 800\nfps 60\nend 1\n", 2, "seed"},
      {"bad screen", "bruvask-replay 1 " + v + "\nseed 1\nscreen 480 0\nfps 60\nend 1\n", 3, "screen"},
      {"bad rate", "bruvask-replay 1 " + v + "\nseed 1\nscreen 480 800\nfps 0\nend 1\n", 4, "fps"},
      {"unknown event", h + "3 press 1 2\n4 wiggle 1 2\nend 9\n", 6, "unknown event \"wiggle\""},
      {"bad number", h + "3 press 1 nan\nend 9\n", 5, "X and Y"},
      {"missing value", h + "3 release 1\nend 9\n", 5, "release wants"},
      {"unknown key", h + "3 key Tab down\nend 9\n", 5, "no key is named Tab"},
      {"key neither down nor up", h + "3 key Left sideways\nend 9\n", 5, "down or up"},
      {"focus neither on nor off", h + "3 focus maybe\nend 9\n", 5, "on or off"},
      {"not a frame", h + "x press 1 2\nend 9\n", 5, "not a frame"},
      {"frames out of order", h + "7 press 1 2\n7 move 2 2\n6 release 2 2\nend 9\n", 7, "frames must not go back"},
      {"event at the end", h + "9 press 1 2\nend 9\n", 6, "not past the last event"},
      {"cut short", h + "3 press 1 2\n4 move 1 2\n", 6, "without its end line"},
      {"cut in a line", h + "3 press 1 2\n4 move 1 ", 6, "move wants \"X Y\""},
      {"after the end", h + "end 9\n10 press 1 2\n", 6, "nothing may follow"},
  };
  for (const Case& c : cases) {
    // A fresh error for each case, so a line or message left by the one before cannot satisfy the
    // checks.
    app::ReplayError error;
    EXPECT_FALSE(app::ParseReplay(c.text, error)) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what << ": " << error.Text();
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.what << ": " << error.Text();
  }
  app::ReplayError error;
  // The accepted counterpart: Windows line ends and blank lines between events are skipped, and an
  // event on frame 0 is allowed.
  EXPECT_TRUE(app::ParseReplay(h + "\r\n0 press 1 2\r\n\n1 release 1 2\nend 2\n", error)) << error.Text();
}

TEST(Replay, TheExecutablesRefuseABadReplayBeforeTheyStart) {
  TempDir dir;
  const auto bad = dir.Path() / "bad.replay";
  std::ofstream(bad) << Header() << "4 press 1 2\n2 release 1 2\nend 9\n";
  // Only named here and never created by the test, so its existence later would mean that a game
  // had begun to set itself up.
  const auto data = dir.Path() / "data";
  for (const char* bin : {BRUVASK_HEADLESS_BIN, BRUVASK_DESKTOP_BIN}) {
    const auto run =
        testing_support::Run(std::string(bin) + " --data-dir " + data.string() + " --replay " + bad.string(),
                             testing_support::kOffscreenWindow);
    // Exit code 2 means refused before the start; Run gives -1 for a process that did not exit
    // normally, so a crash cannot pass for a refusal.
    EXPECT_EQ(run.exitCode, 2) << bin;
    EXPECT_NE(run.output.find("bad.replay: line 6: frame 2 comes after frame 4"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing ran: no data folder was made";
  }
  const auto missing =
      testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --replay " + (dir.Path() / "none").string());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
  // The replay brings its own seed and length.
  std::ofstream(dir.Path() / "ok.replay") << Header() << "end 3\n";
  EXPECT_EQ(testing_support::Run(
                std::string(BRUVASK_DESKTOP_BIN) + " --scene Showcase --record " + (dir.Path() / "r").string(),
                testing_support::kOffscreenWindow)
                .exitCode,
            2)
      << "a replay plays the game from its start";
  // The replay itself is valid, so each option is what gets refused. Even --frames 3, which agrees
  // with the file's own "end 3", is turned down: the option may not be given at all, whether or
  // not it matches.
  for (const char* extra : {" --seed 4", " --frames 3", " --fps 30", " --script x"})
    EXPECT_EQ(testing_support::Run(std::string(BRUVASK_HEADLESS_BIN) + " --data-dir " + data.string() + " --replay " +
                                   (dir.Path() / "ok.replay").string() + extra)
                  .exitCode,
              2)
        << extra;
}

// A run played by a script in one process, recorded as it plays (the recorder hears
// the events fed to Input, as in the window); its replay in other processes,
// headless twice and in the window (offscreen), ends in the same state.
TEST(Replay, ARecordedRunPlaysBackToTheSameStateInEveryProcess) {
  TempDir dir;
  const auto script = dir.Path() / "run.script";
  // The waits between moves let one finish before the next begins. Each until has a timeout, so a
  // page or state that never comes ends the script with an error instead of hanging the test.
  std::ofstream(script) << "until page containUIMenu timeout 10\n"
                           "tap 240 400\n"
                           "until state play timeout 10\n"
                           "wait 1\n"
                           "swipe left\n"  // the first-run guide's moves, then a run that scores
                           "wait 1\n"
                           "swipe right\n"
                           "wait 1\n"
                           "swipe up\n"
                           "wait 1.5\n"
                           "swipe down\n"
                           "wait 1\n"
                           "doubletap\n"
                           "wait 1\n"
                           "tap 70 150\n"  // the head start: the guide's last step
                           "wait 1\n"
                           "swipe left\n"
                           "wait 0.7\n"
                           "key Right\n"
                           "wait 0.5\n"
                           "swipe down\n"
                           "wait 6\n";
  const auto replay = dir.Path() / "run.replay";
  // Each process gets its own summary and data folder by name. A shared data folder would let one
  // run's saved progress change where the next one starts, and the states would differ for that
  // reason alone.
  auto summary = [&](const std::string& name) { return (dir.Path() / (name + ".json")).string(); };
  auto data = [&](const std::string& name) { return (dir.Path() / ("data-" + name)).string(); };
  const std::string headless = BRUVASK_HEADLESS_BIN;
  // Only this run is given the seed and the script; the later ones get nothing but the replay
  // file, so whatever they need to reach the same state must be in it.
  ASSERT_EQ(testing_support::Run(headless + " --data-dir " + data("a") + " --seed 11 --script " + script.string() +
                                 " --record " + replay.string() + " --summary " + summary("a"))
                .exitCode,
            0);
  // Played twice by the same executable, b and c, so that a difference between two headless
  // processes shows apart from one between headless and window.
  ASSERT_EQ(testing_support::Run(headless + " --data-dir " + data("b") + " --replay " + replay.string() +
                                 " --summary " + summary("b"))
                .exitCode,
            0);
  ASSERT_EQ(testing_support::Run(headless + " --data-dir " + data("c") + " --replay " + replay.string() +
                                 " --summary " + summary("c"))
                .exitCode,
            0);
  // The whole result is kept here, not just the exit code, so that a failure can print what the
  // window's process said.
  const auto window =
      testing_support::Run(std::string(BRUVASK_DESKTOP_BIN) + " --data-dir " + data("d") + " --fps-cap 0 --replay " +
                               replay.string() + " --summary " + summary("d"),
                           testing_support::kOffscreenWindow);
  ASSERT_EQ(window.exitCode, 0) << window.output;
  const auto a = testing_support::ReadJson(summary("a"));
  // These checks on the recorded run come first: if it had never left the menu, the comparisons
  // below could all agree and prove little.
  EXPECT_EQ(a["seed"], 11);
  EXPECT_EQ(a["statusGame"], 2) << "the run is still going";
  EXPECT_GT(a["score"].get<double>(), 0);
  for (const char* other : {"b", "c", "d"}) {
    const auto o = testing_support::ReadJson(summary(other));
    // The hash is the strict check; score, frames and page are compared too because they hint at
    // where two runs parted when the hashes differ.
    EXPECT_EQ(o["stateHash"], a["stateHash"]) << other;
    EXPECT_EQ(o["score"], a["score"]) << other;
    EXPECT_EQ(o["frames"], a["frames"]) << other;
    EXPECT_EQ(o["page"], a["page"]) << other;
  }
}

}  // namespace
