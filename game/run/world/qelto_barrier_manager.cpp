// Barrier re-roll, the live step of oncoming vehicles, the horn check, and the
// collapsing road piece.
#include "game/run/world/qelto_barrier_manager.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_item_information.h"
#include "game/state/modules.h"

namespace bruvask {

// The comparison with rangeTakeOff is strict: at a rangeTakeOff of 50, content with its near end
// at 60 may show and content at exactly 50 may not.
bool RouteContentMayShow(float nearEnd) {
  if (Modules::gameGuide == "YES") return false;
  switch (Modules::statusGame) {
    case StatusGame::play:
      return true;
    case StatusGame::bonusEffect:
      // While the bonus is in use the distance does not matter; without it the same clear run-up
      // holds as at a start.
      if (Modules::useBonus) return true;
      return nearEnd > Modules::rangeTakeOff;
    case StatusGame::menu:
    case StatusGame::start:
    case StatusGame::flyScene:
      return nearEnd > Modules::rangeTakeOff;
    default:
      return false;
  }
}

bool IsRouteContent(const engine::GameObject* obj) {
  return obj->GetComponent<QeltoBarrierManager>() || obj->GetComponent<QeltoItemInformation>();
}

// True means that a behaviour took the roll, not that the piece is visible: CallStart may just
// have hidden it. The barrier is asked first, so an object with both behaviours rolls as a
// barrier.
bool RerollRouteContent(engine::GameObject* obj) {
  if (auto* b = obj->GetComponent<QeltoBarrierManager>()) {
    b->CallStart();
    return true;
  }
  if (auto* item = obj->GetComponent<QeltoItemInformation>()) {
    item->CallStart();
    return true;
  }
  return false;
}

namespace {
// What the clearing finds; it keeps its room between continues.
std::vector<engine::Collider*>& ClearingFound() {
  // One list serves each clearing, so its contents hold until the next query overwrites them.
  static std::vector<engine::Collider*> found;
  return found;
}
}  // namespace

void PrepareRouteClearing() { engine::Physics::ReserveOverlap(ClearingFound()); }

void ClearRouteContentAround(engine::Vec3 centre, float radius) {
  std::vector<engine::Collider*>& found = ClearingFound();
  engine::Physics::OverlapSphere(centre, radius, found);
  // A barrier with several parts in range is reset and hidden once per part, with the same result
  // each time.
  for (engine::Collider* c : found) {
    engine::GameObject* g = c->gameObject();
    auto* info = g->GetComponent<QeltoBarrierInformation>();
    if (info && info->parentBarrier && !info->neverDestroy) {
      // With startNow cleared, the barrier stays still if it is shown again before a new
      // CallStart.
      if (auto* b = info->parentBarrier->GetComponent<QeltoBarrierManager>()) b->ResetBarrier();
      info->parentBarrier->SetActive(false);
    }
    auto* item = g->GetComponent<QeltoItemInformation>();
    if (item && item->typeItem != TypeItems::nextGate && item->typeItem != TypeItems::startTunner &&
        item->typeItem != TypeItems::endTunner) {
      item->ResetItem();
      g->SetActive(false);
    }
  }
}

void ShowAlternative(engine::GameObject* other) {
  // Shown before the roll, because the roll may hide it again; the other order would undo a losing
  // result. A barrier that loses here passes on to its own objectOther, so a chain of alternatives
  // has to end somewhere.
  other->SetActive(true);
  if (RerollRouteContent(other)) return;
  for (engine::GameObject* c : other->Children()) {
    c->SetActive(true);
    if (auto* item = c->GetComponent<QeltoItemInformation>()) item->CallStart();
  }
}

void QeltoBarrierManager::RegisterMethods(engine::MethodTable<QeltoBarrierManager>& t) {
  t.Add("CallStart", &QeltoBarrierManager::CallStart);
  t.Add("ResetBarrier", &QeltoBarrierManager::ResetBarrier);
}

void QeltoBarrierManager::RegisterReferences(engine::ReferenceList<QeltoBarrierManager>& r) {
  r.Add(&QeltoBarrierManager::objectOther);
  r.Add(&QeltoBarrierManager::listLights);
}

// Position is the middle of the barrier: at z 100 with length 20 the near end is at 90.
float QeltoBarrierManager::NearEnd() const { return gameObject()->Position().z - 0.5f * lengthBarrier; }

void QeltoBarrierManager::CallStart() {
  engine::GameObject* self = gameObject();
  // An oncoming vehicle drives at him from rangeRunObj on: one placed where it would
  // arrive inside the clear run-up at a start is left out with what stands there.
  const float drivesFrom = speedMove < 0 ? Modules::rangeRunObj : 0.0f;
  // With rangeRunObj at 100, an oncoming vehicle whose near end is at 150 is judged as if it stood
  // at 50.
  if (!RouteContentMayShow(NearEnd() - drivesFrom)) {
    self->SetActive(false);
    return;
  }
  // Short barriers are left out under a flight; long ones such as vehicles stay.
  if ((Modules::useRocket || Modules::useCable) && lengthBarrier <= 3) {
    self->SetActive(false);
    return;
  }
  // A percentShow of 30 wins on rolls below 30. Winning also clears what the last use left behind:
  // lights off, horn not yet tried, and startNow set so that FixedUpdate may run.
  if (engine::Random::Global().Range(0, 100) < percentShow) {
    if (listLights) listLights->SetActive(false);
    statusPlay = false;
    startNow = true;
    return;
  }
  // The alternative comes in on a lost roll alone; the two earlier exits leave the place empty.
  if (objectOther) ShowAlternative(objectOther);
  self->SetActive(false);
}

void QeltoBarrierManager::FixedUpdate() {
  if (!startNow || Modules::statusGame != StatusGame::play) return;
  engine::GameObject* self = gameObject();
  // Measured before this step's move, so the hide test below sees the position from the step's
  // start.
  const float a = NearEnd();
  if (a <= Modules::rangeRunObj && speedMove != 0)
    self->SetLocalPosition(self->LocalPosition() + engine::Vec3{0, 0, speedMove * Modules::speedGame});
  // Counted from the far end: with length 10, rangeHireBack 20 and farMoreHide 0 it goes at a near
  // end of -30, when its far end is at -20.
  if (a <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
    self->SetActive(false);
    return;
  }
  const engine::Vec3 p = self->Position();
  if (!statusPlay && p.z <= distancePlay) {
    // Set before the checks, so each placement gets one try: a hero out of reach or a lost roll is
    // not tried again on later steps.
    statusPlay = true;
    engine::GameObject* hero = Modules::mainCharacter.Get();
    if (!hero) return;
    const engine::Vec3 h = hero->Position();
    if (std::fabs(h.y - p.y) < 7 && std::fabs(h.x - p.x) < 5 && engine::Random::Global().Range(0, 100) < percentPlay) {
      if (audioHorn) Modules::PlayAudioClipFree(audioHorn, false);
      if (listLights) listLights->SetActive(true);
    }
  }
}

// --- The collapsing road piece --------------------------------------------------

void QeltoBonusRoadDown::RegisterMethods(engine::MethodTable<QeltoBonusRoadDown>& t) {
  t.Add("StartTrap", &QeltoBonusRoadDown::StartTrap);
}

// A StartTrap still pending from an earlier use would drop the reused piece before the hero
// touched it, so it is cancelled along with the flags.
void QeltoBonusRoadDown::OnEnable() {
  statusRun = false;
  CancelInvoke("StartTrap");
  runStart = runEnd = runTrap = 0;
  startRunStart = startRunEnd = startRunTrap = false;
}

void QeltoBonusRoadDown::OnCollisionEnter(const engine::Collision& c) {
  // statusRun stays set until the next OnEnable, so further contacts cannot restart the fall. A
  // lost roll leaves it clear, and the next contact rolls again.
  if (statusRun || !c.gameObject) return;
  const bool hit = engine::Random::Global().Range(0, 100) < percentPlay;
  if (!hit || c.gameObject->Layer() != engine::Layers::NameToLayer("ZVB-Hero")) return;
  runStart = 0;
  statusRun = true;
  startRunStart = true;
}

void QeltoBonusRoadDown::StartTrap() {
  runTrap = 0;
  startRunTrap = true;
}

void QeltoBonusRoadDown::Update() {
  engine::GameObject* moved = parentTran ? parentTran : gameObject();
  const float dt = engine::Time::deltaTime();
  auto shift = [&](float dy) { moved->SetLocalPosition(moved->LocalPosition() + engine::Vec3{0, dy, 0}); };
  if (startRunStart) {
    if (runStart < timeDownStart) {
      shift(-speedDownStart * dt);
      runStart += dt;
    } else {
      startRunStart = false;
      runEnd = 0;
      startRunEnd = true;
    }
  } else if (startRunEnd) {
    if (runEnd < timeDownEnd) {
      shift(speedDownEnd * dt);
      runEnd += dt;
    } else {
      startRunEnd = false;
      // No flag is set while this call is pending, so the piece rests level for 0.1 to 0.5 seconds
      // by default. The name has to match the one in RegisterMethods.
      Invoke("StartTrap", engine::Random::Global().Range(timeFall.x, timeFall.y));
    }
  } else if (startRunTrap) {
    if (runTrap < timeDownTrap) {
      shift(-speedDownTrap * dt);
      runTrap += dt;
    } else {
      startRunTrap = false;
    }
  }
}

}  // namespace bruvask
