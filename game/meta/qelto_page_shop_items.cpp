// The shop page and its buttons.
#include "game/meta/qelto_page_shop_items.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/meta/shop_rules.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"
#include "game/ui/page_switch.h"
#include "game/ui/qelto_effect_up_score.h"

namespace bruvask {

namespace {

using T = QeltoLocalization;

// Runs the shop page: item buttons and upgrade buttons hand their code and price to ShopRules,
// then turn its answer into sounds, new totals or a refusal note. The refusal lasts a second,
// after which a delayed call by name to ReturnValueTotal restores the row, and closing the page
// early restores it at once. Rows read live counters and levels from Modules, so LoadDataNow can
// be called again whenever those change. The page itself fills captions, coins, keys and rows in
// CallStart, swaps its two panels, and leads to the main, achievement or mystery-box page.
engine::GameObject* PageCamera(const ObjectRef& root) {
  engine::GameObject* r = root.Get();
  return r ? r->FindChild("MainCamera") : nullptr;
}

std::string TotalLine(int count) { return Localized(T::shopTotal) + " " + std::to_string(count); }

// What an item row's note says at rest.
std::string ItemNote(int codeItem) {
  // The chest box has no counter in ShopRules, so it is tested first and gets a usage hint;
  // otherwise it would fall through to the empty note.
  if (codeItem == ShopRules::kChestBox) return Localized(T::shopUseRight);
  // CounterOf gives null for coins too, so their total is read directly.
  if (codeItem == 0) return TotalLine(Modules::totalCoin);
  // An unknown code has no counter and ends in an empty string, which LoadDataNow below treats as
  // "leave the label alone".
  if (const int* counter = ShopRules::CounterOf(codeItem)) return TotalLine(*counter);
  return {};
}

void ShowCoins(engine::Text* t) {
  if (t) t->SetText(std::to_string(Modules::totalCoin));
}

}  // namespace

// --- NewBtnBuyItem ---------------------------------------------------------------

void NewBtnBuyItem::RegisterMethods(engine::MethodTable<NewBtnBuyItem>& t) {
  // The delayed restore is started, looked up and cancelled by this string, so the name here must
  // match the one given to Invoke, IsInvoking and CancelInvoke.
  t.Add("ButtonClick", &NewBtnBuyItem::ButtonClick);
  t.Add("ReturnValueTotal", &NewBtnBuyItem::ReturnValueTotal);
}

void NewBtnBuyItem::RegisterReferences(engine::ReferenceList<NewBtnBuyItem>& r) {
  r.Add(&NewBtnBuyItem::textCost);
  r.Add(&NewBtnBuyItem::textNote);
  r.Add(&NewBtnBuyItem::textCoin);
}

void NewBtnBuyItem::DeclareNames(engine::NameUses<NewBtnBuyItem>& n) {
  n.Invokes({"ReturnValueTotal"});
  // Only a chest box purchase opens the mystery-box page, so this target concerns just one of the
  // item codes.
  n.MaySend("CallStart", [](const NewBtnBuyItem&) { return PageCamera(Modules::containOpenBox); });
}

// Stores the note's resting colour once. A capture made while a refusal is showing would take
// colorNotCoin for the resting colour, and the note would stay tinted after the restore.
void NewBtnBuyItem::Remember() {
  if (remembered_) return;
  remembered_ = true;
  if (textNote) noteColor_ = textNote->color;
}

void NewBtnBuyItem::Start() {
  Remember();
  if (textCost) textCost->SetText(std::to_string(price));
}

void NewBtnBuyItem::OnDisable() {
  // A refusal still on show when the page closes is over.
  if (IsInvoking("ReturnValueTotal")) {
    // The restore is run directly instead of waiting for its timer, so the row has its total and
    // colour back when the page is next opened.
    CancelInvoke("ReturnValueTotal");
    ReturnValueTotal();
  }
}

// Buys one unit and shows the outcome. The purchase is complete and saved when BuyItem returns;
// what follows only updates the display or changes page.
void NewBtnBuyItem::ButtonClick() {
  // Start calls this as well; whichever runs first takes the colour, before the refusal branch
  // below can change it.
  Remember();
  if (textNote) CaptionText(textNote, textNote->text, true);
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (codeItem == 1) engine::Log::Info("Buy Key");
  const BuyResult result = ShopRules::BuyItem(codeItem, price);
  // An item that is not for sale gives no note and no refusal sound, only the button click already
  // played.
  if (result == BuyResult::notForSale) return;
  if (result != BuyResult::bought) {
    if (codeItem == 1) engine::Log::Info("No money");
    Modules::PlayAudioClipFree(Modules::audioRefuse, false);
    CaptionText(textNote, Localized(result == BuyResult::notEnoughCoins ? T::shopNotEnough : T::shopMaxNumber), true);
    if (textNote) textNote->color = colorNotCoin;
    // A repeated refusal restarts the second. With taps at 0 s and 0.8 s the note stays until 1.8
    // s; without the cancel, the first timer would clear it at 1 s.
    CancelInvoke("ReturnValueTotal");
    Invoke("ReturnValueTotal", 1);
    return;
  }
  Modules::PlayAudioClipFree(Modules::audioBuyItem, false);
  ShowCoins(textCoin);
  if (codeItem == ShopRules::kChestBox) {
    // Set before the switch, so the value is already in place when the mystery-box page comes up.
    Modules::nextPageOpenBox = "ShopItems";
    SwitchPage(Modules::containShopItem.Get(), Modules::containOpenBox.Get());
    return;
  }
  // A purchase within a second of a refusal drops the pending restore and does its work now, so
  // the new total replaces the refusal text at once.
  CancelInvoke("ReturnValueTotal");
  ReturnValueTotal();
}

// Puts back both text and colour. The total is read afresh from the counter, so the same method
// serves after a refusal and after a purchase.
void NewBtnBuyItem::ReturnValueTotal() {
  if (!textNote) return;
  textNote->SetText(ItemNote(codeItem));
  textNote->color = noteColor_;
}

// --- NewBuyItemController -----------------------------------------------------------

void NewBuyItemController::RegisterMethods(engine::MethodTable<NewBuyItemController>& t) {
  t.Add("LoadDataNow", &NewBuyItemController::LoadDataNow);
}

void NewBuyItemController::RegisterReferences(engine::ReferenceList<NewBuyItemController>& r) {
  r.Add(&NewBuyItemController::textTotal);
}

// Also called by Start and by the page's ChangeAllLanguage. With an empty note, the text set in
// the content stays.
void NewBuyItemController::LoadDataNow() {
  if (!textTotal) return;
  const std::string note = ItemNote(codeItem);
  if (!note.empty()) CaptionText(textTotal, note, true);
}

// --- QeltoUpgradesController --------------------------------------------------------

void QeltoUpgradesController::RegisterMethods(engine::MethodTable<QeltoUpgradesController>& t) {
  t.Add("LoadDataNow", &QeltoUpgradesController::LoadDataNow);
}

void QeltoUpgradesController::RegisterReferences(engine::ReferenceList<QeltoUpgradesController>& r) {
  r.Add(&QeltoUpgradesController::textCost);
  r.Add(&QeltoUpgradesController::textNote);
  r.Add(&QeltoUpgradesController::progressBox);
}

void QeltoUpgradesController::Start() {
  LoadDataNow();
  // The note is used only for refusals and starts hidden; at rest the row shows its level bar.
  SetActiveIf(textNote ? textNote->gameObject() : nullptr, false);
}

// Derives price and bar from the stored level, so it must run again after each upgrade. An unknown
// code leaves the row as it is. At level 0 the price is 500, at level 3 it is 250 x 16 = 4000.
void QeltoUpgradesController::LoadDataNow() {
  const int* level = ShopRules::LevelOf(codeItem);
  if (!level) return;
  price = ShopRules::UpgradePrice(*level);
  if (textCost) textCost->SetText(std::to_string(price));
  // The cast keeps the fraction: level 3 of 6 fills 0.5, where integer division would give 0. A
  // maximum of 0 or less shows a full bar instead of dividing by it.
  if (progressBox)
    progressBox->fillAmount = Modules::maxLevelItem > 0 ? static_cast<float>(*level) / Modules::maxLevelItem : 1;
}

// --- NewBtnUpgradesItem ------------------------------------------------------------

void NewBtnUpgradesItem::RegisterMethods(engine::MethodTable<NewBtnUpgradesItem>& t) {
  t.Add("ButtonClick", &NewBtnUpgradesItem::ButtonClick);
  t.Add("ReturnValueTotal", &NewBtnUpgradesItem::ReturnValueTotal);
}

void NewBtnUpgradesItem::RegisterReferences(engine::ReferenceList<NewBtnUpgradesItem>& r) {
  r.Add(&NewBtnUpgradesItem::textCost);
  r.Add(&NewBtnUpgradesItem::textNote);
  r.Add(&NewBtnUpgradesItem::textCoin);
  r.Add(&NewBtnUpgradesItem::progressBox);
  r.Add(&NewBtnUpgradesItem::row);
}

void NewBtnUpgradesItem::DeclareNames(engine::NameUses<NewBtnUpgradesItem>& n) { n.Invokes({"ReturnValueTotal"}); }

// Takes the note's resting colour once. ButtonClick calls it again, and the flag makes the repeat
// harmless even while the note has the error colour.
void NewBtnUpgradesItem::Start() {
  if (!remembered_ && textNote) noteColor_ = textNote->color;
  remembered_ = true;
}

void NewBtnUpgradesItem::OnDisable() {
  if (IsInvoking("ReturnValueTotal")) {
    CancelInvoke("ReturnValueTotal");
    ReturnValueTotal();
  }
}

// Buys the next level at the row's own price. Without a row there is no price to charge, so the
// tap ends after the click sound.
void NewBtnUpgradesItem::ButtonClick() {
  Start();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!row) return;
  row->LoadDataNow();  // the price of the level the player sees, never a label's text
  const BuyResult result = ShopRules::BuyUpgrade(codeItem, row->price);
  if (result == BuyResult::notForSale) return;
  if (result != BuyResult::bought) {
    Modules::PlayAudioClipFree(Modules::audioRefuse, false);
    ShowError(Localized(result == BuyResult::notEnoughCoins ? T::shopNotEnough : T::shopMaxLevel));
    return;
  }
  Modules::PlayAudioClipFree(Modules::audioBuyItem, false);
  ShowCoins(textCoin);
  // The level has gone up, so the row needs its next price and longer bar: after the step from
  // level 0 to 1 the price shown goes from 500 to 1000.
  row->LoadDataNow();
}

