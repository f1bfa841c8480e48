// The render scale's choice and the frame-time quantiles.
#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Over budget: most of a window's frames, not one stray, must run late before the
// picture gets softer; the 90th percentile of 30 frames ignores the worst three.
constexpr double kSlowQuantile = 0.9;
// Back up a step only when the frames, grown by the larger area, would still take
// no more than this share of the budget.
constexpr double kRoomShare = 0.8;
constexpr int kRoomyWindowsToGrow = 2;
}  // namespace

void RenderScaleController::SetFixed(float scale) {
  if (!(scale > 0)) {  // also not a number: automatic
    fixed_ = 0;
    return;
  }
  fixed_ = std::clamp(scale, kMinScale, 1.0f);
  scale_ = fixed_;
}

float RenderScaleController::AddFrame(double ms) {
  if (!Automatic()) return scale_;
  if (!(ms >= 0)) return scale_;
  times_[count_++] = ms;
  if (count_ == kWindow) {
    Judge();
    count_ = 0;
  }
  return scale_;
}

void RenderScaleController::Judge() {
  std::array<double, kWindow> sorted = times_;
  const size_t at = static_cast<size_t>(kSlowQuantile * static_cast<double>(kWindow - 1));
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  const double slow = sorted[at];
  if (slow > budgetMs_ && scale_ > kMinScale) {
    scale_ = std::max(kMinScale, scale_ - kStep);
    roomyWindows_ = 0;
    return;
  }
  if (scale_ >= 1) {
    roomyWindows_ = 0;
    return;
  }
  // Drawing is what grows with the scale; the frames are assumed to be all drawing,
  // which errs toward staying small.
  const float up = std::min(1.0f, scale_ + kStep);
  const double grown = slow * (up * up) / (scale_ * scale_);
  roomyWindows_ = grown <= kRoomShare * budgetMs_ ? roomyWindows_ + 1 : 0;
  if (roomyWindows_ >= kRoomyWindowsToGrow) {
    scale_ = up;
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
