// Results page.
#include "game/ui/qelto_page_achievement.h"

#include "engine/ui/text.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

void QeltoPageAchievement::RegisterMethods(engine::MethodTable<QeltoPageAchievement>& t) {
  t.Add("CallStart", &QeltoPageAchievement::CallStart);
  t.Add("ButtonHomeClick", &QeltoPageAchievement::ButtonHomeClick);
  t.Add("ButtonPlayClick", &QeltoPageAchievement::ButtonPlayClick);
}

void QeltoPageAchievement::RegisterReferences(engine::ReferenceList<QeltoPageAchievement>& r) {
  r.Add(&QeltoPageAchievement::containPage);
  r.Add(&QeltoPageAchievement::textScore);
  r.Add(&QeltoPageAchievement::textCoin);
  r.Add(&QeltoPageAchievement::textBest);
  r.Add(&QeltoPageAchievement::textTitle);
  r.Add(&QeltoPageAchievement::textNewBest);
}

void QeltoPageAchievement::CallStart() {
  if (textScore) textScore->SetText(QeltoTerrainManager::ScoreText(Modules::scorePlayer));
  if (textCoin) textCoin->SetText(std::to_string(Modules::coinPlayer));
  if (textBest) textBest->SetText(QeltoTerrainManager::ScoreText(Modules::totalScore));
  if (textNewBest) textNewBest->gameObject()->SetActive(highScorePage);
  Modules::showScorePlay = false;
}

void QeltoPageAchievement::BackToMenu() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (containPage) containPage->SetActive(false);
  if (PageMainGame* page = FindPageMainGame()) page->ResetGame();
}

void QeltoPageAchievement::ButtonHomeClick() {
  Modules::autoTapPlay = false;
  BackToMenu();
}

void QeltoPageAchievement::ButtonPlayClick() {
  Modules::autoTapPlay = true;
  BackToMenu();
}

}  // namespace bruvask
