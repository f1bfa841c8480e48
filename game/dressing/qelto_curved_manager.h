// The curved world: drives the four bend parameters of the world's look while the
// hero runs, each wandering between its limits at a rate drawn afresh at every
// limit and scaled by the game's speed. Switched off (the setting), the world is
// laid flat; switched on again, it starts from its scene values.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace bruvask {

class QeltoCurvedManager : public engine::BehaviourT<QeltoCurvedManager> {
 public:
  // Limits (content).
  float maxXBend = 0, minXBend = 0, maxXBias = 0, minXBias = 0;
  float maxYBend = 0, minYBend = 0, maxYBias = 0, minYBias = 0;
  // Per-step rate ranges, before the game's speed scales them.
  engine::Vec2 speedXBias{-0.01f, 0.01f};
  engine::Vec2 speedYBias{-0.01f, 0.01f};
  engine::Vec2 speedXBend{-0.01f, 0.01f};
  engine::Vec2 speedYBend{-0.01f, 0.01f};
  // The values the world starts from when the manager is switched on (content).
  float originXBend = 0, originYBend = 0, originXBias = 0, originYBias = 0;
  // The current rate of each parameter, and whether it is moving.
  float valueXBend = 0, valueYBend = 0, valueXBias = 0, valueYBias = 0;
  bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  // One step of one parameter: draw a rate when idle, else move and stop at a limit.
  void Step(float& parameter, float& rate, bool& running, engine::Vec2 range, float minimum, float maximum);
  // The look's own draws: they never shift the route's rolls of the same seed.
  engine::Random random_{0xC0B7ED};
};

}  // namespace bruvask
