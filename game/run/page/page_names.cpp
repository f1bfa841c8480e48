// What the main game page calls, sends and finds by name, including what the Modules
// helpers of the run send to the objects the page publishes: checked against every
// built scene so a typo fails a test, not a tap.
#include "engine/core/name_contracts.h"
#include "game/run/page/page_main_game.h"
#include "game/state/modules.h"

namespace bruvask {

void PageMainGame::DeclareNames(engine::NameUses<PageMainGame>& n) {
  using P = const PageMainGame&;
  n.Invokes({"EffectAddSkisKeys", "ShowRateBox", "HideCarPolice", "CheckAvatarEnemy", "UpdateNewTotalSkis",
             "UpdateNewTotalKey", "ResetDoubleTap"});

  // The pages opened from the menu start through their "MainCamera".
  for (engine::GameObject* PageMainGame::*root : {&PageMainGame::containHeroConstruct,
                                                  &PageMainGame::containAchievement, &PageMainGame::containShopItem,
                                                  &PageMainGame::containHighScore}) {
    n.FindsChild([root](P p) { return p.*root; }, "MainCamera");
    n.Sends("CallStart", [root](P p) -> engine::GameObject* {
      return p.*root ? (p.*root)->FindChild("MainCamera") : nullptr;
    });
  }
  // The menu's boxes and pop-ups.
  n.Sends("ShowMessageBox", [](P p) { return p.getSkisBox; });
  n.Sends("ShowMessageBox", [](P p) { return p.getKeysBox; });
  n.Sends("ShowMessageBox", [](P p) { return p.mesPauseGame; });
  // The back key closes these boxes as their X does.
  n.Sends("ButtonCloseClick", [](P p) { return p.getKeysBox; });
  n.Sends("ButtonCloseClick", [](P p) { return p.getSkisBox; });
  n.Sends("ButtonCloseClick", [](P p) { return p.missionsBox; });
  n.Sends("ButtonCloseClick", [](P p) { return p.challengeBox; });
  n.Sends("UpdateLanguage", [](P p) { return p.missionsBox; });
  n.Sends("UpdateLanguage", [](P p) { return p.challengeBox; });
  n.Sends("StartShowMessage", [](P p) { return p.rateBox; });
  n.Sends("StartShowMessage", [](P p) { return p.mesSetting; });
  // Boxes and effects open with their animators, when they have one.
  for (engine::GameObject* PageMainGame::*box :
       {&PageMainGame::getSkisBox, &PageMainGame::getKeysBox, &PageMainGame::missionsBox, &PageMainGame::challengeBox,
        &PageMainGame::rateBox, &PageMainGame::mesSetting, &PageMainGame::mesPauseGame,
        &PageMainGame::bonusFirstBox, &PageMainGame::panelBGEffectBonus})
    n.SetsTrigger([box](P p) { return p.*box; }, "TriOpen");
  // The camera's menu loop and its start move.
  n.SetsTrigger([](P p) { return p.gameObject(); }, "TriReset");
  n.SetsTrigger([](P p) { return p.gameObject(); }, "TriPlay");
  // Effects and helpers the run reaches through Modules.
  n.Sends("Stop", [](P p) { return p.parSpeedFly; });
  n.Sends("Play", [](P p) { return p.parReborn; });
  n.Sends("Disable", [](P p) { return p.butShareVideo; });
  n.Sends("ResetAllItems", [](P) { return Modules::poolOthers; });
  n.FindsChild([](P p) { return p.panelEffectAddPoint; }, "TextXPoint");
  // The height fog and the hero's shadow come with the scene dressing; without them
  // these calls do nothing.
  n.MaySend("ResetValue", [](P p) { return p.gameObject(); });
  n.MaySend("RemoveShadow", [](P) { return Modules::mainCharacter; });

  // The page itself is found by its path under the main game root.
  n.FindsPath([](P p) { return p.containMainGame; }, "parentCam/CamContent");
  for (const char* child : {"TextGuide", "ArrowGuide", "IconItemBuy"})
    n.FindsChild([](P p) { return p.panelGameGuide; }, child);
}

}  // namespace bruvask
