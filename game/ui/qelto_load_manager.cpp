// Loading and start-up.
#include "game/ui/qelto_load_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dressing/qelto_run_effect_panel.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

// --- QeltoLoadDataGame -------------------------------------------------------------

void QeltoLoadDataGame::RegisterReferences(engine::ReferenceList<QeltoLoadDataGame>& r) {
  r.Add(&QeltoLoadDataGame::listResources);
}

void QeltoLoadDataGame::Start() {
  engine::Time::SetTargetFrameRate(60);
  // (The screen's sleep is left to the system's setting: nothing to change here.)
  engine::Time::SetTimeScale(1);
  Modules::CountStart();
  Modules::LoadDataSave();
  // Only the holder object is published here; its contents are handed out by
  // QeltoListResourcesGame::Start.
  Modules::listResources = listResources;
}

// --- QeltoListResourcesGame -------------------------------------------------------

void QeltoListResourcesGame::RegisterReferences(engine::ReferenceList<QeltoListResourcesGame>& r) {
  r.Add(&QeltoListResourcesGame::textWaitAMoment);
}

void QeltoListResourcesGame::Start() {
  // What the content leaves empty keeps what the table already holds.
  if (!listIconLang.empty()) QeltoLocalization::listIconLang = listIconLang;
  if (!listFontLangB.empty()) QeltoLocalization::listFontLangB = listFontLangB;
  if (!listFontLangA.empty()) QeltoLocalization::listFontLangA = listFontLangA;
  if (!listIconItem.empty()) Modules::listIconItem = listIconItem;
  if (!listIconBonus.empty()) Modules::listIconBonus = listIconBonus;
  if (iconHeadStart) Modules::iconHeadStart = iconHeadStart;
  if (iconScoreBooster) Modules::iconScoreBooster = iconScoreBooster;
  if (iconAvatarNull) Modules::iconAvatarNull = iconAvatarNull;
  // Comes after the lists are published, because the font is read from the shared table and not
  // from this object. The label so gets a font even when the content left its own list empty.
  if (textWaitAMoment) {
    // A negative index turns into a huge size_t, so the one upper bound check covers both ends.
    const size_t i = static_cast<size_t>(Modules::indexLanguage);
    if (i < QeltoLocalization::listFontLangB.size()) ApplyFont(textWaitAMoment, QeltoLocalization::listFontLangB[i]);
    textWaitAMoment->SetText(Localized(QeltoLocalization::menuWaitMoment));
  }
  engine::Time::SetTargetFrameRate(60);
}

// --- QeltoLoadManager -------------------------------------------------------------

void QeltoLoadManager::RegisterMethods(engine::MethodTable<QeltoLoadManager>& t) {
  // Invoke finds its target by these strings, so renaming a step means changing the name here, in
  // DeclareNames and at the call.
  t.Add("CallStart", &QeltoLoadManager::CallStart);
  t.Add("CallRun", &QeltoLoadManager::CallRun);
  t.Add("CheckProgress", &QeltoLoadManager::CheckProgress);
  t.Add("NextScene", &QeltoLoadManager::NextScene);
}

void QeltoLoadManager::RegisterReferences(engine::ReferenceList<QeltoLoadManager>& r) {
  r.Add(&QeltoLoadManager::poolTerrains);
  r.Add(&QeltoLoadManager::poolOthers);
  r.Add(&QeltoLoadManager::imgProgress);
  r.Add(&QeltoLoadManager::effectPanel);
}

void QeltoLoadManager::DeclareNames(engine::NameUses<QeltoLoadManager>& n) {
  n.Invokes({"CallRun", "CheckProgress", "NextScene"});
}

// First link of the chain: publish the pools, wait timeBeforeBuild, then CallRun starts the build
// and CheckProgress polls it until NextScene loads the scene.
void QeltoLoadManager::CallStart() {
  // A pool kept from an earlier load stays published when this scene brings none.
  if (poolTerrains) Modules::poolTerrains = poolTerrains;
  if (poolOthers) Modules::poolOthers = poolOthers;
  Invoke("CallRun", timeBeforeBuild);
}

void QeltoLoadManager::CallRun() {
  // mesStart keeps a pool that is already under way from being started a second time.
  if (poolTerrains)
    if (auto* pool = poolTerrains->GetComponent<QeltoCreatePoolTerrains>(); pool && !pool->mesStart) pool->CallStart();
  // A first look at once: with nothing to build the change need not wait a step.
  CheckProgress();
}

