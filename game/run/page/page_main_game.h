// The main game page: the menu a run starts from and the screen it is played on.
// It publishes its scene references, builds the hero, chaser and police car for each
// run, plays the start sequence from menu through start to play, turns touches and
// keys into the hero's moves, and resets everything back to the menu.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace engine {
class Text;
}

namespace bruvask {

class QeltoHeroManager;

// The enabled and disabled look of a button.
class NewBtnStatus : public engine::BehaviourT<NewBtnStatus> {
 public:
  engine::Text* myText = nullptr;
  engine::GameObject* myIcon = nullptr;  // carries an image
  engine::GameObject* myBackground = nullptr;
  engine::Color disableColorBackground{0.55f, 0.55f, 0.6f, 1};
  engine::Color enableColorBackground{1, 1, 1, 1};
  engine::Color enableColorText{1, 1, 1, 1};
  engine::Color disableColorText{0.8f, 0.8f, 0.85f, 1};

  static void RegisterMethods(engine::MethodTable<NewBtnStatus>& t);
  void Enable();
  void Disable();
  static void RegisterReferences(engine::ReferenceList<NewBtnStatus>& r);

 private:
  void Apply(bool enabled);
};

// A run starts in three steps: ClickPlayGame clears the menu and starts the camera move,
// StartMainGame sets the start status and places the characters, and EndStartMove switches to
// play. The page sits on the same object as the camera's animator, so "TriPlay" and "TriReset" are
// fired on its own gameObject. Several methods are reached by name through Invoke, so renaming one
// means changing the string at the call and in DeclareNames too.
class PageMainGame : public engine::BehaviourT<PageMainGame> {
 public:
  // --- Page roots and published references (content) ---
  engine::GameObject* containMainGame = nullptr;
  // This page and the next three (achievement, shop, high score) each need a child named
  // "MainCamera", because that child, not the root, receives "CallStart".
  engine::GameObject* containHeroConstruct = nullptr;
  engine::GameObject* containAchievement = nullptr;
  engine::GameObject* containShopItem = nullptr;
  engine::GameObject* containHighScore = nullptr;
  engine::GameObject* containOpenBox = nullptr;
  engine::Text* textTotalSkis = nullptr;
  engine::Text* textTotalKeys = nullptr;
  engine::Text* textCoinPlay = nullptr;
  engine::Text* textScorePlay = nullptr;
  engine::Text* textXPointPlay = nullptr;
  engine::Text* textHighScore = nullptr;
  engine::GameObject* containMesItems = nullptr;
  engine::GameObject* containButtonBuy = nullptr;
  engine::GameObject* containEffectAddPoint = nullptr;
  // ClickPlayGame hides the menu, while containUIPlay is shown only by EndStartMove, so the start
  // move itself runs with neither switched on by these steps.
  engine::GameObject* containUIMenu = nullptr;
  engine::GameObject* containUIPlay = nullptr;
  engine::GameObject* panelShowEatItemsLeft = nullptr;
  engine::GameObject* panelShowEatItemsRight = nullptr;
  engine::GameObject* panelShowBuyItems = nullptr;
  // Needs a child named "TextXPoint", which is looked up by name.
  engine::GameObject* panelEffectAddPoint = nullptr;
  engine::GameObject* panelHighScoreNow = nullptr;
  engine::GameObject* panelViewEnemy = nullptr;
  // Needs the children "TextGuide", "ArrowGuide" and "IconItemBuy". EndStartMove reaches the guide
  // through Modules::panelGameGuide rather than through this field.
  engine::GameObject* panelGameGuide = nullptr;
  engine::GameObject* enemyLeft = nullptr;
  engine::GameObject* itemShoeLeft = nullptr;
  engine::GameObject* itemShoeRight = nullptr;
  engine::GameObject* itemMagnet = nullptr;
  engine::GameObject* itemRocket = nullptr;
  engine::GameObject* itemCable = nullptr;
  // EndStartMove hides this panel and panelChallenge first, then lets ShowMissionsChallenge bring
  // back those that have data, so neither carries over from an earlier run.
  engine::GameObject* panelMissions = nullptr;
  engine::GameObject* panelChallenge = nullptr;
  engine::GameObject* panelBonus = nullptr;
  engine::GameObject* panelCrackGlass = nullptr;
  engine::GameObject* panelFakeCity = nullptr;
  engine::Vec3 pointStartEnemyLeft;
  engine::Vec3 pointStartEnemyRight;
  engine::GameObject* mesSaveMeBox = nullptr;
  engine::GameObject* mesPauseGame = nullptr;
  engine::GameObject* mesCountTime = nullptr;
  engine::GameObject* mesNotEnoughKey = nullptr;
  engine::GameObject* mesSetting = nullptr;
  engine::GameObject* getSkisBox = nullptr;
  engine::GameObject* getKeysBox = nullptr;
  engine::GameObject* missionsBox = nullptr;
  engine::GameObject* challengeBox = nullptr;
  engine::GameObject* listLanguageBox = nullptr;
  engine::GameObject* rateBox = nullptr;
  engine::GameObject* shareFBBox = nullptr;
  engine::GameObject* inviteFBBox = nullptr;
  engine::GameObject* networkBox = nullptr;
  engine::GameObject* roomBox = nullptr;
  engine::GameObject* bonusFirstBox = nullptr;
  engine::GameObject* findOpponentsBox = nullptr;
  engine::GameObject* resultOnlineBox = nullptr;
  engine::GameObject* parSpeedFly = nullptr;
  engine::GameObject* parReborn = nullptr;
  engine::GameObject* parSkisCollider = nullptr;
  engine::GameObject* parentResultOnline = nullptr;
  engine::GameObject* panelBGEffectBonus = nullptr;
  engine::GameObject* panelTextEffectBonus = nullptr;
  engine::GameObject* panelTextEffectWinLose = nullptr;
  engine::GameObject* parentCam = nullptr;
  engine::Vec3 pointPoliceCar;
  engine::GameObject* policeCar = nullptr;
  engine::Text* textSkis = nullptr;
  engine::Text* textKey = nullptr;
  engine::Text* textNeedKeys = nullptr;
  engine::Text* textTotalKeySave = nullptr;
  engine::GameObject* butShareVideo = nullptr;
  engine::GameObject* parentSkis = nullptr;
  engine::GameObject* parentKey = nullptr;
  // Expected to carry a NewBtnStatus, which EndStartMove enables when play begins; without one the
  // button is left as it is.
  engine::GameObject* buttonPause = nullptr;

