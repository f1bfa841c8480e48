// Parsing and checking the route's data files.
#include "content/route_data.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/content_root.h"
#include "content/json_checks.h"
#include "game/run/world/qelto_terrain_manager.h"

namespace content {

namespace {

using bruvask::TypeBarrier;
using bruvask::TypeFalling;
using nlohmann::json;

// Every file, entry and key read so far, so a failure names where it is.
using Where = JsonWhere<RouteDataError>;

void OnlyKeys(const Where& w, const json& j, std::initializer_list<const char*> keys) { RejectUnknownKeys(w, j, keys); }

template <typename T>
T Get(const Where& w, const json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const json::exception&) {
    w.Fail(std::string("\"") + key + "\" has the wrong type");
  }
}

// The bounds a number of the route data keeps. Anything outside is a slip in the
// file (or a broken mod): the builder makes sleepers and buildings by the metre and
// the pool a whole instance per scene code, so a huge value would build until
// memory runs out, and a float past 2^24 metres stops moving at all.
// 10 m gives every building its width; 200 m is near seven of the shipped 30 m ones.
constexpr Range kSegmentLength{10, 200};
// Long enough to be hit, no longer than three trains.
constexpr Range kBarrierLength{0.5, 60};
// A vehicle that drives toward the hero may start well ahead of its segment.
constexpr Range kPlace{-300, 300};
// Of the route's own speed: a vehicle faster than that arrives before it can be seen.
constexpr Range kSpeedMove{-1, 1};
// Distances along the route: within what is streamed ahead and behind.
constexpr Range kDistance{0, 300};
// From the road up to what a jump from a train's roof reaches.
constexpr Range kHeight{0, 20};
// Coins closer than half a metre are picked up as one; wider than 20 m is no row.
constexpr Range kSpacing{0.5, 20};
// A tunnel keeps its entrance and exit markers apart, and fits on some segment.
constexpr Range kTunnelLength{4, 200};
// A trap long enough to land on, no longer than a segment.
constexpr Range kTrapLength{2, 200};
// How many entries a list may hold: every entry is built at loading.
constexpr size_t kMaxSegments = 200;
constexpr size_t kMaxScenes = 16;
constexpr size_t kMaxCodesPerScene = 100;
constexpr size_t kMaxPartsPerList = 32;

// A number in [r.min, r.max], or the fallback when the key is left out.
double Number(const Where& w, const json& j, const char* key, double fallback, Range r) {
  auto it = j.find(key);
  return it == j.end() ? fallback : CheckedNumber(w, key, *it, r);
}

float Real(const Where& w, const json& j, const char* key, float fallback, Range r) {
  return static_cast<float>(Number(w, j, key, fallback, r));
}

// A whole number in [min, max], or the fallback when the key is left out.
int Whole(const Where& w, const json& j, const char* key, int fallback, int min, int max) {
  auto it = j.find(key);
  return it == j.end() ? fallback : CheckedWhole(w, key, *it, min, max);
}

int Percent(const Where& w, const json& j, const char* key, int fallback) { return Whole(w, j, key, fallback, 0, 100); }

int Lane(const Where& w, const json& j) { return Whole(w, j, "lane", 0, -1, 1); }

// A list of texts, at most max long.
std::vector<std::string> Texts(const Where& w, const json& j, const char* key, size_t max) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (!it->is_array()) w.Fail(std::string("\"") + key + "\" has the wrong type: expected a list of texts");
  if (it->size() > max)
    w.Fail(std::string("\"") + key + "\" holds " + std::to_string(it->size()) + " entries, at most " +
           std::to_string(max));
  for (const json& e : *it)
    if (!e.is_string()) w.Fail(std::string("\"") + key + "\" has the wrong type: expected a list of texts");
  return it->get<std::vector<std::string>>();
}

TypeBarrier TypeBarrierOf(const Where& w, const std::string& s) {
  TypeBarrier t = TypeBarrier::normal;
  if (!ParseTypeBarrier(s, t)) w.Fail("unknown typeBarrier \"" + s + "\"");
  return t;
}

TypeFalling TypeFallingOf(const Where& w, const std::string& s) {
  TypeFalling t = TypeFalling::back;
  if (!ParseTypeFalling(s, t)) w.Fail("unknown typeFalling \"" + s + "\"");
  return t;
}

