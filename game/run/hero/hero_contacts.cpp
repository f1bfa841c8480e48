// The hero's contacts: which side was hit, landing, stumble, knock-back and crash.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/state/modules.h"

namespace bruvask {

using engine::Vec3;


// Works in three stages: the contact point gives a first guess of the side hit, the barrier's own
// settings may override it, and the switch then acts on the result. The ramp and low-road launches
// come before all that and do not end the method.
void QeltoHeroManager::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  {
    // One buffer for every contact's line: it keeps its room, so a contact allocates nothing.
    static std::string line = [] {
      std::string room;
      room.reserve(128);  // past any name in the scenes, so no contact grows it
      return room;
    }();
    line.assign("collision:").append(other->Name());
    engine::Log::Info(line);
  }
  // JumpOnRamp blocks another launch from the ramp until ResetJumpOnRamp clears it, and the
  // mesStartJump test keeps a rise already under way from being restarted.
  if (other->Name() == "CollRoad1" && !JumpOnRamp && !mesStartJump) {
    JumpHeroRamp();
    JumpOnRamp = true;
    rampGuardLeft = 1.0f;
  }
  if (other->Name() == "RoadCM" && gameObject()->Position().y < -20 && !mesStartJump) JumpHeroRoadCM();

  const engine::HandleId id = other->Id();
  // Outside these two states the contact is only remembered, so that OnCollisionExit can still
  // recognise the object he leaves once play is on.
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::flyScene) {
    checkEnterExitCol = id;
    return;
  }
  // Set before the side is known, so a side contact in mid-jump also ends the wait for the next
  // jump. mesStartJump is left alone here, so a rise under way goes on.
  doneJumpHero = true;
  if (Modules::statusGame != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = TypeAniRun::none;

  typeCollider = TypeCollider::front;
  auto* info = other->GetComponent<QeltoBarrierInformation>();
  const Vec3 otherPos = other->Position();
  if (collision.pointCount > 0 && myCollider) {
    // Only the last contact point is used. In the collider's local space, y tells how low on the
    // hero the hit is and x on which side.
    const Vec3 p = collision.points[collision.pointCount - 1].point;
    const Vec3 l = myCollider->InverseTransformPoint(p);
    // Measured from the lane position he last settled in, not from where he is now. With that at x
    // 0, an obstacle centred at 1.2 is in his own lane and a side hit on it counts as frontal; one
    // centred at 3 gives a left or right hit.
    const bool ownLane = std::fabs(otherPos.x - oldPointBefore.x) < 1.5f;
    if (l.y < (isDown ? -0.1f : -0.4f)) {
      typeCollider = TypeCollider::bottom;
      // The barrier's top is taken as its centre plus half its scale. A foot contact more than 1.5
      // below that top means he ran into it instead of landing on it: with centre 2 and scale 4
      // the top is 4, so a contact at 2.4 is a frontal hit and one at 3 a landing.
      if (info && info->typeBarrier != TypeBarrier::neverFall &&
          p.y < other->LocalScale().y * 0.5f + otherPos.y - 1.5f)
        typeCollider = TypeCollider::front;
    } else if (l.x < -0.05f) {
      typeCollider = ownLane ? TypeCollider::front : TypeCollider::left;
    } else if (l.x > 0.05f) {
      typeCollider = ownLane ? TypeCollider::front : TypeCollider::right;
    } else {
      // The contact is near his middle line: an obstacle whose centre is already behind him cannot
      // be a frontal hit, so it counts as ground.
      typeCollider = TypeCollider::front;
      if (otherPos.z < gameObject()->Position().z)
        typeCollider = TypeCollider::bottom;
      else if (info && info->typeBarrier == TypeBarrier::neverFall && ownLane)
        typeCollider = TypeCollider::bottom;
    }
  }

  // From here the barrier's type outranks the geometry. A slowing barrier gives a stumble
  // whichever side was touched.
  if (info && info->typeBarrier == TypeBarrier::slowSpeed) {
    typeCollider = TypeCollider::slower;
  } else if (info && info->typeBarrier == TypeBarrier::alwaysFall) {
    typeCollider = TypeCollider::front;
    if (info->isWallLeft)
      typeCollider = TypeCollider::left;
    else if (info->isWallRight)
      typeCollider = TypeCollider::right;
  } else if (info) {
    // For the remaining barriers a wall flag turns a frontal or ground contact into a side hit,
    // while a side found by the geometry stands. Only a contact that is still ground is remembered
    // as what he stands on.
    if (typeCollider == TypeCollider::front || typeCollider == TypeCollider::bottom) {
      if (info->isWallLeft)
        typeCollider = TypeCollider::left;
      else if (info->isWallRight)
        typeCollider = TypeCollider::right;
      else if (typeCollider == TypeCollider::bottom)
        checkEnterExitCol = id;
    }
  } else if (typeCollider == TypeCollider::bottom) {
    checkEnterExitCol = id;
  }

  // In flight the contact has been classified and perhaps remembered, but nothing reacts to it.
  if (Flying()) return;

  switch (typeCollider) {
    case TypeCollider::bottom:
      // Without a fall under way, touching the next piece of ground is no landing, so the run is
      // not restarted.
      if (!checkFalling) break;
      if (Modules::statusGame != StatusGame::flyScene) {
        HandleOnTerrain();
        if (!isDown) SetReturnRunBasic(false);
        AutoControlLast();
      } else if (mesAniRunNow == TypeAniRun::balloonDriver)
        LandBalloon(other);
      break;
    case TypeCollider::left:
    case TypeCollider::right: {
      const bool left = typeCollider == TypeCollider::left;
      // A second side hit while he is still being knocked back is a crash, which the board absorbs
      // if he has one.
      if (!doneBackHero) {
        if (Modules::useSkis)
          RebornSkis();
        else
          ColliderWithBarrier(TypeFalling::backScene);
      } else if (handleJumpSkisWall != 0) {
        // riding the wall already
      } else if (info && info->supportSkis && Modules::useSkis) {
        // The jump comes first because BeginLaunch may go through ResetDown, which sets
        // handleJumpSkisWall back to 0 if he was rolling. With the value set afterwards,
        // SetFallJumpHero finds it at the top and sends him back to his lane instead of letting
        // him fall.
        JumpHero();
        handleJumpSkisWall = left ? 1 : 2;
        if (left)
          CallAniNew(Modules::useMagnet ? aniLeftSkisWallMagnet : aniLeftSkisWall,
                     Modules::useMagnet ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallLeftSkis, false, 1, 0, -1);
        else
          CallAniNew(Modules::useMagnet ? aniRightSkisWallMagnet : aniRightSkisWall,
                     Modules::useMagnet ? TypeAniRun::wallRightSkisMagnet : TypeAniRun::wallRightSkis, false, 1, 0,
                     -1);
        if (skisNow) skisNow->SendMessage(left ? "PlayLeft" : "PlayRight");
        doneMoveLeftRight = stopMoveLeftRight = true;
      } else {
        // This stumble may itself end in a capture, and ColliderWithBarrier then starts the
        // knock-back. The doneBackHero test below keeps it from being started twice.
        ColliderObjectSlowSpeed();
        GetCollWhenBack();
        if (doneBackHero) {
          BackHero(1);
          doneMoveLeftRight = stopMoveLeftRight = true;
        }
      }
      break;
    }
    case TypeCollider::front:
      // A board absorbs any frontal hit. Without one, only an object with barrier information
      // causes a crash.
      if (Modules::useSkis) {
        RebornSkis();
      } else if (info) {
        Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
        ColliderWithBarrier(info->typeFalling);
      }
      break;
    case TypeCollider::slower:
      ColliderObjectSlowSpeed();
      break;
    case TypeCollider::top:
      break;
  }
}

