// Holds a frame loop to a target rate by sleeping out what is left of each frame, so
// a game that needs a fraction of a frame's time leaves the rest of the machine idle.
// Deadlines step by whole frame periods, so a sleep that overruns a little is made up
// on the next frame and the average rate holds; a loop that falls a whole frame or
// more behind starts counting afresh instead of rushing frames out to catch up. The
// clock and the sleeper are given, so tests check the sleep asked for, not the time.
#pragma once

#include <functional>

namespace engine {

class FramePacer {
 public:
  using Clock = std::function<double()>;          // seconds on a steady clock
  using Sleeper = std::function<void(double)>;    // sleeps about that many seconds

  // fps 0, below 0 or not a number: uncapped, it never sleeps.
  FramePacer(double fps, Clock clock, Sleeper sleeper);
  // The steady clock and a sleep of the calling thread.
  explicit FramePacer(double fps);

  // Counts the next frame from now.
  void SetTargetFps(double fps);
  double TargetFps() const { return period_ > 0 ? 1 / period_ : 0; }
  bool Capped() const { return period_ > 0; }

  // Call once a frame, after it has been presented: sleeps until the frame's time is
  // up. Returns the seconds it asked to sleep (0 when uncapped or the frame ran late).
  double EndFrame();

 private:
  Clock clock_;
  Sleeper sleeper_;
  double period_ = 0;    // seconds a frame; 0 when uncapped
  double deadline_ = 0;  // when the current frame's time is up
};

}  // namespace engine