void InSegment(const Where& w, float zFrom, float zTo, float segLength) {
  const float half = 0.5f * segLength + 1e-3f;
  if (zFrom < -half || zTo > half) {
    std::ostringstream s;
    s << "reaches z " << zFrom << ".." << zTo << ", outside the segment's " << -0.5f * segLength << ".."
      << 0.5f * segLength;
    w.Fail(s.str());
  }
}

BarrierPlacement ParseBarrier(const Where& w, const json& j, float segLength, const BarrierPlacement* owner) {
  OnlyKeys(w, j,
           {"kind", "lane", "z", "length", "speedMove", "percentShow", "farMoreHide", "distancePlay", "percentPlay",
            "horn", "lights", "typeBarrier", "typeFalling", "supportSkis", "isWallLeft", "isWallRight", "neverDestroy",
            "instead", "insteadCoins"});
  BarrierPlacement b;
  b.kind = Get<std::string>(w, j, "kind", "");
  const BarrierKind* kind = FindBarrierKind(b.kind);
  if (!kind) w.Fail("unknown barrier kind \"" + b.kind + "\"");
  // An alternative stands in its owner's place unless it says otherwise.
  b.lane = owner && !j.contains("lane") ? owner->lane : Lane(w, j);
  b.z = Real(w, j, "z", owner ? owner->z : 0.0f, kPlace);
  b.length = Real(w, j, "length", kind->length, kBarrierLength);
  b.speedMove = Real(w, j, "speedMove", kind->speedMove, kSpeedMove);
  b.percentShow = Percent(w, j, "percentShow", 100);
  b.farMoreHide = Real(w, j, "farMoreHide", 0.0f, kDistance);
  b.distancePlay = Real(w, j, "distancePlay", 70.0f, kDistance);
  b.percentPlay = Percent(w, j, "percentPlay", 100);
  b.horn = Get<bool>(w, j, "horn", kind->horn);
  b.lights = Get<bool>(w, j, "lights", kind->horn);
  b.typeBarrier = TypeBarrierOf(w, Get<std::string>(w, j, "typeBarrier", TypeBarrierName(kind->typeBarrier)));
  b.typeFalling = TypeFallingOf(w, Get<std::string>(w, j, "typeFalling", TypeFallingName(kind->typeFalling)));
  b.supportSkis = Get<bool>(w, j, "supportSkis", kind->supportSkis);
  b.isWallLeft = Get<bool>(w, j, "isWallLeft", false);
  b.isWallRight = Get<bool>(w, j, "isWallRight", false);
  if (b.isWallLeft && b.isWallRight) w.Fail("a wall is on one side of its lane, not both");
  b.neverDestroy = Get<bool>(w, j, "neverDestroy", false);
  // A vehicle that drives may start beyond its segment; a standing one must fit on it.
  if (b.speedMove == 0) InSegment(w, b.z - 0.5f * b.length, b.z + 0.5f * b.length, segLength);
  if (auto it = j.find("instead"); it != j.end()) {
    if (owner) w.Fail("an alternative cannot have an alternative of its own");
    b.instead.push_back(ParseBarrier(Where{w.file, w.entry + ".instead"}, *it, segLength, &b));
  }
  b.insteadCoins = Whole(w, j, "insteadCoins", -1, -1, static_cast<int>(kMaxPartsPerList) - 1);
  if (b.insteadCoins >= 0 && (owner || !b.instead.empty())) w.Fail("a barrier has one alternative at most");
  return b;
}

CoinRow ParseCoins(const Where& w, const json& j, float segLength) {
  OnlyKeys(w, j, {"lane", "z", "count", "spacing", "height"});
  CoinRow r;
  r.lane = Lane(w, j);
  r.z = Real(w, j, "z", 0.0f, kPlace);
  r.count = Whole(w, j, "count", 1, 1, 40);
  r.spacing = Real(w, j, "spacing", 2.5f, kSpacing);
  r.height = Real(w, j, "height", 0.9f, kHeight);
  InSegment(w, r.z, r.z + r.spacing * static_cast<float>(r.count - 1), segLength);
  return r;
}

