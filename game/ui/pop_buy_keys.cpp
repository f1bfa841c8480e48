// The key-shortage box and its buy-one-key button.
#include "game/ui/pop_buy_keys.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/ads/ad_control.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

namespace {
// ReturnValueTotal puts this text back once the not-enough-coins message has had its time.
constexpr const char* kNoteText = "Gives you more opportunities to continue the game.";
}

void PopBuyKeys::RegisterMethods(engine::MethodTable<PopBuyKeys>& t) {
  t.Add("StartShowMessage", &PopBuyKeys::StartShowMessage);
  t.Add("ButtonApply", &PopBuyKeys::ButtonApply);
  t.Add("ButtonCancel", &PopBuyKeys::ButtonCancel);
  t.Add("ButtonWatchAdClick", &PopBuyKeys::ButtonWatchAdClick);
}

// PopSaveMe sends this by name after switching the box on, so it has to stay registered under the
// same string. The price of a continue doubles with timeSaveMe: 0 gives 1 key, 3 gives 8. The cap
// of 30 keeps the shift inside a 32-bit int.
void PopBuyKeys::StartShowMessage() {
  if (PageMainGame* page = FindPageMainGame()) {
    page->UpdateNeedKeys(1 << std::min(Modules::timeSaveMe, 30));
    page->UpdateKeys();
  }
  // Records the count just drawn, so Update stays idle until totalKey moves away from it.
  shownKeys_ = Modules::totalKey;
}

// Compares totals each frame rather than being told of a purchase, so NewBtnBuyItemGameOver needs
// no pointer to this box. It only has to change Modules::totalKey.
void PopBuyKeys::Update() {
  // Keys bought or paid by an advert while the box is open show at once.
  if (Modules::totalKey == shownKeys_) return;
  shownKeys_ = Modules::totalKey;
  if (PageMainGame* page = FindPageMainGame()) page->UpdateKeys();
}

// HandleReborn decides the outcome: true means the run goes on, false ends it here. The box closes
// in both cases.
void PopBuyKeys::ButtonApply() {
  if (!Modules::HandleReborn()) {
    Modules::EndRunAfterCrash();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
  }
  gameObject()->SetActive(false);
}

// Giving up ends the run without trying HandleReborn.
void PopBuyKeys::ButtonCancel() {
  Modules::EndRunAfterCrash();
  gameObject()->SetActive(false);
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void PopBuyKeys::ButtonWatchAdClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!AdControl::control || !AdControl::control->RewardedReady()) return;
  // Set ahead of showRewardedAd so the tag is in place when the advert starts, and after the ready
  // check so a click with no advert leaves the old tag alone.
  Modules::itemBonusViewAds = "Key";
  AdControl::control->showRewardedAd();
}

void NewBtnBuyItemGameOver::RegisterMethods(engine::MethodTable<NewBtnBuyItemGameOver>& t) {
  t.Add("ButtonClick", &NewBtnBuyItemGameOver::ButtonClick);
  t.Add("ReturnValueTotal", &NewBtnBuyItemGameOver::ReturnValueTotal);
}

void NewBtnBuyItemGameOver::RegisterReferences(engine::ReferenceList<NewBtnBuyItemGameOver>& r) {
  r.Add(&NewBtnBuyItemGameOver::textCost);
  r.Add(&NewBtnBuyItemGameOver::textNote);
  r.Add(&NewBtnBuyItemGameOver::textCoin);
  r.Add(&NewBtnBuyItemGameOver::textKey);
}

// ReturnValueTotal is reached by string. Renaming it means changing this list, RegisterMethods and
// the Invoke and CancelInvoke calls together.
void NewBtnBuyItemGameOver::DeclareNames(engine::NameUses<NewBtnBuyItemGameOver>& n) {
  n.Invokes({"ReturnValueTotal"});
}

void NewBtnBuyItemGameOver::Start() {
  // Keeps the note's own colour before ButtonClick can tint it, since ReturnValueTotal restores
  // from this copy.
  if (textNote) originColorNote = textNote->color;
  if (textCoin) textCoin->SetText(std::to_string(Modules::totalCoin));
}

// The price is parsed from the text of textCost, so the label sets the cost. With 500 coins and a
// label of 300, 200 coins and one more key are left. Exactly 300 coins is enough too.
void NewBtnBuyItemGameOver::ButtonClick() {
  const size_t lang = static_cast<size_t>(Modules::indexLanguage);
  if (textNote && lang < QeltoLocalization::listFontLangB.size())
    ApplyFont(textNote, QeltoLocalization::listFontLangB[lang]);
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  engine::Log::Info("Buy Key");
  const int price = textCost ? Modules::IntParseFast(textCost->text) : 0;
  if (Modules::totalCoin < price) {
    engine::Log::Info("No money");
    if (textNote) {
      textNote->SetText(Localized(QeltoLocalization::shopNotEnough));
      textNote->color = colorNotCoin;
    }
    // Drops the restore still pending from an earlier click. Otherwise it would wipe this message
    // before its full delay had passed.
    CancelInvoke("ReturnValueTotal");
    Invoke("ReturnValueTotal", 1);
    return;
  }
  {
    // The coins spent and the key bought reach the store together.
    QeltoSaveLoadData::SaveGroup group;
    // Both totals and both saves stay inside the scope of the group. Moving SaveCoin or SaveKey
    // past the closing brace would split the purchase into separate writes.
    Modules::totalKey += 1;
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    if (textCoin) textCoin->SetText(std::to_string(Modules::totalCoin));
    Modules::SaveKey();
  }
  if (textKey) textKey->SetText(std::to_string(Modules::totalKey));
}

void NewBtnBuyItemGameOver::ReturnValueTotal() {
  if (!textNote) return;
  textNote->color = originColorNote;
  textNote->SetText(kNoteText);
}

}  // namespace bruvask
