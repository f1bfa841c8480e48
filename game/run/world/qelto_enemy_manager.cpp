// The chaser's path replay, depth changes and clips.
#include "engine/anim/clip_player.h"
#include "game/run/world/qelto_enemy_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/core/time.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/state/modules.h"

namespace bruvask {

using engine::Vec3;

void QeltoEnemyManager::RegisterMethods(engine::MethodTable<QeltoEnemyManager>& t) {
  t.Add("ReStart", &QeltoEnemyManager::ReStart);
  t.Add("SetNearFarPoint", &QeltoEnemyManager::SetNearFarPoint);
  t.Add("ShowMesh", &QeltoEnemyManager::ShowMesh);
  t.Add("HideMesh", &QeltoEnemyManager::HideMesh);
  t.Add("CallAniMenuIdle", &QeltoEnemyManager::CallAniMenuIdle);
  t.Add("CallAniMenuRun", &QeltoEnemyManager::CallAniMenuRun);
}

void QeltoEnemyManager::RegisterReferences(engine::ReferenceList<QeltoEnemyManager>& r) {
  r.Add(&QeltoEnemyManager::aniEnemy);
  r.Add(&QeltoEnemyManager::myHero);
}

void QeltoEnemyManager::Start() {
  // Room for the replayed path now, in the menu, not in the run's first steps.
  stepHero.reserve(static_cast<size_t>(std::max(timeDelayFollow, 0)) + 1);
  // A negative delay counts as zero, since the cast would turn it into an enormous size.
  aniHero.reserve(static_cast<size_t>(std::max(timeDelayFollow, 0)) + 1);
  // A last argument of -1 means no upper limit on the clip speed.
  CallAniNew(aniIdleStart, StatusHero::idle, true, 1, 0, -1);
}

// The over and stop states still count as active, because Update plays the chaser's closing clip
// in them.
bool QeltoEnemyManager::Active() const {
  if (engine::Time::timeScale() == 0) return false;
  StatusGame s = Modules::statusGame;
  return s != StatusGame::menu && s != StatusGame::start && s != StatusGame::pause;
}

// The old path is dropped first, or the chaser would replay steps from before the restart.
void QeltoEnemyManager::ReStart(bool firstStart) {
  overGame = false;
  stepHero.clear();
  aniHero.clear();
  SetNearFarPoint(true);
  engine::GameObject* hero = Modules::mainCharacter.Get();
  myHero = hero ? hero->GetComponent<QeltoHeroManager>() : nullptr;
  // Taken after SetNearFarPoint has placed the chaser, since it is the gap the replay keeps. With
  // the hero at x 0 and pointX 1 it is -1, so a recorded hero x of 3 puts the chaser at 4.
  if (hero) detalPoint = hero->Position() - gameObject()->Position();
  if (!firstStart) CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

// Jumps straight to the place. pointNewEnemy gets the same values, otherwise Update would pull the
// chaser back toward its former target.
void QeltoEnemyManager::SetNearFarPoint(bool newPointX) {
  float x = newPointX ? pointX : gameObject()->Position().x;
  float z = Modules::distanceEnemy < 2 ? pointZNear : pointZFar;
  engine::GameObject* hero = Modules::mainCharacter.Get();
  float y = hero ? hero->Position().y : gameObject()->Position().y;
  gameObject()->SetPosition({x, y, z});
  pointNewEnemy = {x, y, z};
  if (Modules::distanceEnemy > 1)
    HideMesh();
  else
    ShowMesh();
}

void QeltoEnemyManager::ShowMesh() {
  // A request during a bonus is dropped, not remembered; the mesh needs another call afterwards.
  if (Modules::useBonus) return;
  for (engine::GameObject* c : gameObject()->Children()) c->SetActive(true);
}

void QeltoEnemyManager::HideMesh() {
  for (engine::GameObject* c : gameObject()->Children()) c->SetActive(false);
}

// Returns the playing time in seconds: a 2 second clip at speed 2 gives 1. Zero means nothing was
// started, and a zero speed is refused because it is the divisor.
float QeltoEnemyManager::CallAniMenu(const std::string& aniClip, float speedAni) {
  if (!aniEnemy || aniClip.empty() || !aniEnemy->HasClip(aniClip) || speedAni == 0) return 0;
  aniEnemy->SetSpeed(aniClip, speedAni);
  aniEnemy->Play(aniClip);
  return aniEnemy->Length(aniClip) / speedAni;
}

void QeltoEnemyManager::CallAniNew(const std::string& aniClip, StatusHero typeAni, bool loopAni, float speedMore,
                                   float speedAdd, float maxSpeed) {
  // An unknown clip leaves mesRunAniNow and the playing clip as they were.
  if (!aniEnemy || aniClip.empty() || !aniEnemy->HasClip(aniClip)) return;
  mesRunAniNow = typeAni;
  // With numEditSpeed 1, speedMore 1 and speedAdd 0.5 the speed is 1.5; a maxSpeed of 1.2 cuts it
  // to 1.2.
  float speed = numEditSpeed * speedMore + speedAdd;
  if (maxSpeed != -1 && maxSpeed < speed) speed = maxSpeed;
  aniEnemy->SetSpeed(aniClip, speed);
  aniEnemy->SetTime(aniClip, 0);
  aniEnemy->SetLoop(aniClip, loopAni);
  aniEnemy->Play(aniClip);
}

// Records one sample of the hero per fixed step and replays the oldest once timeDelayFollow of
// them are waiting. With a delay of 10, the tenth step uses the first sample, nine steps old. Both
// queues are pushed and popped together, so position and status stay paired.
void QeltoEnemyManager::FixedUpdate() {
  if (!Active()) return;
  QeltoHeroManager* hero = myHero.Get();
  if (!hero) return;
  stepHero.push_back(hero->gameObject()->Position());
  aniHero.push_back(hero->statusHero);
  if (static_cast<int>(stepHero.size()) < timeDelayFollow) return;
  Vec3 q = stepHero.front();
  // Once the run is over, x comes from the hero's oldPointBefore without the gap, while y still
  // follows the recorded path.
  float x = Modules::statusGame == StatusGame::over ? hero->oldPointBefore.x : q.x - detalPoint.x;
  pointNewEnemy = {x, q.y - detalPoint.y, gameObject()->Position().z};
  mesRunAniNow = aniHero.front();
  stepHero.pop_front();
  aniHero.pop_front();
}

void QeltoEnemyManager::Update() {
  if (!Active()) return;
  QeltoHeroManager* hero = myHero.Get();
  // overGame lets the closing clip start once; ReStart clears it for the next run.
  if ((Modules::statusGame == StatusGame::over || Modules::statusGame == StatusGame::stop) && !overGame && hero) {
    if (hero->statusHero == StatusHero::fallA || hero->statusHero == StatusHero::fallB) {
      CallAniNew(aniStan, hero->statusHero, false, 1, 0, -1);
      overGame = true;
    } else if (hero->statusHero == StatusHero::fallC) {
      CallAniNew(aniAttack, hero->statusHero, false, 1, 0, -1);
      overGame = true;
    }
  }
  // A distance of 0 starts no move and is not stored, so going from 1 to 0 and back to 1 changes
  // nothing.
  if (oldDistanceEnemy != Modules::distanceEnemy && Modules::distanceEnemy != 0) {
    oldDistanceEnemy = Modules::distanceEnemy;
    MoveNearFarFollow();
  }
  RunMoveNearFarFollow();
  Vec3 p = gameObject()->Position();
  // The share of the gap closed this frame: 0.4 at 0.02 seconds, all of it from 0.05 on. Without
  // the clamp a long frame would overshoot.
  float t = engine::Clamp01(20 * engine::Time::deltaTime());
  // Its own z is the target, so this smoothing leaves the depth to RunMoveNearFarFollow.
  Vec3 target{pointNewEnemy.x, pointNewEnemy.y, p.z};
  gameObject()->SetPosition(p + (target - p) * t);
  // Outside play the old value is left alone, so a change made meanwhile is still noticed when
  // play resumes.
  if (mesRunAniOld != mesRunAniNow && Modules::statusGame == StatusGame::play) {
    PlayAnimation();
    mesRunAniOld = mesRunAniNow;
  }
  ReturnRunBasic();
}

void QeltoEnemyManager::MoveNearFarFollow() {
  // Fixed when the move begins; a later change of speedGame does not alter a move under way.
  speedMove = Modules::speedGame * static_cast<float>(speedMoveNearFar);
  if (oldDistanceEnemy == 2) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar, false);
    pointFinalMove = pointZFar;
    sightCheckMove = -1;
  } else if (oldDistanceEnemy == 1) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear, false);
    pointFinalMove = pointZNear;
    sightCheckMove = 1;
    // Shown before it comes forward, whereas a retreat hides the mesh on arrival.
    ShowMesh();
  }
  mesMoveNearFar = true;
}

