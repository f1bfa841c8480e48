// The run's operations on the game state: reset, continue, game over, the
// first-time bonus and the head-start lock.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_control.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/qelto_panel_show_use_item.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/best_runs.h"
#include "game/state/modules.h"
#include "game/state/number_text.h"
#include "game/state/qelto_save_load_data.h"
#include "game/state/saturating.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

namespace {
QeltoHeroManager* MainHero() {
  engine::GameObject* h = Modules::mainCharacter.Get();
  return h ? h->GetComponent<QeltoHeroManager>() : nullptr;
}

void ClearUseFlags() {
  Modules::useSkis = Modules::usePower = Modules::useJumper = Modules::useXPoint = false;
  Modules::useMagnet = Modules::useRocket = Modules::useCable = Modules::useBonus = false;
}

// Shows a page root instead of the main game and starts it.
void OpenPageRoot(engine::GameObject* root) {
  if (!root) return;
  root->SetActive(true);
  SetActiveIf(Modules::containMainGame.Get(), false);
  if (auto* cam = root->FindChild("MainCamera")) cam->SendMessage("CallStart");
}
}  // namespace

void Modules::ResetGame() {
  speedGame = 0.78f;
  speedAddMoreUse = 1;
  allowUseHoverbike = true;
  distanceEnemy = 1;
  statusGame = StatusGame::menu;
  startBonusRoad = false;
  timePlayer = 0;
  coinPlayer = 0;
  scorePlayer = 0;
  xPointPlayer = 1;
  numberXpoint = 1;
  ClearUseFlags();
  timeSaveMe = 0;
  totalMysteryBox = 0;
  pitchCoin = 0.95f;
  oldTime = 0;
  showScorePlay = false;
  runGameOverEffect = false;
  getPointFirst = false;
  ResetMissions();
  ResetChallenge();
  SetActiveIf(panelCrackGlass.Get(), false);
  SetActiveIf(panelViewEnemy.Get(), false);
  SetActiveIf(panelBonus.Get(), false);
  SetActiveIf(panelBGEffectBonus.Get(), false);
  SetActiveIf(panelTextEffectBonus.Get(), false);
  SetActiveIf(panelTextEffectWinLose.Get(), false);
  SetActiveIf(parentResultOnline.Get(), false);
  if (gameGuide == "YES") {
    stepGuide = 0;
    if (engine::GameObject* guide = panelGameGuide.Get()) {
      for (engine::GameObject* c : guide->Children()) c->SetActive(true);
      if (auto* t = guide->FindChild("TextGuide")) SetLabel(t, "Swipe left");
      if (auto* arrow = guide->FindChild("ArrowGuide")) arrow->SetLocalEulerAngles({0, 0, 0});
      if (auto* icon = guide->FindChild("IconItemBuy"))
        if (auto* img = icon->GetComponent<engine::Image>()) img->SetEnabled(false);
    }
  }
  engine::World* world = engine::World::Current();
  for (engine::GameObject* parent : {containButtonBuy.Get(), containMesItems.Get()}) {
    if (!parent || !world) continue;
    std::vector<engine::GameObject*> old = parent->Children();
    for (engine::GameObject* c : old) {
      // The timer panels go back to their pool; the item buttons are made anew each run.
      if (auto* panel = c->GetComponent<QeltoPanelShowUseItem>())
        panel->Release();
      else
        world->Destroy(c);
    }
  }
  if (auto* t = textXPointPlay.Get()) t->SetText(PrefixedNumber('x', xPointPlayer));
  if (engine::GameObject* others = poolOthers.Get()) others->SendMessage("ResetAllItems");
  startViewOnline = false;
}

bool Modules::HandleReborn() {
  const int cost = 1 << std::min(timeSaveMe, 30);
  if (totalKey < cost) return false;
  totalKey -= cost;
  // Said before the save, so a log cut short by a kill never hides a spend the store has.
  engine::Log::Info("continue for ", cost, " key(s), ", totalKey, " left");
  SaveKey();
  QeltoHeroManager* hero = MainHero();
  if (hero) hero->ResetItemUse();
  RebornGame();
  if (hero) hero->ReStart();
  if (auto* par = parReborn.Get()) par->SendMessage("Play");
  PlayAudioClipFree(audioParReborn, false);
  if (hero) ClearRouteContentAround(hero->gameObject()->Position(), rangeReborn * speedGame);
  if (PageMainGame* page = FindPageMainGame())
    if (engine::GameObject* enemy = page->createEnemyLeft.Get())
      if (auto* em = enemy->GetComponent<QeltoEnemyManager>()) em->ReStart(false);
  if (hero) hero->statusHero = StatusHero::run;
  return true;
}

void Modules::RebornGame() {
  ClearUseFlags();
  speedAddMoreUse = 1;
  statusGame = StatusGame::play;
  distanceEnemy = 2;
  timeSaveMe += 1;
  SetActiveIf(panelCrackGlass.Get(), false);
  runGameOverEffect = false;
  getPointFirst = false;
}

