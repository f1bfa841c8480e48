// The two rides that take the hero off the ordinary route and bring him back onto a
// new scene: the hot-air balloon (lift, new scene at the top, drop, balloon left on the
// route) and the bonus road (launch behind the full-screen cover, the bonus scene's
// fly-through, bonus boxes, and the way back onto an ordinary scene).
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "game/state/saturating.h"

namespace bruvask {

namespace {

QeltoTerrainManager* Route() {
  PageMainGame* page = FindPageMainGame();
  return page ? page->gameObject()->GetComponent<QeltoTerrainManager>() : nullptr;
}

QeltoEnemyManager* Chaser() {
  PageMainGame* page = FindPageMainGame();
  engine::GameObject* enemy = page ? page->createEnemyLeft.Get() : nullptr;
  return enemy ? enemy->GetComponent<QeltoEnemyManager>() : nullptr;
}

constexpr const char* kCoverShown = "BGEffectBonusRoadShow";

bool CoverShown() {
  engine::GameObject* cover = Modules::panelBGEffectBonus.Get();
  auto* anim = cover ? cover->GetComponent<engine::Animator>() : nullptr;
  return anim && cover->ActiveInHierarchy() && anim->CurrentStateName() == kCoverShown;
}

void OpenCover() {
  if (engine::GameObject* cover = Modules::panelBGEffectBonus.Get()) {
    cover->SetActive(true);
    FireTrigger(cover, "TriOpen");
  }
}

engine::GameObject* CameraObject() {
  QeltoCameraManager* cam = QeltoCameraManager::Main();
  return cam ? cam->gameObject() : nullptr;
}

}  // namespace

// --- Hot-air balloon ---

void QeltoHeroManager::TakeBalloon() {
  // One balloon per hero, made with him and only shown, moved and hidden: a copy per
  // ride would allocate in play.
  DestroyBalloon();
  if (!myHotAirBalloon) return;
  // He stands where the item stood, so the balloon at its own place over him is
  // where the item's was.
  myHotAirBalloon->SetActive(true);
}

void QeltoHeroManager::RunFunctionRide(TypeItems codeItem, float pointXItems) {
  switch (codeItem) {
    case TypeItems::balloon:
      SetLaneFollowItem(pointXItems);
      RemoveEffectItemFly();
      ResetStatus();
      Modules::distanceEnemy = 2;
      Modules::statusGame = StatusGame::flyScene;
      SetAniAddBalloon();
      if (auto* cam = Camera()) cam->UpdateDeltaPoint({0, 3, 0});
      if (engine::GameObject* others = Modules::poolOthers.Get()) others->SendMessage("ResetAllItems");
      break;
    case TypeItems::roadBonus:
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useBonus = true;
      Modules::SetAllowHoverbike(false);
      Modules::statusGame = StatusGame::bonusEffect;
      Modules::runAffterDownBonus = false;
      SetAniAddBonus();
      JumpHero();
      break;
    case TypeItems::boxBonus:
      if (!Modules::useBonus) break;
      Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
      PayBonusBox(engine::Random::Global().Range(1, 5));
      SetDownBonusRoad(2);
      break;
    default:
      break;
  }
}

void QeltoHeroManager::SetAniAddBalloon() {
  RemoveProgress(TypeItems::jetpack);
  RemoveProgress(TypeItems::hoverbike);
  HideBoard();
  if (Modules::useCable) {
    Modules::useCable = false;
    if (auto* m = Modules::GetChildGameObject(gameObject(), "Cable")) GetWorld().Destroy(m);
  }
  if (Modules::useRocket) {
    Modules::useRocket = false;
    if (auto* m = Modules::GetChildGameObject(gameObject(), "Rocket")) GetWorld().Destroy(m);
  }
  Modules::useJumper = false;
  SetAniAfterFall();
  CallAniNew(aniMoveUp, TypeAniRun::balloonUp, false, 1, 0, -1);
}

void QeltoHeroManager::FlyBalloon() {
  checkFalling = false;
  if (auto* cam = Camera()) cam->ResetTimeFollow();
  speedFlying = numSpeedAct * speedBalloonFly;
  if (engine::Body* b = body()) {
    b->SetKinematic(true);
    b->SetUseGravity(false);
    b->SetInterpolation(false);
  }
  mesFlyBalloon = true;
  runTimeFlying = 0;
}

void QeltoHeroManager::RunFlyBalloon() {
  if (!mesFlyBalloon) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 p = gameObject()->Position();
  gameObject()->SetPosition(engine::MoveTowards(p, {p.x, balloonHeight, 0}, speedFlying * dt));
  if (balloonHeight - gameObject()->Position().y <= 0) {
    if (!isFlying) {
      // High above the city, out of sight of the route: the scene changes under him.
      if (QeltoTerrainManager* route = Route()) route->SetNewScene(-1);
      isFlying = true;
    }
    runTimeFlying += dt;
    if (runTimeFlying >= timeFlying) SetFallBalloon();
    return;
  }
  if (auto* cam = Camera()) cam->deltaAngle.x = std::max(0.0f, cam->deltaAngle.x - 70.0f * dt);
}

void QeltoHeroManager::SetFallBalloon() {
  RemoveSpeedSlow();
  isFlying = false;
  checkFalling = true;
  mesFlyBalloon = false;
  SetRigibodyNormal();
  if (auto* cam = Camera()) cam->ResetDeltaPoint();
}

void QeltoHeroManager::LandBalloon(engine::GameObject* ground) {
  HandleOnTerrain();
  CallAniNew(aniMoveDown, TypeAniRun::balloonDown, false, 1, 0, -1);
  if (myHotAirBalloon && myHotAirBalloon->ActiveSelf()) {
    // It stays behind on the route where he landed and drifts away with it.
    myHotAirBalloon->SetParent(ground, true);
    balloonLeft = kBalloonStays;
  }
}

void QeltoHeroManager::CountDownBalloon(float dt) {
  // Its own count on game time, not a timed call on the hero: a crash cancels those,
  // and the balloon would then ride on a pooled segment for good.
  if (balloonLeft <= 0) return;
  balloonLeft -= dt;
  if (balloonLeft <= 0) DestroyBalloon();
}

void QeltoHeroManager::DestroyBalloon() {
  balloonLeft = 0;
  if (!myHotAirBalloon) return;
  myHotAirBalloon->SetActive(false);
  if (myHotAirBalloon->Parent() != gameObject()) myHotAirBalloon->SetParent(gameObject(), false);
}

void QeltoHeroManager::OnDestroy() {
  // Left on a segment, the balloon would outlive the hero who owns it.
  if (myHotAirBalloon && myHotAirBalloon->Parent() != gameObject()) GetWorld().Destroy(myHotAirBalloon);
  myHotAirBalloon = nullptr;
}

// --- Bonus road ---

void QeltoHeroManager::SetAniAddBonus() {
  for (TypeItems t :
       {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint, TypeItems::jetpack, TypeItems::hoverbike})
    RemoveProgress(t);
  if (Modules::useSkis) RemoveSkisItem(false);
  if (Modules::usePower) RemovePowerItem();
  if (Modules::useMagnet) RemoveMagnetItem(false);
  if (Modules::useXPoint) RemoveXPointItem();
  if (Modules::useCable) RemoveCableItem(false);
  if (Modules::useRocket) RemoveRocketItem(false);
  typeAniRun = TypeAniRun::runNormal;
  CallAniNew(aniRunBonus, TypeAniRun::runBonus, false, 1, 0, -1);
}

void QeltoHeroManager::ShowModel(bool show) {
  for (engine::GameObject* c : gameObject()->Children())
    if (c != myHotAirBalloon) c->SetActive(show);
}

bool QeltoHeroManager::HoldAtBonusTop() {
  if (Modules::startBonusRoad) {
    // The bonus scene has turned around: drop onto its road.
    Modules::startBonusRoad = false;
    Modules::statusGame = StatusGame::play;
    mesStartMove = false;
    doneMoveLeftRight = true;
    mesStartBack = false;
    doneBackHero = true;
    hideMeshBonus = false;
    ShowModel(true);
    SetAniFalling();
    if (auto* cam = Camera()) cam->ResetTimeFollow();
    return false;
  }
  if (!hideMeshBonus && CoverShown()) {
    hideMeshBonus = true;
    ShowModel(false);
    numberLaneOld = numberLaneNew = 0;
    gameObject()->SetPosition({0, gameObject()->Position().y, 0});
    oldPointBefore = gameObject()->Position();
    if (QeltoEnemyManager* chaser = Chaser()) chaser->HideMesh();
    if (QeltoTerrainManager* route = Route()) route->SetBonusScene();
    if (auto* cam = Camera()) cam->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, Modules::timeShowChest, 1);
    Modules::PlayAudioClipLoop(Modules::audioRoadBonus, CameraObject());
    FireTrigger(Modules::panelBGEffectBonus.Get(), "TriClose");
  }
  const engine::Vec3 p = gameObject()->Position();
  gameObject()->SetPosition({p.x, jumpBonusHeight, 0});
  return true;
}

