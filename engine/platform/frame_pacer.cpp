// Frame pacing against absolute deadlines.
#include "engine/platform/frame_pacer.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace engine {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

}  // namespace

FramePacer::FramePacer(double fps, Clock clock, Sleeper sleeper)
    : clock_(std::move(clock)), sleeper_(std::move(sleeper)) {
  SetTargetFps(fps);
}

FramePacer::FramePacer(double fps) : FramePacer(fps, SteadySeconds, SleepSeconds) {}

void FramePacer::SetTargetFps(double fps) {
  period_ = std::isfinite(fps) && fps > 0 ? 1 / fps : 0;
  deadline_ = clock_() + period_;
}

double FramePacer::EndFrame() {
  if (period_ <= 0) return 0;
  const double now = clock_();
  const double wait = deadline_ - now;
  if (wait > 0) {
    sleeper_(wait);
    deadline_ += period_;
    return wait;
  }
  // Late by less than a frame: the next one gets what is left of its own time.
  // Later than that: whatever held the loop up is past, so count from now.
  deadline_ = -wait < period_ ? deadline_ + period_ : now + period_;
  return 0;
}

}  // namespace engine