void Modules::HandleGameOver() {
  CheckShowAds();
  const bool newBest = scorePlayer > totalScore;
  {
    // Where the route stands, the run's coins and the best score: all or none.
    QeltoSaveLoadData::SaveGroup group;
    UpdateIndexRunTerrain();
    totalCoin = SaturatingAdd(totalCoin, coinPlayer);
    SaveCoin();
    if (newBest) {
      totalScore = scorePlayer;
      SaveScore();
    }
    BankRunExtras();
  }
  showScorePlay = true;
  if (AdControl::control) AdControl::control->SetBannerVisible(true);
  if (newBest && containHighScore.Get()) {
    OpenPageRoot(containHighScore.Get());
  } else if (totalBoxPending >= 1 && containOpenBox.Get()) {
    nextPageOpenBox = "ShowAchievement";
    OpenPageRoot(containOpenBox.Get());
  } else {
    OpenPageRoot(containAchievement.Get());
  }
}

void Modules::BankRunExtras() {
  // The run's boxes wait in the store until they are opened, so neither a quit nor
  // a reset on the way to the box page loses them.
  if (totalMysteryBox > 0) {
    totalBoxPending = SaturatingAdd(totalBoxPending, totalMysteryBox);
    SaveBoxPending();
  }
  BestRuns::Record(scorePlayer, LocalClock::Now());
}

void Modules::ShowBonusFirst() {
  {
    // The coins, the board and the paid flag together, so the bonus is paid once.
    QeltoSaveLoadData::SaveGroup group;
    totalCoin = SaturatingAdd(totalCoin, 5000);
    SaveCoin();
    bool owned = false;
    for (const auto& code : listSkisUnlock) owned |= code == codeSkisReward;
    if (!owned) {
      listSkisUnlock.push_back(codeSkisReward);
      SaveListSkisUnlock();
    }
    bonusFirst = 1;
    SaveBonusWinFirst();
  }
  if (engine::GameObject* box = bonusFirstBox.Get()) {
    box->SetActive(true);
    FireTrigger(box, "TriOpen");
  } else {
    HandleGameOver();  // no pop-up to close: bank the run now rather than leave the player stuck
  }
}

void Modules::EndRunAfterCrash() {
  if (bonusFirst <= 0)
    ShowBonusFirst();
  else
    HandleGameOver();
}

void Modules::UpdateIndexRunTerrain() {
  PageMainGame* page = FindPageMainGame();
  auto* terrain = page ? page->gameObject()->GetComponent<QeltoTerrainManager>() : nullptr;
  if (!terrain) return;
  const engine::Vec4 point = terrain->GetPointRunTerrain();
  // A negative run index never overwrites the saved point.
  if (engine::RoundToInt(point.y) < 0) return;
  indexTypeTerrain = engine::RoundToInt(point.x);
  indexRunTerrain = engine::RoundToInt(point.y);
  pointRunTerrain = point.z;
  pointHeroTerrain = point.w;
  listCodeTerrain = terrain->listCodeTerrain;
  QeltoSaveLoadData::SaveGroup group;  // the five keys are one point
  SaveIndexTypeTerrain();
  SaveIndexRunTerrain();
  SavePointRunTerrain();
  SavePointHeroTerrain();
  SaveCodeRunTerrain();
}

void Modules::SetAllowHoverbike(bool valueSet) {
  if (allowUseHoverbike == valueSet) return;
  allowUseHoverbike = valueSet;
  engine::GameObject* buttons = containButtonBuy.Get();
  if (!buttons) return;
  for (engine::GameObject* b : buttons->Children()) {
    if (b->Name() != "headStart") continue;
    if (auto* lock = b->FindChild("IconLock")) {
      if (auto* img = lock->GetComponent<engine::Image>()) img->SetEnabled(!valueSet);
      for (engine::GameObject* c : lock->Children()) c->SetActive(!valueSet);
    }
  }
}

namespace {
// Made as the program starts: a name this long allocates, in play too.
const std::string kBannerRun = "TextEffectBonusRoadRun";
}  // namespace

void Modules::ShowMessageBonusRoad(int typeMessage) {
  engine::GameObject* banner = panelTextEffectBonus.Get();
  if (!banner) return;
  banner->SetActive(true);
  const auto& kids = banner->Children();
  if (kids.size() >= 2) {
    engine::GameObject* lines = kids[1];
    const std::vector<std::string>* texts[2] = {&QeltoLocalization::playBonus, &QeltoLocalization::playRoad};
    int line = 0;
    for (engine::GameObject* c : lines->Children()) {
      auto* t = c->GetComponent<engine::Text>();
      if (!t || line >= 2) continue;
      // The banner already holds its lines in the language shown: a copy would allocate in play.
      if (const std::string& want = Localized(*texts[line++]); t->text != want) t->SetText(want);
      const auto& fonts = QeltoLocalization::listFontLangA;
      if (indexLanguage >= 0 && static_cast<size_t>(indexLanguage) < fonts.size())
        ApplyFont(t, fonts[static_cast<size_t>(indexLanguage)]);
      t->gradientEnd = engine::Color{1, 0.59f, 0, 1};
    }
  }
  if (auto* anim = banner->GetComponent<engine::Animator>()) anim->Play(kBannerRun);
  oldTypeMessage = typeMessage;
}

}  // namespace bruvask
