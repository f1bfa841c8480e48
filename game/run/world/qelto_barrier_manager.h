// A barrier on a segment: on every reuse it decides whether it is there or hands
// its place to an alternative; an oncoming vehicle drives toward the hero once it
// is near, and may sound its horn with warning lights as it closes in.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace bruvask {

class QeltoBarrierManager : public engine::BehaviourT<QeltoBarrierManager> {
 public:
  float lengthBarrier = 0;  // along z; the near end is at z - lengthBarrier / 2
  float speedMove = 0;      // per fixed step, times the game speed; negative comes at the hero
  int percentShow = 100;
  engine::GameObject* objectOther = nullptr;
  engine::GameObject* listLights = nullptr;
  float farMoreHide = 0;
  AudioClipRef audioHorn = nullptr;
  float distancePlay = 70;
  bool statusPlay = false;
  int percentPlay = 100;
  bool startNow = false;

  static void RegisterMethods(engine::MethodTable<QeltoBarrierManager>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoBarrierManager>& r);
  void FixedUpdate() override;

  void CallStart();
  void ResetBarrier() { startNow = false; }
  float NearEnd() const;
};

// Whether route content whose near end is at nearEnd may show itself in the
// current game state: never in the tutorial or when stopped, and not right at the
// hero while a run starts or the hero lands.
bool RouteContentMayShow(float nearEnd);

// Whether obj is a piece of route content that rolls itself on reuse: a barrier or an item.
bool IsRouteContent(const engine::GameObject* obj);

// Re-rolls one piece of route content: its barrier's CallStart, else its item's.
// Returns whether anything answered.
bool RerollRouteContent(engine::GameObject* obj);

// Clears the route around a point after a continue or a board's crash: barriers
// (all but the ones that never go) and items (all but gates and tunnel markers).
void ClearRouteContentAround(engine::Vec3 centre, float radius);
// Gives the clearing's query its room now (the hero does this as he is made), so the
// first continue of a run allocates nothing.
void PrepareRouteClearing();

// Shows a losing roll's alternative and re-rolls it; an alternative with no
// behaviour of its own re-rolls each of its direct children.
void ShowAlternative(engine::GameObject* other);

}  // namespace bruvask