// The note takes the level bar's place for a second: the bar is hidden while the message shows,
// and ReturnValueTotal swaps them back.
void NewBtnUpgradesItem::ShowError(const std::string& errorData) {
  SetActiveIf(progressBox, false);
  if (textNote) {
    textNote->gameObject()->SetActive(true);
    CaptionText(textNote, errorData, true);
    textNote->color = colorError;
  }
  // Restarts the second, so an earlier refusal's timer cannot cut this message short.
  CancelInvoke("ReturnValueTotal");
  Invoke("ReturnValueTotal", 1);
}

// Undoes ShowError. The bar comes back even when the row has no note label.
void NewBtnUpgradesItem::ReturnValueTotal() {
  SetActiveIf(progressBox, true);
  if (!textNote) return;
  textNote->gameObject()->SetActive(false);
  textNote->color = noteColor_;
  textNote->SetText("");
}

// --- QeltoPageShopItems --------------------------------------------------------------

void QeltoPageShopItems::RegisterMethods(engine::MethodTable<QeltoPageShopItems>& t) {
  t.Add("CallStart", &QeltoPageShopItems::CallStart);
  t.Add("NewBtnBuyItemClick", &QeltoPageShopItems::NewBtnBuyItemClick);
  t.Add("ButtonUpgradesClick", &QeltoPageShopItems::ButtonUpgradesClick);
  t.Add("ButtonPlayClick", &QeltoPageShopItems::ButtonPlayClick);
  t.Add("ButtonGoHomeClick", &QeltoPageShopItems::ButtonGoHomeClick);
  t.Add("ButtonRankClick", &QeltoPageShopItems::ButtonRankClick);
}

