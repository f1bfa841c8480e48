// The run's small pools of pick-up and pop-in effects, on the object that keeps
// other pooled things alive between scenes, and the effect object that plays a
// sound with its particles.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace bruvask {

// On every pick-up effect object: a sound, and a particle system on each direct child.
class QeltoPlayParticle : public engine::BehaviourT<QeltoPlayParticle> {
 public:
  AudioClipRef audioPlay = nullptr;

  static void RegisterMethods(engine::MethodTable<QeltoPlayParticle>& t);
  void Play(bool isCoins);
  bool IsPlay() const;
};

class QeltoHighItemsManager : public engine::BehaviourT<QeltoHighItemsManager> {
 public:
  float farMaxItems = 50;
  float heighItems = 27;
  engine::Vec2 rangeChange{15, 30};
  int percentItems = 5;
  std::vector<engine::GameObject*> listParCoins;     // sparkles for a coin popping in
  std::vector<engine::GameObject*> listParEatCoins;  // coin pick-ups (QeltoPlayParticle)
  std::vector<engine::GameObject*> listParEatItems;  // item pick-ups (QeltoPlayParticle)
  std::vector<engine::GameObject*> listCoins;        // sky coins
  std::vector<engine::GameObject*> listItems;        // sky power-ups
  bool lockAllItem = true;
  int oldIndexCoins = 0;
  int runCoinLane = 0;
  int totalCoinLane = 15;
  int indexLane = 0;
  int oldLane = 0;
  float distance = 5;

  static void RegisterMethods(engine::MethodTable<QeltoHighItemsManager>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoHighItemsManager>& r);

  // While he flies: lays the sky coins in lane runs ahead, with power-ups beside them now
  // and then, on the route's last segment; after a flight clears them once.
  void FixedUpdate() override;
  void ResetAllItems();
  // A free sparkle plays on parent; with every sparkle busy, none does.
  void PlayEffectCoin(engine::GameObject* parent);
  void PlayEffectEatCoins(float x, float y, float z);
  void PlayEffectEatItems(float x, float y, float z);

 private:
  static void PlayFree(const std::vector<engine::GameObject*>& pool, engine::Vec3 at, bool isCoins);
  // Shows a pooled sky object at lane x ahead, rolled afresh, riding on the last segment.
  void PlaceSky(engine::GameObject* obj, float x, engine::GameObject* segment);
  void NewLaneRun();
  void LayItems();
  std::vector<int> candidates;  // reused between lane runs
};

}  // namespace bruvask
