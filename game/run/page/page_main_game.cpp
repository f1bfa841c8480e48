// The main game page: its life cycle (creation, reset to the menu, the characters),
// its per-frame driver and the menu's languages. The menu buttons, the start move
// and the touch input have their own files beside this one.
#include <algorithm>
#include <string>
#include <vector>

#include "game/run/page/page_main_game.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/text.h"
#include "game/meta/qelto_missions_manager.h"
#include "game/run/hero/hero_catalogue.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "game/state/swipe_thresholds.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

using engine::Vec3;

// The names through which Invoke, InvokeRepeating, CancelInvoke and messages reach the page. They
// are plain strings: one that differs from its use elsewhere is not caught by the compiler.
void PageMainGame::RegisterMethods(engine::MethodTable<PageMainGame>& t) {
  t.Add("ResetGame", &PageMainGame::ResetGame);
  t.Add("CheckTapNow", &PageMainGame::CheckTapNow);
  t.Add("ShowRateBox", &PageMainGame::ShowRateBox);
  t.Add("ClickPlayGame", &PageMainGame::ClickPlayGame);
  t.Add("StartMainGame", &PageMainGame::StartMainGame);
  t.Add("ShowMissionsChallenge", &PageMainGame::ShowMissionsChallenge);
  t.Add("ReCreateNewBtnItemBuys", &PageMainGame::ReCreateNewBtnItemBuys);
  t.Add("ButtonPauseGameClick", &PageMainGame::ButtonPauseGameClick);
  t.Add("ButtonHeroClick", &PageMainGame::ButtonHeroClick);
  t.Add("ButtonRankingClick", &PageMainGame::ButtonRankingClick);
  t.Add("ButtonShopClick", &PageMainGame::ButtonShopClick);
  t.Add("ButtonSkisMenuClick", &PageMainGame::ButtonSkisMenuClick);
  t.Add("ButtonSettingClick", &PageMainGame::ButtonSettingClick);
  t.Add("ButtonMissionsClick", &PageMainGame::ButtonMissionsClick);
  t.Add("ButtonKeyMenuClick", &PageMainGame::ButtonKeyMenuClick);
  t.Add("ButtonRateClick", &PageMainGame::ButtonRateClick);
  t.Add("ButtonChallengeClick", &PageMainGame::ButtonChallengeClick);
  t.Add("EffectAddSkisKeys", &PageMainGame::EffectAddSkisKeys);
  t.Add("UpdateNewTotalSkis", &PageMainGame::UpdateNewTotalSkis);
  t.Add("UpdateNewTotalKey", &PageMainGame::UpdateNewTotalKey);
  t.Add("CheckAvatarEnemy", &PageMainGame::CheckAvatarEnemy);
  t.Add("AudoHideChallenge", &PageMainGame::AudoHideChallenge);
  t.Add("HideCarPolice", &PageMainGame::HideCarPolice);
  t.Add("ResetDoubleTap", &PageMainGame::ResetDoubleTap);
  t.Add("InputButtonDown", &PageMainGame::InputButtonDown);
  t.Add("InputButtonStay", &PageMainGame::InputButtonStay);
  t.Add("InputButtonUp", &PageMainGame::InputButtonUp);
}

// Looked up anew on each call because CreateCharacters destroys the hero and makes another. It can
// be null, so callers test it.
QeltoHeroManager* PageMainGame::Hero() const {
  engine::GameObject* hero = Modules::mainCharacter.Get();
  return hero ? hero->GetComponent<QeltoHeroManager>() : nullptr;
}

