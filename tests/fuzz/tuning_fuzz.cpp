// libFuzzer target for the tuning loader: whatever the five files hold, it fails with
// its own error naming the file and the entry, or returns tuning within every bound
// it promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "content/barrier_looks.h"
#include "content/route_builder.h"
#include "content/tuning.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// Integers and floats are widened to double here, so one helper serves both. NaN and the
// infinities fail whatever the bounds are.
bool In(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }
// Each of the three components has to lie within the same bounds.
bool In(engine::Vec3 v, double lo, double hi) { return In(v.x, lo, hi) && In(v.y, lo, hi) && In(v.z, lo, hi); }

void Check(const content::Tuning& t) {
  const auto& h = t.hero;
  for (float v : {h.numSpeedAni, h.numSpeedAct}) FUZZ_CHECK(In(v, 0.05, 10), "hero rate");
  for (float v : {h.speedMoveLeftRight, h.speedMoveBack, h.speedJumpNormal, h.speedJumpPower, h.speedJumpJumper,
                  h.speedJumpRocket, h.speedJumpCable, h.speedJumpBonus})
    FUZZ_CHECK(In(v, 0.5, 100), "hero speed");
  FUZZ_CHECK(In(h.jumpNormalHeight, 0.5, 30) && In(h.jumpPowerHeight, 0.5, 30), "hero jump");
  // This is an exact match, not a range: the hero's sideways step has to equal the lane width, or
  // a move would not end on a lane.
  FUZZ_CHECK(h.moveLeftRight == content::kLaneWidth, "hero");
  const auto& c = t.chaser;
  FUZZ_CHECK(In(c.numEditSpeed, 0.05, 10) && In(c.pointX, -10, 10), "chaser");
  // Both points lie at or behind zero, and the far one must be strictly further back: near -5 with
  // far -20 passes, while two equal values fail.
  FUZZ_CHECK(In(c.pointZNear, -100, 0) && In(c.pointZFar, -100, 0) && c.pointZFar < c.pointZNear, "chaser z");
  FUZZ_CHECK(In(c.pointStart, -50, 50) && In(c.pointPoliceCar, -50, 50), "chaser points");
  const auto& r = t.route;
  FUZZ_CHECK(In(r.numEditSpeed, 1, 500) && In(r.pointBySpeed, 0, 10), "route");
  FUZZ_CHECK(In(r.maxShowTerrainFront, 1, 20), "route maxShowTerrainFront " + std::to_string(r.maxShowTerrainFront));
  const auto& cam = t.camera;
  FUZZ_CHECK(In(cam.runPoint, -50, 50) && In(cam.menuPoint, -50, 50), "camera points");
  FUZZ_CHECK(In(cam.runAngle, -360, 360) && In(cam.menuAngle, -360, 360), "camera angles");
  FUZZ_CHECK(In(cam.fieldOfView, 10, 150) && In(cam.timeFollow, 0, 5), "camera");
  // The two ranges meet at 10, so near 10 with far 10 would pass both of them. The strict
  // comparison is what rules out an empty view depth.
  FUZZ_CHECK(In(cam.nearClip, 0.01, 10) && In(cam.farClip, 10, 2000) && cam.farClip > cam.nearClip, "camera clip");
  const auto& w = t.world;
  // Start and end share one range, so only the last comparison refuses a fog of no depth, such as
  // 0 to 0.
  FUZZ_CHECK(In(w.gravity, -200, -1) && In(w.fogStart, 0, 2000) && In(w.fogEnd, 0, 2000) && w.fogEnd > w.fogStart,
             "world");
  FUZZ_CHECK(In(w.verticalBend, -20, 20) && In(w.horizontalBend, -20, 20), "bend");
  FUZZ_CHECK(In(w.verticalBias, 0, 500) && In(w.horizontalBias, 0, 500), "bias");
  std::set<std::string> names;
  for (const auto& k : t.barrierKinds) {
    // A repeated name makes insert().second false, and a name without a look fails the other half.
    FUZZ_CHECK(names.insert(k.name).second && content::HasBarrierLook(k.name), k.name);
    FUZZ_CHECK(In(k.length, 0.5, 60) && In(k.speedMove, -1, 1), k.name);
  }
  // The loop showed that the names are distinct and that each has a look. Equal counts then mean
  // that no look is left without a kind: three looks with two kinds fail here.
  FUZZ_CHECK(names.size() == content::BarrierLookNames().size(), "every look has its kind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::WriteFolder(fuzz::SplitFiles(data, size, "hero.json"), BRUVASK_FUZZ_CONTENT_DIR "/tuning");
  try {
    // LoadTuning either throws TuningError or returns data that Check goes through. An exception
    // of another type is not caught and ends the fuzz run as a finding.
    Check(content::LoadTuning(dir));
  } catch (const content::TuningError&) {
    // Refused, with the file and the entry: what a bad file should get.
  }
  return 0;
}
