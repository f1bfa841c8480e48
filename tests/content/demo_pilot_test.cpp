// The demo pilot left alone: it answers every page the game puts up with taps on the
// buttons and so plays run after run, as a soak or a benchmark leaves it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/harness/game_host.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "tests/support/temp_dir.h"

namespace {

using bruvask::Modules;

bool Shown(engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

// What a stretch of play looked like: how often each page came up, and how long ago
// the hero last ran.
struct Watched {
  int bonusBoxes = 0, saveMeCards = 0, resultPages = 0, runsStarted = 0, continues = 0;
  double sinceLastPlay = 0;
  float slowestPlay = 1e9f;  // the run's speed in its slowest frame of play
  float bestScore = 0;       // the highest score a run reached
};

Watched Watch(const char* script, uint64_t seed, double seconds, int keys, float best) {
  ::setenv("BRUVASK_DEMO", script, 1);
  ::unsetenv("BRUVASK_ROUTE");  // the city, with all its pieces
  testing_support::TempDir dir;
  engine::Input::Reset();
  Modules::RestoreInitialValues();
  Watched w;
  {
    app::GameHost host(app::HostOptions{dir.Path().string(), seed, 60, "LoadingScene"});
    // The loading screen builds the route's pool one segment a fixed step.
    for (int i = 0; i < 1200 && !bruvask::FindPageMainGame(); ++i) host.RunFrames(1);
    if (!bruvask::FindPageMainGame()) {
      ADD_FAILURE() << "the main game never came up";
      return w;
    }
    // The player's keys and best score, as a store would hold them.
    Modules::totalKey = keys;
    Modules::totalScore = best;
    bool bonus = false, saveMe = false, results = false, playing = false;
    int saveMeTimes = 0;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      host.RunFrames(1);
      bruvask::PageMainGame* page = bruvask::FindPageMainGame();
      const bool b = Shown(page->bonusFirstBox), s = Shown(page->mesSaveMeBox),
                 r = Shown(page->containAchievement) || Shown(page->containHighScore),
                 p = Modules::statusGame == bruvask::StatusGame::play && !b && !s && !r;
      w.bonusBoxes += b && !bonus;
      w.saveMeCards += s && !saveMe;
      w.resultPages += r && !results;
      w.runsStarted += p && !playing && Modules::timeSaveMe == 0;
      // The count of paid continues goes up only through the card's button.
      if (Modules::timeSaveMe > saveMeTimes) ++w.continues;
      saveMeTimes = Modules::timeSaveMe;
      bonus = b, saveMe = s, results = r, playing = p;
      w.sinceLastPlay = p ? 0 : w.sinceLastPlay + 1.0 / 60;
      if (p) w.slowestPlay = std::min(w.slowestPlay, Modules::speedGame);
      if (p) w.bestScore = std::max(w.bestScore, Modules::scorePlayer);
    }
  }
  ::unsetenv("BRUVASK_DEMO");
  engine::Input::Reset();
  return w;
}

TEST(DemoPilot, PlaysRunAfterRunThroughEveryPage) {
  struct Case {
    const char* script;
    uint64_t seed;
    double seconds;
    int keys;
    float best;      // the best score so far: a run near it is worth keys
    bool continues;  // keys are spent on some crash
  };
  const Case cases[] = {
      {"auto", 1, 1200, 0, 100, false},  // looks ahead: a crash or two in twenty minutes
      {"run", 3, 40, 3, 0, true},        // the blind loop crashes often; every run is worth keys
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " with " + std::to_string(c.keys) + " keys");
    const Watched w = Watch(c.script, c.seed, c.seconds, c.keys, c.best);
    EXPECT_EQ(w.bonusBoxes, 1) << "the first-time bonus comes once and is closed";
    EXPECT_GE(w.saveMeCards, 2);
    EXPECT_GE(w.resultPages, 2) << "a run ends, its page is left with PLAY, and the next run ends too";
    EXPECT_GE(w.runsStarted, 2);
    EXPECT_LT(w.sinceLastPlay, 20) << "left standing on a page at the end";
    if (c.continues) {
      EXPECT_GE(w.continues, 1);
    }
  }
}

// A soak wants long runs: the pilot pays keys at every crash it can pay for, whatever
// the best score so far, and comes down from a jump ready to take the next one.
TEST(DemoPilot, SpendsEveryKeyItHasOnContinuing) {
  // A best score far out of reach: every run is a poor one, and still worth the keys.
  const Watched w = Watch("auto", 1, 600, 3, 1e9f);
  EXPECT_GE(w.continues, 1);
}

TEST(DemoPilot, TheTopScriptPlaysEveryFrameAtTopSpeed) {
  const Watched plain = Watch("auto", 4, 30, 0, 100);
  EXPECT_LT(plain.slowestPlay, Modules::maxSpeedGame) << "a run starts below its top speed";
  const Watched top = Watch("top", 4, 600, 3, 100);
  EXPECT_EQ(top.slowestPlay, Modules::maxSpeedGame);
  EXPECT_GE(top.runsStarted, 2) << "and still plays run after run";
  EXPECT_LT(top.sinceLastPlay, 20);
}

TEST(DemoPilot, TheLookAheadPilotSurvivesLongRuns) {
  // Ten minutes of play on each seed, no keys to continue with: few runs end.
  int ended = 0;
  for (uint64_t seed : {1, 4}) ended += Watch("auto", seed, 600, 0, 100).resultPages;
  EXPECT_LE(ended, 18) << "the pilot crashes out too often for a soak";
}

// At top speed the route comes on twice as fast while a jump lasts as long as ever:
// the pilot must time its jumps and swipes by the clock and the hero's arc, or it
// lands on long barrels and swipes into what it cannot get past.
TEST(DemoPilot, TheLookAheadPilotSurvivesLongRunsAtTopSpeed) {
  int ended = 0;
  float best = 0;
  for (uint64_t seed : {1, 4}) {
    const Watched w = Watch("top", seed, 600, 0, 100);
    ended += w.resultPages;
    best = std::max(best, w.bestScore);
    EXPECT_LT(w.sinceLastPlay, 20) << "still running at the end";
  }
  EXPECT_LE(ended, 10) << "the pilot crashes out too often at top speed";
  EXPECT_GE(best, 5000) << "no run lasted long";
}

}  // namespace
