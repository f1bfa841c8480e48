// The hero's life cycle, per-frame driver, lanes and sideways moves, first-run guide steps.
#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/state/modules.h"
#include "game/state/number_text.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

using engine::Vec3;


// These are the strings that Invoke, InvokeRepeating and CancelInvoke take, such as
// "UpdateFarEnemy" in ReStart. A renamed or added entry must match its call sites and the Invokes
// list in DeclareNames, which holds the same names.
void QeltoHeroManager::RegisterMethods(engine::MethodTable<QeltoHeroManager>& t) {
  t.Add("UpdateXPoint", &QeltoHeroManager::UpdateXPoint);
  t.Add("RemoveGuide", &QeltoHeroManager::RemoveGuide);
  t.Add("UpdateFarEnemy", &QeltoHeroManager::UpdateFarEnemy);
  t.Add("CheckCeintBlock", &QeltoHeroManager::CheckCeintBlock);
  t.Add("ShowBoxSaveMe", &QeltoHeroManager::ShowBoxSaveMe);
  t.Add("SetBackObjectFollow", &QeltoHeroManager::SetBackObjectFollow);
  t.Add("ResetJumpOnRamp", &QeltoHeroManager::ResetJumpOnRamp);
  t.Add("SkisTimeUp", &QeltoHeroManager::SkisTimeUp);
  t.Add("CheckEffectBonusDone", &QeltoHeroManager::CheckEffectBonusDone);
}

void QeltoHeroManager::RegisterReferences(engine::ReferenceList<QeltoHeroManager>& r) {
  r.Add(&QeltoHeroManager::listObjectHide);
  r.Add(&QeltoHeroManager::modelIdelStun);
  r.Add(&QeltoHeroManager::modelIdelLose);
  r.Add(&QeltoHeroManager::modelIdelWin);
  r.Add(&QeltoHeroManager::aniHero);
  r.Add(&QeltoHeroManager::pointCheckRay);
  r.Add(&QeltoHeroManager::pointShowHero);
  r.Add(&QeltoHeroManager::myCollider);
  r.Add(&QeltoHeroManager::mySkis);
  r.Add(&QeltoHeroManager::listCollCheck);
  r.Add(&QeltoHeroManager::itemCamera);
  r.Add(&QeltoHeroManager::skisHide);
  r.Add(&QeltoHeroManager::skisNow);
  r.Add(&QeltoHeroManager::myHotAirBalloon);
  r.Add(&QeltoHeroManager::itemCameraParent);
}

engine::Body* QeltoHeroManager::body() const { return gameObject()->GetComponent<engine::Body>(); }

QeltoCameraManager* QeltoHeroManager::Camera() const { return QeltoCameraManager::Main(); }