ItemPlacement ParseItem(const Where& w, const json& j, float segLength) {
  OnlyKeys(w, j, {"kind", "lane", "z", "height", "percentShow"});
  static const std::pair<const char*, bruvask::TypeItems> kinds[] = {{"key", bruvask::TypeItems::key},
                                                                     {"sneaker", bruvask::TypeItems::sneaker},
                                                                     {"magnet", bruvask::TypeItems::magnet},
                                                                     {"jetpack", bruvask::TypeItems::jetpack},
                                                                     {"trampoline", bruvask::TypeItems::trampoline},
                                                                     {"xpoint", bruvask::TypeItems::xpoint},
                                                                     {"hoverboard", bruvask::TypeItems::hoverboard},
                                                                     {"headStart", bruvask::TypeItems::headStart},
                                                                     {"scoreBooster", bruvask::TypeItems::scoreBooster},
                                                                     {"mysteryBox", bruvask::TypeItems::mysteryBox},
                                                                     {"hoverbike", bruvask::TypeItems::hoverbike},
                                                                     {"balloon", bruvask::TypeItems::balloon},
                                                                     {"roadBonus", bruvask::TypeItems::roadBonus},
                                                                     {"boxBonus", bruvask::TypeItems::boxBonus},
                                                                     {"missions", bruvask::TypeItems::missions},
                                                                     {"challenge", bruvask::TypeItems::challenge}};
  ItemPlacement it;
  const std::string kind = Get<std::string>(w, j, "kind", "");
  bool known = false;
  for (auto& [n, v] : kinds)
    if (kind == n) {
      it.kind = v;
      known = true;
    }
  if (!known) w.Fail("unknown item kind \"" + kind + "\"");
  it.lane = Lane(w, j);
  it.z = Real(w, j, "z", 0.0f, kPlace);
  it.height = Real(w, j, "height", 1.1f, kHeight);
  it.percentShow = Percent(w, j, "percentShow", 100);
  InSegment(w, it.z, it.z, segLength);
  return it;
}

TunnelPlacement ParseTunnel(const Where& w, const json& j, float segLength) {
  OnlyKeys(w, j, {"z", "length"});
  TunnelPlacement t;
  t.z = Real(w, j, "z", 0.0f, kPlace);
  t.length = Real(w, j, "length", 20.0f, kTunnelLength);
  InSegment(w, t.z - 0.5f * t.length, t.z + 0.5f * t.length, segLength);
  return t;
}

TrapPlacement ParseTrap(const Where& w, const json& j, float segLength) {
  OnlyKeys(w, j, {"lane", "z", "length"});
  TrapPlacement t;
  t.lane = Lane(w, j);
  t.z = Real(w, j, "z", 0.0f, kPlace);
  t.length = Real(w, j, "length", 6.0f, kTrapLength);
  InSegment(w, t.z - 0.5f * t.length, t.z + 0.5f * t.length, segLength);
  return t;
}

json ReadJson(const std::filesystem::path& path) { return ReadJsonFile<RouteDataError>(path, /*comments=*/false); }

template <typename F>
void EachOf(const Where& w, const json& j, const char* key, const std::string& prefix, size_t max, F&& f) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) w.Fail(std::string("\"") + key + "\" must be a list");
  if (it->size() > max)
    w.Fail(std::string("\"") + key + "\" holds " + std::to_string(it->size()) + " entries, at most " +
           std::to_string(max));
  for (size_t i = 0; i < it->size(); ++i)
    f(Where{w.file, prefix + "." + key + "[" + std::to_string(i) + "]"}, (*it)[i]);
}