// Keeps the untouched swipe distances, connects the page to the sensitivity setting and publishes
// its objects through Modules. The originals are taken first because the callback overwrites
// minSwipeDistX and minSwipeDistY.
void PageMainGame::Awake() {
  originSwipeDistX = minSwipeDistX;
  originSwipeDistY = minSwipeDistY;
  SwipeThresholds& th = SwipeThresholds::MainGame();
  th.originSwipeDistX = originSwipeDistX;
  th.originSwipeDistY = originSwipeDistY;
  // Every later change of the sensitivity setting reaches the thresholds at once.
  th.onChanged = [this](float minX, float minY) {
    minSwipeDistX = minX;
    minSwipeDistY = minY;
  };
  // Marks whose callback is installed; OnDestroy compares it before clearing anything.
  th.listener = this;
  // Comes after the callback is set, so the values worked out here can already reach this page.
  Modules::UpdateValueSensitivity();

  // Static code in Modules, such as ResetGame and HandleGameOver, reaches the page's objects
  // through these references. They have to be filled before Start, whose ResetGame already reads
  // several of them.
  Modules::containMainGame = containMainGame;
  Modules::containHeroConstruct = containHeroConstruct;
  Modules::containAchievement = containAchievement;
  Modules::containShopItem = containShopItem;
  Modules::containHighScore = containHighScore;
  Modules::containOpenBox = containOpenBox;
  Modules::textCoinPlay = textCoinPlay;
  Modules::textScorePlay = textScorePlay;
  Modules::textXPointPlay = textXPointPlay;
  Modules::textHighScore = textHighScore;
  Modules::containMesItems = containMesItems;
  Modules::containButtonBuy = containButtonBuy;
  Modules::containEffectAddPoint = containEffectAddPoint;
  Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
  Modules::panelShowEatItemsRight = panelShowEatItemsRight;
  Modules::panelEffectAddPoint = panelEffectAddPoint;
  Modules::panelViewEnemy = panelViewEnemy;
  Modules::panelGameGuide = panelGameGuide;
  Modules::panelMissions = panelMissions;
  Modules::panelChallenge = panelChallenge;
  Modules::panelBonus = panelBonus;
  Modules::panelCrackGlass = panelCrackGlass;
  Modules::panelBGEffectBonus = panelBGEffectBonus;
  Modules::panelTextEffectBonus = panelTextEffectBonus;
  Modules::panelTextEffectWinLose = panelTextEffectWinLose;
  Modules::parSpeedFly = parSpeedFly;
  Modules::parReborn = parReborn;
  Modules::parSkisCollider = parSkisCollider;
  Modules::mesSaveMeBox = mesSaveMeBox;
  Modules::mesNotEnoughKey = mesNotEnoughKey;
  Modules::itemShoeLeft = itemShoeLeft;
  Modules::itemShoeRight = itemShoeRight;
  Modules::itemMagnet = itemMagnet;
  Modules::itemRocket = itemRocket;
  Modules::itemCable = itemCable;
  Modules::bonusFirstBox = bonusFirstBox;
  Modules::resultOnlineBox = resultOnlineBox;
  Modules::parentResultOnline = parentResultOnline;
  Modules::panelFakeCity = panelFakeCity;
  ChangeAllLanguage();
}

// The callback holds a pointer to this page, so it must be gone before the page is, or the next
// sensitivity change would call into freed memory.
void PageMainGame::OnDestroy() {
  SwipeThresholds& th = SwipeThresholds::MainGame();
  if (th.listener != this) return;  // a newer page listens now
  th.onChanged = nullptr;
  th.listener = nullptr;
}

void PageMainGame::Start() {
  InvokeRepeating("EffectAddSkisKeys", 2, 2);
  ResetGame();
}