void QeltoHeroManager::PayBonusBox(int k) {
  switch (k) {
    case 1:
      Modules::totalKey = SaturatingAdd(Modules::totalKey, 15);
      Modules::SaveKey();
      break;
    case 2:
      Modules::totalSkis = std::min(SaturatingAdd(Modules::totalSkis, 15), Modules::maxHoverboard);
      Modules::SaveSkis();
      break;
    case 3:
      Modules::totalHeadStart = std::min(SaturatingAdd(Modules::totalHeadStart, 10), Modules::maxHeadstart);
      Modules::SaveHeadStart();
      break;
    case 4:
      Modules::totalScoreBooster = std::min(SaturatingAdd(Modules::totalScoreBooster, 7), Modules::maxScorebooster);
      Modules::SaveScoreBooster();
      break;
    default:
      break;
  }
}

void QeltoHeroManager::SetDownBonusRoad(int typeDown) {
  if (Modules::statusGame == StatusGame::bonusEffect) return;  // the end runs once
  overBonusRoad = true;
  Modules::statusGame = StatusGame::bonusEffect;
  if (typeDown == 1)
    CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1, 0, -1);
  else if (typeDown == 2)
    CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, std::min(numSpeedAni, 1.0f));
  else
    SetAniFalling();
  OpenCover();
  Invoke("CheckEffectBonusDone", 0.1f);
}