void QeltoHeroManager::OnCollisionExit(const engine::Collision& collision) {
  if (Modules::statusGame != StatusGame::play || !collision.gameObject) return;
  // Only leaving the object last recorded as ground matters; other contacts end without effect.
  if (!(collision.gameObject->Id() == checkEnterExitCol)) return;
  // A lane change, a rise or a knock-back moves him by its own steps, so gravity and a push must
  // not be added to it here.
  if (!doneMoveLeftRight || mesStartJump || !doneBackHero) return;
  SetRigibodyNormal();
  AddForceHero(7);
  // The downward push is already applied. If ground lies within 5.5 below, as at a small step, no
  // falling state or clip is started.
  if (isDown || CheckNearGround(5.5f)) return;
  checkFalling = true;
  SetAniFalling();
  if (auto* cam = Camera()) cam->timeFollow = cam->originTimeFollow;
}

void QeltoHeroManager::ColliderObjectSlowSpeed() {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
  // The old value decides. At 2 a stumble leaves 1 and slows him, and UpdateFarEnemy later brings
  // back the 2; another stumble before that finds 1, and he loses the board or is caught.
  int d = Modules::distanceEnemy;
  Modules::distanceEnemy = d - 1;
  if (d == 1) {
    if (Modules::useSkis) {
      // The board is lost: it ends at once as when its time is up (the model goes,
      // he runs on foot again), and its pending end goes with it so it cannot cut
      // short the next board.
      CancelInvoke("SkisTimeUp");
      SkisTimeUp();
      statusHero = StatusHero::run;
      Modules::distanceEnemy = 2;
    } else {
      ColliderWithBarrier(TypeFalling::policeCatch);
    }
  } else if (!Flying()) {
    Modules::speedAddMoreUse = Modules::speedSlowCollider;
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
  }
  Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

// Capped at 2, so several pending calls cannot push the distance beyond its full value.
void QeltoHeroManager::UpdateFarEnemy() { Modules::distanceEnemy = std::min(Modules::distanceEnemy + 1, 2); }

void QeltoHeroManager::RemoveSpeedSlow() {
  // Lifts a slowdown only; a speed-up above 1 is left as it is.
  if (Modules::speedAddMoreUse < 1) Modules::speedAddMoreUse = 1;
}

// Gathers the barriers around him once, as the knock-back begins, so that RunBackHero can test
// them at each step without a new query.
void QeltoHeroManager::GetCollWhenBack() {
  listCollCheck.clear();
  const int barrier = engine::Layers::NameToLayer("ZVB-Barrier");
  engine::Physics::OverlapSphere(gameObject()->Position(), 15, overlapFound_);
  for (engine::Collider* c : overlapFound_)
    if (c->gameObject()->Layer() == barrier) listCollCheck.push_back(c);
}

void QeltoHeroManager::BackHero(float timeMore) {
  RemoveForceHero(true);
  // Drops the lane he was heading for, so he returns to the one he came from.
  numberLaneNew = numberLaneOld;
  // timeMore multiplies the speed, not the duration: the 0.5 passed at the end of a wall ride
  // makes the return half as fast.
  speedBack = numSpeedAct * speedMoveBack * timeMore;
  // Holds the direction of travel along x, which RunBackHero uses to tell when he has arrived.
  sightCheckBack = gameObject()->Position().x > oldPointBefore.x ? -1 : 1;
  doneBackHero = false;
  if (auto* b = body()) {
    b->SetKinematic(false);
    // RunBackHero sets the position itself while keeping his height, so gravity would work against
    // it.
    b->SetUseGravity(false);
    b->SetInterpolation(true);
  }
  mesStartBack = true;
  mesStartMove = false;
}

void QeltoHeroManager::RunBackHero() {
  if (Modules::statusGame == StatusGame::flyScene) {
    mesStartBack = false;
    return;
  }
  if (!mesStartBack) return;
  const Vec3 here = gameObject()->Position();
  for (const auto& ref : listCollCheck) {
    // Colliders collected earlier may have gone with their segment since.
    engine::Collider* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // His position inside a barrier's bounds means he was pushed into it. With a board the return
    // goes on after the board is spent; without one he crashes and the return stops there.
    if (c->GetBounds().Contains(here)) {
      if (Modules::useSkis) {
        RebornSkis();
      } else {
        ColliderWithBarrier(TypeFalling::backScene);
        mesStartBack = false;
      }
      break;
    }
  }
  if (!mesStartBack) return;
  Vec3 p = gameObject()->Position();
  gameObject()->SetPosition(engine::MoveTowards(p, {oldPointBefore.x, p.y, 0}, speedBack * engine::Time::deltaTime()));
  // The product is the distance still to go. With the lane at 0 and the hero at 2 the sign is -1,
  // giving (0 - 2) * -1 = 2; on arrival it is 0 and the return ends.
  if ((oldPointBefore.x - gameObject()->Position().x) * static_cast<float>(sightCheckBack) <= 0) SetDoneBackHero();
}

void QeltoHeroManager::SetDoneBackHero() {
  // The slowdown and the knock-back flags are cleared before the early return, so input is not
  // left blocked when a flight or the bonus effect takes over his position.
  RemoveSpeedSlow();
  mesStartBack = false;
  doneBackHero = true;
  handleJumpSkisWall = 0;
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect || Flying())
    return;
  Vec3 p = gameObject()->Position();
  gameObject()->SetPosition({oldPointBefore.x, p.y, 0});
  // Knocked back while still rising or hanging at the top (a swipe into the side
  // barrier in mid-jump): the rise goes on and its top starts the fall. Gravity and
  // a push now would pull him below the rise's target, which he would then chase
  // for ever, bouncing along the road.
  const bool rising = mesStartJump;
  if (!rising) SetRigibodyNormal();
  // Only a plain run gets the sideways look; a board or magnet clip is not replaced.
  if (Modules::statusGame == StatusGame::play && typeAniRun == TypeAniRun::runNormal) {
    if (engine::Random::Global().Range(0, 2) == 0)
      CallAniNew(aniSideLeft, TypeAniRun::seeSideLeft, false, 1, 0, -1);
    else
      CallAniNew(aniSideRight, TypeAniRun::seeSideRight, false, 1, 0, -1);
  }
  if (!rising) AddForceHero(7);
}

