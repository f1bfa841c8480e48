// The camera rig: the camera that faces the hero in the menu, swings round him at
// the start and follows him through the run, carrying the page and the route streamer.
#include <algorithm>
#include <cmath>
#include <memory>

#include "content/characters.h"
#include "content/route_builder.h"
#include "content/scenes.h"
#include "content/screens/screens.h"
#include "content/tuning.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/run/page/page_main_game.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"

namespace content::screens {

using namespace engine;

namespace {

// The start move swings the camera round the hero's right side, from the menu pose
// in front of him to the run pose behind him, looking at him all the way as the
// page runs him from his show point 4 units back to his place at 7.5 units a
// second. The two poses do not aim at his chest exactly; that small difference is
// blended from one end to the other, so the move starts and ends on them.
void StartMoveKeys(AnimationClip& clip, const CameraTuning& cam) {
  const Vec3 menuPoint = cam.menuPoint, menuAngle = cam.menuAngle;
  const Vec3 runPoint = cam.runPoint, runAngle = cam.runAngle;
  constexpr int kKeys = 25;
  auto chest = [](float t) {
    if (t < 0.02f) return Vec3{0, 1.3f, 0};  // still at his menu place
    return Vec3{0, 1.1f, std::min(0.0f, -4 + 7.5f * (t - 0.02f))};
  };
  auto aim = [&](Vec3 from, Vec3 at) {
    const Vec3 d = at - from;
    return Vec3{std::asin(-d.y / d.Length()) * kRad2Deg, std::atan2(d.x, d.z) * kRad2Deg, 0};
  };
  auto wrap = [](float a) { return a - 360 * std::floor((a + 180) / 360); };
  auto off = [&](Vec3 pose, Vec3 aimed) { return Vec3{pose.x - aimed.x, wrap(pose.y - aimed.y), 0}; };
  const Vec3 off0 = off(menuAngle, aim(menuPoint, chest(0)));
  const Vec3 off1 = off(runAngle, aim(runPoint, chest(1)));
  // Round the hero in plan: angle from +z toward +x, distance and height.
  const float a0 = std::atan2(menuPoint.x, menuPoint.z), a1 = std::atan2(runPoint.x, runPoint.z);
  const float r0 = std::hypot(menuPoint.x, menuPoint.z), r1 = std::hypot(runPoint.x, runPoint.z);
  for (int i = 0; i <= kKeys; ++i) {
    const float t = static_cast<float>(i) / kKeys;
    const float e = t * t * (3 - 2 * t);  // eased at both ends
    const float a = a0 + (a1 - a0) * e, r = r0 + (r1 - r0) * e;
    const float h = menuPoint.y + (runPoint.y - menuPoint.y) * e + 1.2f * std::sin(kPi * t);
    const Vec3 at{r * std::sin(a), h, r * std::cos(a)};
    const Vec3 look = aim(at, chest(t)) + off0 + (off1 - off0) * e;
    clip.Position("", t, i == 0 ? menuPoint : i == kKeys ? runPoint : at);
    clip.Rotation("", t, i == 0 ? menuAngle : i == kKeys ? runAngle : look);
  }
}

Animator* CameraAnimator(GameObject* cam, const CameraTuning& tune) {
  const Vec3 menuPoint = tune.menuPoint, menuAngle = tune.menuAngle;
  auto menu = std::make_shared<AnimationClip>("CameraMenu", 4.0f);
  menu->Position("", 0, menuPoint).Rotation("", 0, menuAngle);
  menu->Position("", 2, menuPoint + Vec3{-0.4f, 0.15f, 0}).Rotation("", 2, menuAngle + Vec3{0, -4, 0});
  menu->Position("", 4, menuPoint).Rotation("", 4, menuAngle);
  auto start = std::make_shared<AnimationClip>("CameraStart", 1.0f);
  StartMoveKeys(*start, tune);
  start->Event(0.02f, "StartMainGame");
  auto run = std::make_shared<AnimationClip>("CameraRun", 0.1f);
  run->Position("", 0, tune.runPoint).Rotation("", 0, tune.runAngle);
  auto* a = cam->AddComponent<Animator>();
  a->AddState({"CameraMenu", menu, 1, true});
  a->AddState({"CameraStart", start, 1, false});
  a->AddState({"CameraMenuRun", run, 1, false});
  a->AddTransition({"CameraMenu", "TriPlay", "CameraStart"});
  a->AddTransition({"CameraStart", "", "CameraMenuRun"});
  a->AddTransition({"", "TriReset", "CameraMenu"});
  return a;
}

}  // namespace

bruvask::PageMainGame* BuildCameraRig(World& w, GameObject* root, const std::vector<GameObject*>& plainSegments,
                                      const Characters& chars) {
  const Tuning& tuning = GameTuning();
  const CameraTuning& tune = tuning.camera;
  // The camera rig: built inactive so the page wakes up with its fields set.
  GameObject* parentCam = w.CreateObject("parentCam", root);
  GameObject* cam = w.CreateObject("CamContent", parentCam);
  cam->SetActive(false);
  cam->SetLocalPosition(tune.menuPoint);
  cam->SetLocalEulerAngles(tune.menuAngle);
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = tune.fieldOfView;
  camera->nearClip = tune.nearClip;
  camera->farClip = tune.farClip;
  CameraAnimator(cam, tune);
  auto* follow = cam->AddComponent<bruvask::QeltoCameraManager>();
  follow->originPoint = tune.runPoint;
  follow->originAngle = tune.runAngle;
  follow->timeFollow = tune.timeFollow;
  // The grounds the camera's height compensation measures from: on the road's top
  // it keeps its offset, and so it does on the pit's floor.
  follow->heightBasic = kRoadTop;
  follow->heightUnder = kPitFloorTop;
  auto* terrain = cam->AddComponent<bruvask::QeltoTerrainManager>();
  terrain->listPlainSegments = plainSegments;  // the fallback when no route pool was built
  terrain->listIndexScenesNormal = RouteScenes().normal;
  terrain->listIndexScenesBonus = RouteScenes().bonus;
  terrain->lengthTerrain = kPlainSegmentLength;
  terrain->maxShowTerrainFront = tuning.route.maxShowTerrainFront;
  terrain->numEditSpeed = tuning.route.numEditSpeed;
  terrain->pointBySpeed = tuning.route.pointBySpeed;
  bruvask::Modules::rangeTakeOff = tuning.route.rangeTakeOff;
  auto* page = cam->AddComponent<bruvask::PageMainGame>();
  page->containMainGame = root;
  page->parentCam = parentCam;
  page->enemyLeft = chars.chaser;
  page->policeCar = chars.policeCar;
  page->pointStartEnemyLeft = tuning.chaser.pointStart;
  page->pointPoliceCar = tuning.chaser.pointPoliceCar;
  return page;
}

}  // namespace content::screens
