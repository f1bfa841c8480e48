// The hero: lanes and sideways moves, jump, roll and fall, contacts, clip choice.
//
// He never runs forward: he stays at z = 0 while the route slides toward him, and
// moves only sideways (lanes at x = n * moveLeftRight) and up and down.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/run/hero/hero_types.h"
#include "game/state/scene_refs.h"

namespace engine {
class Body;
class Collider;
class ClipPlayer;
}  // namespace engine

namespace bruvask {

class QeltoCameraManager;

// A clip is named on the hero's clip player; an empty name is a missing clip.
using Clip = std::string;
using ClipList = std::vector<std::string>;

class QeltoHeroManager : public engine::BehaviourT<QeltoHeroManager> {
 public:
  // --- Catalogue and model (content) ---
  std::string codeBody = "N01";
  std::string idHero = "001";
  int noteHero = 0;
  // Whole coins: the chooser takes exactly this, whatever its label shows.
  int costHero = 10000;
  SpriteRef iconSale;  // the sale badge, or none
  std::vector<engine::GameObject*> listObjectHide;
  engine::GameObject* modelIdelStun = nullptr;
  engine::GameObject* modelIdelLose = nullptr;
  engine::GameObject* modelIdelWin = nullptr;
  engine::ClipPlayer* aniHero = nullptr;

  // --- Clips, in the order the rules list them ---
  Clip aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket, aniRunRocketMagnet, aniRunCable,
      aniRunCableMagnet, aniRunJumper, aniRunBonus;
  ClipList aniJumpPower, aniJumpMagnetPower, aniJumpSkisPower, aniJumpSkisMagnetPower, aniJumpNormal, aniJumpMagnet,
      aniJumpSkis, aniJumpSkisMagnet;
  ClipList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
  Clip aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet, aniLeftRocket, aniRightRocket,
      aniLeftRocketMagnet, aniRightRocketMagnet;
  ClipList aniLeftCable, aniRightCable, aniLeftCableMagnet, aniRightCableMagnet;
  Clip aniLeftSkis, aniRightSkis, aniLeftSkisMagnet, aniRightSkisMagnet, aniLeftSkisWall, aniRightSkisWall,
      aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
  Clip aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket, aniFallJumper, aniFallCable;
  Clip aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
  Clip aniMoveUp, aniMoveDown, aniDriver;
  Clip aniIdleMenu, aniActionMenu, aniOhNoMenu;
  Clip aniSideLeft, aniSideRight;
  Clip aniCallSkis;

  TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
  TypeAniRun typeAniRun = TypeAniRun::runNormal;
  float numSpeedAni = 3;
  float numSpeedAct = 2;
  float moveLeftRight = 5;
  float speedMoveLeftRight = 1;
  float speedMoveBack = 1;
  engine::GameObject* pointCheckRay = nullptr;
  engine::GameObject* pointShowHero = nullptr;

  // --- Heights and speeds per jump kind ---
  float jumpNormalHeight = 5, speedJumpNormal = 1;
  float jumpPowerHeight = 7, speedJumpPower = 1;
  float jumpRocketHeight = 20, speedJumpRocket = 1;
  float jumpJumperHeight = 20, speedJumpJumper = 1;
  float jumpCableHeight = 20, speedJumpCable = 1;
  float jumpBonusHeight = 10, speedJumpBonus = 1;
  float balloonHeight = 100, speedBalloonFly = 1;

  float originScaleY = 1, originScaleX = 1, originPointY = 0.5f;
  engine::GameObject* myCollider = nullptr;
  engine::GameObject* mySkis = nullptr;
  StatusHero statusHero = StatusHero::run;
  int onlyShowMenu = 0;
  int addMoreMove = 0;  // buffered swipe: 0 none, 1 left, 2 right, 3 up, 4 down
  bool isDown = false;
  bool doneMoveLeftRight = true;
  bool stopMoveLeftRight = false;
  bool mesStartMove = false;
  float speedMove = 1;
  int sightCheckMove = 1;