void QeltoHeroManager::CheckEffectBonusDone() {
  if (!CoverShown()) {
    Invoke("CheckEffectBonusDone", 0.1f);
    return;
  }
  RemoveSpeedSlow();
  Modules::useBonus = false;
  Modules::SetAllowHoverbike(true);
  numberLaneOld = numberLaneNew = 0;
  gameObject()->SetPosition({0, jumpCableHeight, 0});
  // Put there, not moved there: a step that swept him up from the pit would meet the
  // new route's road from below and hold him under it.
  engine::PhysicsWorld::Of(GetWorld())->Teleported(*gameObject());
  mesStartMove = false;
  doneMoveLeftRight = true;
  mesStartJump = false;
  mesStartBack = false;
  doneBackHero = true;
  doneJumpHero = false;
  checkFalling = true;
  SetAniFalling();
  SetRigibodyNormal();
  AddForceHero(7);
  if (Modules::distanceEnemy <= 1) {
    if (QeltoEnemyManager* chaser = Chaser()) chaser->ShowMesh();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
  }
  if (auto* cam = Camera()) cam->ResetTimeFollow();
  if (QeltoTerrainManager* route = Route()) route->SetNewScene(-1);
  Modules::runAffterDownBonus = true;
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, CameraObject());
  FireTrigger(Modules::panelBGEffectBonus.Get(), "TriClose");
  overBonusRoad = false;
  Modules::statusGame = StatusGame::play;
}

}  // namespace bruvask
