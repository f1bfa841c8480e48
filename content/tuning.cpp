// Parsing and checking the tuning files.
#include "content/tuning.h"

#include <nlohmann/json.hpp>
#include <set>

#include "content/content_root.h"
#include "content/json_checks.h"
#include "content/route_builder.h"

namespace content {

namespace {

using bruvask::TypeBarrier;
using bruvask::TypeFalling;
using nlohmann::json;

using Where = JsonWhere<TuningError>;

// One value of a section. Exactly one target is set.
struct Field {
  const char* key;
  Range range;
  float* real = nullptr;
  engine::Vec3* vec = nullptr;
  int* whole = nullptr;
};

Field Real(const char* key, Range r, float& to) { return Field{key, r, &to, nullptr, nullptr}; }
Field Vector(const char* key, Range r, engine::Vec3& to) { return Field{key, r, nullptr, &to, nullptr}; }
Field Whole(const char* key, Range r, int& to) { return Field{key, r, nullptr, nullptr, &to}; }

float Number(const Where& w, const std::string& key, const json& v, Range r) {
  return static_cast<float>(CheckedNumber(w, key, v, r));
}

// A tuning object states every key it knows, and no other.
void OnlyKeys(const Where& w, const json& j, const std::vector<std::string>& keys) {
  RejectUnknownKeys(w, j, keys);
  for (const std::string& k : keys)
    if (!j.contains(k)) w.Fail(Quoted(k) + " is missing");
}

// Every value of the section is given: a tuning file states the whole tuning, so
// nothing silently falls back to a value no file shows.
void ReadFields(const Where& w, const json& j, std::initializer_list<Field> fields) {
  std::vector<std::string> keys;
  for (const Field& f : fields) keys.push_back(f.key);
  OnlyKeys(w, j, keys);
  for (const Field& f : fields) {
    const json& v = j.at(f.key);
    if (f.real) *f.real = Number(w, f.key, v, f.range);
    if (f.vec) {
      if (!v.is_array() || v.size() != 3) w.Fail(Quoted(f.key) + " has the wrong type: expected [x, y, z]");
      const std::string key = f.key;
      *f.vec = {Number(w, key + "[0]", v[0], f.range), Number(w, key + "[1]", v[1], f.range),
                Number(w, key + "[2]", v[2], f.range)};
    }
    if (f.whole) *f.whole = CheckedWhole(w, f.key, v, static_cast<int>(f.range.min), static_cast<int>(f.range.max));
  }
}

// The tuning files say why beside each value, in // comments.
json ReadJson(const std::filesystem::path& path) { return ReadJsonFile<TuningError>(path, /*comments=*/true); }

// A file of named sections, each an object of values.
struct File {
  std::string name;
  json j;
  File(const std::filesystem::path& dir, const char* file, std::vector<std::string> sections)
      : name((dir / file).string()), j(ReadJson(dir / file)) {
    OnlyKeys(Where{name, "file"}, j, sections);
  }
  Where At(const char* section) const { return Where{name, section}; }
};

// Speeds in units (or lanes) a second, and the hero's clip and action rates.
constexpr Range kRate{0.05, 10};
constexpr Range kSpeed{0.5, 100};
// From a hop to above the tallest train's roof.
constexpr Range kJump{0.5, 30};
constexpr Range kAngle{-360, 360};

void ReadHero(const File& f, Tuning& t) {
  HeroTuning& h = t.hero;
  const Where w = f.At("hero");
  ReadFields(w, f.j.at("hero"),
             {Real("numSpeedAni", kRate, h.numSpeedAni), Real("numSpeedAct", kRate, h.numSpeedAct),
              Real("moveLeftRight", {0.5, 20}, h.moveLeftRight),
              Real("speedMoveLeftRight", kSpeed, h.speedMoveLeftRight), Real("speedMoveBack", kSpeed, h.speedMoveBack),
              Real("jumpNormalHeight", kJump, h.jumpNormalHeight), Real("speedJumpNormal", kSpeed, h.speedJumpNormal),
              Real("jumpPowerHeight", kJump, h.jumpPowerHeight), Real("speedJumpPower", kSpeed, h.speedJumpPower),
              Real("speedJumpJumper", kSpeed, h.speedJumpJumper), Real("speedJumpRocket", kSpeed, h.speedJumpRocket),
              Real("speedJumpCable", kSpeed, h.speedJumpCable), Real("speedJumpBonus", kSpeed, h.speedJumpBonus)});
  // The lanes are built this far apart; a hero who moves by another step runs between them.
  if (h.moveLeftRight != kLaneWidth)
    w.Fail("\"moveLeftRight\" is " + Shown(h.moveLeftRight) + ", must be the route's lane width " + Shown(kLaneWidth));

  ChaserTuning& c = t.chaser;
  const Where cw = f.At("chaser");
  ReadFields(cw, f.j.at("chaser"),
             {Real("numEditSpeed", kRate, c.numEditSpeed), Real("pointX", {-10, 10}, c.pointX),
              Real("pointZNear", {-100, 0}, c.pointZNear), Real("pointZFar", {-100, 0}, c.pointZFar),
              Vector("pointStart", {-50, 50}, c.pointStart), Vector("pointPoliceCar", {-50, 50}, c.pointPoliceCar)});
  if (c.pointZFar >= c.pointZNear) cw.Fail("\"pointZFar\" must lie behind \"pointZNear\"");
}

void ReadRoute(const File& f, Tuning& t) {
  RouteTuning& r = t.route;
  ReadFields(
      f.At("route"), f.j.at("route"),
      {Real("numEditSpeed", {1, 500}, r.numEditSpeed), Real("pointBySpeed", {0, 10}, r.pointBySpeed),
       Whole("maxShowTerrainFront", {1, 20}, r.maxShowTerrainFront), Real("rangeTakeOff", {0, 300}, r.rangeTakeOff)});
}

void ReadCamera(const File& f, Tuning& t) {
  CameraTuning& c = t.camera;
  const Where w = f.At("camera");
  ReadFields(w, f.j.at("camera"),
             {Vector("runPoint", {-50, 50}, c.runPoint), Vector("runAngle", kAngle, c.runAngle),
              Vector("menuPoint", {-50, 50}, c.menuPoint), Vector("menuAngle", kAngle, c.menuAngle),
              Real("fieldOfView", {10, 150}, c.fieldOfView), Real("nearClip", {0.01, 10}, c.nearClip),
              Real("farClip", {10, 2000}, c.farClip), Real("timeFollow", {0, 5}, c.timeFollow)});
  if (c.farClip <= c.nearClip) w.Fail("\"farClip\" must lie beyond \"nearClip\"");
}

void ReadWorld(const File& f, Tuning& t) {
  WorldTuning& wt = t.world;
  ReadFields(f.At("physics"), f.j.at("physics"), {Real("gravity", {-200, -1}, wt.gravity)});
  const Where fog = f.At("fog");
  ReadFields(fog, f.j.at("fog"), {Real("start", {0, 2000}, wt.fogStart), Real("end", {0, 2000}, wt.fogEnd)});
  if (wt.fogEnd <= wt.fogStart) fog.Fail("\"end\" must lie beyond \"start\"");
  ReadFields(f.At("bend"), f.j.at("bend"),
             {Real("verticalBend", {-20, 20}, wt.verticalBend), Real("verticalBias", {0, 500}, wt.verticalBias),
              Real("horizontalBend", {-20, 20}, wt.horizontalBend),
              Real("horizontalBias", {0, 500}, wt.horizontalBias)});
}

template <typename T>
T Get(const Where& w, const json& j, const char* key) {
  const json& v = j.at(key);
  try {
    return v.get<T>();
  } catch (const json::exception&) {
    w.Fail(Quoted(key) + " has the wrong type");
  }
}

// Flags are true or false, never 0 or 1: a number here is a slip in another key.
bool Flag(const Where& w, const json& j, const char* key) {
  if (!j.at(key).is_boolean()) w.Fail(Quoted(key) + " has the wrong type: expected true or false");
  return j.at(key).get<bool>();
}

void ReadBarriers(const File& f, Tuning& t) {
  const Where top = f.At("kinds");
  const json& list = f.j.at("kinds");
  if (!list.is_array()) top.Fail("must be a list");
  // Each is built into every segment that places it: a short list keeps loading quick.
  if (list.size() > 64) top.Fail("holds " + std::to_string(list.size()) + " entries, at most 64");
  std::set<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& j = list[i];
    const Where at{f.name, "kinds[" + std::to_string(i) + "]"};
    OnlyKeys(at, j, {"name", "length", "speedMove", "typeBarrier", "typeFalling", "supportSkis", "horn"});
    BarrierKind k;
    k.name = Get<std::string>(at, j, "name");
    const Where w{f.name, "kind " + k.name};
    if (!names.insert(k.name).second) w.Fail("the name is used twice");
    if (!HasBarrierLook(k.name)) w.Fail("the route builder has no look for it");
    // As the route data bounds a placement's own values.
    k.length = Number(w, "length", j.at("length"), {0.5, 60});
    k.speedMove = Number(w, "speedMove", j.at("speedMove"), {-1, 1});
    if (!ParseTypeBarrier(Get<std::string>(w, j, "typeBarrier"), k.typeBarrier))
      w.Fail("unknown typeBarrier \"" + j.at("typeBarrier").get<std::string>() + "\"");
    if (!ParseTypeFalling(Get<std::string>(w, j, "typeFalling"), k.typeFalling))
      w.Fail("unknown typeFalling \"" + j.at("typeFalling").get<std::string>() + "\"");
    k.supportSkis = Flag(w, j, "supportSkis");
    k.horn = Flag(w, j, "horn");
    t.barrierKinds.push_back(std::move(k));
  }
  // A look nobody can place is a kind lost from the file.
  for (const std::string& look : BarrierLookNames())
    if (!names.count(look)) top.Fail("no kind \"" + look + "\", though the route builder has its look");
}

}  // namespace

