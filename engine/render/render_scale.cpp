// The render scale's choice and the frame-time quantiles.
#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Over budget: most of a window's frames, not one stray, must run late before the
// picture gets softer; the 90th percentile of 30 frames ignores the worst three.
constexpr double kSlowQuantile = 0.9;
// Back up a step only when the frames would take no more than this share of the
// budget there.
constexpr double kRoomShare = 0.8;
constexpr int kRoomyWindowsToGrow = 2;
// A frame this many budgets long is a stall, not drawing.
constexpr double kStallBudgets = 6;
// What was seen at a size is trusted for this many windows (ten seconds at 60).
constexpr long kMemoryWindows = 20;
// A step down that saves less than a tenth of the time bought too little for a
// softer picture.
constexpr double kNoGain = 0.9;
constexpr int kNoGainWindows = 2;
constexpr int kHoldWindows = 20;
}  // namespace

void RenderScaleController::SetFixed(float scale) {
  if (!(scale > 0)) {  // also not a number: automatic
    fixed_ = 0;
    return;
  }
  fixed_ = std::clamp(scale, kMinScale, 1.0f);
}

float RenderScaleController::AddFrame(double ms) {
  if (!Automatic() || !(ms >= 0)) return Scale();
  if (ms > kStallBudgets * budgetMs_) {
    ++stalls_;
  } else {
    times_[count_++] = ms;
  }
  if (count_ + stalls_ >= kWindow) {
    // A window that is mostly stalls says nothing about drawing.
    if (count_ * 2 >= kWindow) Judge();
    count_ = stalls_ = 0;
  }
  return Scale();
}

bool RenderScaleController::Fresh(int level) const {
  return seen_[level].window >= 0 && windows_ - seen_[level].window <= kMemoryWindows;
}

// What a window's 90th percentile would be at `level` (one step larger than now).
double RenderScaleController::Predict(int level, double slow) const {
  if (Fresh(level)) return seen_[level].slow;
  const double s = LevelScale(level_), up = LevelScale(level);
  // From this size and the one below: a part that does not scale and one that grows
  // with the area.
  if (level_ + 1 < kLevels && Fresh(level_ + 1)) {
    const double below = LevelScale(level_ + 1);
    const double perArea = (slow - seen_[level_ + 1].slow) / (s * s - below * below);
    if (perArea > 0) return slow + perArea * (up * up - s * s);
    return slow;
  }
  // Nothing to go on: as if half the time were drawing. Even frames that are all
  // drawing then land within the budget one step up (the room asked for covers the
  // difference), and the step after that is judged from what is seen.
  return slow * (0.5 + 0.5 * (up * up) / (s * s));
}

void RenderScaleController::Judge() {
  ++windows_;
  std::sort(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(count_));
  const double slow = times_[static_cast<size_t>(kSlowQuantile * static_cast<double>(count_ - 1))];
  const int above = level_ - 1;
  // Faster here than the smaller area alone explains: what was seen above is out of
  // date (a load that has gone, a hitch).
  if (above >= 0 && Fresh(above)) {
    const double area = LevelScale(level_) * LevelScale(level_) / (LevelScale(above) * LevelScale(above));
    if (slow < 0.9 * area * seen_[above].slow) seen_[above].window = -1;
  }
  seen_[level_] = {slow, windows_};
  if (holdWindows_ > 0) --holdWindows_;

  if (slow > budgetMs_) {
    roomyWindows_ = 0;
    // One window can be unlucky on a busy machine; two in a row that gained nothing
    // mean the time goes elsewhere. Drawing offscreen and stretching has a cost of
    // its own that a small step may not win back, so before giving up the floor is
    // tried once, against the size it all started from.
    const int reference = probeFrom_ >= 0 ? probeFrom_ : above;
    const bool noGain = reference >= 0 && Fresh(reference) && slow >= kNoGain * seen_[reference].slow;
    noGainWindows_ = noGain ? noGainWindows_ + 1 : 0;
    if (noGainWindows_ >= kNoGainWindows) {
      noGainWindows_ = 0;
      if (probeFrom_ < 0 && level_ + 1 < kLevels) {
        probeFrom_ = above;
        level_ = kLevels - 1;
        return;
      }
      level_ = reference;
      holdWindows_ = probeFrom_ >= 0 ? kHoldWindows * 2 : kHoldWindows;
      probeFrom_ = -1;
    } else if (!noGain) {
      probeFrom_ = -1;
      if (level_ + 1 < kLevels && holdWindows_ == 0) ++level_;
    }
    return;
  }
  noGainWindows_ = 0;
  probeFrom_ = -1;
  if (above < 0) {
    roomyWindows_ = 0;
    return;
  }
  roomyWindows_ = Predict(above, slow) <= kRoomShare * budgetMs_ ? roomyWindows_ + 1 : 0;
  if (roomyWindows_ >= kRoomyWindowsToGrow) {
    level_ = above;
    roomyWindows_ = 0;
  }
}

void FrameTimeStats::Add(double workMs, double intervalMs) {
  work_[next_] = workMs;
  interval_[next_] = intervalMs;
  next_ = (next_ + 1) % kKept;
  size_ = std::min(size_ + 1, kKept);
}

double FrameTimeStats::MeanInterval() const {
  if (size_ == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < size_; ++i) sum += interval_[i];
  return sum / static_cast<double>(size_);
}

double FrameTimeStats::Quantile(const std::array<double, kKept>& values, double q) const {
  if (size_ == 0) return 0;
  std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(size_), scratch_.begin());
  const size_t at = std::min(size_ - 1, static_cast<size_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(size_)));
  std::nth_element(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(at),
                   scratch_.begin() + static_cast<std::ptrdiff_t>(size_));
  return scratch_[at];
}

}  // namespace engine
