// A coin, key or other collectable on a segment: on every reuse of the segment it
// decides whether it is there or hands its place to an alternative; while live it
// spins, retires once behind the hero, and (coins) pops in as the hero comes near.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/run/hero/hero_types.h"

namespace bruvask {

class QeltoItemInformation : public engine::BehaviourT<QeltoItemInformation> {
 public:
  TypeItems typeItem = TypeItems::coin;
  int percentShow = 100;
  engine::GameObject* pointFllow = nullptr;  // a gate's camera point
  engine::GameObject* meshShow = nullptr;    // the spun model
  engine::GameObject* objectOther = nullptr;
  float speedRotate = 50;  // degrees per second about the vertical
  bool heightItem = false;  // floats in the sky during a flight
  std::string valueText;    // a challenge letter's required entry
  bool checkShowItems = false;
  bool startNow = false;
  int indexText = -1;

  static void RegisterMethods(engine::MethodTable<QeltoItemInformation>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoItemInformation>& r);
  void FixedUpdate() override;

  void CallStart();
  void ResetItem();
  void UpdateShowItems();
  // Whether the object has popped in: a coin's first child is shown.
  bool ShownToHero() const;

 private:
  void Hide() { gameObject()->SetActive(false); }
  void ReplaceModel(engine::GameObject* model);
};

}  // namespace bruvask