  // --- Jump, rise and fall ---
  bool mesStartJump = false;
  float speedJump = 1;
  bool doneJumpHero = true;
  bool checkFalling = false;
  float timeLerpJump = 100;
  float maxHeightJump = 100;
  float timeBeginJump = 1;
  float timeFallPower = 0.3f, countTimeFallPower = 0;
  float timeFallNormal = 0.2f;
  float timeFallJumper = 2, countTimeFallJumper = 0;
  float countTimeFallNormal = 0;

  bool hideMeshBonus = false, overBonusRoad = false;
  bool mesStartBack = false;
  float speedBack = 1;
  int sightCheckBack = 1;
  int handleJumpSkisWall = 0;
  bool doneBackHero = true;
  int numberLaneOld = 0;
  int numberLaneNew = 0;
  engine::Vec3 oldPointBefore;
  TypeCollider typeCollider = TypeCollider::top;
  std::vector<engine::Ref<engine::Collider>> listCollCheck;
  bool JumpOnRamp = false;
  engine::HandleId checkEnterExitCol;
  std::string valueChallenge;
  int indexChallenge = -1;
  engine::GameObject* itemCamera = nullptr;
  engine::GameObject* skisHide = nullptr;
  engine::GameObject* skisNow = nullptr;
  engine::GameObject* myHotAirBalloon = nullptr;
  float runTimeFlying = 0;
  bool isFlying = false;
  float speedFlying = 1;
  float timeFlying = 0;
  bool mesFlyBalloon = false;

  static void RegisterMethods(engine::MethodTable<QeltoHeroManager>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoHeroManager>& r);
  static void DeclareNames(engine::NameUses<QeltoHeroManager>& n);

  // --- Life cycle and lanes ---
  void Awake() override;
  void Update() override;
  void SetupShowMenu(int indexValue);
  void ReStart();
  void ResetStatus();
  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveHero(bool moveLeft);
  void MoveSide(bool left, bool checkMoreMove);
  void RunMoveHero();
  void SetDoneMoveLeftRight();
  void AutoControlLast();
  void UpdateXPoint();
  void RemoveGuide();

  // --- Jump, roll and fall ---
  void MoveUp(bool checkMoreMove);
  void MoveDown(bool checkMoreMove);
  void JumpHero();
  void JumpHeroRamp();
  void JumpHeroRoadCM();
  void RunJumpHero();
  void SetFallJumpHero();
  bool ResetDown(bool addFore, bool checkDown);
  bool SetFallingAfterAction(bool addFore, bool checkDown);
  void SetAniFalling();
  void HandleOnTerrain();
  bool CheckNearGround(float heightCheck);
  float GetGroundNear();
  bool CheckGround();
  void AddForceHero(float value);
  void RemoveForceHero(bool sleep);
  void SetRigibodyNormal();
  void ResetJumpOnRamp();

  // --- Contacts, stumble, knock-back, crash ---
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void ColliderWithBarrier(TypeFalling typeDie);
  void ColliderObjectSlowSpeed();
  void GetCollWhenBack();
  void BackHero(float timeMore);
  void RunBackHero();
  void SetDoneBackHero();
  void HandleBackHero(float timeMore);
  void RemoveSpeedSlow();
  void UpdateFarEnemy();
  void CheckCeintBlock();
  void ShowBoxSaveMe();
  void ShowPanelCrack();
  void SetBackObjectFollow();
  void SetStopGame();
  engine::Vec3 GetOldPoint() const { return oldPointBefore; }