bool ParseTypeBarrier(const std::string& name, TypeBarrier& out) {
  for (TypeBarrier t : {TypeBarrier::normal, TypeBarrier::alwaysFall, TypeBarrier::neverFall, TypeBarrier::slowSpeed})
    if (name == TypeBarrierName(t)) {
      out = t;
      return true;
    }
  return false;
}

bool ParseTypeFalling(const std::string& name, TypeFalling& out) {
  for (TypeFalling t : {TypeFalling::front, TypeFalling::back, TypeFalling::backScene, TypeFalling::policeCatch})
    if (name == TypeFallingName(t)) {
      out = t;
      return true;
    }
  return false;
}

const char* TypeBarrierName(TypeBarrier t) {
  switch (t) {
    case TypeBarrier::normal: return "normal";
    case TypeBarrier::alwaysFall: return "alwaysFall";
    case TypeBarrier::neverFall: return "neverFall";
    case TypeBarrier::slowSpeed: return "slowSpeed";
  }
  return "normal";
}

const char* TypeFallingName(TypeFalling t) {
  switch (t) {
    case TypeFalling::front: return "front";
    case TypeFalling::back: return "back";
    case TypeFalling::backScene: return "backScene";
    case TypeFalling::policeCatch: return "policeCatch";
  }
  return "back";
}

