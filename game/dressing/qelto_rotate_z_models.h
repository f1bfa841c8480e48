// Turns its object about its own z axis while started; stopping puts it back at
// its first angle. The chooser's board thumbnails turn on their tile this way.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bruvask {

class QeltoRotateZModels : public engine::BehaviourT<QeltoRotateZModels> {
 public:
  bool startStatus = false;
  float speedRotate = 100;  // degrees a second
  engine::Vec3 originAngle;

  static void RegisterMethods(engine::MethodTable<QeltoRotateZModels>& t);
  void StartRotate() { startStatus = true; }
  void StopRotate();
  void FixedUpdate() override;
};

}  // namespace bruvask
