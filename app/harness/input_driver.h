// Playing input into the game frame by frame, the way the window's loop feeds it: a
// frame starts with no fresh presses, takes its events through engine::Input, tells
// the game of focus changes, then steps. Replays and scripts both go this way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/harness/replay.h"
#include "app/harness/script.h"

namespace app {

class GameHost;

class ReplayPlayer {
 public:
  explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}

  // Gives the game the recorded screen; before the first frame.
  void Start(GameHost& host);
  bool Done(const GameHost& host) const;
  // Feeds the events of the frame about to step and holds the game's screen at the
  // recorded size (a window's own resizes do not count in a replay).
  void FeedFrame(GameHost& host);
  // Every frame to the recorded end, or until the game quits (without a window).
  void Run(GameHost& host);

 private:
  const Replay& replay_;
  size_t next_ = 0;
  engine::ScreenSize screen_;
};

// Runs every step of the script; empty when it ran to its end, else what failed, e.g.
// "line 7: until page containAchievement: not shown after 30 s (shown: containUIPlay)".
std::string RunScript(GameHost& host, const Script& script);

// The reference-screen point in the game's screen pixels.
engine::Vec2 ReferenceToPixels(const GameHost& host, engine::Vec2 reference);

}  // namespace app
