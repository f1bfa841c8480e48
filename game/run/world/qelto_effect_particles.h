// A particle effect the run plays by name: the speed trail while he flies, the burst
// of a board that takes a crash. Built once with the scene and only played, stopped
// and moved; one that follows the hero stays on him while it plays.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bruvask {

class QeltoEffectParticles : public engine::BehaviourT<QeltoEffectParticles> {
 public:
  bool followHero = false;
  engine::Vec3 offsetHero;  // from the hero's feet, while it follows him

  static void RegisterMethods(engine::MethodTable<QeltoEffectParticles>& t);

  void Play();
  void Stop();
  void LateUpdate() override;

 private:
  void MoveToHero();
  bool playing = false;
};

}  // namespace bruvask
