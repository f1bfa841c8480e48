// Chooses the fraction of the screen the 3D is drawn at from the time frames take,
// so a machine that cannot fill the screen at the frame rate still runs smoothly,
// and one that can keeps the sharp picture. It starts at full size and steps down
// an eighth when most of a window of frames runs over budget. It steps back up
// when the frames would fit at the larger size with room to spare, twice running;
// what they would take there is what was last seen there, or else a guess from
// the sizes below, so it does not swing between two sizes. Smaller is undone when
// it bought no time two windows running, and the floor as well (the frames are slow
// for another reason), and held off for a while. Stalls (loading, a dragged window)
// are not counted. A fixed scale turns the choice off.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class RenderScaleController {
 public:
  static constexpr float kMinScale = 0.5f;  // below this the picture is too soft to read
  static constexpr float kStep = 0.125f;
  static constexpr int kLevels = 5;         // 1, 0.875, 0.75, 0.625, 0.5
  static constexpr size_t kWindow = 30;     // frames judged together (half a second at 60)

  // budgetMs: the time a frame may take (1000 / the frame rate aimed at).
  explicit RenderScaleController(double budgetMs = 1000.0 / 60.0) : budgetMs_(budgetMs) {}

  // A scale from kMinScale to 1 held whatever the frames take; 0 or less: automatic.
  void SetFixed(float scale);
  bool Automatic() const { return fixed_ <= 0; }

  // The time the last frame's work took (its update, drawing and presenting, not the
  // sleep after it), in milliseconds. Returns the scale to draw the next frame at.
  float AddFrame(double ms);
  float Scale() const { return fixed_ > 0 ? fixed_ : LevelScale(level_); }

 private:
  struct Seen {
    double slow = 0;    // the window's 90th percentile
    long window = -1;   // when (-1: never)
  };
  static float LevelScale(int level) { return 1.0f - kStep * static_cast<float>(level); }
  bool Fresh(int level) const;
  double Predict(int level, double slow) const;
  void Judge();

  double budgetMs_;
  float fixed_ = 0;
  int level_ = 0;
  std::array<double, kWindow> times_{};
  size_t count_ = 0, stalls_ = 0;
  std::array<Seen, kLevels> seen_{};
  long windows_ = 0;
  int roomyWindows_ = 0;  // windows in a row that would fit one step larger
  int holdWindows_ = 0;   // windows left before it may step down again
  int noGainWindows_ = 0; // windows in a row a step down has bought nothing
  int probeFrom_ = -1;    // trying the floor: the level it is judged against
};

// Frame times over the last few thousand frames, for the p50 / p99 a player feels:
// the work of each frame and the time between presented frames. Fixed memory, so
// it can run for a whole session.
class FrameTimeStats {
 public:
  static constexpr size_t kKept = 4096;
  void Add(double workMs, double intervalMs);
  size_t Count() const { return size_; }
  // Quantile q (0..1) of the kept work or interval times; 0 with no frames.
  double Work(double q) const { return Quantile(work_, q); }
  double Interval(double q) const { return Quantile(interval_, q); }
  double MeanInterval() const;
  void Clear() { size_ = next_ = 0; }

 private:
  double Quantile(const std::array<double, kKept>& values, double q) const;
  std::array<double, kKept> work_{}, interval_{};
  mutable std::array<double, kKept> scratch_{};
  size_t size_ = 0, next_ = 0;
};

}  // namespace engine
