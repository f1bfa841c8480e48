// Swept slab test for two moving boxes, with the face choice the contact rules rely on.
#include "engine/physics/box_sweep.h"

namespace engine {

namespace {

struct Interval {
  float lo = 0, hi = 1;
  bool Empty() const { return lo > hi; }
};

// Times in [0, 1] where fs + (fe - fs) t >= c.
Interval AtLeast(float fs, float fe, float c) {
  const bool startOk = fs >= c;
  const bool endOk = fe >= c;
  if (startOk && endOk) return {0, 1};
  if (!startOk && !endOk) return {1, 0};
  const float t = (c - fs) / (fe - fs);
  if (startOk) return {0, t};
  return {t, 1};
}

Interval Intersect(Interval a, Interval b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// Ties go to y, then x, then z: ground is the likeliest meaning of an even case.
constexpr int kAxisOrder[3] = {1, 0, 2};

}  // namespace

BoxSweep SweepBoxes(const Bounds& a0, const Bounds& a1, const Bounds& b0, const Bounds& b1,
                    float skin, float touchBand) {
  BoxSweep r;
  Interval all{0, 1};
  float entry[3];
  float penStart[3], penEnd[3];
  int sideStart[3], sideEnd[3];
  for (int i = 0; i < 3; ++i) {
    // f1: how far the other box reaches past the first box's min face; f2: past its max face.
    const float f1s = b0.max[i] - a0.min[i], f1e = b1.max[i] - a1.min[i];
    const float f2s = a0.max[i] - b0.min[i], f2e = a1.max[i] - b1.min[i];
    Interval slab = Intersect(AtLeast(f1s, f1e, -skin), AtLeast(f2s, f2e, -skin));
    all = Intersect(all, slab);
    entry[i] = slab.lo;
    penStart[i] = std::min(f1s, f2s);
    penEnd[i] = std::min(f1e, f2e);
    sideStart[i] = f1s < f2s ? -1 : 1;
    sideEnd[i] = f1e < f2e ? -1 : 1;
  }
  if (all.Empty()) return r;
  r.hit = true;
  r.toi = all.lo;

  bool anyTouch = false, anySeparate = false;
  for (int i = 0; i < 3; ++i) {
    if (penStart[i] < -touchBand)
      anySeparate = true;
    else if (penStart[i] <= touchBand)
      anyTouch = true;
  }
  if (!anyTouch && !anySeparate) {
    r.startedDeep = true;
    int best = kAxisOrder[0];
    for (int k = 1; k < 3; ++k)
      if (penEnd[kAxisOrder[k]] < penEnd[best]) best = kAxisOrder[k];
    r.axis = best;
    r.side = sideEnd[best];
    return r;
  }
  int best = -1;
  for (int k = 0; k < 3; ++k) {
    const int i = kAxisOrder[k];
    const float p = penStart[i];
    if (anyTouch) {
      if (p < -touchBand || p > touchBand) continue;
      if (best < 0 || std::fabs(p) < std::fabs(penStart[best])) best = i;
    } else {
      if (p >= -touchBand) continue;
      if (best < 0 || entry[i] > entry[best]) best = i;
    }
  }
  r.axis = best;
  r.side = sideStart[best];
  return r;
}

float PushOut(const BoxSweep& s, const Bounds& a1, const Bounds& b1) {
  if (!s.hit) return 0;
  const int i = s.axis;
  if (s.side < 0) {
    const float d = b1.max[i] - a1.min[i];
    return d > 0 ? d : 0;
  }
  const float d = b1.min[i] - a1.max[i];
  return d < 0 ? d : 0;
}

}  // namespace engine