const BarrierKind* Tuning::FindBarrierKind(const std::string& name) const {
  for (const BarrierKind& k : barrierKinds)
    if (k.name == name) return &k;
  return nullptr;
}

Tuning LoadTuning(const std::filesystem::path& dir) {
  Tuning t;
  ReadHero(File(dir, "hero.json", {"hero", "chaser"}), t);
  ReadRoute(File(dir, "route.json", {"route"}), t);
  ReadCamera(File(dir, "camera.json", {"camera"}), t);
  ReadWorld(File(dir, "world.json", {"physics", "fog", "bend"}), t);
  ReadBarriers(File(dir, "barriers.json", {"kinds"}), t);
  return t;
}

// Beside the route data it tunes, so whatever carries the route (an install, a copy
// of the content) carries its tuning too.
std::filesystem::path TuningDir() { return ContentRoot() / "tuning"; }

const Tuning& GameTuning() {
  // Read again only when the content root moves (tests point it elsewhere); asking
  // for the loaded tuning, as the pilot does every frame, builds no path.
  static std::filesystem::path root;
  static Tuning tuning;
  static bool loaded = false;
  if (!loaded || root != ContentRoot()) {
    tuning = LoadTuning(TuningDir());
    root = ContentRoot();
    loaded = true;
  }
  return tuning;
}

}  // namespace content