float QeltoLoadManager::Progress() const {
  auto* pool = poolTerrains ? poolTerrains->GetComponent<QeltoCreatePoolTerrains>() : nullptr;
  // Without a pool to build (the plain track) there is nothing to wait for.
  if (!pool) return 1;
  // Completion is asked first and gives exactly 1 whatever the percentage says. Otherwise the
  // share is clamped, since it drives both the bar's fill and the colour blend.
  return pool->IsComplete() ? 1 : std::clamp(pool->GetPercent(), 0.0f, 1.0f);
}

// Polls by booking itself again every 0.02 seconds. The change needs both a full bar and
// contentReady, so the bar can stand full while other preparation is still going on.
void QeltoLoadManager::CheckProgress() {
  const float fill = Progress();
  if (imgProgress) {
    imgProgress->fillAmount = fill;
    imgProgress->color = engine::Lerp(colorStart, colorEnd, fill);
  }
  // An unset contentReady counts as done; the test must come first, as calling an empty
  // std::function throws.
  const bool ready = !contentReady || contentReady();
  if (fill >= 1 && ready) {
    // Set when the cover starts to close, not when the load starts: with the default timing
    // SceneChangeStarted turns true 1.2 seconds before LoadSceneAsync is called.
    changing_ = true;
    if (effectPanel) {
      effectPanel->SetActive(true);
      if (auto* cover = effectPanel->GetComponent<QeltoRunEffectPanel>()) cover->CallClose();
    }
    // The cover may close while the next scene loads, with no wait of its own.
    if (timeCoverClose > 0)
      Invoke("NextScene", timeCoverClose);
    else
      NextScene();
    // Leaves before the Invoke below, which ends the polling; going on would book the scene change
    // again at every step.
    return;
  }
  Invoke("CheckProgress", 0.02f);
}

void QeltoLoadManager::NextScene() {
  // Without a name this drops every pending call of the manager, so none fires while the scene
  // loads in the background.
  CancelInvoke();
  GetWorld().LoadSceneAsync(nameSceneLoad);
}

// --- QeltoTextLoading -------------------------------------------------------------

void QeltoTextLoading::RegisterMethods(engine::MethodTable<QeltoTextLoading>& t) {
  t.Add("CallStart", &QeltoTextLoading::CallStart);
  t.Add("UpdateText", &QeltoTextLoading::UpdateText);
}

void QeltoTextLoading::RegisterReferences(engine::ReferenceList<QeltoTextLoading>& r) {
  r.Add(&QeltoTextLoading::textLoading);
}

void QeltoTextLoading::DeclareNames(engine::NameUses<QeltoTextLoading>& n) { n.Invokes({"UpdateText"}); }

void QeltoTextLoading::CallStart() {
  // An empty translation keeps the words already in originText, "Loading" by default.
  if (const std::string& words = Localized(QeltoLocalization::topLoading); !words.empty()) originText = words;
  if (textLoading) {
    const size_t i = static_cast<size_t>(Modules::indexLanguage);
    if (i < QeltoLocalization::listFontLangA.size()) ApplyFont(textLoading, QeltoLocalization::listFontLangA[i]);
    textLoading->SetText(originText);
  }
  // UpdateText books itself again, so a second CallStart without this would leave two chains
  // running and the dots would advance twice as fast.
  CancelInvoke("UpdateText");
  numDots = 0;
  Invoke("UpdateText", 0.25f);
}

// Cycles through 0, 1, 2 and 3 dots. The text is rebuilt from originText each time, so dots never
// pile up; the first appears after 0.25 seconds and the later changes follow a second apart.
void QeltoTextLoading::UpdateText() {
  numDots = numDots >= 3 ? 0 : numDots + 1;
  if (textLoading) textLoading->SetText(originText + std::string(static_cast<size_t>(numDots), '.'));
  Invoke("UpdateText", 1);
}

// --- QeltoCheckActiveMain -----------------------------------------------------------

void QeltoCheckActiveMain::OnEnable() {
  if (engine::GameObject* pool = Modules::poolTerrains.Get()) pool->SetActive(true);
}

// Hides the pool without destroying it, so OnEnable can show the same segments again with no
// rebuild. With no pool published, both do nothing.
void QeltoCheckActiveMain::OnDisable() {
  if (engine::GameObject* pool = Modules::poolTerrains.Get()) pool->SetActive(false);
}

}  // namespace bruvask
