// The hero's jumps, rolls, falls and ground tests.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/text.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

using engine::Vec3;

namespace {

Vec3 RayOrigin(const QeltoHeroManager& h) {
  return h.pointCheckRay ? h.pointCheckRay->Position() : h.gameObject()->Position();
}
}  // namespace

// Hands him back to physics after a rise or knock-back that moved him by position.
void QeltoHeroManager::SetRigibodyNormal() {
  if (auto* b = body()) {
    b->SetKinematic(false);
    b->SetUseGravity(true);
    b->SetInterpolation(true);
  }
}

void QeltoHeroManager::RemoveForceHero(bool sleep) {
  if (auto* b = body()) {
    b->SetVelocity({});
    b->SetAngularVelocity({});
    if (sleep) b->Sleep();
  }
}

// The old velocity is cleared first, so repeated pushes do not add up. As a velocity change the
// push ignores mass: value 7 with both factors at 1 gives 7 units per second downward.
void QeltoHeroManager::AddForceHero(float value) {
  RemoveForceHero(false);
  if (auto* b = body()) {
    b->AddForce(Vec3::Down() * (value * Modules::speedGame * numSpeedAct), engine::ForceMode::VelocityChange);
    // An earlier RemoveForceHero(true) may have put the body to sleep.
    b->WakeUp();
  }
}

void QeltoHeroManager::MoveUp(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
    // A jump that cannot start yet is noted as 3, and a roll as 4 in MoveDown. The next rise or
    // roll that does start clears the note.
    if (checkMoreMove) addMoreMove = 3;
    return;
  }
  if (Modules::gameGuide == "YES" && Modules::stepGuide == 2) {
    Modules::stepGuide = 3;
    SetGuide(Localized(QeltoLocalization::playSwipeDown), {0, 0, 90}, false);
  }
  Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
  JumpHero();
  PlayJumpClip();
  statusHero = StatusHero::jump;
}

// Steps every launch shares before its kind sets the rise: off the ground, standing,
// and the normal jump's values.
void QeltoHeroManager::BeginLaunch() {
  RemoveForceHero(true);
  // If he was rolling, this switches gravity on again through SetFallingAfterAction, so it must
  // come before StartRise switches it off.
  ResetDown(false, false);
  checkFalling = false;
  const float y = gameObject()->Position().y;
  // The lane position is renewed only when he is settled. During a lane change, jump or knock-back
  // the old point stays, since RunBackHero returns him to it.
  if (doneMoveLeftRight && doneJumpHero && doneBackHero)
    oldPointBefore = {moveLeftRight * static_cast<float>(numberLaneOld), y, 0};
  if (engine::Body* b = body()) b->SetKinematic(false);
  countTimeFallNormal = 0;
  timeLerpJump = 1;
  speedJump = numSpeedAct * speedJumpNormal;
  maxHeightJump = y + jumpNormalHeight;
}

// The rise is driven by the per-frame step with gravity off.
void QeltoHeroManager::StartRise() {
  // Has to follow BeginLaunch, whose steps read doneJumpHero as it was before this launch.
  doneJumpHero = false;
  if (engine::Body* b = body()) {
    b->SetUseGravity(false);
    b->SetInterpolation(false);
  }
  mesStartJump = true;
  addMoreMove = 0;
  timeBeginJump = 1;
}