  // --- Clip choice ---
  void CallAniNew(const Clip& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  float CallAniMenu(const Clip& aniClip, float speedAni, bool loopAni);
  bool CheckAniRunBasic() const;
  bool CheckAniAllowReturnRun() const;
  bool CheckAniAllowJump() const;
  bool CheckAniAllowSkis() const;
  bool CheckAniAllowDown() const;
  void ReturnRunBasic();
  void SetReturnRunBasic(bool autoReturn);

  // --- Power-ups and rides ---
  void UseSkis();
  void RebornSkis();
  void ResetItemUse();
  void SkisTimeUp();
  void SetDownBonusRoad(int typeDown);
  void SetLaneFollowItem(float pointItems);
  void CreateEffectItemFly(float speedMore);
  void RemoveEffectItemFly();
  void SetAniAddMagnet();
  void SetAniAddRocket();
  void SetAniAddJumper();
  void SetAniAddCable();
  void RemoveSkisItem(bool setAni);
  void RemoveMagnetItem(bool setAni);
  void RemovePowerItem();
  void RemoveRocketItem(bool setAni);
  void RemoveCableItem(bool setAni);
  void RemoveJumperItem(bool setAni);
  void RemoveXPointItem();
  void SetAniRemoveSkis();
  void SetAniRemoveMagnet();
  void SetAniRemoveJumperRocketCable();
  void SetAniAfterFall();
  // Ends every timer panel of that power-up now.
  void RemoveProgress(TypeItems codeItem);
  // Puts every power-up model on his bones hidden, so a pickup in play only shows one.
  void PrepareItemModels();
  // Whether a timer panel of that power-up is on the screen (a closing one too).
  static bool PanelShown(TypeItems codeItem);

  // --- Pickups ---
  void OnTriggerEnter(engine::Collider& other) override;
  void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
  void RunFlyBalloon();
  void FlyBalloon();

  // --- Rides: the balloon and the bonus road ---
  // Seconds the balloon stays on the route after he lands from it.
  static constexpr float kBalloonStays = 3;
  void TakeBalloon();
  void SetAniAddBalloon();
  void SetFallBalloon();
  void LandBalloon(engine::GameObject* ground);
  void DestroyBalloon();
  void SetAniAddBonus();
  // At the top of the bonus-road launch: true while he is held there.
  bool HoldAtBonusTop();
  void CheckEffectBonusDone();
  // A bonus box's reward by its draw k (1 keys, 2 hoverboards, 3 head starts, 4 score boosters).
  static void PayBonusBox(int k);
  void OnDestroy() override;
  // Seconds left before the landed balloon is taken away; 0 when none is waiting.
  float balloonLeft = 0;

 private:
  engine::GameObject* itemCameraParent = nullptr;  // where a gate goes back after the camera's look
  // Seconds left of the ramp guard. It counts down in the hero's own frame step, not
  // as a timed call, so the crash that cancels his timed calls cannot keep it up.
  float rampGuardLeft = 0;
  // What the stumble's overlap query finds; it keeps its room from one to the next.
  std::vector<engine::Collider*> overlapFound_;
  engine::Body* body() const;
  QeltoCameraManager* Camera() const;
  void PlayRunClip();
  Clip RandomClip(const ClipList& list) const;
  void SetGuide(const std::string& textName, engine::Vec3 arrowEuler, bool hideArrow);
  void PlaySideClip(bool left);
  void PlayJumpClip();
  void PlayDownClip();
  bool Flying() const;  // trampoline, jetpack or cable ride
  void RunTimedItem(TypeItems codeItem, float pointXItems);
  void RunFunctionRide(TypeItems codeItem, float pointXItems);
  void CountDownBalloon(float dt);
  // Shows or hides his model (every direct child but the carried balloon).
  void ShowModel(bool show);
  void HideBoard();
  void BeginLaunch();
  void StartRise();
  // The clip player, behind four calls.
  bool HasClip(const Clip& name) const;
  void PlayClip(const Clip& name, float speed, bool loop);
  bool AnyClipPlaying() const;
  float ClipLength(const Clip& name) const;
};

}  // namespace bruvask
