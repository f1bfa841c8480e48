// The route's content as data: a catalogue of segment templates (code, length,
// what may replace it, barrier placements, coin rows) and one file per scene with
// its codes in route order. Everything is checked as it loads; a bad file fails
// with its name and the entry at fault.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/tuning.h"
#include "game/run/hero/hero_types.h"

namespace content {

class RouteDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One barrier on a segment. Fields left out take the kind's own values.
struct BarrierPlacement {
  std::string kind;
  int lane = 0;  // -1 left, 0 middle, 1 right
  float z = 0;   // segment-local centre
  float length = 0;
  float speedMove = 0;
  int percentShow = 100;
  float farMoreHide = 0;
  float distancePlay = 70;
  int percentPlay = 100;
  bool horn = false;
  bool lights = false;
  bruvask::TypeBarrier typeBarrier = bruvask::TypeBarrier::normal;
  bruvask::TypeFalling typeFalling = bruvask::TypeFalling::back;
  bool supportSkis = false;
  bool isWallLeft = false;
  bool isWallRight = false;
  bool neverDestroy = false;
  std::vector<BarrierPlacement> instead;  // at most one: shown when the roll fails
  int insteadCoins = -1;                  // or a row of the segment's coinsInstead, shown when the roll fails
};

// A straight row of coins along one lane.
struct CoinRow {
  int lane = 0;
  float z = 0;  // first coin, segment-local
  int count = 1;
  float spacing = 2.5f;
  float height = 0.9f;
};

// A single collectable: a key or a stock item, standing in a lane.
struct ItemPlacement {
  bruvask::TypeItems kind = bruvask::TypeItems::key;
  int lane = 0;
  float z = 0;
  float height = 1.1f;
  int percentShow = 100;
};

// A tunnel over all three lanes; its entrance locks the head start and its exit
// frees it again.
struct TunnelPlacement {
  float z = 0;  // centre, segment-local
  float length = 20;
};

// A stretch of one lane of the bonus road that gives way under the hero: it dips as he
// lands on it, comes back up, then drops into the pit.
struct TrapPlacement {
  int lane = 0;
  float z = 0;  // centre, segment-local
  float length = 6;
};

struct SegmentTemplate {
  std::string code;
  float length = 30;
  bool supportMenu = true;
  std::vector<std::string> alternatives;
  int percentRan = 0;
  std::vector<BarrierPlacement> barriers;
  std::vector<CoinRow> coins;
  std::vector<CoinRow> coinsInstead;
  std::vector<ItemPlacement> items;
  std::vector<TunnelPlacement> tunnels;
  bool pit = false;  // an under-level pit floor ("RoadCM") beneath the road
  // The scene dressing beside the road: "" the plain city, "station", "market" or "docks".
  std::string look;
  bool bonusRoad = false;  // the bonus road's look: lane slabs over the pit, which traps may replace
  std::vector<TrapPlacement> traps;
};

struct RouteScene {
  std::string file;
  std::string name;
  bool bonus = false;
  std::vector<std::string> codes;
};

struct RouteData {
  std::string file;  // the catalogue
  std::vector<SegmentTemplate> segments;
  std::vector<RouteScene> scenes;  // index = scene index
  const SegmentTemplate* Find(const std::string& code) const;
};

// The barrier kinds of the game's tuning (tuning.h): what a kind is when its
// placement says nothing more.
const BarrierKind* FindBarrierKind(const std::string& name);
const std::vector<BarrierKind>& BarrierKinds();

// Reads dir/segments.json and the scene files it lists. Throws RouteDataError.
RouteData LoadRouteData(const std::filesystem::path& dir);
// The route folder of the content folder (content_root.h).
std::filesystem::path RouteDataDir();
// The route the game runs on, read from RouteDataDir() once and kept, so it is
// checked at the program's entry and built later without a second read.
const RouteData& CityRoute();
// BRUVASK_ROUTE=plain: scenario tests of the run ask for the plain straight track.
bool UsesPlainTrack();

}  // namespace content
