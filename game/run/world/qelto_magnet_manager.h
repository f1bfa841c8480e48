// Coins pulled to the hero: a holder (the magnet in his hand, the sneakers, the
// board) looks around itself ten times a second and sends the coins it wants flying
// to it; each flying coin then moves on its own until it arrives and is counted.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Collider;
}

namespace bruvask {

enum class TypeMagnet { magnet = 0, sneaker, hoverboard };

class QeltoMagnetManager : public engine::BehaviourT<QeltoMagnetManager> {
 public:
  float speedMove = 0.1f;  // handed to each coin: units per fixed step
  float radiusEnd = 0.1f;  // handed to each coin: arrival distance
  float radiusMagnet = 10;
  TypeMagnet typeMagnet = TypeMagnet::magnet;
  float oldTime = 0;

  void OnEnable() override;
  void FixedUpdate() override;
  // Sends the coin flying to objectFollow.
  void SetupCoins(engine::GameObject* coinSet, engine::GameObject* objectFollow);

 private:
  std::vector<engine::Collider*> found;  // reused: the search allocates nothing once warm
};

// On every coin from the start, switched on for its flight, so a flight adds nothing
// to a coin while the run goes on.
class QeltoMoveToMagnet : public engine::BehaviourT<QeltoMoveToMagnet> {
 public:
  engine::Ref<engine::GameObject> myMagnet;  // the holder or the hero; it may go first
  float radiusEnd = 0.1f;
  float speedMove = 0.1f;
  engine::Ref<engine::GameObject> oldParent;

  static void RegisterReferences(engine::ReferenceList<QeltoMoveToMagnet>& r);

  // Whether the coin is flying now.
  bool Flying() const { return IsActiveAndEnabled(); }
  void Begin(engine::GameObject* target, float speed, float radius);
  void FixedUpdate() override;
  // Puts the coin back where it came from, switched off, counted or not.
  void DestroyMe();

 private:
  engine::Vec3 oldLocalPosition;
  engine::Quat oldLocalRotation;
};

}  // namespace bruvask
