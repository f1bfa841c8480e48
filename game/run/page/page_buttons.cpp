// The main game page's buttons: the enabled/disabled look, the menu's buttons and
// the pages and boxes they open, pause, and the counters of boards and keys.
#include <string>

#include "game/run/page/page_main_game.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/meta/qelto_missions_manager.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

// --- NewBtnStatus -------------------------------------------------------------------

void NewBtnStatus::RegisterMethods(engine::MethodTable<NewBtnStatus>& t) {
  t.Add("Enable", &NewBtnStatus::Enable);
  t.Add("Disable", &NewBtnStatus::Disable);
}

void NewBtnStatus::RegisterReferences(engine::ReferenceList<NewBtnStatus>& r) {
  r.Add(&NewBtnStatus::myText);
  r.Add(&NewBtnStatus::myIcon);
  r.Add(&NewBtnStatus::myBackground);
}

// One switch for both states: whether the button takes presses, and the colours of its parts. The
// icon takes the text's colour, not the background's. The background, text and icon may each be
// absent.
void NewBtnStatus::Apply(bool enabled) {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = enabled;
  if (myBackground)
    if (auto* img = myBackground->GetComponent<engine::Image>())
      img->color = enabled ? enableColorBackground : disableColorBackground;
  if (myText) myText->color = enabled ? enableColorText : disableColorText;
  if (myIcon)
    if (auto* img = myIcon->GetComponent<engine::Image>()) img->color = enabled ? enableColorText : disableColorText;
}

void NewBtnStatus::Enable() { Apply(true); }
void NewBtnStatus::Disable() { Apply(false); }

// --- PageMainGame -------------------------------------------------------------------

void PageMainGame::UpdateNeedKeys(int total) {
  // The number follows the translated words after one space, so a language cannot place it
  // elsewhere in the sentence.
  if (textNeedKeys) textNeedKeys->SetText(Localized(QeltoLocalization::playKeyNeed) + " " + std::to_string(total));
}

void PageMainGame::UpdateKeys() {
  if (textTotalKeySave) textTotalKeySave->SetText(std::to_string(Modules::totalKey));
}

// Swaps the main game for a full page and starts that page by a message to its MainCamera child.
// The click sounds even when the page is null, but the return comes before the main game is
// hidden, so the player still has the menu.
void PageMainGame::OpenPage(engine::GameObject* page, const char* callStart) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!page) return;  // the page arrives with its own feature
  SetActiveIf(Modules::containMainGame.Get(), false);
  // Activated before the message below, which would not reach a camera under a hidden page.
  page->SetActive(true);
  if (auto* cam = page->FindChild("MainCamera")) cam->SendMessage(callStart);
}

// Opens a box over the main game, which stays active, unlike in OpenPage. The box prepares its
// content through the named method before the opening trigger fires.
void PageMainGame::OpenBox(engine::GameObject* box, const char* showMethod) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!box) return;
  // Shown first: a message to an inactive object reaches nobody.
  box->SetActive(true);
  box->SendMessage(showMethod);
  FireTrigger(box, "TriOpen");
}

void PageMainGame::ButtonHeroClick() { OpenPage(containHeroConstruct, "CallStart"); }
void PageMainGame::ButtonRankingClick() { OpenPage(containAchievement, "CallStart"); }
void PageMainGame::ButtonShopClick() { OpenPage(containShopItem, "CallStart"); }
void PageMainGame::ButtonSkisMenuClick() { OpenBox(getSkisBox, "ShowMessageBox"); }
void PageMainGame::ButtonKeyMenuClick() { OpenBox(getKeysBox, "ShowMessageBox"); }
// The managers sit on their boxes, which are hidden until now: called, not sent.
void PageMainGame::ButtonMissionsClick() {
  if (auto* m = missionsBox ? missionsBox->GetComponent<QeltoMissionsManager>() : nullptr) m->UpdateLanguage();
  OpenBox(missionsBox, "UpdateLanguage");
}
void PageMainGame::ButtonChallengeClick() {
  if (auto* c = challengeBox ? challengeBox->GetComponent<QeltoChallengeManager>() : nullptr) c->UpdateLanguage();
  OpenBox(challengeBox, "UpdateLanguage");
}
void PageMainGame::ButtonRateClick() { OpenBox(rateBox, "StartShowMessage"); }

// Also called by Update when back is pressed in the menu with no box open.
void PageMainGame::ButtonSettingClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!mesSetting) return;
  mesSetting->SetActive(true);
  mesSetting->SendMessage("StartShowMessage");
  FireTrigger(mesSetting, "TriOpen");
}

// Called by the pause button and by Update, on a back press or when the window loses focus during
// a run. A refused call returns before the click sound.
void PageMainGame::ButtonPauseGameClick() {
  // While the count before resuming runs, or the card is already up, pausing again
  // would leave the count to restart time under an open pause card.
  if ((mesCountTime && mesCountTime->ActiveInHierarchy()) || (mesPauseGame && mesPauseGame->ActiveInHierarchy()))
    return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!mesPauseGame) return;
  mesPauseGame->SetActive(true);
  FireTrigger(mesPauseGame, "TriOpen");
  mesPauseGame->SendMessage("ShowMessageBox");
}

// Start has this repeat every two seconds. It compares the totals with the last ones seen and
// refreshes the menu's counters when they differ. Outside the menu it leaves the old values alone,
// so a change made during a run is noticed at the first pass back in the menu.
void PageMainGame::EffectAddSkisKeys() {
  if (Modules::statusGame != StatusGame::menu) return;
  if (Modules::totalSkis != oldValueSkis) {
    Invoke("UpdateNewTotalSkis", 0.3f);
    // Stored now, not when the label changes, so the next pass does not take the same change for a
    // new one.
    oldValueSkis = Modules::totalSkis;
  }
  if (Modules::totalKey != oldValueKeys) {
    // The effect gets the difference: keys going from 5 to 7 pass 2, and going from 7 to 5 pass
    // -2. The label follows after the same 0.3 seconds.
    Modules::ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, {}, parentKey, 0.3f);
    Invoke("UpdateNewTotalKey", 0.3f);
    oldValueKeys = Modules::totalKey;
  }
}

// Reads the total when it fires, so a change made during the 0.3 second wait is already in the
// text.
void PageMainGame::UpdateNewTotalSkis() {
  if (textSkis) textSkis->SetText(std::to_string(Modules::totalSkis));
}

void PageMainGame::UpdateNewTotalKey() {
  if (textKey) textKey->SetText(std::to_string(Modules::totalKey));
}

void PageMainGame::AudoHideChallenge() { SetActiveIf(panelChallenge, false); }

}  // namespace bruvask