// Takes the page back to the menu in a fixed order: the visible panels, the shared run state, the
// terrain and camera, then the characters that stand on that terrain. It runs from Start and can
// also be called by name.
void PageMainGame::ResetGame() {
  if (auto* par = Modules::parSpeedFly.Get()) par->SendMessage("Stop");
  Modules::SetStatusButShareVideo(butShareVideo);
  SetActiveIf(rateBox, false);
  SetActiveIf(containUIMenu, true);
  SetActiveIf(containUIPlay, false);
  if (auto* t = Modules::textCoinPlay.Get()) t->SetText("0");
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, gameObject());
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) {
    a->SetTrigger("TriReset");
    a->SetEnabled(true);
  }
  SetActiveIf(Modules::containMainGame.Get(), true);
  SetActiveIf(containHeroConstruct, false);
  SetActiveIf(containAchievement, false);
  SetActiveIf(containShopItem, false);
  SetActiveIf(containHighScore, false);
  SetActiveIf(containOpenBox, false);
  if (auto* m = missionsBox ? missionsBox->GetComponent<QeltoMissionsManager>() : nullptr) m->StartShowMessage(false);
  if (auto* c = challengeBox ? challengeBox->GetComponent<QeltoChallengeManager>() : nullptr)
    c->StartShowMessage(false);
  // These texts are written directly. The menu's own counters are brought up to date by
  // EffectAddSkisKeys.
  if (textTotalSkis) textTotalSkis->SetText(std::to_string(Modules::totalSkis));
  if (textTotalKeys) textTotalKeys->SetText(std::to_string(Modules::totalKey));
  // Sets the status to menu and clears the last run's values before anything new is created.
  Modules::ResetGame();
  // Must come before CreateCharacters, which hangs the police car under the first piece of
  // listShowTerrain.
  if (auto* terrain = gameObject()->GetComponent<QeltoTerrainManager>()) terrain->ResetTerrain();
  if (auto* cam = gameObject()->GetComponent<QeltoCameraManager>()) cam->CallStart();
  gameObject()->SendMessage("ResetValue");  // height fog
  CreateCharacters();
  // Last, because it may start a run at once and that needs the new characters in place.
  CheckTapNow();
}

// Replaces the hero, the police car and the enemy with fresh copies, destroying the old ones so
// that repeated resets do not pile them up. All three are placed relative to pointHeroTerrain, the
// ground height at which the route was left.
void PageMainGame::CreateCharacters() {
  engine::World& world = GetWorld();
  // Comes before codeHeroUse and codeSkisUse are read below to pick the templates.
  CheckChosenCodes();
  if (parentCam) parentCam->SetPosition({0, Modules::pointHeroTerrain, 0});
  // With pointHeroTerrain at 2 the camera's parent sits at 2 and the hero starts slightly above
  // the ground, at 2.3.
  const float h = Modules::pointHeroTerrain + 0.3f;
  if (engine::GameObject* old = Modules::mainCharacter.Get()) {
    // Sent before Destroy, while the hero is still there to receive it.
    old->SendMessage("RemoveShadow");
    world.Destroy(old);
  }
  // Takes the first template whose idHero is the chosen code and stops there, so a repeated id
  // cannot create two heroes. Empty references and templates without a hero manager are passed
  // over.
  for (const ObjectRef& ref : Modules::listHeroUse) {
    engine::GameObject* tmpl = ref.Get();
    auto* hm = tmpl ? tmpl->GetComponent<QeltoHeroManager>() : nullptr;
    if (!hm || hm->idHero != Modules::codeHeroUse) continue;
    engine::GameObject* hero = world.Instantiate(*tmpl, Modules::containMainGame.Get());
    Modules::mainCharacter = hero;
    if (hero) {
      hero->SetPosition({0, h, 0});
      hero->GetComponent<QeltoHeroManager>()->CallAniMenu(hm->aniActionMenu, 1, true);
    }
    break;
  }
  QeltoHeroManager* hero = Hero();
  // Set before SetModelUseItem below, which is given this template to put on the hero.
  if (hero) hero->mySkis = FindSkisTemplate(Modules::codeSkisUse);
  // A timer still pending for the old car would otherwise hide the new one.
  CancelInvoke("HideCarPolice");
  if (policeCar) {
    if (engine::GameObject* old = carPolice.Get()) world.Destroy(old);
    engine::GameObject* parent = nullptr;
    // The car becomes a child of the first terrain piece shown, or of the main game when the list
    // is empty. Its position is set after that, in world coordinates, so the choice of parent does
    // not shift it.
    if (auto* terrain = gameObject()->GetComponent<QeltoTerrainManager>(); terrain && !terrain->listShowTerrain.empty())
      parent = terrain->listShowTerrain.front();
    engine::GameObject* car = world.Instantiate(*policeCar, parent ? parent : Modules::containMainGame.Get());
    carPolice = car;
    if (car) car->SetPosition({pointPoliceCar.x, pointPoliceCar.y + Modules::pointHeroTerrain, pointPoliceCar.z});
  }
  if (hero) hero->PrepareItemModels();
  if (hero) Modules::SetModelUseItem(hero->gameObject(), hero->codeBody, hero->mySkis, "Skis", true);
  if (engine::GameObject* old = createEnemyLeft.Get()) world.Destroy(old);
  if (enemyLeft) {
    engine::GameObject* enemy = world.Instantiate(
        *enemyLeft,
        {pointStartEnemyLeft.x, pointStartEnemyLeft.y + Modules::pointHeroTerrain, pointStartEnemyLeft.z},
        engine::Quat::Identity(), Modules::containMainGame.Get());
    createEnemyLeft = enemy;
    if (auto* em = enemy ? enemy->GetComponent<QeltoEnemyManager>() : nullptr) em->CallAniMenu(em->aniIdleStart, 1);
  }
}