void QeltoHeroManager::JumpHero() {
  BeginLaunch();
  const float y = gameObject()->Position().y;
  engine::Body* b = body();
  // The height here is an absolute y, while the normal and sneaker jumps add theirs to his present
  // height. The kinematic body keeps forces from disturbing the rise.
  auto flightKind = [&](float speedFactor, float height, float lerp, AudioClipRef sound) {
    speedJump = numSpeedAct * speedFactor;
    maxHeightJump = height;
    timeLerpJump = lerp;
    if (b) b->SetKinematic(true);
    Modules::PlayAudioClipFree(sound, false);
  };
  bool flight = false;
  // The order sets the priority: the bonus road outranks the flights, and a flight outranks the
  // sneakers. With none of them, the normal values from BeginLaunch stand.
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
    flightKind(speedJumpBonus, jumpBonusHeight, 0.02f, nullptr);
    Modules::startBonusRoad = false;
    if (auto* fx = Modules::panelBGEffectBonus.Get()) {
      fx->SetActive(true);
      FireTrigger(fx, "TriOpen");
    }
  } else if (Modules::useJumper) {
    flightKind(speedJumpJumper, jumpJumperHeight, 0.03f, Modules::audioTrapoline);
    countTimeFallJumper = 0;
    flight = true;
  } else if (Modules::useRocket) {
    flightKind(speedJumpRocket, jumpRocketHeight, 0.02f, Modules::audioRocket);
    flight = true;
  } else if (Modules::useCable) {
    flightKind(speedJumpCable, jumpCableHeight, 0.02f, Modules::audioCable);
    flight = true;
  } else if (Modules::usePower) {
    // Sneakers jump higher only where no roof is in the way.
    engine::RaycastHit hit;
    bool roof = engine::Physics::Raycast(RayOrigin(*this), Vec3::Up(), hit);
    // The roof must leave 3.6 beyond the jump height: from y 0 with a jump of 8, it has to be
    // above 11.6. Under a lower one the normal jump is kept.
    if (!roof || hit.point.y > y + jumpPowerHeight + 3.6f) {
      speedJump = numSpeedAct * speedJumpPower;
      maxHeightJump = y + jumpPowerHeight;
      timeLerpJump = 1;
    }
    // Reset under a low roof too, because SetFallJumpHero counts this time whenever the sneakers
    // are on.
    countTimeFallPower = 0;
  }
  StartRise();
  if (auto* cam = Camera()) cam->timeFollow = flight ? timeLerpJump * y : timeLerpJump;
}

// Launches 1.2 times the normal jump height whatever power-up is on, and does nothing in flight or
// during the bonus effect.
void QeltoHeroManager::JumpHeroRamp() {
  if (Flying() || Modules::statusGame == StatusGame::bonusEffect) return;
  BeginLaunch();
  maxHeightJump = gameObject()->Position().y + 1.2f * jumpNormalHeight;
  StartRise();
  if (auto* cam = Camera()) cam->timeFollow = timeLerpJump;
}

void QeltoHeroManager::JumpHeroRoadCM() {
  BeginLaunch();
  speedJump = numSpeedAct * speedJumpJumper;
  if (engine::Body* b = body()) b->SetKinematic(true);
  countTimeFallJumper = 0;
  timeLerpJump = 0.01f;
  // An absolute height, not one added to his own: with jumpJumperHeight at 100 he rises to y 20
  // from wherever he starts.
  maxHeightJump = jumpJumperHeight / 5;
  Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
  StartRise();
  if (auto* cam = Camera()) cam->timeFollow = 0.01f * gameObject()->Position().y;
}

void QeltoHeroManager::RunJumpHero() {
  if (Modules::statusGame == StatusGame::flyScene) {
    mesStartJump = false;
    return;
  }
  if (!mesStartJump) return;
  // The divisor grows by 0.01 per call, whatever the frame time, so the rise slows down: after 50
  // calls it reaches 1.5 and a speed of 30 has become 20.
  timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);
  Vec3 p = gameObject()->Position();
  Vec3 target{p.x, maxHeightJump, 0};
  gameObject()->SetPosition(engine::MoveTowards(p, target, speedJump / timeBeginJump * engine::Time::deltaTime()));
  float y = gameObject()->Position().y;
  // mesStartJump stays set until SetFallJumpHero starts the fall, so this branch runs again at
  // each step while he hangs at the top.
  if (maxHeightJump - y <= 0) {
    SetFallJumpHero();
    return;
  }
  float flightHeight = Modules::useJumper ? jumpJumperHeight
                       : Modules::useRocket ? jumpRocketHeight
                       : Modules::useCable ? jumpCableHeight
                                           : 0.0f;
  if (Flying() && y < flightHeight) {
    if (auto* cam = Camera()) {
      cam->timeFollow = timeLerpJump * y;
      // Levels toward the sky ahead, but never so far that he drops out of the picture.
      cam->deltaAngle.x = std::max(cam->LowestFramingPitch(), cam->deltaAngle.x - 70.0f * engine::Time::deltaTime());
    }
  }
}

