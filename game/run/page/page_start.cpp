// The main game page's start: the tap to play, the hero run in from his show point
// while the camera swings round, and the setup of the run once he is in place.
#include "game/run/page/page_main_game.h"

#include "game/ads/ad_control.h"
#include "game/meta/qelto_auto_hide.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

using engine::Vec3;

void PageMainGame::ClickPlayGame(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  Modules::PlayAudioClipFree(Modules::audioPoStart, false);
  // The trigger goes to the page's own object, whose animator holds the camera's menu loop and
  // start move.
  FireTrigger(gameObject(), "TriPlay");
  SetActiveIf(rateBox, false);
  SetActiveIf(containUIMenu, false);
  if (AdControl::control) AdControl::control->SetBannerVisible(false);
}

void PageMainGame::StartMainGame() {
  // The status changes before the characters are set up, so whatever SetupCharacterStart calls
  // already sees start.
  Modules::statusGame = StatusGame::start;
  SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
  Modules::PlayAudioClipFree(Modules::audioSurprise, false);
  QeltoHeroManager* hero = Hero();
  if (hero) {
    engine::GameObject* h = hero->gameObject();
    Modules::RemoveModelUseItem(h, "Skis");
    // Must be read before SetPosition below, or the run-in would end at the show point instead of
    // the hero's place on the road.
    pointHeroTarget = h->Position();
    // Without a show point the hero keeps his own x and z, and only his height is set to the
    // terrain's.
    Vec3 show = hero->pointShowHero ? hero->pointShowHero->Position() : pointHeroTarget;
    h->SetPosition({show.x, Modules::pointHeroTerrain, show.z});
    for (engine::GameObject* o : hero->listObjectHide)
      if (o) o->SetActive(false);
    hero->CallAniMenu(hero->aniOhNoMenu, 1, false);
  }
  // The duration and the elapsed time are reset before the flag is raised, so a second run does
  // not begin with the first one's elapsed time.
  timeAniStart = 1;
  runTimeAniStart = 0;
  mesAniStart = true;
  if (engine::GameObject* enemy = createEnemyLeft.Get())
    if (auto* em = enemy->GetComponent<QeltoEnemyManager>()) {
      // The chaser starts running at once; his target keeps his present height and changes only x
      // and z.
      em->CallAniMenu(em->aniRun, 1);
      pointEnemyLeftTarget = {em->pointX, enemy->Position().y, em->pointZNear};
    }
  // Scheduled by name and not tied to the end of the run-in. The car is looked up when the call
  // fires, so one that has gone by then is simply passed over.
  Invoke("HideCarPolice", 5);
}

void PageMainGame::EndStartMove() {
  mesAniStart = false;
  QeltoHeroManager* hero = Hero();
  // Snaps him to the saved point, so any remainder from moving in frame-sized steps does not shift
  // him off it.
  if (hero) hero->gameObject()->SetPosition(pointHeroTarget);
  Modules::statusGame = StatusGame::play;
  SetActiveIf(containUIPlay, true);
  if (buttonPause)
    if (auto* b = buttonPause->GetComponent<NewBtnStatus>()) b->Enable();
  CreateNewBtnItemBuys();
  SetupCharacterPlay();
  Invoke("CheckAvatarEnemy", 1);
  // Hidden before the branch below, so a guided run shows neither panel and a normal run shows
  // only those with data.
  SetActiveIf(panelMissions, false);
  SetActiveIf(panelChallenge, false);
  // The guide is on only for the exact text "YES"; any other value, including an empty one, takes
  // the missions branch. A guided run also turns the hoverbike off and sets the chaser's distance
  // to 2.
  if (Modules::gameGuide == "YES") {
    Modules::SetAllowHoverbike(false);
    if (engine::GameObject* guide = Modules::panelGameGuide.Get()) {
      guide->SetActive(true);
      if (auto* t = guide->FindChild("TextGuide")) SetLabel(t, Localized(QeltoLocalization::playSwipeLeft));
    }
    Modules::distanceEnemy = 2;
  } else {
    ShowMissionsChallenge();
  }
}

void PageMainGame::SetupCharacterPlay() {
  if (QeltoHeroManager* hero = Hero()) {
    hero->SetupShowMenu(0);
    hero->ReStart();
  }
  if (engine::GameObject* enemy = createEnemyLeft.Get())
    if (auto* em = enemy->GetComponent<QeltoEnemyManager>()) em->ReStart(false);
}


void PageMainGame::ShowMissionsChallenge() {
  // Empty data leaves the panel hidden, as EndStartMove left it.
  if (!Modules::dataMissionsUse.empty()) {
    Modules::UpdateValueMissions();
    SetActiveIf(panelMissions, true);
  }
  if (!Modules::dataChallengeUse.empty()) {
    Modules::UpdateValueChallenge();
    ShowForAWhile(panelChallenge);  // the word for two seconds
  }
}

void PageMainGame::HideCarPolice() { SetActiveIf(carPolice.Get(), false); }

}  // namespace bruvask
