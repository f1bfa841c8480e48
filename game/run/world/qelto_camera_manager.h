// The camera follow: after the start move reaches "CameraMenuRun" the main camera
// smooths toward the hero plus an offset, and lowers itself as the hero climbs.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
}

namespace bruvask {

class QeltoCameraManager : public engine::BehaviourT<QeltoCameraManager> {
 public:
  float originTimeFollow = 0.25f;
  float timeFollow = 0.25f;
  engine::Vec3 deltaPoint;
  engine::Vec3 deltaAngle;
  engine::Vec3 originDeltaPoint;
  engine::Vec3 originPoint;  // menu pose (content); also the normal follow offset
  engine::Vec3 originAngle;
  bool mesStartFollow = false;
  engine::Vec3 velocityRotate;
  engine::Vec3 velocityPoint;
  engine::Ref<engine::GameObject> objectFollow;
  float heightBasic = -1;
  float heightUnder = -20.7f;
  float numConver = 2.5f;
  float heightMaxAllow = 15;
  bool allowFollow = true;

  // The camera of the main game page; null when there is none.
  static QeltoCameraManager* Main();
  static void RegisterMethods(engine::MethodTable<QeltoCameraManager>& t);
  static void DeclareNames(engine::NameUses<QeltoCameraManager>& n);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void CallStart();
  void CheckDoneAnimation();
  void ResetPointAngle();
  void ResetTimeFollow() { timeFollow = originTimeFollow; }
  void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
  // The flattest pitch, in degrees, at which the followed hero still stands well
  // inside the picture from this offset: a flight levels the view no further.
  float LowestFramingPitch() const;
  void UpdateDeltaPoint(engine::Vec3 addMore) { deltaPoint += addMore; }
  void SetObjectFollow(engine::GameObject* newObject) { objectFollow = newObject; }
  void SetPointAngle(engine::Vec3 newPoint, engine::Vec3 newAngle, float timeStay, float newTimeFollow);
  void StartAllowFollow() { allowFollow = true; }

  // The Euler angles the camera is smoothed in (kept as numbers, no wrap-around).
  engine::Vec3 eulerAngles;

 private:
  engine::Animator* animator() const;
};

}  // namespace bruvask