// Called repeatedly at the top of a rise. Each early return leaves mesStartJump set and so holds
// him there for another step; only passing them all starts the fall.
void QeltoHeroManager::SetFallJumpHero() {
  // The end of a wall ride sends him back to his lane first. The value is cleared here, so a later
  // call goes on to the ordinary fall.
  if (handleJumpSkisWall != 0) {
    handleJumpSkisWall = 0;
    GetCollWhenBack();
    if (doneBackHero) {
      BackHero(0.5f);
      doneMoveLeftRight = stopMoveLeftRight = true;
    }
    return;
  }
  RemoveSpeedSlow();
  // A jetpack or cable flight holds the hero up while its timer panel shows.
  if (PanelShown(TypeItems::jetpack) || PanelShown(TypeItems::hoverbike)) return;
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad && HoldAtBonusTop()) return;
  float dt = engine::Time::deltaTime();
  if (Modules::useJumper) {
    // The waits run one after the other: a jumper or sneaker time of 0.2 followed by a normal time
    // of 0.1 holds him for about 0.3 seconds.
    if (countTimeFallJumper < timeFallJumper) {
      countTimeFallJumper += dt;
      return;
    }
  } else if (Modules::usePower) {
    if (countTimeFallPower < timeFallPower) {
      countTimeFallPower += dt;
      return;
    }
  }
  if (countTimeFallNormal < timeFallNormal) {
    countTimeFallNormal += dt;
    return;
  }
  mesStartJump = false;
  checkFalling = true;
  // Must come before the push below, because a flight's body is still kinematic and would not
  // respond to it.
  SetRigibodyNormal();
  oldPointBefore = {moveLeftRight * static_cast<float>(numberLaneOld), gameObject()->Position().y, 0};
  AddForceHero(7);
  // The flight ends as the fall starts; landing is not needed for that.
  bool flightEnded = true;
  // Same order as in JumpHero, so the item that is removed is the one that drove the flight.
  if (Modules::useJumper)
    RemoveJumperItem(true);
  else if (Modules::useRocket)
    RemoveRocketItem(true);
  else if (Modules::useCable)
    RemoveCableItem(true);
  else
    flightEnded = false;
  if (flightEnded) Modules::PlayAudioClipFree(Modules::audioEndItem, false);
  if (flightEnded)
    if (auto* cam = Camera()) {
      // Close behind him down the fall from the sky, or he drops past the picture's foot.
      cam->timeFollow = cam->originTimeFollow * 0.5f;
      // The rise tipped the camera level to look along the sky; it looks down at the road again.
      cam->deltaAngle = cam->originAngle;
    }
}

void QeltoHeroManager::MoveDown(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // Unlike MoveUp this does not ask for doneJumpHero, so a downward swipe can cut a rise short.
  if (!doneBackHero || isDown || !CheckAniAllowDown()) {
    if (checkMoreMove) addMoreMove = 4;
    return;
  }
  if (Modules::gameGuide == "YES" && Modules::stepGuide == 3) {
    Modules::stepGuide = 4;
    SetGuide(Localized(QeltoLocalization::playUseHoverboard), {}, true);
  }
  Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
  SetRigibodyNormal();
  AddForceHero(20);
  PlayDownClip();
  if (myCollider) {
    Vec3 s = myCollider->LocalScale();
    Vec3 lp = myCollider->LocalPosition();
    // Scale and height are halved from the stored originals, not the current values, so they
    // cannot shrink further with each roll. ResetDown puts the same originals back.
    myCollider->SetLocalScale({s.x, originScaleY * 0.5f, s.z});
    myCollider->SetLocalPosition({lp.x, originPointY * 0.5f, lp.z});
  }
  mesStartJump = false;
  isDown = true;
  doneJumpHero = true;
  addMoreMove = 0;
  // Rolling off a wall ride also sends him back to his lane; handleJumpSkisWall is cleared when
  // that return ends.
  if (handleJumpSkisWall != 0) {
    GetCollWhenBack();
    if (doneBackHero) {
      BackHero(1);
      doneMoveLeftRight = stopMoveLeftRight = true;
    }
  }
}

