// The results page.
#include "game/ui/qelto_page_achievement.h"

#include <cstdio>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_control.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/run_util.h"
#include "game/state/best_runs.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"
#include "game/ui/page_switch.h"
#include "game/ui/qelto_effect_up_score.h"

namespace bruvask {

namespace {

// Row i shows run i, and both DeclareNames and FillBestRuns look rows up by these names. If kKept
// grows, names must be added too, or the extra entries are null pointers.
constexpr const char* kRowNames[BestRuns::kKept] = {"BestRun0", "BestRun1", "BestRun2", "BestRun3", "BestRun4",
                                                    "BestRun5", "BestRun6", "BestRun7", "BestRun8", "BestRun9"};

// Labels carrying a QeltoEffectUpScore count up to the value; others show it rounded at once, so a
// page works with or without the effect.
void CountUp(engine::Text* t, float value) {
  if (!t) return;
  if (auto* effect = t->gameObject()->GetComponent<QeltoEffectUpScore>())
    effect->StartEffect(value);
  else
    t->SetText(std::to_string(engine::RoundToInt(value)));
}

engine::GameObject* PageCamera(const ObjectRef& root) {
  engine::GameObject* r = root.Get();
  return r ? r->FindChild("MainCamera") : nullptr;
}

// Zero padding keeps the dates aligned in the rows. A normal date takes ten characters and the
// terminator, and snprintf cuts anything longer to fit the buffer.
std::string DateText(const BestRun& r) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", r.year, r.month, r.day);
  return buf;
}

}  // namespace

void QeltoPageAchievement::RegisterMethods(engine::MethodTable<QeltoPageAchievement>& t) {
  t.Add("CallStart", &QeltoPageAchievement::CallStart);
  t.Add("DoubleCoins", &QeltoPageAchievement::DoubleCoins);
  t.Add("CallReward", &QeltoPageAchievement::CallReward);
  t.Add("BlinkDoubleCoin", &QeltoPageAchievement::BlinkDoubleCoin);
  t.Add("ButtonPlayClick", &QeltoPageAchievement::ButtonPlayClick);
  t.Add("ButtonShopClick", &QeltoPageAchievement::ButtonShopClick);
  t.Add("ButtonGoHomeClick", &QeltoPageAchievement::ButtonGoHomeClick);
}

void QeltoPageAchievement::RegisterReferences(engine::ReferenceList<QeltoPageAchievement>& r) {
  r.Add(&QeltoPageAchievement::containPage);
  r.Add(&QeltoPageAchievement::heroStage);
  r.Add(&QeltoPageAchievement::textKey);
  r.Add(&QeltoPageAchievement::textCoin);
  r.Add(&QeltoPageAchievement::textHighScore);
  r.Add(&QeltoPageAchievement::textHighCoin);
  r.Add(&QeltoPageAchievement::doubleCoin);
  r.Add(&QeltoPageAchievement::fbScore);
  r.Add(&QeltoPageAchievement::panelLoadingB);
  r.Add(&QeltoPageAchievement::panelLoadingC);
  r.Add(&QeltoPageAchievement::panelLoadingD);
  r.Add(&QeltoPageAchievement::panelBestRuns);
  r.Add(&QeltoPageAchievement::mainCharacter);
  r.Add(&QeltoPageAchievement::textPlay);
  r.Add(&QeltoPageAchievement::textShop);
  r.Add(&QeltoPageAchievement::textHome);
  r.Add(&QeltoPageAchievement::textScore);
  r.Add(&QeltoPageAchievement::textBestScore);
  r.Add(&QeltoPageAchievement::textDoubleCoin);
  r.Add(&QeltoPageAchievement::textTopFriendA);
}

void QeltoPageAchievement::DeclareNames(engine::NameUses<QeltoPageAchievement>& n) {
  using P = const QeltoPageAchievement&;
  n.Invokes({"BlinkDoubleCoin"});
  n.Sends("CallStart", [](P) { return PageCamera(Modules::containShopItem); });
  n.MaySend("showRewardedAd", [](P) -> engine::GameObject* { return nullptr; });
  for (const char* row : kRowNames) n.FindsChild([](P p) { return p.panelBestRuns; }, row);
  n.FindsChild([](P p) { return p.panelBestRuns; }, "NoRuns");
}

void QeltoPageAchievement::OnDisable() {
  // Leaving the page ends its offer: a reward that arrives later pays nothing.
  CancelInvoke();
  rewardOpen_ = false;
  asked_ = false;
}

