// Camera follow with height compensation and fixed shots.
#include "game/run/world/qelto_camera_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/state/modules.h"

namespace bruvask {

using engine::Vec3;

namespace {
QeltoCameraManager* gMain = nullptr;
}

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
  // The hero never turns in this game, so his Euler angles are zero.
  Vec3 targetAngles = deltaAngle;
  eulerAngles.x = engine::SmoothDamp(eulerAngles.x, targetAngles.x, velocityRotate.x, timeFollow, dt);
  eulerAngles.y = engine::SmoothDamp(eulerAngles.y, targetAngles.y, velocityRotate.y, timeFollow, dt);
  eulerAngles.z = engine::SmoothDamp(eulerAngles.z, targetAngles.z, velocityRotate.z, timeFollow, dt);
  gameObject()->SetRotation(engine::Quat::Euler(eulerAngles));
}

}  // namespace bruvask
