// The missions and challenges pages.
//
// The held data decides what the page shows and what its button does, never the
// button's caption: a caption is only a text, and the same word may mean Cancel in
// one language and something else in another.
#include "game/meta/qelto_missions_manager.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/name_contracts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/meta/daily_offers.h"
#include "game/meta/meta_util.h"
#include "game/meta/mission_data.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

namespace {

using L = QeltoLocalization;

// Switches the whole object the component sits on, not just the component, so ActiveSelf on that
// object can be asked later.
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
void Show(engine::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}

// Word and colour come from the same flag, so the two cannot disagree. A missing label or button
// is skipped by itself.
void Caption(engine::Text* caption, engine::Image* button, bool cancel, engine::Color apply,
             engine::Color cancelColour) {
  SetLocalText(caption, cancel ? L::menuCancel : L::menuApply, false);
  if (button) button->color = cancel ? cancelColour : apply;
}

void CloseBox(engine::GameObject* box) {
  // Played before the box is looked at, so the click is heard even when there is no box to close.
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!box) return;
  if (auto* a = box->GetComponent<engine::Animator>()) a->SetTrigger("TriClose");
  box->SetActive(false);  // the box closes at once; its animation only opens it
}

// A box closes at once, so its closing trigger is never taken: left set, it would end
// the next opening's swell in its first frame.
void ForgetClose(engine::GameObject* box) {
  if (auto* a = box ? box->GetComponent<engine::Animator>() : nullptr) a->ResetTrigger("TriClose");
}

// A plain split without checks that gives at least one piece. Callers must know how many pieces
// there are before indexing, and the views live no longer than data.
std::vector<std::string_view> Pieces(std::string_view data) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t at; (at = data.find(';', start)) != std::string_view::npos; start = at + 1)
    out.push_back(data.substr(start, at - start));
  out.push_back(data.substr(start));
  return out;
}

// The manager is not looked at; the parameter lets the declarations of both classes pass
// themselves in.
engine::GameObject* PageOf(const engine::Behaviour&) { return MainGamePageObject(); }

}  // namespace

// --- Missions ---------------------------------------------------------------------

void QeltoMissionsManager::RegisterMethods(engine::MethodTable<QeltoMissionsManager>& t) {
  // These are the names other objects can call. ShowState and SetValueContent are left out and are
  // called directly by the class.
  t.Add("StartShowMessage", &QeltoMissionsManager::StartShowMessage);
  t.Add("UpdateLanguage", &QeltoMissionsManager::UpdateLanguage);
  t.Add("HandleFailLoad", &QeltoMissionsManager::HandleFailLoad);
  t.Add("ButtonApplyCancelClick", &QeltoMissionsManager::ButtonApplyCancelClick);
  t.Add("ButtonCloseClick", &QeltoMissionsManager::ButtonCloseClick);
  t.Add("GetNewMissions", &QeltoMissionsManager::GetNewMissions);
}

void QeltoMissionsManager::RegisterReferences(engine::ReferenceList<QeltoMissionsManager>& r) {
  using M = QeltoMissionsManager;
  // Grouped by field type, since a braced list in a loop needs members of a single type.
  for (auto f : {&M::numRequire, &M::numResult, &M::textTitle, &M::textInfo, &M::textNote, &M::textNoContent,
                 &M::textApplyCancel})
    r.Add(f);
  for (auto f : {&M::imageButApplyCancel, &M::iconRequire, &M::iconResult}) r.Add(f);
  r.Add(&M::messageBox);
  r.Add(&M::parentContent);
}

void QeltoMissionsManager::DeclareNames(engine::NameUses<QeltoMissionsManager>& n) {
  // The pay-out on the last item rebuilds the page's item buttons.
  n.MaySend("ReCreateNewBtnItemBuys", [](const QeltoMissionsManager& m) { return PageOf(m); });
  // The name must stay the same as the trigger that CloseBox sets and ForgetClose clears.
  n.SetsTrigger([](const QeltoMissionsManager& m) { return m.messageBox; }, "TriClose");
}

// Refreshes the offers, checks the held data, then draws. ResetMissions has to run before the
// final ShowState: it clears a held text that does not read, and the page can then fall back to
// the offer instead of staying empty.
void QeltoMissionsManager::StartShowMessage(bool updateLanguages) {
  DailyOffers::Refresh();
  if (updateLanguages) UpdateLanguage();
  Modules::ResetMissions();  // drops held data that does not read
  ShowState();
}

