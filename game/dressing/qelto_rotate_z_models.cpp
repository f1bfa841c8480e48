/*
 * Spins an object by a small turn each fixed step while startStatus is set. StopRotate restores
 * originAngle, which this class never records itself, so it must hold the resting angle
 * beforehand.
 */
#include "game/dressing/qelto_rotate_z_models.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace bruvask {

void QeltoRotateZModels::RegisterMethods(engine::MethodTable<QeltoRotateZModels>& t) {
  t.Add("StartRotate", &QeltoRotateZModels::StartRotate);
  t.Add("StopRotate", &QeltoRotateZModels::StopRotate);
}

void QeltoRotateZModels::StopRotate() {
  startStatus = false;
  gameObject()->SetLocalEulerAngles(originAngle);
}

void QeltoRotateZModels::FixedUpdate() {
  if (!startStatus) return;
  engine::GameObject* g = gameObject();
  const float step = speedRotate * engine::Time::fixedDeltaTime();
  // Multiplying on the right turns about the object's own z axis, even when it is tilted.
  g->SetLocalRotation(g->LocalRotation() * engine::Quat::AxisAngle({0, 0, 1}, step));
}

}  // namespace bruvask