// A knock-back already under way is neither restarted nor given a new speed.
void QeltoHeroManager::HandleBackHero(float timeMore) {
  if (!doneBackHero) return;
  BackHero(timeMore);
  doneMoveLeftRight = stopMoveLeftRight = true;
}

void QeltoHeroManager::ColliderWithBarrier(TypeFalling typeDie) {
  if (Modules::statusGame == StatusGame::stop) return;
  // On the bonus road a crash leads off that road and does not end the run.
  if (Modules::useBonus) {
    SetDownBonusRoad(1);
    return;
  }
  mesStartJump = false;
  doneJumpHero = true;
  // This restores the normal camera follow time, so it must run before the switch, where the
  // backScene case sets its own.
  SetBackObjectFollow();
  if (doneBackHero) {
    BackHero(1);
    doneMoveLeftRight = stopMoveLeftRight = true;
  }
  // Without a name this drops every pending call, such as a waiting UpdateFarEnemy. It has to stay
  // ahead of the Invoke at the end, or the save-me offer would be dropped too.
  CancelInvoke();
  float delay = 1;
  switch (typeDie) {
    case TypeFalling::front:
      statusHero = StatusHero::fallA;
      CallAniNew(aniDieFront, TypeAniRun::dieFront, false, 1, 0, -1);
      break;
    case TypeFalling::back:
      statusHero = StatusHero::fallA;
      CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1, 0, -1);
      break;
    case TypeFalling::backScene:
      statusHero = StatusHero::fallB;
      CallAniNew(aniDieBackScene, TypeAniRun::dieBackScene, false, 1, 0, -1);
      if (auto* cam = Camera()) cam->timeFollow = 0.01f;
      delay = 2;
      break;
    case TypeFalling::policeCatch:
      statusHero = StatusHero::fallC;
      CallAniNew(aniDieCatch, TypeAniRun::dieCatch, false, 1, 0, -1);
      Modules::distanceEnemy = 0;
      if (auto* page = FindPageMainGame())
        if (auto* chaser = page->createEnemyLeft.Get()) chaser->SendMessage("SetNearFarPoint", false);
      delay = 3;
      break;
  }
  SetActiveIf(Modules::panelChallenge.Get(), false);
  Modules::statusGame = StatusGame::over;
  engine::Log::Info("crash, save-me offer in ", delay, " s");
  Invoke("ShowBoxSaveMe", delay);
}

