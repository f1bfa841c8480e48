// Camera follow with height compensation and fixed shots.
#include "game/run/world/qelto_camera_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/state/modules.h"

namespace bruvask {

using engine::Vec3;

namespace {
QeltoCameraManager* gMain = nullptr;

using engine::kRad2Deg;

// The Euler angles, in degrees, of a rotation made Z, then X, then Y (the order
// Quat::Euler uses). Each comes out between -180 and 180, so an unturned object
// reads 0 and a slightly turned one a small angle either way: the camera smooths
// angles as plain numbers and would otherwise swing the long way round.
Vec3 EulerOf(engine::Quat q) {
  const float sinX = -2 * (q.y * q.z - q.w * q.x);
  if (std::fabs(sinX) > 0.9999f) {
    // Straight up or down: the yaw and the roll turn about the same axis.
    return {std::copysign(90.0f, sinX),
            std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)) * kRad2Deg, 0};
  }
  return {std::asin(sinX) * kRad2Deg,
          std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y)) * kRad2Deg,
          std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z)) * kRad2Deg};
}
}  // namespace

QeltoCameraManager* QeltoCameraManager::Main() { return gMain; }

void QeltoCameraManager::RegisterMethods(engine::MethodTable<QeltoCameraManager>& t) {
  t.Add("CheckDoneAnimation", &QeltoCameraManager::CheckDoneAnimation);
  t.Add("StartAllowFollow", &QeltoCameraManager::StartAllowFollow);
}

engine::Animator* QeltoCameraManager::animator() const { return gameObject()->GetComponent<engine::Animator>(); }

void QeltoCameraManager::Awake() { gMain = this; }

void QeltoCameraManager::OnDestroy() {
  if (gMain == this) gMain = nullptr;
}

void QeltoCameraManager::Start() {
  allowFollow = true;
  originTimeFollow = timeFollow;
}

void QeltoCameraManager::OnEnable() {
  CancelInvoke();
  Invoke("CheckDoneAnimation", 0.1f);
}

void QeltoCameraManager::OnDisable() { CancelInvoke(); }

void QeltoCameraManager::CallStart() {
  CancelInvoke();
  deltaAngle = {};
  allowFollow = true;
  deltaPoint = {};
  ResetPointAngle();
  timeFollow = originTimeFollow;
  Invoke("CheckDoneAnimation", 0.1f);
}

void QeltoCameraManager::ResetPointAngle() {
  gameObject()->SetLocalPosition(originPoint);
  eulerAngles = originAngle;
  gameObject()->SetLocalEulerAngles(originAngle);
}

void QeltoCameraManager::CheckDoneAnimation() {
  engine::Animator* a = animator();
  if (!a || a->CurrentStateName() != "CameraMenuRun") {
    Invoke("CheckDoneAnimation", 0.1f);
    return;
  }
  objectFollow = Modules::mainCharacter.Get();
  a->SetEnabled(false);
  deltaPoint = originDeltaPoint = originPoint;
  deltaAngle = originAngle;
  eulerAngles = originAngle;
  mesStartFollow = true;
}

void QeltoCameraManager::SetPointAngle(Vec3 newPoint, Vec3 newAngle, float timeStay, float newTimeFollow) {
  timeFollow = newTimeFollow;
  allowFollow = false;
  gameObject()->SetPosition(newPoint);
  eulerAngles = newAngle;
  gameObject()->SetLocalEulerAngles(newAngle);
  Invoke("StartAllowFollow", timeStay);
}

void QeltoCameraManager::Update() {
  engine::GameObject* follow = objectFollow.Get();
  if (!mesStartFollow || !follow || !allowFollow) return;
  Vec3 offset = deltaPoint;
  auto* hero = follow->GetComponent<QeltoHeroManager>();
  bool heroHidden = hero && hero->hideMeshBonus;
  if (!Modules::useJumper && !Modules::useRocket && !Modules::useCable && Modules::statusGame != StatusGame::flyScene &&
      !heroHidden && !Modules::allowUseHoverbike) {
    float y = follow->Position().y;
    float g = y < heightBasic ? heightUnder : heightBasic;
    if (y < g + heightMaxAllow) offset.y = deltaPoint.y - (y - g) / numConver;
  }
  float dt = engine::Time::deltaTime();
  // The camera sits under a parent placed at the ground height; follow in world space.
  Vec3 target = follow->Position() + offset;
  gameObject()->SetPosition(engine::SmoothDamp(gameObject()->Position(), target, velocityPoint, timeFollow, dt));
  // What it follows may be turned (a gate's look point): the camera turns with it.
  Vec3 targetAngles = EulerOf(follow->Rotation()) + deltaAngle;
  eulerAngles.x = engine::SmoothDamp(eulerAngles.x, targetAngles.x, velocityRotate.x, timeFollow, dt);
  eulerAngles.y = engine::SmoothDamp(eulerAngles.y, targetAngles.y, velocityRotate.y, timeFollow, dt);
  eulerAngles.z = engine::SmoothDamp(eulerAngles.z, targetAngles.z, velocityRotate.z, timeFollow, dt);
  gameObject()->SetRotation(engine::Quat::Euler(eulerAngles));
}

float QeltoCameraManager::LowestFramingPitch() const {
  const auto* camera = gameObject()->GetComponent<engine::Camera>();
  const float halfFov = (camera ? camera->fieldOfView : 60.0f) * 0.5f;
  // The hero's direction below the horizontal, seen from the offset behind and above him.
  const float below = std::atan2(deltaPoint.y, std::max(0.01f, -deltaPoint.z)) * 57.29578f;
  // Keep his feet a good part of the half picture above the bottom edge.
  const float pitch = below - halfFov * 0.55f;
  return std::clamp(pitch, 0.0f, std::max(0.0f, originAngle.x));
}

}  // namespace bruvask