// True for the three flights that have their own run styles. The balloon and the bonus road do not
// count, so code that must cover them tests them separately.
bool QeltoHeroManager::Flying() const { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

void QeltoHeroManager::Awake() {
  // The stumble's and the continue's queries get their room now, not in the frame of
  // the first stumble or continue.
  engine::Physics::ReserveOverlap(overlapFound_);
  // Comes after ReserveOverlap because it takes over the capacity that call has just set up.
  listCollCheck.reserve(overlapFound_.capacity());
  PrepareRouteClearing();
  // The untouched collider measures are the baseline for later changes: CreateEffectItemFly widens
  // from originScaleX and RemoveEffectItemFly goes back to it.
  if (myCollider) {
    originScaleY = myCollider->LocalScale().y;
    originScaleX = myCollider->LocalScale().x;
    originPointY = myCollider->LocalPosition().y;
  }
}

// A value above 0 turns the hero into a menu figure without physics; ReStart and most of Update
// then return early. With 0 he keeps his body and collider and can run.
void QeltoHeroManager::SetupShowMenu(int indexValue) {
  onlyShowMenu = indexValue;
  if (indexValue > 0) {
    if (auto* b = body()) GetWorld().Destroy(b);
    if (myCollider) {
      GetWorld().Destroy(myCollider);
      // Other methods test this pointer before they use it, so it must not go on pointing at the
      // destroyed collider.
      myCollider = nullptr;
    }
  }
  // Above 1 the shadow goes too; the shadow behaviour arrives with the scene dressing.
}

// Puts the hero back in the middle lane, running and with no action under way. A menu hero is left
// alone.
void QeltoHeroManager::ReStart() {
  if (onlyShowMenu > 0) return;
  if (auto* cam = Camera()) cam->timeFollow = cam->originTimeFollow;
  ResetStatus();
  ResetDown(false, false);
  handleJumpSkisWall = 0;
  numberLaneOld = numberLaneNew = 0;
  addMoreMove = 0;
  Vec3 p = gameObject()->Position();
  // The height is kept, and only x and z return to the start.
  gameObject()->SetPosition({0, p.y, 0});
  oldPointBefore = gameObject()->Position();
  overBonusRoad = false;
  checkFalling = false;
  AddForceHero(7);
  statusHero = StatusHero::run;
  typeAniRun = TypeAniRun::runNormal;
  CallAniNew(aniRunNormal, TypeAniRun::runNormal, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
  // Drops delayed calls left from the run before. It has to stand before the two calls below, or
  // it would cancel them as well.
  CancelInvoke();
  Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
  InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f);
}

// Each action has a pair of flags: one says it has started, the other that it is finished. Idle
// means not started and finished. MoveSide turns swipes away while the done flag of a side move or
// a back move is false.
void QeltoHeroManager::ResetStatus() {
  mesStartMove = false;
  doneMoveLeftRight = true;
  mesStartJump = false;
  doneJumpHero = true;
  mesStartBack = false;
  doneBackHero = true;
}

void QeltoHeroManager::Update() {
  // The ramp guard runs on game time whatever the run does meanwhile (a crash, a
  // continue, a stop); it stands still only while time does.
  if (JumpOnRamp) {
    rampGuardLeft -= engine::Time::deltaTime();
    if (rampGuardLeft <= 0) ResetJumpOnRamp();
  }
  // Stands above the early return, so the countdown is also driven while the game is stopped.
  CountDownBalloon(engine::Time::deltaTime());
  if (onlyShowMenu > 0 || Modules::statusGame == StatusGame::stop) return;
  // Only the route moves along z. A part that shoves him along it (the foot of a
  // ramp he is slammed back onto) would otherwise leave him behind his place for
  // the rest of the run, with the chaser and the camera's mark ahead of him.
  if (const Vec3 at = gameObject()->Position(); at.z != 0) gameObject()->SetPosition({at.x, at.y, 0});
  // These steps run in every state but stop, while the checks for leaving the route further down
  // need play.
  ReturnRunBasic();
  RunMoveHero();
  RunJumpHero();
  RunBackHero();
  RunFlyBalloon();
  // The hero stays at z 0 while the route moves past him, so his body can come to rest and fall
  // asleep. Waking it keeps the physics working on him.
  if (auto* b = body(); b && b->IsSleeping()) b->WakeUp();
  if (Modules::statusGame != StatusGame::play) return;
  Vec3 p = gameObject()->Position();
  // Falling off the bonus road ends the bonus and not the run. The return skips the game-over
  // check for this frame.
  if (Modules::useBonus && p.y < -5) {
    SetDownBonusRoad(0);
    return;
  }
  // Lane -2 or +2 lies exactly on the route's edge (x = -10 or 10): a hero who
  // lands there has left the route as surely as one beyond it.
  if (p.y < -50 || p.x >= 10 || p.x <= -10) {
    engine::Log::Info("hero left the route at ", p.x, ", ", p.y);
    Modules::startViewOnline = false;
    Modules::statusGame = StatusGame::over;
    Modules::HandleGameOver();
  }
}

// Changes the guide's text and arrow, skipping whatever part the panel lacks. With hideArrow the
// angles are ignored.
void QeltoHeroManager::SetGuide(const std::string& text, Vec3 arrowEuler, bool hideArrow) {
  engine::GameObject* panel = Modules::panelGameGuide.Get();
  if (!panel) return;
  if (auto* t = panel->FindChild("TextGuide")) {
    if (auto* label = t->GetComponent<engine::Text>()) label->SetText(text);
  }
  if (auto* arrow = panel->FindChild("ArrowGuide")) {
    if (hideArrow)
      arrow->SetActive(false);
    else
      arrow->SetLocalEulerAngles(arrowEuler);
  }
}

void QeltoHeroManager::MoveLeft(bool checkMoreMove) { MoveSide(true, checkMoreMove); }
void QeltoHeroManager::MoveRight(bool checkMoreMove) { MoveSide(false, checkMoreMove); }

// A sideways swipe; the left and right rules mirror each other.
void QeltoHeroManager::MoveSide(bool left, bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // A swipe that comes during a move is not carried out. With checkMoreMove it is remembered, a
  // later one replacing an earlier one, and AutoControlLast plays it when the side move ends.
  // Codes 1 and 2 must match the cases there.
  if (!doneBackHero || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = left ? 1 : 2;
    return;
  }
  // In lane -1 a left swipe is an outer one. It is refused in the guide, on the bonus road and in
  // flight; in a plain run it goes ahead to lane -2, where Update ends the game.
  const bool outerLane = left ? numberLaneOld < 0 : numberLaneOld > 0;
  if (outerLane && (Modules::gameGuide == "YES" || Modules::useBonus || Modules::useJumper || Modules::useRocket ||
                    Modules::useCable))
    return;
  // Step 0 waits for a left swipe and step 1 for a right one; the text and arrow set here already
  // belong to the following step. A swipe to the other side still moves him but leaves the step as
  // it is.
  if (Modules::gameGuide == "YES" && Modules::stepGuide == (left ? 0 : 1)) {
    Modules::stepGuide = left ? 1 : 2;
    SetGuide(Localized(left ? QeltoLocalization::playSwipeRight : QeltoLocalization::playSwipeUp),
             {0, 0, left ? 180.0f : 270.0f}, false);
  }
  Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
  MoveHero(left);
  // No side clip in a normal jump; a flight has its own.
  if (!doneJumpHero && !Flying()) return;
  if (!checkFalling) PlaySideClip(left);
}

void QeltoHeroManager::MoveHero(bool moveLeft) {
  // Value 1 blocks a move to the left and 2 a move to the right; the opposite direction stays
  // open. SetDoneMoveLeftRight clears the block.
  if (handleJumpSkisWall != 0) {
    numberLaneNew = numberLaneOld;
    if ((moveLeft && handleJumpSkisWall == 1) || (!moveLeft && handleJumpSkisWall == 2)) return;
  }
  ResetDown(false, false);
  speedMove = numSpeedAct * speedMoveLeftRight;
  if (auto* cam = Camera()) cam->timeFollow = cam->originTimeFollow;
  // Takes the centre of the lane he is leaving, not his present x, which may be off centre.
  oldPointBefore = {moveLeftRight * static_cast<float>(numberLaneOld), gameObject()->Position().y, 0};
  stopMoveLeftRight = false;
  mesStartMove = true;
  doneMoveLeftRight = false;
  numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
  // The sign of the travel along x, which RunMoveHero needs to tell when the target is reached.
  sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
  addMoreMove = 0;
}

void QeltoHeroManager::RunMoveHero() {
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect)
    mesStartMove = false;
  if (stopMoveLeftRight || !mesStartMove) return;
  Vec3 p = gameObject()->Position();
  // The target has his present height, so this step is purely sideways and does not disturb a jump
  // or a fall.
  Vec3 target{moveLeftRight * static_cast<float>(numberLaneNew), p.y, 0};
  gameObject()->SetPosition(engine::MoveTowards(p, target, speedMove * engine::Time::deltaTime()));
  // Multiplying by the direction makes one test serve both sides. With lanes 5 apart and a move
  // from 0 to 1, x = 4.6 gives 0.4 and the move goes on; x = 5 gives 0 and it ends. Going left, x
  // = -4.6 also gives 0.4.
  if ((target.x - gameObject()->Position().x) * static_cast<float>(sightCheckMove) <= 0) SetDoneMoveLeftRight();
}

