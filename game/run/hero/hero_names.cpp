// What the hero calls, sends and finds by name, and the clip names in his fields:
// checked against every built scene so a typo fails a test, not a run.
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/name_contracts.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"

namespace bruvask {

void QeltoHeroManager::DeclareNames(engine::NameUses<QeltoHeroManager>& n) {
  n.Invokes({"UpdateXPoint", "RemoveGuide", "UpdateFarEnemy", "CheckCeintBlock", "ShowBoxSaveMe", "SetBackObjectFollow",
             "ResetJumpOnRamp", "SkisTimeUp", "CheckEffectBonusDone"});
  n.Sends("StartShowMessage", [](const QeltoHeroManager&) { return Modules::mesSaveMeBox; });
  n.SetsTrigger([](const QeltoHeroManager&) { return Modules::mesSaveMeBox; }, "TriOpen");
  n.Sends("Play", [](const QeltoHeroManager&) { return Modules::parSkisCollider; });
  // A capture tells the chaser the page copies from its template.
  n.Sends("SetNearFarPoint", [](const QeltoHeroManager&) -> engine::GameObject* {
    PageMainGame* page = FindPageMainGame();
    return page ? page->enemyLeft : nullptr;
  });
  // The board's side-hit clips, for boards whose model has them.
  n.MaySend("PlayLeft", [](const QeltoHeroManager& h) { return h.mySkis; });
  n.MaySend("PlayRight", [](const QeltoHeroManager& h) { return h.mySkis; });
  for (const char* child : {"TextGuide", "ArrowGuide", "IconItemBuy"})
    n.FindsChild([](const QeltoHeroManager&) { return Modules::panelGameGuide; }, child);
  // Clips are played by the names in the hero's fields; an empty name is a clip the
  // hero does not have, any other must be on his clip player.
  n.Checks([](const QeltoHeroManager& h, engine::NameChecker& check, const std::string& who) {
    if (!h.aniHero) return;
    auto one = [&](const Clip& clip) {
      if (!clip.empty() && !h.aniHero->HasClip(clip))
        check.Problem(who + " plays the clip \"" + clip + "\", which its clip player does not have");
    };
    for (const Clip* c :
         {&h.aniRunNormal, &h.aniRunMagnet, &h.aniRunSkis, &h.aniRunSkisMagnet, &h.aniRunRocket,
          &h.aniRunRocketMagnet, &h.aniRunCable, &h.aniRunCableMagnet, &h.aniRunJumper, &h.aniRunBonus,
          &h.aniLeftNormal, &h.aniRightNormal, &h.aniLeftMagnet, &h.aniRightMagnet, &h.aniLeftRocket,
          &h.aniRightRocket, &h.aniLeftRocketMagnet, &h.aniRightRocketMagnet, &h.aniLeftSkis, &h.aniRightSkis,
          &h.aniLeftSkisMagnet, &h.aniRightSkisMagnet, &h.aniLeftSkisWall, &h.aniRightSkisWall,
          &h.aniLeftSkisWallMagnet, &h.aniRightSkisWallMagnet, &h.aniFallNormal, &h.aniFallMagnet, &h.aniFallSkis,
          &h.aniFallSkisMagnet, &h.aniFallRocket, &h.aniFallJumper, &h.aniFallCable, &h.aniDieFront, &h.aniDieBack,
          &h.aniDieBackScene, &h.aniDieCatch, &h.aniMoveUp, &h.aniMoveDown, &h.aniDriver, &h.aniIdleMenu,
          &h.aniActionMenu, &h.aniOhNoMenu, &h.aniSideLeft, &h.aniSideRight, &h.aniCallSkis})
      one(*c);
    for (const ClipList* l :
         {&h.aniJumpPower, &h.aniJumpMagnetPower, &h.aniJumpSkisPower, &h.aniJumpSkisMagnetPower, &h.aniJumpNormal,
          &h.aniJumpMagnet, &h.aniJumpSkis, &h.aniJumpSkisMagnet, &h.aniDownNormal, &h.aniDownMagnet,
          &h.aniDownSkis, &h.aniDownSkisMagnet, &h.aniLeftCable, &h.aniRightCable, &h.aniLeftCableMagnet,
          &h.aniRightCableMagnet})
      for (const Clip& c : *l) one(c);
  });
}

}  // namespace bruvask