void QeltoHeroManager::ShowBoxSaveMe() {
  // The call is delayed, so the state is tested again: if the run is no longer over when it comes
  // due, no offer appears.
  if (Modules::statusGame != StatusGame::over) return;
  engine::GameObject* box = Modules::mesSaveMeBox.Get();
  if (!box) return;
  box->SetActive(true);
  FireTrigger(box, "TriOpen");
  box->SendMessage("StartShowMessage");
}

void QeltoHeroManager::ShowPanelCrack() {
  engine::GameObject* panel = Modules::panelCrackGlass.Get();
  // A panel already showing is left alone, so the glass sound does not play again.
  if (!panel || panel->ActiveSelf()) return;
  panel->SetActive(true);
  Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
  if (auto* cam = Camera()) cam->timeFollow = cam->originTimeFollow;
}

void QeltoHeroManager::SetBackObjectFollow() {
  if (auto* cam = Camera()) {
    cam->timeFollow = cam->originTimeFollow;
    cam->objectFollow = Modules::mainCharacter.Get();
  }
  // The gate belongs to its segment's pool: it goes back there, hidden, instead of
  // being destroyed under the segment that still lists it.
  if (itemCamera) {
    itemCamera->SetParent(itemCameraParent, true);
    itemCamera->SetActive(false);
    itemCamera = nullptr;
    itemCameraParent = nullptr;
  }
}

void QeltoHeroManager::CheckCeintBlock() {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES" || Modules::useBonus) return;
  engine::RaycastHit hit;
  Vec3 origin = pointCheckRay ? pointCheckRay->Position() : gameObject()->Position();
  // Only open sky above him allows the hoverbike. Something overhead forbids it unless it is on
  // the Default layer, in which case the earlier setting stays.
  if (engine::Physics::Raycast(origin, Vec3::Up(), hit)) {
    if (hit.gameObject->Layer() != engine::Layers::NameToLayer("Default")) Modules::SetAllowHoverbike(false);
  } else {
    Modules::SetAllowHoverbike(true);
  }
}

void QeltoHeroManager::SetStopGame() {
  SetRigibodyNormal();
  CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1);
  statusHero = StatusHero::fallB;
  Modules::statusGame = StatusGame::stop;
  // Also drops a save-me offer still waiting from a crash.
  CancelInvoke();
}

}  // namespace bruvask