SegmentTemplate ParseSegment(const Where& w, const json& j) {
  OnlyKeys(w, j,
           {"code", "length", "supportMenu", "alternatives", "percentRan", "barriers", "coins", "coinsInstead", "items",
            "tunnels", "pit", "bonusRoad", "traps", "look"});
  SegmentTemplate s;
  s.code = Get<std::string>(w, j, "code", "");
  if (s.code.empty()) w.Fail("\"code\" is missing");
  const Where at{w.file, "segment " + s.code};
  s.length = Real(at, j, "length", 30.0f, kSegmentLength);
  s.supportMenu = Get<bool>(at, j, "supportMenu", true);
  s.alternatives = Texts(at, j, "alternatives", kMaxPartsPerList);
  s.percentRan = Percent(at, j, "percentRan", 0);
  EachOf(at, j, "barriers", at.entry, kMaxPartsPerList,
         [&](const Where& bw, const json& b) { s.barriers.push_back(ParseBarrier(bw, b, s.length, nullptr)); });
  EachOf(at, j, "coins", at.entry, kMaxPartsPerList,
         [&](const Where& cw, const json& c) { s.coins.push_back(ParseCoins(cw, c, s.length)); });
  EachOf(at, j, "coinsInstead", at.entry, kMaxPartsPerList,
         [&](const Where& cw, const json& c) { s.coinsInstead.push_back(ParseCoins(cw, c, s.length)); });
  EachOf(at, j, "items", at.entry, kMaxPartsPerList,
         [&](const Where& iw, const json& i) { s.items.push_back(ParseItem(iw, i, s.length)); });
  EachOf(at, j, "tunnels", at.entry, kMaxPartsPerList,
         [&](const Where& tw, const json& t) { s.tunnels.push_back(ParseTunnel(tw, t, s.length)); });
  s.pit = Get<bool>(at, j, "pit", false);
  s.bonusRoad = Get<bool>(at, j, "bonusRoad", false);
  s.look = Get<std::string>(at, j, "look", "");
  if (!s.look.empty() && s.look != "station" && s.look != "market" && s.look != "docks")
    at.Fail("unknown look \"" + s.look + "\": the looks are station, market and docks");
  EachOf(at, j, "traps", at.entry, kMaxPartsPerList,
         [&](const Where& tw, const json& t) { s.traps.push_back(ParseTrap(tw, t, s.length)); });
  // A trap is a piece of the bonus road's lane slabs, and drops into its pit.
  if (!s.traps.empty() && !(s.bonusRoad && s.pit)) at.Fail("\"traps\" stand only on a bonus road over a pit");
  // Alternative rows show only in a barrier's place: each must belong to one barrier.
  std::vector<int> owners(s.coinsInstead.size(), 0);
  for (size_t i = 0; i < s.barriers.size(); ++i) {
    const int k = s.barriers[i].insteadCoins;
    if (k < 0) continue;
    const Where bw{at.file, at.entry + ".barriers[" + std::to_string(i) + "]"};
    if (static_cast<size_t>(k) >= s.coinsInstead.size()) bw.Fail("\"insteadCoins\" names no coinsInstead row");
    if (++owners[static_cast<size_t>(k)] > 1)
      bw.Fail("coinsInstead row " + std::to_string(k) + " already stands in for a barrier");
  }
  for (size_t k = 0; k < owners.size(); ++k)
    if (owners[k] == 0)
      at.Fail("coinsInstead[" + std::to_string(k) + "] is never shown: no barrier names it in \"insteadCoins\"");
  return s;
}

}  // namespace

const std::vector<BarrierKind>& BarrierKinds() { return GameTuning().barrierKinds; }

const BarrierKind* FindBarrierKind(const std::string& name) { return GameTuning().FindBarrierKind(name); }

const SegmentTemplate* RouteData::Find(const std::string& code) const {
  for (const SegmentTemplate& s : segments)
    if (s.code == code) return &s;
  return nullptr;
}

std::filesystem::path RouteDataDir() { return ContentRoot() / "route"; }

const RouteData& CityRoute() {
  // Read again only when the content root moves, as the tuning is.
  static std::filesystem::path root;
  static RouteData data;
  if (data.segments.empty() || root != ContentRoot()) {
    data = LoadRouteData(RouteDataDir());
    root = ContentRoot();
  }
  return data;
}

bool UsesPlainTrack() {
  const char* route = std::getenv("BRUVASK_ROUTE");
  return route && std::string(route) == "plain";
}

