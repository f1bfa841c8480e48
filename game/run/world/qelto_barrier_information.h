// What the hero's contact rules read from a route part, and the collapsing road piece.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/run/hero/hero_types.h"

namespace bruvask {

// On each colliding part of a barrier.
class QeltoBarrierInformation : public engine::BehaviourT<QeltoBarrierInformation> {
 public:
  bool supportSkis = false;
  TypeFalling typeFalling = TypeFalling::back;
  TypeBarrier typeBarrier = TypeBarrier::normal;
  bool isWallRight = false;
  bool isWallLeft = false;
  engine::GameObject* parentBarrier = nullptr;  // the barrier that owns this part
  bool neverDestroy = false;

  void Start() override {
    if (!parentBarrier) parentBarrier = gameObject();
  }
  static void RegisterReferences(engine::ReferenceList<QeltoBarrierInformation>& r) {
    r.Add(&QeltoBarrierInformation::parentBarrier);
  }
};

// A road piece that gives way under the hero: it dips, comes back up, then drops away
// (moves parentTran, or itself when that is unset).
class QeltoBonusRoadDown : public engine::BehaviourT<QeltoBonusRoadDown> {
 public:
  engine::GameObject* parentTran = nullptr;
  engine::Vec2 timeFall{0.1f, 0.5f};
  float timeDownTrap = 2;
  float speedDownStart = 16;
  float timeDownStart = 0.2f;
  float timeDownEnd = 0.4f;
  float speedDownTrap = 70;
  bool statusRun = false;
  float speedDownEnd = 8;
  float runStart = 0, runEnd = 0, runTrap = 0;
  bool startRunStart = false, startRunEnd = false, startRunTrap = false;
  int percentPlay = 100;

  static void RegisterMethods(engine::MethodTable<QeltoBonusRoadDown>& t);
  static void DeclareNames(engine::NameUses<QeltoBonusRoadDown>& n);
  bool GetStatusTrap() const { return startRunTrap; }
  void StartTrap();
  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void Update() override;
  static void RegisterReferences(engine::ReferenceList<QeltoBonusRoadDown>& r) {
    r.Add(&QeltoBonusRoadDown::parentTran);
  }
};

}  // namespace bruvask