void QeltoPageShopItems::RegisterReferences(engine::ReferenceList<QeltoPageShopItems>& r) {
  r.Add(&QeltoPageShopItems::containPage);
  r.Add(&QeltoPageShopItems::panelBuyItem);
  r.Add(&QeltoPageShopItems::panelUpgrades);
  r.Add(&QeltoPageShopItems::tabItems);
  r.Add(&QeltoPageShopItems::tabUpgrades);
  r.Add(&QeltoPageShopItems::textKey);
  r.Add(&QeltoPageShopItems::textCoin);
  r.Add(&QeltoPageShopItems::textHighScore);
  r.Add(&QeltoPageShopItems::textSingleUse);
  r.Add(&QeltoPageShopItems::textPlay);
  r.Add(&QeltoPageShopItems::textHome);
  r.Add(&QeltoPageShopItems::textRank);
  r.Add(&QeltoPageShopItems::textBuyItemA);
  r.Add(&QeltoPageShopItems::textUpgradeA);
  r.Add(&QeltoPageShopItems::textBuyKeys);
  r.Add(&QeltoPageShopItems::textKeyNote);
  r.Add(&QeltoPageShopItems::textHoverboard);
  r.Add(&QeltoPageShopItems::textHoverboardNote);
  r.Add(&QeltoPageShopItems::textChestBox);
  r.Add(&QeltoPageShopItems::textChestBoxNote);
  r.Add(&QeltoPageShopItems::textHeadStart);
  r.Add(&QeltoPageShopItems::textHeadStartNote);
  r.Add(&QeltoPageShopItems::textScoreBooster);
  r.Add(&QeltoPageShopItems::textScoreBoosterNote);
  r.Add(&QeltoPageShopItems::textUpgradeNames);
  r.Add(&QeltoPageShopItems::textUpgradeNotes);
  r.Add(&QeltoPageShopItems::textBuy);
  r.Add(&QeltoPageShopItems::listSingleItems);
  r.Add(&QeltoPageShopItems::listUpgrades);
}