void QeltoPageAchievement::Update() {
  if (engine::Input::BackPressed()) {
    // Marks the press as used before leaving, so the page that opens next does not answer the same
    // press.
    engine::Input::UseBackPress();
    ButtonGoHomeClick();
  }
}

void QeltoPageAchievement::ChangeAllLanguage() {
  using T = QeltoLocalization;
  Caption(textPlay, T::menuPlay);
  Caption(textShop, T::menuShop);
  Caption(textHome, T::playGoHome);
  Caption(textScore, T::topScore);
  Caption(textDoubleCoin, T::topDoubleCoin);
  Caption(textTopFriendA, T::topMyBestRuns);
  Caption(textBestScore, T::topBest);
}

// Fills the page in one of two modes. After a run it shows that run's score and coins and opens
// the double-coins offer; otherwise it shows the saved totals with the offer closed.
void QeltoPageAchievement::CallStart() {
  ChangeAllLanguage();
  // The blink books itself again, so a chain left from an earlier call must end before a new one
  // starts.
  CancelInvoke("BlinkDoubleCoin");
  asked_ = false;
  float score = 0;
  float coins = 0;
  const bool afterRun = Modules::showScorePlay;
  if (afterRun) {
    score = Modules::scorePlayer;
    coins = static_cast<float>(Modules::coinPlayer);
    rewardOpen_ = true;
    // Sets the first colour pair, which BlinkDoubleCoin then recognises and swaps at once for the
    // second.
    SetDoubleCoinLook(true, false);
    BlinkDoubleCoin();
  } else {
    score = Modules::totalScore;
    coins = static_cast<float>(Modules::totalCoin);
    rewardOpen_ = false;
    SetDoubleCoinLook(false, false);
  }
  if (textKey) textKey->SetText(std::to_string(Modules::totalKey));
  if (textCoin) textCoin->SetText(std::to_string(Modules::totalCoin));
  CountUp(textHighScore, score);
  CountUp(textHighCoin, coins);
  if (fbScore) fbScore->SetText(std::to_string(engine::RoundToInt(Modules::totalScore)));
  ShowHero(afterRun);
  // The flag serves one opening: it was copied to afterRun above, and clearing it makes the next
  // opening show totals unless another run sets it again.
  Modules::showScorePlay = false;
  // The world, country and multiplayer rankings have no service behind them.
  SetActiveIf(panelLoadingB, false);
  SetActiveIf(panelLoadingC, false);
  SetActiveIf(panelLoadingD, false);
  FillBestRuns();
}

void QeltoPageAchievement::FillBestRuns() {
  if (!panelBestRuns) return;
  const std::vector<BestRun> runs = BestRuns::Load();
  // Walks all rows, not just the saved runs, so rows without a run are hidden. With three runs,
  // rows 0 to 2 show ranks 1 to 3 and the rest go dark.
  for (size_t i = 0; i < BestRuns::kKept; ++i) {
    engine::GameObject* row = panelBestRuns->FindChild(kRowNames[i]);
    if (!row) continue;
    row->SetActive(i < runs.size());
    if (i >= runs.size()) continue;
    SetLabel(row->FindChild("Rank"), std::to_string(i + 1));
    SetLabel(row->FindChild("Score"), std::to_string(runs[i].score));
    SetLabel(row->FindChild("Date"), DateText(runs[i]));
  }
  if (engine::GameObject* none = panelBestRuns->FindChild("NoRuns")) {
    none->SetActive(runs.empty());
    if (auto* t = none->GetComponent<engine::Text>()) Caption(t, QeltoLocalization::topNoRunsYet);
  }
}

// Replaces the hero on the stage: the last copy is destroyed first, then the template whose idHero
// equals codeHeroUse is copied under heroStage, or under containPage when no stage is set. If no
// template matches, the stage stays empty.
void QeltoPageAchievement::ShowHero(bool afterRun) {
  engine::World& world = GetWorld();
  if (engine::GameObject* old = mainCharacter.Get()) world.Destroy(old);
  // Cleared at once, because the returns below can leave without a new copy and the reference must
  // not keep pointing at the destroyed one.
  mainCharacter = {};
  engine::GameObject* parent = heroStage ? heroStage : containPage;
  if (!parent) return;
  for (const ObjectRef& ref : Modules::listHeroUse) {
    engine::GameObject* tmpl = ref.Get();
    auto* hm = tmpl ? tmpl->GetComponent<QeltoHeroManager>() : nullptr;
    if (!hm || hm->idHero != Modules::codeHeroUse) continue;
    // The dazed model after a run where there is one; the hero himself otherwise.
    engine::GameObject* model = afterRun && hm->modelIdelStun ? hm->modelIdelStun : tmpl;
    engine::GameObject* copy = world.Instantiate(*model, parent);
    if (!copy) return;
    mainCharacter = copy;
    copy->SetLocalPosition(pointShowHero);
    copy->SetLocalScale(scaleShowHero);
    copy->SetLocalEulerAngles({0, 180, 0});
    Modules::SetLayer(copy, "ZVB-Show", true);
    // Looked up on the copy, since the dazed model may lack the component; it is then shown
    // without a menu animation.
    if (auto* shown = copy->GetComponent<QeltoHeroManager>()) {
      shown->SetupShowMenu(2);
      shown->CallAniMenu(afterRun ? shown->aniOhNoMenu : shown->aniIdleMenu, 1, !afterRun);
    }
    return;
  }
}

