// The chaser: replays the hero's path a few fixed steps late, near (visible, right
// behind) or far (hidden) as Modules::distanceEnemy says, and shows the end of a run.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ring_queue.h"
#include "game/run/hero/hero_types.h"

namespace engine {
class ClipPlayer;
}

namespace bruvask {

class QeltoHeroManager;

class QeltoEnemyManager : public engine::BehaviourT<QeltoEnemyManager> {
 public:
  std::string aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
  engine::ClipPlayer* aniEnemy = nullptr;
  StatusHero mesRunAniOld = StatusHero::run;
  StatusHero mesRunAniNow = StatusHero::run;
  engine::Vec3 detalPoint;
  float numEditSpeed = 0.75f;
  int timeDelayFollow = 10;
  bool playAudio = true;
  engine::RingQueue<engine::Vec3> stepHero;
  engine::RingQueue<StatusHero> aniHero;
  int oldDistanceEnemy = 1;
  bool mesMoveNearFar = false;
  int speedMoveNearFar = 15;
  float pointZNear = -4;
  float pointZFar = -30;
  float pointX = 0;
  bool overGame = false;
  engine::Ref<QeltoHeroManager> myHero;
  engine::Vec3 pointNewEnemy;
  float speedMove = 1;
  float pointFinalMove = 1;
  int sightCheckMove = 1;

  static void RegisterMethods(engine::MethodTable<QeltoEnemyManager>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoEnemyManager>& r);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void ReStart(bool firstStart);
  void SetNearFarPoint(bool newPointX);
  void ShowMesh();
  void HideMesh();
  float CallAniMenu(const std::string& aniClip, float speedAni);
  void CallAniNew(const std::string& aniClip, StatusHero typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  void MoveNearFarFollow();
  void RunMoveNearFarFollow();
  void PlayAnimation();
  void ReturnRunBasic();

  // By-name entry points for the page's start sequence.
  void CallAniMenuIdle() { CallAniMenu(aniIdleStart, 1); }
  void CallAniMenuRun() { CallAniMenu(aniRun, 1); }

 private:
  bool Active() const;
};

}  // namespace bruvask