// Decides what follows a reset: an immediate run when one was asked for, otherwise perhaps the
// rating box.
void PageMainGame::CheckTapNow() {
  if (Modules::autoTapPlay) {
    // Cleared before the run starts, so the request serves once and the next reset stays in the
    // menu.
    Modules::autoTapPlay = false;
    ClickPlayGame(false);
    return;
  }
  // Asked from a totalUseGame of 3 on, and only while clickRate is still 0. The one second delay
  // lets the menu appear first.
  if (Modules::totalUseGame >= 3 && Modules::clickRate == 0) Invoke("ShowRateBox", 1);
}

// Checks everything again when the delay ends, because by then the player may have started a run,
// opened another page or opened a box.
void PageMainGame::ShowRateBox() {
  if (Modules::statusGame != StatusGame::menu) return;
  engine::GameObject* main = Modules::containMainGame.Get();
  if (!main || !main->ActiveInHierarchy() || !containUIMenu || !containUIMenu->ActiveInHierarchy()) return;
  if (CheckNoMessageShow()) ButtonRateClick();
}

// Answers whether the page is free of boxes. One that is null or sits under a hidden parent counts
// as closed. Return, the back press, the pause on lost focus and the rating box all rely on this
// list, so a new box has to be added here to hold them back.
bool PageMainGame::CheckNoMessageShow() const {
  for (engine::GameObject* box : {mesSetting, mesPauseGame, mesSaveMeBox, mesNotEnoughKey, getSkisBox, getKeysBox,
                                  missionsBox, challengeBox, listLanguageBox, mesCountTime, rateBox, shareFBBox,
                                  inviteFBBox, networkBox, roomBox, findOpponentsBox, bonusFirstBox, resultOnlineBox})
    if (box && box->ActiveInHierarchy()) return false;
  return true;
}


// Runs in a fixed order each frame: the pause on lost focus, the stop while time stands still, the
// back press, the keys, and last the opening move of hero and enemy.
void PageMainGame::Update() {
  // Leaving the window or minimising it pauses a run, as a phone call would.
  if (engine::Input::FocusChanged() && (!engine::Input::HasFocus() || engine::Input::IsMinimized()) &&
      Modules::statusGame == StatusGame::play && engine::Time::timeScale() != 0 && CheckNoMessageShow())
    ButtonPauseGameClick();
  // While time stands still neither back nor keys are handled here, and the opening move keeps its
  // progress until time runs again.
  if (engine::Time::timeScale() == 0) {
    InputButtonUp();
    return;
  }
  if (engine::Input::BackPressed()) {
    if (!CheckNoMessageShow()) {
      // The menu's boxes that have no back handling of their own close on it, as
      // their X does.
      if (Modules::statusGame == StatusGame::menu)
        for (engine::GameObject* box : {getKeysBox, getSkisBox, missionsBox, challengeBox})
          if (box && box->ActiveInHierarchy()) {
            // Marked as used before the box is told to close, so nothing else acts on the same
            // press. The loop then stops: one press closes one box, the first active one in the
            // list.
            engine::Input::UseBackPress();
            box->SendMessage("ButtonCloseClick");
            break;
          }
      // The press stays unused when none of those four boxes took it, which leaves it to the open
      // box's own handling. The keys and the opening move are also skipped for this frame.
      return;
    }
    if (Modules::statusGame == StatusGame::play) {
      engine::Input::UseBackPress();  // the pause card opened now must not take it too
      ButtonPauseGameClick();
    } else if (Modules::statusGame == StatusGame::menu) {
      engine::Input::UseBackPress();
      ButtonSettingClick();
    }
  }
  HandleKeys();
  // The opening move ends by time, not by arrival: hero and enemy approach their targets until
  // runTimeAniStart reaches timeAniStart. The time is added after the step, so the frame that
  // reaches the limit still moves them and EndStartMove comes on the next one.
  if (mesAniStart) {
    if (runTimeAniStart < timeAniStart) {
      // 7.5 units a second whatever the frame rate: a frame of 0.02 seconds moves each by 0.15 at
      // most, and MoveTowards does not pass the target.
      const float step = 7.5f * engine::Time::deltaTime();
      auto moveTowards = [step](engine::GameObject* o, Vec3 target) {
        o->SetPosition(engine::MoveTowards(o->Position(), target, step));
      };
      if (QeltoHeroManager* hero = Hero()) moveTowards(hero->gameObject(), pointHeroTarget);
      if (engine::GameObject* enemy = createEnemyLeft.Get()) moveTowards(enemy, pointEnemyLeftTarget);
      runTimeAniStart += engine::Time::deltaTime();
    } else {
      EndStartMove();
    }
  }
}