void QeltoPageShopItems::DeclareNames(engine::NameUses<QeltoPageShopItems>& n) {
  // The achievement page is the one ButtonRankClick switches to.
  n.Sends("CallStart", [](const QeltoPageShopItems&) { return PageCamera(Modules::containAchievement); });
}

void QeltoPageShopItems::Update() {
  if (engine::Input::BackPressed()) {
    // The press is marked as used before the page changes, so the same press is not meant to act
    // again on the page that follows.
    engine::Input::UseBackPress();
    ButtonGoHomeClick();
  }
}

// Brings the page up to date on opening, since coins, keys and levels may have changed elsewhere.
// The item rows are refreshed inside ChangeAllLanguage, the upgrade rows here.
void QeltoPageShopItems::CallStart() {
  ChangeAllLanguage();
  UpdateCoins();
  UpdateKeys();
  for (QeltoUpgradesController* row : listUpgrades)
    if (row) row->LoadDataNow();
  if (textHighScore)
    if (auto* effect = textHighScore->gameObject()->GetComponent<QeltoEffectUpScore>())
      effect->StartEffect(Modules::totalScore);
}

void QeltoPageShopItems::ChangeAllLanguage() {
  Caption(textBuyItemA, T::shopBuyItem);
  Caption(textUpgradeA, T::shopUpgrades);
  Caption(textSingleUse, T::shopSingleUse);
  Caption(textPlay, T::menuPlay);
  Caption(textHome, T::playGoHome);
  Caption(textRank, T::menuTopRun);
  Caption(textBuyKeys, T::shopBuyKey);
  // A key's description is the key package's from the prize texts.
  if (T::otherInfoItemBonus.size() > 1) Caption(textKeyNote, T::otherInfoItemBonus[1], true);
  for (engine::Text* t : textBuy) Caption(t, T::shopButtonBuy);
  Caption(textHoverboard, T::shopHoverboard);
  Caption(textHoverboardNote, T::shopDetailHoverboard, true);
  Caption(textChestBox, T::shopChestBox);
  Caption(textChestBoxNote, T::shopDetailChestbox, true);
  Caption(textHeadStart, T::shopHeadStart);
  Caption(textHeadStartNote, T::shopDetailHeadstart, true);
  Caption(textScoreBooster, T::shopScoreBooster);
  Caption(textScoreBoosterNote, T::shopDetailScoreBooster, true);
  // The order must follow the upgrade codes 0 to 5 of ShopRules::LevelOf, because the index picks
  // both the name label and the note label of a row.
  const std::vector<std::string>* names[] = {&T::shopJetpack,      &T::shopSneaker,   &T::shopCoinMagnet,
                                             &T::shop2xMultiplier, &T::shopHoverbike, &T::shopHoverboard};
  for (size_t i = 0; i < 6; ++i) {
    // The label lists come from the content and may be shorter than six: with four labels, indexes
    // 4 and 5 are skipped.
    if (i < textUpgradeNames.size()) Caption(textUpgradeNames[i], *names[i]);
    if (i < textUpgradeNotes.size())
      CaptionText(textUpgradeNotes[i], Localized(T::shopDetailUpgrades) + " " + Localized(*names[i]), true);
  }
  // Item totals contain a localized word, so they have to be rebuilt when the language changes,
  // not only when a count does.
  for (NewBuyItemController* row : listSingleItems)
    if (row) row->LoadDataNow();
}

void QeltoPageShopItems::UpdateCoins() { ShowCoins(textCoin); }

void QeltoPageShopItems::UpdateKeys() {
  if (textKey) textKey->SetText(std::to_string(Modules::totalKey));
}

// Shows one panel and hides the other from a single flag, so the two cannot both be set visible
// here.
void QeltoPageShopItems::ShowPanel(bool items) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SetActiveIf(panelBuyItem, items);
  SetActiveIf(panelUpgrades, !items);
  // Each tab is paired with the same condition as its panel, which keeps the lit tab and the
  // visible panel in step.
  for (auto [tab, lit] : {std::pair{tabItems, items}, std::pair{tabUpgrades, !items}})
    if (tab)
      if (auto* img = tab->GetComponent<engine::Image>())
        img->color = lit ? engine::Color::Hex(0xFFB300) : engine::Color::Hex(0x3A4A70);
}

void QeltoPageShopItems::NewBtnBuyItemClick() { ShowPanel(true); }
void QeltoPageShopItems::ButtonUpgradesClick() { ShowPanel(false); }

void QeltoPageShopItems::ButtonPlayClick() {
  Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  // Play and home use the same way back; only the flag differs, true here and false for home.
  BackToMainPage(containPage, true);
}

void QeltoPageShopItems::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  BackToMainPage(containPage, false);
}

void QeltoPageShopItems::ButtonRankClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SwitchPage(containPage, Modules::containAchievement.Get());
}

}  // namespace bruvask