// Begins from the empty page and fills it in only once the data has proved readable, so each early
// return leaves a complete page with the "no missions" text.
void QeltoMissionsManager::ShowState() {
  HandleFailLoad();
  const bool held = !Modules::dataMissionsUse.empty();
  // A held mission hides the day's offer; the offer comes into view again when the held one is
  // cancelled or finished.
  const std::string& data = held ? Modules::dataMissionsUse : Modules::dataMissionsNew;
  if (data.empty() || !ParseMissionData(data, Modules::listMissions.size(), nullptr)) return;
  Show(textNoContent, false);
  Show(parentContent, true);
  SetValueContent(data);
  Caption(textApplyCancel, imageButApplyCancel, held, colorApply, colorCancel);
}

void QeltoMissionsManager::UpdateLanguage() {
  ForgetClose(messageBox);
  DailyOffers::Refresh();
  SetLocalText(textInfo, L::menuTitleMissions, true);
  SetLocalText(textTitle, L::menuMissions, false);
  SetLocalText(textNoContent, L::menuNoMissions, false);
  SetLocalText(textNote, L::menuNoteMissions, true);
  // The button's caption follows the language as well and is set in there, so the page is drawn
  // again.
  ShowState();
}

// Puts up the empty page. It is also the base ShowState draws on, and the visible textNoContent is
// what ButtonApplyCancelClick later takes to mean that there is nothing to accept.
void QeltoMissionsManager::HandleFailLoad() {
  Caption(textApplyCancel, imageButApplyCancel, false, colorApply, colorCancel);
  Show(textNoContent, true);
  Show(parentContent, false);
}

void QeltoMissionsManager::SetValueContent(const std::string& dataString) {
  // Parsed for the checks and the indexes; a text that passes has at least six pieces, which p[3]
  // and p[5] below depend on.
  const auto m = ParseMissionData(dataString, Modules::listMissions.size(), nullptr);
  if (!m) return;
  // The numbers are shown as the stored digits: "d;3;2;10;0;500" gives the icon of item kind 2
  // with "x10" and the icon of bonus kind 0 with "x500".
  const std::vector<std::string_view> p = Pieces(dataString);
  if (iconRequire) iconRequire->sprite = Modules::listMissions[static_cast<size_t>(m->itemKind)].icon;
  if (numRequire) numRequire->SetText("x" + std::string(p[3]));
  if (iconResult) {
    const size_t b = static_cast<size_t>(m->bonusKind);
    // The parser checks the bonus kind against kBonusKinds, not against this list, so a shorter
    // icon list is caught here.
    iconResult->sprite = b < Modules::listIconBonus.size() ? Modules::listIconBonus[b] : nullptr;
  }
  if (numResult) numResult->SetText("x" + std::string(p[5]));
}

// One button with three meanings, tried in this order: cancel the held mission, close a page that
// has nothing to offer, or accept the offer.
void QeltoMissionsManager::ButtonApplyCancelClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!Modules::dataMissionsUse.empty()) {
    // The offer in dataMissionsNew is left alone, so the same mission can be accepted again. With
    // the held text empty, PickUpMissionItem ignores items still lying in the run.
    Modules::dataMissionsUse.clear();
    Modules::SaveDataMissions();
    ShowState();  // the offer again, with Apply, or nothing
    return;
  }
  if (textNoContent && textNoContent->gameObject()->ActiveSelf()) return ButtonCloseClick();
  GetNewMissions();
}

void QeltoMissionsManager::GetNewMissions() {
  // No offer (or one that does not read): nothing is taken and the page says so.
  if (Modules::dataMissionsNew.empty() ||
      !ParseMissionData(Modules::dataMissionsNew, Modules::listMissions.size(), nullptr))
    return HandleFailLoad();
  // Copied, not moved, so that the offer is still there after a cancel.
  Modules::dataMissionsUse = Modules::dataMissionsNew;
  Modules::SaveDataMissions();
  // Loads the counters at once, so the mission counts from 0 without waiting for another load.
  Modules::ResetMissions();
  ShowState();
}

void QeltoMissionsManager::ButtonCloseClick() {
  Modules::SaveDataMissions();
  // When no messageBox is set, the object carrying this component is taken as the box.
  CloseBox(messageBox ? messageBox : gameObject());
}

// --- Challenges -------------------------------------------------------------------