// A button that cannot be clicked takes colorDisabled whatever blinkColours says, while the
// caption's colour follows blinkColours alone.
void QeltoPageAchievement::SetDoubleCoinLook(bool clickable, bool blinkColours) {
  if (!doubleCoin) return;
  doubleCoin->interactable = clickable;
  if (auto* img = doubleCoin->gameObject()->GetComponent<engine::Image>())
    img->color = clickable ? (blinkColours ? colorBlinkCoinB : colorBlinkCoinA) : colorDisabled;
  if (textDoubleCoin) textDoubleCoin->color = blinkColours ? colorBlinkTextB : colorBlinkTextA;
}

void QeltoPageAchievement::BlinkDoubleCoin() {
  if (!doubleCoin) return;
  auto* img = doubleCoin->gameObject()->GetComponent<engine::Image>();
  const bool toB = img && img->color == colorBlinkCoinA;
  SetDoubleCoinLook(true, toB);
  Invoke("BlinkDoubleCoin", 0.5f);
}

void QeltoPageAchievement::DoubleCoins() {
  // One request at a time, and only while the page still owes the offer: a second
  // tap before the advert shows asks for nothing.
  if (!rewardOpen_ || asked_) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Must be set before the branch below: CallReward(false) clears it again, and setting it
  // afterwards would leave the page refusing every later tap.
  asked_ = true;
  CancelInvoke("BlinkDoubleCoin");
  SetDoubleCoinLook(false, false);
  Modules::itemBonusViewAds = "DoubleCoins";
  if (AdControl::control && AdControl::control->RewardedReady()) {
    AdControl::control->showRewardedAd();
  } else {
    CallReward(false);  // no advert to show: the offer stays open
  }
}

// Settles a request made by DoubleCoins. An answer is ignored when the page is hidden or the offer
// is closed; a refusal brings the blinking button back, and a reward pays and closes the offer.
void QeltoPageAchievement::CallReward(bool obj) {
  if (!containPage || !containPage->ActiveInHierarchy() || !rewardOpen_) return;
  asked_ = false;
  if (!obj) {
    // No reward (no advert to show, or it was skipped): the offer stands.
    SetDoubleCoinLook(true, false);
    BlinkDoubleCoin();
    return;
  }
  // Closed before paying, so a second answer for the same offer stops at the first check and adds
  // nothing.
  rewardOpen_ = false;
  // Compares before adding, because signed overflow is undefined; coinPlayer must not be negative
  // for the subtraction to hold. With a total of 2147483600 and 100 coins the limit is 2147483547,
  // so the total is capped at 2147483647.
  Modules::totalCoin =
      Modules::totalCoin > 2147483647 - Modules::coinPlayer ? 2147483647 : Modules::totalCoin + Modules::coinPlayer;
  Modules::SaveCoin();
  Modules::PlayAudioClipFree(Modules::audioPrize, false);
  if (textCoin) textCoin->SetText(std::to_string(Modules::totalCoin));
  // Shows twice the run's coins although the total gains them once here: a run of 120 counts up to
  // 240 and adds 120 to totalCoin.
  CountUp(textHighCoin, 2.0f * static_cast<float>(Modules::coinPlayer));
  CancelInvoke("BlinkDoubleCoin");
  SetDoubleCoinLook(false, false);
}

void QeltoPageAchievement::ButtonPlayClick() {
  Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  BackToMainPage(containPage, true);
}

void QeltoPageAchievement::ButtonShopClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SwitchPage(containPage, Modules::containShopItem.Get());
}

// Update calls this for a back press as well, so the key and the button leave the page the same
// way, sound included.
void QeltoPageAchievement::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  BackToMainPage(containPage, false);
}

}  // namespace bruvask