RouteData LoadRouteData(const std::filesystem::path& dir) {
  const std::filesystem::path cataloguePath = dir / "segments.json";
  const std::string catalogueFile = cataloguePath.string();
  const json cat = ReadJson(cataloguePath);
  const Where top{catalogueFile, "catalogue"};
  OnlyKeys(top, cat, {"segments", "scenes"});
  RouteData data;
  data.file = catalogueFile;
  std::set<std::string> codes;
  EachOf(top, cat, "segments", "catalogue", kMaxSegments, [&](const Where& w, const json& j) {
    SegmentTemplate s = ParseSegment(w, j);
    if (!codes.insert(s.code).second) Where{catalogueFile, "segment " + s.code}.Fail("the code is used twice");
    data.segments.push_back(std::move(s));
  });

  // Further catalogues beside the first, each a "segments" list of its own (one per
  // scene's templates, say), read in name order.
  std::vector<std::filesystem::path> more;
  if (std::filesystem::is_directory(dir))
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string n = e.path().filename().string();
      if (e.is_regular_file() && n.rfind("segments_", 0) == 0 && e.path().extension() == ".json")
        more.push_back(e.path());
    }
  std::sort(more.begin(), more.end());
  for (const std::filesystem::path& p : more) {
    const std::string file = p.string();
    const json extra = ReadJson(p);
    const Where at{file, "catalogue"};
    OnlyKeys(at, extra, {"segments"});
    EachOf(at, extra, "segments", "catalogue", kMaxSegments, [&](const Where& w, const json& j) {
      SegmentTemplate s = ParseSegment(w, j);
      if (!codes.insert(s.code).second) Where{file, "segment " + s.code}.Fail("the code is used twice");
      data.segments.push_back(std::move(s));
    });
  }
  if (data.segments.size() > kMaxSegments)
    top.Fail("the catalogues hold " + std::to_string(data.segments.size()) + " segments, at most " +
             std::to_string(kMaxSegments));
  for (const SegmentTemplate& s : data.segments)
    for (const std::string& alt : s.alternatives)
      if (!codes.count(alt)) Where{data.file, "segment " + s.code}.Fail("alternative \"" + alt + "\" has no template");

  const auto sceneFiles = Texts(top, cat, "scenes", kMaxScenes);
  if (sceneFiles.empty()) top.Fail("\"scenes\" lists no scene file");
  bool anyOrdinary = false;
  for (size_t i = 0; i < sceneFiles.size(); ++i) {
    const std::string& name = sceneFiles[i];
    // Beside the catalogue: an empty name would read the folder, and a path could reach any file.
    const std::filesystem::path given(name);
    if (name.empty() || given.filename() != given || name == "." || name == "..")
      Where{catalogueFile, "catalogue.scenes[" + std::to_string(i) + "]"}.Fail(
          "\"" + name + "\" is not a file name beside the catalogue");
    const std::filesystem::path path = dir / name;
    const std::string file = path.string();
    const json j = ReadJson(path);
    const Where w{file, "scene"};
    OnlyKeys(w, j, {"name", "bonus", "codes"});
    RouteScene scene;
    scene.file = file;
    scene.name = Get<std::string>(w, j, "name", "");
    if (scene.name.empty()) w.Fail("\"name\" is missing");
    scene.bonus = Get<bool>(w, j, "bonus", false);
    const Where at{file, "scene " + scene.name};
    scene.codes = Texts(at, j, "codes", kMaxCodesPerScene);
    if (scene.codes.empty()) at.Fail("\"codes\" is empty");
    for (size_t k = 0; k < scene.codes.size(); ++k)
      if (!codes.count(scene.codes[k]))
        Where{file, "scene " + scene.name + ".codes[" + std::to_string(k) + "]"}.Fail("code \"" + scene.codes[k] +
                                                                                      "\" has no template");
    // The bonus road's chain is built backwards from the scene's last code, one more
    // segment than the route keeps behind: a shorter scene runs out while it is built,
    // turns the chain around before any fly-through and leaves its speed climbing.
    const size_t chain = static_cast<size_t>(bruvask::QeltoTerrainManager::kShowTerrainBack) + 1;
    if (scene.bonus && scene.codes.size() < chain)
      at.Fail("bonus scene \"" + scene.name + "\" holds " + std::to_string(scene.codes.size()) +
              " codes; its chain needs at least " + std::to_string(chain));
    anyOrdinary |= !scene.bonus;
    data.scenes.push_back(std::move(scene));
  }
  if (!anyOrdinary) top.Fail("no ordinary (non-bonus) scene");
  return data;
}

}  // namespace content