void QeltoChallengeManager::RegisterMethods(engine::MethodTable<QeltoChallengeManager>& t) {
  // The challenges page follows the missions page method for method, with its own held text, offer
  // and parser.
  t.Add("StartShowMessage", &QeltoChallengeManager::StartShowMessage);
  t.Add("UpdateLanguage", &QeltoChallengeManager::UpdateLanguage);
  t.Add("HandleFailLoad", &QeltoChallengeManager::HandleFailLoad);
  t.Add("ButtonApplyCancelClick", &QeltoChallengeManager::ButtonApplyCancelClick);
  t.Add("ButtonCloseClick", &QeltoChallengeManager::ButtonCloseClick);
  t.Add("GetNewChallenge", &QeltoChallengeManager::GetNewChallenge);
}

void QeltoChallengeManager::RegisterReferences(engine::ReferenceList<QeltoChallengeManager>& r) {
  using C = QeltoChallengeManager;
  for (auto f : {&C::textValueText, &C::textTitle, &C::textInfo, &C::textNote, &C::textNoContent, &C::textApplyCancel})
    r.Add(f);
  r.Add(&C::imageButApplyCancel);
  r.Add(&C::messageBox);
  r.Add(&C::parentContent);
}

void QeltoChallengeManager::DeclareNames(engine::NameUses<QeltoChallengeManager>& n) {
  n.MaySend("ReCreateNewBtnItemBuys", [](const QeltoChallengeManager& m) { return PageOf(m); });
  n.SetsTrigger([](const QeltoChallengeManager& m) { return m.messageBox; }, "TriClose");
}

// As on the missions page, the check comes before the drawing. For a held word ResetChallenge also
// empties the letters taken and draws the bonus again, so opening this page restarts the word.
void QeltoChallengeManager::StartShowMessage(bool updateLanguages) {
  DailyOffers::Refresh();
  if (updateLanguages) UpdateLanguage();
  Modules::ResetChallenge();
  ShowState();
}

// Same order as for missions: the empty page first, then the held word, or else the offer, if it
// reads.
void QeltoChallengeManager::ShowState() {
  HandleFailLoad();
  const bool held = !Modules::dataChallengeUse.empty();
  const std::string& data = held ? Modules::dataChallengeUse : Modules::dataChallengeNew;
  if (data.empty() || !ParseChallengeData(data, nullptr)) return;
  Show(textNoContent, false);
  Show(parentContent, true);
  SetValueContent(data);
  Caption(textApplyCancel, imageButApplyCancel, held, colorApply, colorCancel);
}

void QeltoChallengeManager::UpdateLanguage() {
  ForgetClose(messageBox);
  DailyOffers::Refresh();
  SetLocalText(textInfo, L::menuTitleChallenge, true);
  SetLocalText(textTitle, L::menuChallenge, false);
  SetLocalText(textNoContent, L::menuNoChallenge, false);
  SetLocalText(textNote, L::menuNoteChallenge, true);
  ShowState();
}

void QeltoChallengeManager::HandleFailLoad() {
  Caption(textApplyCancel, imageButApplyCancel, false, colorApply, colorCancel);
  Show(textNoContent, true);
  Show(parentContent, false);
}

// The word is shown whole, so "d;1;RUN;1;2,4" puts "RUN" on the label. Unlike the mission's
// version it does not parse, so it checks the number of pieces itself.
void QeltoChallengeManager::SetValueContent(const std::string& dataString) {
  const std::vector<std::string_view> p = Pieces(dataString);
  if (textValueText && p.size() > 2) textValueText->SetText(std::string(p[2]));
}

void QeltoChallengeManager::ButtonApplyCancelClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!Modules::dataChallengeUse.empty()) {
    // An empty held text is also what makes PickUpChallengeLetter ignore letters already placed in
    // the run.
    Modules::dataChallengeUse.clear();
    Modules::SaveDataChallenge();
    ShowState();
    return;
  }
  // Reached with no word held; a visible empty text then means there is no offer either, and the
  // button closes the page.
  if (textNoContent && textNoContent->gameObject()->ActiveSelf()) return ButtonCloseClick();
  GetNewChallenge();
}

void QeltoChallengeManager::GetNewChallenge() {
  // Checked before the copy, so a text that does not read is neither held nor saved.
  if (Modules::dataChallengeNew.empty() || !ParseChallengeData(Modules::dataChallengeNew, nullptr))
    return HandleFailLoad();
  Modules::dataChallengeUse = Modules::dataChallengeNew;
  Modules::SaveDataChallenge();
  Modules::ResetChallenge();
  ShowState();
}

void QeltoChallengeManager::ButtonCloseClick() {
  // Saves the held text as it stands, which may be empty after a cancel, before the box goes away.
  Modules::SaveDataChallenge();
  CloseBox(messageBox ? messageBox : gameObject());
}

}  // namespace bruvask