void QeltoEnemyManager::RunMoveNearFarFollow() {
  if (!mesMoveNearFar) return;
  Vec3 p = gameObject()->Position();
  float step = speedMove * engine::Time::deltaTime();
  float dz = pointFinalMove - p.z;
  // The last step lands exactly on the goal: with 0.3 left and a step of 0.5 it moves 0.3.
  p.z = std::fabs(dz) <= step ? pointFinalMove : p.z + (dz > 0 ? step : -step);
  gameObject()->SetPosition(p);
  // The sign makes the rest of the way positive in either direction. Going from -2 to -8 with sign
  // -1 gives 6 at first and 0 on arrival, which ends the move.
  if ((pointFinalMove - p.z) * static_cast<float>(sightCheckMove) <= 0) {
    mesMoveNearFar = false;
    if (oldDistanceEnemy == 2) HideMesh();
  }
}

void QeltoEnemyManager::PlayAnimation() {
  switch (mesRunAniNow) {
    case StatusHero::run:
      CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case StatusHero::jump:
      CallAniNew(aniJump, StatusHero::jump, false, 1, 0, -1);
      break;
    case StatusHero::fall:
      CallAniNew(aniFall, StatusHero::fall, false, 1, 0, -1);
      break;
    // Other statuses start no clip here, so whatever is playing carries on.
    default:
      break;
  }
}

void QeltoEnemyManager::ReturnRunBasic() {
  if (Modules::statusGame == StatusGame::over || !aniEnemy) return;
  // When a clip has run out, the one for the current status starts again; a finished fall is left
  // as it is.
  if (!aniEnemy->IsPlaying() && mesRunAniNow != StatusHero::fall) PlayAnimation();
}

}  // namespace bruvask