  // --- Touch input ---
  float minSwipeDistY = 50;
  engine::Vec2 startPos;
  // Starts far from any real screen position, so a first tap has no close neighbour to be paired
  // with.
  engine::Vec2 oldTap{-1000, -1000};
  float minSwipeDistX = 50;
  float originSwipeDistY = 50;
  float originSwipeDistX = 50;
  bool firstSwipe = false;
  std::string oldSwipe;

  int oldValueSkis = 0, oldValueKeys = 0;
  int maxTime = 5;
  int Runtime = 0;
  // SetupCharacterStart writes 1 here again at every start, so a different default would not
  // outlast the first run. It clears runTimeAniStart at the same time.
  float timeAniStart = 1;
  // True from SetupCharacterStart until EndStartMove, which is the span of the hero's run-in.
  bool mesAniStart = false;
  float runTimeAniStart = 0;
  // Where the hero stood before he was moved to his show point. EndStartMove puts him back exactly
  // here.
  engine::Vec3 pointHeroTarget;
  // Built from the chaser's own pointX and pointZNear with his current height, so it is only
  // refreshed when a chaser with a QeltoEnemyManager exists.
  engine::Vec3 pointEnemyLeftTarget;
  // Held as a reference that is resolved with Get() and tested at each use in the start sequence,
  // because the object may not be there.
  ObjectRef createEnemyLeft;
  ObjectRef carPolice;

  // --- Localized labels ---
  engine::Text* textTapToPlay = nullptr;
  engine::Text* textButMission = nullptr;
  engine::Text* textButChallenge = nullptr;
  engine::Text* textButUpVideo = nullptr;
  engine::Text* textButTopRun = nullptr;
  engine::Text* textButHero = nullptr;
  engine::Text* textButShop = nullptr;
  engine::Text* textButOnline = nullptr;
  engine::Text* textButApply = nullptr;
  engine::Text* textButCancel = nullptr;
  engine::Text* textFindOpponents = nullptr;
  engine::Text* textTitleBonusFirst = nullptr;
  engine::Text* textContentBonusFirst = nullptr;
  engine::Text* textButtonBonusFirst = nullptr;
  engine::Text* textNoteGetFreeKey = nullptr;
  engine::Text* textNoteGetFreeHover = nullptr;

  // The page lives in the scene and is never copied from a template, so it lists no references.
  static void RegisterMethods(engine::MethodTable<PageMainGame>& t);
  // A new Invoke, Send, trigger or child lookup by name has to be listed here as well, or the
  // check against the built scenes will not cover it.
  static void DeclareNames(engine::NameUses<PageMainGame>& n);

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  void ResetGame();
  void CreateCharacters();
  void CheckTapNow();
  void ShowRateBox();
  bool CheckNoMessageShow() const;
  // Leaves statusGame alone; only StartMainGame moves it to start. playAudio governs the tap sound
  // alone, and the start sound plays either way.
  void ClickPlayGame(bool playAudio);
  void StartMainGame();
  void SetupCharacterStart();
  // Runs after statusGame has become play, and restarts the hero and the chaser if they exist.
  void SetupCharacterPlay();
  void ShowMissionsChallenge();
  void CreateNewBtnItemBuys();
  void ReCreateNewBtnItemBuys();
  void CallNewBtnItemBuy(float pointX, float pointY, const SpriteRef& iconButton, int totalTime,
                         const std::string& codeItem);
  void UpdateNeedKeys(int total);
  void UpdateKeys();
  void ChangeAllLanguage();

  void ButtonPauseGameClick();
  void ButtonHeroClick();
  void ButtonRankingClick();
  void ButtonShopClick();
  void ButtonSkisMenuClick();
  void ButtonSettingClick();
  void ButtonMissionsClick();
  void ButtonKeyMenuClick();
  void ButtonRateClick();
  void ButtonChallengeClick();

  void EffectAddSkisKeys();
  void UpdateNewTotalSkis();
  void UpdateNewTotalKey();
  // Empty, but EndStartMove schedules it by name one second into play, so the method and its name
  // belong together with that call.
  void CheckAvatarEnemy() {}
  void UpdateAvatarEnemy() {}
  void AudoHideChallenge();
  void HideCarPolice();

  // Touch surface (press, held every frame, release) and the double-tap memory.
  void InputButtonDown();
  void InputButtonStay();
  void InputButtonUp();
  void ResetDoubleTap();

  // Can give null, so the start sequence tests the result before each use.
  QeltoHeroManager* Hero() const;

 private:
  // Closes the run-in and opens play. The hero must already have been through SetupCharacterStart,
  // since his final position comes from pointHeroTarget.
  void EndStartMove();
  void HandleKeys();
  void OpenPage(engine::GameObject* page, const char* pageBehaviourMethod);
  // The method name depends on the box: the skis, keys and pause boxes are declared with
  // "ShowMessageBox", the rate and settings boxes with "StartShowMessage".
  void OpenBox(engine::GameObject* box, const char* showMethod);
};

}  // namespace bruvask
