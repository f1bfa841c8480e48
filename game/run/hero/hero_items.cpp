// The hoverboard and the continue: calling a board on a double tap (with the
// first-run guide step), the board absorbing a crash, and clearing what a crash left
// on at a continue. The timed power-ups themselves are in hero_powerups.cpp.
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/qelto_panel_show_use_item.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

void QeltoHeroManager::UseSkis() {
  if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis() || Modules::totalSkis < 1)
    return;
  if (Modules::gameGuide == "YES" && Modules::stepGuide == 4) {
    Modules::stepGuide = 5;
    // The guide's last step is the head-start button; without one on screen it ends here.
    bool headStartButton = false;
    if (engine::GameObject* buttons = Modules::containButtonBuy.Get())
      for (engine::GameObject* b : buttons->Children()) headStartButton |= b->Name() == "headStart";
    if (Modules::totalHeadStart >= 1 && headStartButton) {
      Modules::SetAllowHoverbike(true);
      SetGuide(Localized(QeltoLocalization::playUseHoverbike), {}, true);
      if (auto* panel = Modules::panelGameGuide.Get())
        if (auto* icon = panel->FindChild("IconItemBuy"))
          if (auto* img = icon->GetComponent<engine::Image>()) img->SetEnabled(true);
    } else {
      SetGuide(Localized(QeltoLocalization::playBeginMove), {}, true);
      Modules::gameGuide = "NO";
      Modules::SaveGameGuide();
      Invoke("RemoveGuide", 1.0f);
    }
  }
  if (Modules::gameGuide == "YES" && Modules::stepGuide != 5) return;
  Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
  // Its timer panel counts the board's time and ends it; it shows the stock left after this one.
  if (const auto& icons = Modules::listIconItem; !icons.empty())
    Modules::SetPanelShowItem(TypeItems::hoverboard, icons[0]);
  else
    Modules::SetPanelShowItem(TypeItems::hoverboard, {});
  Modules::useSkis = true;
  Modules::totalSkis -= 1;
  Modules::SaveSkis();
  if (!skisNow) skisNow = Modules::SetModelUseItem(gameObject(), codeBody, mySkis, "Skis", true);
  if (HasClip(aniCallSkis)) {
    if (typeAniRun == TypeAniRun::runNormal) typeAniRun = TypeAniRun::runSkis;
    if (typeAniRun == TypeAniRun::runMagnet) typeAniRun = TypeAniRun::runSkisMagnet;
    CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1, 0, -1);
  } else {
    RemoveSpeedSlow();
    if (typeAniRun == TypeAniRun::runNormal) {
      typeAniRun = TypeAniRun::runSkis;
      CallAniNew(aniRunSkis, TypeAniRun::runSkis, false, 1, 0, -1);
    } else if (typeAniRun == TypeAniRun::runMagnet) {
      typeAniRun = TypeAniRun::runSkisMagnet;
      CallAniNew(aniRunSkisMagnet, TypeAniRun::runSkisMagnet, false, 1, 0, -1);
    }
  }
  ResetDown(false, false);
}

void QeltoHeroManager::SkisTimeUp() {
  if (!Modules::useSkis) return;
  // A board that ends early (it took a crash or a capture) ends now; its panel closes
  // without ending anything more, so it cannot cut short the next board called.
  CancelInvoke("SkisTimeUp");
  if (engine::GameObject* contain = Modules::containMesItems.Get())
    for (engine::GameObject* c : contain->Children())
      if (auto* panel = c->GetComponent<QeltoPanelShowUseItem>();
          panel && QeltoPanelShowUseItem::InUse(c) && panel->codeItemNow == TypeItems::hoverboard)
        panel->RemovePanel(false);
  Modules::useSkis = false;
  if (skisNow) {
    skisNow->SetActive(false);  // kept on his feet hidden for the next board
    skisNow = nullptr;
  }
  if (typeAniRun == TypeAniRun::runSkis) typeAniRun = TypeAniRun::runNormal;
  if (typeAniRun == TypeAniRun::runSkisMagnet) typeAniRun = TypeAniRun::runMagnet;
  if (Modules::statusGame == StatusGame::play && doneJumpHero && !checkFalling) PlayRunClip();
}

void QeltoHeroManager::RebornSkis() {
  if (auto* par = Modules::parSkisCollider.Get()) par->SendMessage("Play");
  Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
  engine::GameObject* hero = Modules::mainCharacter.Get();
  if (!hero) hero = gameObject();
  ClearRouteContentAround(hero->Position(), Modules::rangeReborn * Modules::speedGame);
  SkisTimeUp();
  Modules::distanceEnemy = 2;
  statusHero = StatusHero::run;
}

void QeltoHeroManager::ResetItemUse() {
  for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
    Modules::RemoveModelUseItem(gameObject(), name);
  skisNow = nullptr;
  skisHide = nullptr;
  // A crash in mid-flight never reaches the fall that ends the flight: its speed-up,
  // trail and wide collider must not ride on into the continued run.
  RemoveEffectItemFly();
  if (Modules::useXPoint) {
    Modules::xPointPlayer -= Modules::numberXpoint;
    UpdateXPoint();
  }
}

}  // namespace bruvask