// The done flag and numberLaneOld must be set before AutoControlLast: MoveSide would otherwise
// only store the remembered swipe again, and MoveHero would count from the old lane.
void QeltoHeroManager::SetDoneMoveLeftRight() {
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  mesStartMove = false;
  doneMoveLeftRight = true;
  Vec3 p = gameObject()->Position();
  gameObject()->SetPosition({moveLeftRight * static_cast<float>(numberLaneNew), p.y, 0});
  numberLaneOld = numberLaneNew;
  oldPointBefore = gameObject()->Position();
  SetFallingAfterAction(true, true);
  AutoControlLast();
}

// Plays the swipe remembered during the move. A side swipe that points outwards from an outer lane
// is dropped, so a remembered swipe does not carry him off the route as a direct one can.
void QeltoHeroManager::AutoControlLast() {
  if (Modules::statusGame != StatusGame::play) return;
  switch (addMoreMove) {
    case 1:
      if (numberLaneOld != -1) MoveLeft(true);
      break;
    case 2:
      if (numberLaneOld != 1) MoveRight(true);
      break;
    case 3:
      MoveUp(true);
      break;
    case 4:
      MoveDown(true);
      break;
    default:
      break;
  }
}

// Reads the multiplier when it runs, not when it is scheduled, so a change made during the delay
// is shown too.
void QeltoHeroManager::UpdateXPoint() {
  if (auto* t = Modules::textXPointPlay.Get()) t->SetText(PrefixedNumber('x', Modules::xPointPlayer));
}

void QeltoHeroManager::RemoveGuide() {
  if (auto* panel = Modules::panelGameGuide.Get()) panel->SetActive(false);
  if (auto* page = FindPageMainGame()) page->ShowMissionsChallenge();
}

}  // namespace bruvask