// Ends a roll and does nothing when he is not rolling. True means that a falling state was
// started, so the caller's clip should give way to it.
bool QeltoHeroManager::ResetDown(bool addFore, bool checkDown) {
  if (!isDown) return false;
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  isDown = false;
  if (myCollider) {
    Vec3 s = myCollider->LocalScale();
    Vec3 lp = myCollider->LocalPosition();
    myCollider->SetLocalScale({s.x, originScaleY, s.z});
    myCollider->SetLocalPosition({lp.x, originPointY, lp.z});
  }
  return SetFallingAfterAction(addFore, checkDown);
}

bool QeltoHeroManager::SetFallingAfterAction(bool addFore, bool checkDown) {
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect) return false;
  // In a flight, or with a jump not yet done, the rise controls his height, and switching gravity
  // on would pull against it.
  if (Flying() || !doneJumpHero) return false;
  SetRigibodyNormal();
  if (addFore) AddForceHero(7);
  if (!checkDown || CheckNearGround(5.5f) || isDown) return false;
  checkFalling = true;
  SetAniFalling();
  return true;
}

bool QeltoHeroManager::CheckNearGround(float heightCheck) {
  engine::RaycastHit hit;
  Vec3 origin = RayOrigin(*this);
  // Nothing below at all counts as near, so no falling state starts there. On a bonus road trap
  // its status decides and the distance is ignored.
  if (!engine::Physics::Raycast(origin, Vec3::Down(), hit)) return true;
  if (auto* trap = hit.gameObject->GetComponent<QeltoBonusRoadDown>()) return !trap->GetStatusTrap();
  return std::fabs(hit.point.y - origin.y) <= heightCheck;
}

// Looks for road height under the middle of the track (x and z 0), not under the hero. It gives 0
// when no ground is found, which a caller cannot tell from ground at height 0.
float QeltoHeroManager::GetGroundNear() {
  float y0 = RayOrigin(*this).y;
  const int terrain = engine::Layers::NameToLayer("ZVB-Terrain");
  for (int i = 0; i < 6; ++i) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({0, y0, 0}, Vec3::Down(), hit)) return 0;
    auto* info = hit.gameObject->GetComponent<QeltoBarrierInformation>();
    if ((hit.gameObject->Layer() == terrain && !info) || (info && info->neverDestroy)) return hit.point.y;
    // Starts the next ray just below the surface that was hit, so the same object's top is not
    // found again. At most six surfaces are tried.
    y0 = hit.point.y - 0.1f;
  }
  return 0;
}

bool QeltoHeroManager::CheckGround() {
  // The ray matters only on the bonus road while he is not rising; in all other cases ground is
  // reported without a test.
  if (!(Modules::useBonus && !mesStartJump)) return true;
  return engine::Physics::Raycast(RayOrigin(*this), Vec3::Down());
}

void QeltoHeroManager::SetAniFalling() {
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      CallAniNew(aniFallNormal, TypeAniRun::fallNormal, false, 1, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      CallAniNew(aniFallMagnet, TypeAniRun::fallMagnet, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(aniFallSkis, TypeAniRun::fallSkis, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(aniFallSkisMagnet, TypeAniRun::fallSkisMagnet, false, 1, 0, -1);
      break;
    // Other clips, such as a roll, keep playing, but the status below still becomes a fall.
    default:
      break;
  }
  statusHero = StatusHero::fall;
}

// Ends the fall in his settled lane: the point recorded here is where a later knock-back returns
// him.
void QeltoHeroManager::HandleOnTerrain() {
  oldPointBefore = {moveLeftRight * static_cast<float>(numberLaneOld), gameObject()->Position().y, 0};
  mesStartJump = false;
  doneJumpHero = true;
  checkFalling = false;
  statusHero = StatusHero::run;
  if (auto* cam = Camera()) cam->timeFollow = cam->originTimeFollow;
}

// Lets the next contact with a ramp launch him again.
void QeltoHeroManager::ResetJumpOnRamp() { JumpOnRamp = false; }

}  // namespace bruvask
