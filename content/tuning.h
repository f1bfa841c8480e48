// The game's tuning as data: the hero's and the chaser's speeds and heights, the
// route's speed, the camera, gravity, fog and bend, and the barrier kinds. Each file
// under the tuning folder says beside every value what it does and why it has it
// (the files take // comments). Everything is checked as it loads: a key the game
// does not know, a missing one, a wrong type or a number out of its bounds fails
// with the file and the entry at fault.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/run/hero/hero_types.h"

namespace content {

class TuningError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The hero "001" (hero.json, "hero").
struct HeroTuning {
  float numSpeedAni = 0;
  float numSpeedAct = 0;
  float moveLeftRight = 0;
  float speedMoveLeftRight = 0;
  float speedMoveBack = 0;
  float jumpNormalHeight = 0;
  float speedJumpNormal = 0;
  float jumpPowerHeight = 0;
  float speedJumpPower = 0;
  float speedJumpJumper = 0;
  float speedJumpRocket = 0;
  float speedJumpCable = 0;
  float speedJumpBonus = 0;
};

// The police chaser (hero.json, "chaser").
struct ChaserTuning {
  float numEditSpeed = 0;
  float pointX = 0;
  float pointZNear = 0;
  float pointZFar = 0;
  engine::Vec3 pointStart;      // where he stands in the menu, from the hero
  engine::Vec3 pointPoliceCar;  // where his car stands in the menu, from the hero
};

// The streamed route (route.json).
struct RouteTuning {
  float numEditSpeed = 0;  // world units per second per unit of game speed
  float pointBySpeed = 0;
  int maxShowTerrainFront = 0;
  float rangeTakeOff = 0;  // route ahead left clear of barriers where a run starts
};

// The run's camera (camera.json).
struct CameraTuning {
  engine::Vec3 runPoint, runAngle;
  engine::Vec3 menuPoint, menuAngle;
  float fieldOfView = 0;
  float nearClip = 0;
  float farClip = 0;
  float timeFollow = 0;
};

// The city's physics and look (world.json).
struct WorldTuning {
  float gravity = 0;  // along y; negative pulls down
  float fogStart = 0, fogEnd = 0;
  float verticalBend = 0, verticalBias = 0;
  float horizontalBend = 0, horizontalBias = 0;
};

// What a barrier kind is when its placement says nothing more (barriers.json). Its
// look is the route builder's, by the same name.
struct BarrierKind {
  std::string name;
  float length = 0;
  float speedMove = 0;
  bruvask::TypeBarrier typeBarrier = bruvask::TypeBarrier::normal;
  bruvask::TypeFalling typeFalling = bruvask::TypeFalling::back;
  bool supportSkis = false;
  bool horn = false;
};

struct Tuning {
  HeroTuning hero;
  ChaserTuning chaser;
  RouteTuning route;
  CameraTuning camera;
  WorldTuning world;
  std::vector<BarrierKind> barrierKinds;
  const BarrierKind* FindBarrierKind(const std::string& name) const;
};

// The names the data uses for the crash kinds; false for a name that is none.
bool ParseTypeBarrier(const std::string& name, bruvask::TypeBarrier& out);
bool ParseTypeFalling(const std::string& name, bruvask::TypeFalling& out);
const char* TypeBarrierName(bruvask::TypeBarrier t);
const char* TypeFallingName(bruvask::TypeFalling t);

// Reads hero.json, route.json, camera.json, world.json and barriers.json of dir.
// Throws TuningError.
Tuning LoadTuning(const std::filesystem::path& dir);
// The tuning folder of the content folder (content_root.h).
std::filesystem::path TuningDir();
// The tuning the game runs with, read from TuningDir() once and kept, so it is
// checked at the program's entry and read later without a second load.
const Tuning& GameTuning();

}  // namespace content
