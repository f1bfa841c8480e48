// libFuzzer target for the route data loader: whatever the catalogue and the scene
// files hold, it fails with its own error naming the file and the entry, or returns
// data within every bound it promises (the route builder and the pool rely on them).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "content/content_root.h"
#include "content/route_data.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

using content::RouteData;

// Both ends count as inside. NaN fails every comparison, so a NaN in the data is reported instead
// of slipping through.
bool In(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Coins run from r.z in steps of r.spacing, so the last one stands r.count - 1 steps on. With z
// -10, spacing 0.5 and count 40 it is at 9.5, inside a segment of length 20. A row of one coin has
// last equal to z.
void CheckRow(const content::CoinRow& r, const content::SegmentTemplate& s) {
  FUZZ_CHECK(In(r.lane, -1, 1), s.code);
  FUZZ_CHECK(In(r.count, 1, 40), s.code + " count " + std::to_string(r.count));
  FUZZ_CHECK(In(r.spacing, 0.5, 20) && In(r.height, 0, 20), s.code);
  const double last = r.z + r.spacing * (r.count - 1);
  // Positions are relative to the segment's middle, hence half the length each way. The 1e-2
  // leaves room for rounding when a row ends exactly on the edge.
  FUZZ_CHECK(
      In(r.z, -0.5 * s.length - 1e-2, 0.5 * s.length + 1e-2) && In(last, -0.5 * s.length - 1e-2, 0.5 * s.length + 1e-2),
      s.code);
}

void CheckBarrier(const content::BarrierPlacement& b, const content::SegmentTemplate& s) {
  FUZZ_CHECK(content::FindBarrierKind(b.kind) != nullptr, s.code + " " + b.kind);
  FUZZ_CHECK(In(b.lane, -1, 1), s.code + " lane " + std::to_string(b.lane));
  FUZZ_CHECK(In(b.length, 0.5, 60) && In(b.speedMove, -1, 1) && In(b.z, -300, 300), s.code);
  FUZZ_CHECK(In(b.percentShow, 0, 100) && In(b.percentPlay, 0, 100), s.code);
  FUZZ_CHECK(In(b.farMoreHide, 0, 300) && In(b.distancePlay, 0, 300), s.code);
  FUZZ_CHECK(!(b.isWallLeft && b.isWallRight), s.code);
  // A barrier is replaced by one other barrier or by a coin row, never by both. A negative
  // insteadCoins means no coin row.
  FUZZ_CHECK(b.instead.size() <= 1 && (b.insteadCoins < 0 || b.instead.empty()), s.code);
  // insteadCoins indexes the coinsInstead list of the same segment. The cast keeps the comparison
  // signed: against an unsigned size, -1 would turn into a huge number and fail.
  FUZZ_CHECK(b.insteadCoins < static_cast<int>(s.coinsInstead.size()), s.code);
}

void Check(const RouteData& d) {
  FUZZ_CHECK(d.segments.size() <= 200 && !d.scenes.empty() && d.scenes.size() <= 16, d.file);
  std::set<std::string> codes;
  for (const auto& s : d.segments) {
    // insert().second is false for a code already seen, so this also proves that codes are unique.
    FUZZ_CHECK(!s.code.empty() && codes.insert(s.code).second, s.code);
    FUZZ_CHECK(In(s.length, 10, 200), s.code);
    FUZZ_CHECK(In(s.percentRan, 0, 100), s.code);
    FUZZ_CHECK(s.barriers.size() <= 32 && s.coins.size() <= 32 && s.coinsInstead.size() <= 32, s.code);
    FUZZ_CHECK(s.items.size() <= 32 && s.tunnels.size() <= 32 && s.alternatives.size() <= 32, s.code);
    for (const auto& b : s.barriers) {
      CheckBarrier(b, s);
      // A replacement is held to the same bounds as the barrier it replaces, and its coin index
      // refers to the same segment.
      for (const auto& i : b.instead) CheckBarrier(i, s);
    }
    for (const auto& r : s.coins) CheckRow(r, s);
    for (const auto& r : s.coinsInstead) CheckRow(r, s);
    for (const auto& i : s.items)
      FUZZ_CHECK(In(i.lane, -1, 1) && In(i.percentShow, 0, 100) && In(i.height, 0, 20), s.code);
    for (const auto& t : s.tunnels) FUZZ_CHECK(In(t.length, 4, 200), s.code);
  }
  for (const auto& s : d.segments)
    for (const auto& a : s.alternatives) FUZZ_CHECK(d.Find(a) != nullptr, s.code + " -> " + a);
  bool ordinary = false;
  for (const auto& sc : d.scenes) {
    FUZZ_CHECK(!sc.name.empty() && !sc.codes.empty() && sc.codes.size() <= 100, sc.file);
    for (const auto& c : sc.codes) FUZZ_CHECK(d.Find(c) != nullptr, sc.file + " " + c);
    // One scene without the bonus flag is enough; a catalogue of bonus scenes alone fails the
    // check after the loop.
    ordinary |= !sc.bonus;
  }
  FUZZ_CHECK(ordinary, d.file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  content::SetContentRoot(BRUVASK_FUZZ_CONTENT_DIR);
  content::GameTuning();  // the barrier kinds the placements name
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The content directory macro has to be a string literal, since it is joined to "/route" by
  // placing the two side by side.
  const auto dir = fuzz::WriteFolder(fuzz::SplitFiles(data, size, "segments.json"), BRUVASK_FUZZ_CONTENT_DIR "/route");
  try {
    // Only RouteDataError counts as a refusal. Any other exception escapes the target and
    // libFuzzer reports it as a crash.
    Check(content::LoadRouteData(dir));
  } catch (const content::RouteDataError&) {
    // Refused, with the file and the entry: what a bad file should get.
  }
  return 0;
}