// Applies the current language to the page's texts. Awake calls it once, and it can be called
// again after a change, since it sets fonts and texts anew and keeps nothing from the last call.
void PageMainGame::ChangeAllLanguage() {
  // A negative index turns into a huge unsigned value, so the size tests below reject it along
  // with one past the end, and the text keeps its font.
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  auto fontA = [&](engine::Text* t) {
    if (t && i < QeltoLocalization::listFontLangA.size()) ApplyFont(t, QeltoLocalization::listFontLangA[i]);
  };
  auto fontB = [&](engine::Text* t) {
    if (t && i < QeltoLocalization::listFontLangB.size()) ApplyFont(t, QeltoLocalization::listFontLangB[i]);
  };
  // Sets the font before the text. The flag picks the second font list, used here for the longer
  // notes; the other labels take the first.
  auto label = [&](engine::Text* t, const std::vector<std::string>& list, bool noteFont) {
    if (!t) return;
    noteFont ? fontB(t) : fontA(t);
    t->SetText(Localized(list));
  };
  label(textTapToPlay, QeltoLocalization::menuTapToPlay, false);
  label(textButMission, QeltoLocalization::menuMissions, false);
  label(textButChallenge, QeltoLocalization::menuChallenge, false);
  label(textButUpVideo, QeltoLocalization::menuUpVideo, false);
  label(textButTopRun, QeltoLocalization::menuTopRun, false);
  label(textButHero, QeltoLocalization::menuHero, false);
  label(textButShop, QeltoLocalization::menuShop, false);
  // Font only: this label's words are not taken from the language lists here.
  fontA(textButOnline);
  label(textButApply, QeltoLocalization::menuApply, false);
  label(textButCancel, QeltoLocalization::menuCancel, false);
  label(textFindOpponents, QeltoLocalization::menuFindOpponents, false);
  label(textTitleBonusFirst, QeltoLocalization::playBonusTitle, false);
  label(textContentBonusFirst, QeltoLocalization::playBonusContent, true);
  label(textButtonBonusFirst, QeltoLocalization::playBonusButton, false);
  label(textNoteGetFreeKey, QeltoLocalization::menuGetFreeKey, true);
  label(textNoteGetFreeHover, QeltoLocalization::menuGetFreeHover, true);
  // Font only, because UpdateNeedKeys writes these words together with the number of keys.
  fontA(textNeedKeys);
  // The guide's words depend on the step it has reached, so only their font changes here and the
  // current instruction stays.
  if (panelGameGuide)
    if (auto* g = panelGameGuide->FindChild("TextGuide"))
      if (auto* t = g->GetComponent<engine::Text>()) fontA(t);
}

}  // namespace bruvask
