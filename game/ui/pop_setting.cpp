// The settings box, the language list and the rate box.
#include "game/ui/pop_setting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/game_settings.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"
#include "game/ui/pop_pause_game.h"

namespace bruvask {

namespace {

using T = QeltoLocalization;

// The language is a parameter because list rows are drawn in their own language's font, not the
// current one. A language with no entry in the table leaves the label's font as it is.
void FontA(engine::Text* t, size_t lang) {
  if (t && lang < T::listFontLangA.size()) ApplyFont(t, T::listFontLangA[lang]);
}
// The same rule for the second font table, which the rate box uses for its note.
void FontB(engine::Text* t, size_t lang) {
  if (t && lang < T::listFontLangB.size()) ApplyFont(t, T::listFontLangB[lang]);
}
// A negative index becomes a very large size_t, so the bounds checks on the tables reject it
// without a separate test for below zero.
size_t Lang() { return static_cast<size_t>(Modules::indexLanguage); }

// A label or value in the current language's heading font.
void Show(engine::Text* t, const std::vector<std::string>& list) {
  if (!t) return;
  FontA(t, Lang());
  t->SetText(Localized(list));
}
// Only 1 counts as on; any other stored value reads as off.
const std::vector<std::string>& OnOff(int value) { return value == 1 ? T::menuOn : T::menuOff; }
// The stored number is how far effects are reduced, so it runs against the label: 2 shows low, 1
// medium, and 0 or anything else high.
const std::vector<std::string>& EffectLevel(int value) {
  if (value == 2) return T::menuLow;
  if (value == 1) return T::menuMedium;
  return T::menuHigh;
}
const std::vector<std::string>& Competitor(int value) { return value == 1 ? T::menuCountry : T::menuFriend; }

void ButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// Does nothing when there is no current platform.
void OpenLink(const std::string& url) {
  if (engine::Platform* p = engine::Platform::Current()) p->OpenUrl(url);
}

// Back closes the pop-up on top only: the key is used up once it has done so.
bool BackPressedFor(const engine::GameObject* box) {
  // The box is tested before the key, so a hidden pop-up never uses up a press meant for a visible
  // one.
  if (!box->ActiveInHierarchy() || !engine::Input::BackPressed()) return false;
  engine::Input::UseBackPress();
  return true;
}

}  // namespace

// --- PopSetting -------------------------------------------------------------------

void PopSetting::RegisterMethods(engine::MethodTable<PopSetting>& t) {
  t.Add("StartShowMessage", &PopSetting::StartShowMessage);
  t.Add("NewBtnLanguageClick", &PopSetting::NewBtnLanguageClick);
  t.Add("ButtonVolumeBGClick", &PopSetting::ButtonVolumeBGClick);
  t.Add("ButtonVolumeATClick", &PopSetting::ButtonVolumeATClick);
  t.Add("ButtonReducedEffects", &PopSetting::ButtonReducedEffects);
  t.Add("SliderSensitivity", &PopSetting::SliderSensitivity);
  t.Add("ButtonCountryEnemy", &PopSetting::ButtonCountryEnemy);
  t.Add("ButtonCurvedWorld", &PopSetting::ButtonCurvedWorld);
  t.Add("ButtonCloseMessage", &PopSetting::ButtonCloseMessage);
  t.Add("ButtonPrivacyPolicy", &PopSetting::ButtonPrivacyPolicy);
  t.Add("ButtonQuitGame", &PopSetting::ButtonQuitGame);
}

void PopSetting::RegisterReferences(engine::ReferenceList<PopSetting>& r) {
  // Pointers to members let one loop register all the text fields. A new label field has to be
  // added to this list too.
  for (engine::Text* PopSetting::*t :
       {&PopSetting::valueLanguage, &PopSetting::valueVolumeBG, &PopSetting::valueVolumeAT,
        &PopSetting::valueReducedEffect, &PopSetting::valueSkyEffect, &PopSetting::valueCountryEnemy,
        &PopSetting::valueCurvedWorld, &PopSetting::textTitle, &PopSetting::textLanguage, &PopSetting::textBGMusic,
        &PopSetting::textAGMusic, &PopSetting::textLevelEffect, &PopSetting::textSkyEffect,
        &PopSetting::textSensitivity, &PopSetting::textCompetitor, &PopSetting::textCurvedWorld,
        &PopSetting::textButtonPrivacyPolicy, &PopSetting::textButtonQuitGame})
    r.Add(t);
  r.Add(&PopSetting::iconFlag);
  r.Add(&PopSetting::sliderSensitivity);
  r.Add(&PopSetting::listLanguages);
  r.Add(&PopSetting::curvedWorld);
}

// Redraws the whole box from the values in Modules and changes none of them.
// PopListLanguage::ChangeLanguage calls it again to relabel the open box, so it has to stay
// repeatable.
void PopSetting::StartShowMessage() {
  const size_t i = Lang();
  if (iconFlag && i < T::listIconLang.size()) iconFlag->sprite = T::listIconLang[i];
  Show(textTitle, T::menuSetting);
  Show(textLanguage, T::menuLanguage);
  Show(textBGMusic, T::menuBGMusic);
  Show(textAGMusic, T::menuActionSound);
  Show(textLevelEffect, T::menuLevelEffect);
  Show(textSkyEffect, T::menuSkyEffect);
  Show(textSensitivity, T::menuSensitivity);
  Show(textCompetitor, T::menuCompititor);
  Show(textCurvedWorld, T::menuCurvedWorld);
  Show(textButtonPrivacyPolicy, T::menuPrivacyPolicy);
  Show(textButtonQuitGame, T::menuQuitGame);
  // The short name is indexed directly instead of going through Localized, so it needs its own
  // bounds check. An index outside the table gives an empty label.
  if (valueLanguage) {
    FontA(valueLanguage, i);
    valueLanguage->SetText(i < T::listLangShort.size() ? T::listLangShort[i] : "");
  }
  Show(valueVolumeBG, OnOff(Modules::volumeBackground));
  Show(valueVolumeAT, OnOff(Modules::volumeAction));
  Show(valueReducedEffect, EffectLevel(Modules::reducedEffect));
  Show(valueSkyEffect, OnOff(Modules::skyEffect));
  Show(valueCountryEnemy, Competitor(Modules::countryEnemy));
  Show(valueCurvedWorld, OnOff(Modules::curvedWorld));
  // Showing the stored value is no change of it.
  if (sliderSensitivity) sliderSensitivity->SetValueWithoutNotify(static_cast<float>(Modules::valueSensitivity) / 100);
}

// The list is switched on before its trigger is fired, then StartShowMessage builds its rows.
// Without that last call it would show whatever rows were left from before.
void PopSetting::NewBtnLanguageClick() {
  ButtonSound();
  if (!listLanguages) return;
  listLanguages->SetActive(true);
  FireTrigger(listLanguages, "TriOpen");
  if (auto* list = listLanguages->GetComponent<PopListLanguage>()) list->StartShowMessage();
}

// Flips between 1 and 0, with any value other than 1 turning to 1. The music call comes after the
// flip so that it is made under the new setting.
void PopSetting::ButtonVolumeBGClick() {
  Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
  Show(valueVolumeBG, OnOff(Modules::volumeBackground));
  if (PageMainGame* page = FindPageMainGame()) Modules::PlayAudioClipLoop(Modules::audioBackgrond, page->gameObject());
  Modules::SaveSettingValue();
  ButtonSound();
}

// The click sound is requested last, after volumeAction has its new value.
void PopSetting::ButtonVolumeATClick() {
  Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
  Show(valueVolumeAT, OnOff(Modules::volumeAction));
  Modules::SaveSettingValue();
  ButtonSound();
}

// Steps 2, 1, 0 and back to 2, which the label shows as low, medium, high and low again. An
// unexpected value goes to 2.
void PopSetting::ButtonReducedEffects() {
  const int now = Modules::reducedEffect;
  Modules::reducedEffect = now == 2 ? 1 : now == 1 ? 0 : 2;
  Show(valueReducedEffect, EffectLevel(Modules::reducedEffect));
  Modules::SaveSettingValue();
  ButtonSound();
}

// The slider's fraction is stored as whole hundredths: 0.37 becomes 37, and StartShowMessage
// divides by 100 to place the handle again. The two conversions have to match or the handle would
// jump when the box is reopened.
void PopSetting::SliderSensitivity(float value) {
  Modules::valueSensitivity = engine::RoundToInt(value * 100.0f);
  // Has to follow the assignment, so that the update works from the new number.
  Modules::UpdateValueSensitivity();
  Modules::SaveSettingValue();
}

// Any value other than 0 turns to 0, and 0 turns to 1, which the label shows as country.
void PopSetting::ButtonCountryEnemy() {
  Modules::countryEnemy = Modules::countryEnemy != 0 ? 0 : 1;
  Show(valueCountryEnemy, Competitor(Modules::countryEnemy));
  Modules::SaveSettingValue();
  ButtonSound();
}

// The setting, its label and the manager object change together, so the menu shows the effect
// without a restart.
void PopSetting::ButtonCurvedWorld() {
  Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
  Show(valueCurvedWorld, OnOff(Modules::curvedWorld));
  // The manager lays the world flat when it is switched off.
  if (curvedWorld) curvedWorld->SetActive(Modules::curvedWorld == 1);
  Modules::SaveSettingValue();
  ButtonSound();
}

void PopSetting::ButtonCloseMessage() {
  ButtonSound();
  // Fired while the object is still active, since the next line hides it.
  FireTrigger(gameObject(), "TriClose");
  gameObject()->SetActive(false);  // the closing animation is instant here
}

void PopSetting::ButtonPrivacyPolicy() { OpenLink(std::string(settings::kPrivacyPolicyUrl)); }

// Without a current platform the click only makes its sound.
void PopSetting::ButtonQuitGame() {
  ButtonSound();
  if (engine::Platform* p = engine::Platform::Current()) p->Quit();
}

void PopSetting::Update() {
  // The language list over the box takes the key first.
  if (listLanguages && listLanguages->ActiveInHierarchy()) return;
  // Goes through the close button's own method, so the key and the button behave alike.
  if (BackPressedFor(gameObject())) ButtonCloseMessage();
}

// --- PopListLanguage -------------------------------------------------------------

void PopListLanguage::RegisterMethods(engine::MethodTable<PopListLanguage>& t) {
  t.Add("StartShowMessage", &PopListLanguage::StartShowMessage);
  t.Add("ChangeLanguage", &PopListLanguage::ChangeLanguage);
  t.Add("CloseListLanguage", &PopListLanguage::CloseListLanguage);
}

void PopListLanguage::RegisterReferences(engine::ReferenceList<PopListLanguage>& r) {
  r.Add(&PopListLanguage::settingBox);
  r.Add(&PopListLanguage::contentList);
  r.Add(&PopListLanguage::pauseBox);
  r.Add(&PopListLanguage::textTitle);
}

// A list already filled by content is kept; only an empty one takes the text table's defaults.
void PopListLanguage::Awake() {
  if (listSupport.empty()) listSupport = T::listSupport;
}

// Rebuilds the rows from scratch on every opening, so the highlight follows the current language
// and old rows do not double up.
void PopListLanguage::StartShowMessage() {
  if (listSupport.empty()) listSupport = T::listSupport;
  if (textTitle) {
    FontA(textTitle, Lang());
    textTitle->SetText(Localized(T::menuLanguage));
  }
  if (!contentList) return;
  engine::World& world = GetWorld();
  engine::GameObject* item = contentList->FindChild("Item");
  // Walks a copy of the child list, because destroying children could change the original during
  // the loop. The template is skipped, as later openings need it again.
  for (engine::GameObject* child : std::vector<engine::GameObject*>(contentList->Children()))
    if (child != item) world.Destroy(child);
  // With no template the old rows are gone and none can be made, so the list stays empty.
  if (!item) return;
  // The template stays hidden and every supported language gets a copy of it: a row
  // is never left standing for a language that may not be chosen.
  item->SetActive(false);
  int row = 0;
  // Stops at the shorter list, so a support list longer than the table of names cannot index past
  // its end.
  const size_t count = std::min(listSupport.size(), T::listLanguage.size());
  for (size_t k = 0; k < count; ++k) {
    // Skipped languages do not advance row, so the grid has no gaps: with language 1 unsupported,
    // language 2 lands in row 1.
    if (!listSupport[k]) continue;
    engine::GameObject* copy = world.Instantiate(*item, contentList);
    if (!copy) continue;
    copy->SetName("Row" + std::string(T::listLangShort[k]));
    if (auto* rt = copy->GetComponent<engine::RectTransform>()) {
      const engine::Vec2 size = rt->SizeDelta();
      const int col = row % std::max(1, columns);
      const int line = row / std::max(1, columns);
      rt->SetAnchoredPosition({size.x / 2 + static_cast<float>(col) * size.x, -rowHeight / 2 - line * rowHeight});
    }
    if (engine::GameObject* avatar = copy->FindChild("Avatar"))
      if (auto* img = avatar->GetComponent<engine::Image>()) {
        // A language without a flag gets a null sprite, and the next line hides its picture
        // instead of showing an empty one.
        img->sprite = k < T::listIconLang.size() ? T::listIconLang[k] : nullptr;
        avatar->SetActive(img->HasSprite());
      }
    if (engine::GameObject* name = copy->FindChild("Name"))
      if (auto* text = name->GetComponent<engine::Text>()) {
        // Each name is drawn in the font of its own language, because the current language's font
        // may lack its letters.
        FontA(text, k);
        text->SetText(T::listLanguage[k]);
      }
    // Other rows take the template's colour, so only the language in use stands out.
    if (auto* back = copy->GetComponent<engine::Image>())
      if (auto* look = item->GetComponent<engine::Image>())
        back->color = static_cast<int>(k) == Modules::indexLanguage ? colorChosen : look->color;
    if (auto* button = copy->GetComponent<NewBtnLanguage>()) {
      // The button carries the language index k, not the row number, as the two differ once a
      // language has been skipped.
      button->indexLang = static_cast<int>(k);
      button->listLanguageBox = gameObject();
    }
    // Shown last, when position, picture, text and button are all set.
    copy->SetActive(true);
    ++row;
  }
  if (auto* rt = contentList->GetComponent<engine::RectTransform>()) {
    // Rounds up so that a half-filled last line still gets its height: 7 rows in 2 columns make 4
    // lines, 256 high at 64 each. No rows give a height of 0. The width is kept.
    const int lines = (row + std::max(1, columns) - 1) / std::max(1, columns);
    rt->SetSizeDelta({rt->SizeDelta().x, static_cast<float>(lines) * rowHeight});
  }
}

// Receives the index sent by a row's button. The sign is tested before the cast to size_t, and a
// language that is out of range or unsupported is logged and changes nothing, leaving the list
// open.
void PopListLanguage::ChangeLanguage(int indexLang) {
  if (indexLang < 0 || static_cast<size_t>(indexLang) >= listSupport.size() ||
      !listSupport[static_cast<size_t>(indexLang)]) {
    engine::Log::Error(engine::LogLine("language list: no language ", indexLang, " to choose"));
    return;
  }
  // Set before any redraw below, because the labels look up their text and font through this
  // index.
  Modules::indexLanguage = indexLang;
  Modules::SaveSettingValue();
  if (settingBox)
    if (auto* box = settingBox->GetComponent<PopSetting>()) box->StartShowMessage();
  // The pause card is hidden here, and a hidden object takes no messages.
  if (pauseBox)
    if (auto* pause = pauseBox->GetComponent<PopPauseGame>()) pause->UpdateLanguages();
  // The main page relabels itself here, since the calls above reach only the settings box and the
  // pause card.
  if (PageMainGame* page = FindPageMainGame()) page->ChangeAllLanguage();
  CloseListLanguage();
}

// Shared by the close button, the back key and a finished choice. It leaves the language alone, so
// closing without a choice keeps the current one.
void PopListLanguage::CloseListLanguage() {
  FireTrigger(gameObject(), "TriClose");
  gameObject()->SetActive(false);
  ButtonSound();
}

// PopSetting skips the back key while this list is active, so one press closes the list and leaves
// the box beneath it open.
void PopListLanguage::Update() {
  if (BackPressedFor(gameObject())) CloseListLanguage();
}

// --- NewBtnLanguage --------------------------------------------------------------

void NewBtnLanguage::RegisterMethods(engine::MethodTable<NewBtnLanguage>& t) {
  t.Add("ClickButton", &NewBtnLanguage::ClickButton);
}

void NewBtnLanguage::RegisterReferences(engine::ReferenceList<NewBtnLanguage>& r) {
  r.Add(&NewBtnLanguage::listLanguageBox);
}

// The list is reached by method name, so the string has to match the one registered in
// PopListLanguage and the one declared in DeclareNames below. A row with no list set does nothing.
void NewBtnLanguage::ClickButton() {
  if (listLanguageBox) listLanguageBox->SendMessage("ChangeLanguage", indexLang);
}

// --- PopRate -----------------------------------------------------------------------

void PopRate::RegisterMethods(engine::MethodTable<PopRate>& t) {
  t.Add("StartShowMessage", &PopRate::StartShowMessage);
  t.Add("ButtonRateClick", &PopRate::ButtonRateClick);
  t.Add("ButtonCloseClick", &PopRate::ButtonCloseClick);
}

void PopRate::RegisterReferences(engine::ReferenceList<PopRate>& r) {
  r.Add(&PopRate::textTitle);
  r.Add(&PopRate::textNote);
  r.Add(&PopRate::textButton);
}

// The note uses the second font table, so it cannot go through Show, which applies the first.
void PopRate::StartShowMessage() {
  Show(textTitle, T::menuRate);
  Show(textButton, T::menuButtonRate);
  if (textNote) {
    FontB(textNote, Lang());
    textNote->SetText(Localized(T::menuNoteRate));
  }
}

// The click is what gets recorded: clickRate is set and saved whether or not a page opened, as
// OpenLink reports nothing back.
void PopRate::ButtonRateClick() {
  OpenLink(Modules::RateLink);
  Modules::clickRate = 1;
  Modules::SaveRateGame();
  ButtonCloseClick();
}

// Used by the close button, the back key and ButtonRateClick, so a rating click also ends with the
// box hidden.
void PopRate::ButtonCloseClick() {
  FireTrigger(gameObject(), "TriClose");
  gameObject()->SetActive(false);
  ButtonSound();
}

void PopRate::Update() {
  if (BackPressedFor(gameObject())) ButtonCloseClick();
}

// --- Names reached at run time -----------------------------------------------------

void PopSetting::DeclareNames(engine::NameUses<PopSetting>& n) {
  n.SetsTrigger([](const PopSetting& p) { return p.listLanguages; }, "TriOpen");
  n.SetsTrigger([](const PopSetting& p) { return p.gameObject(); }, "TriClose");
}

void PopListLanguage::DeclareNames(engine::NameUses<PopListLanguage>& n) {
  n.FindsChild([](const PopListLanguage& p) { return p.contentList; }, "Item");
  // Avatar and Name are looked up inside each row copy. They are declared against contentList
  // because the rows and their template hang below it.
  n.FindsChild([](const PopListLanguage& p) { return p.contentList; }, "Avatar");
  n.FindsChild([](const PopListLanguage& p) { return p.contentList; }, "Name");
  n.SetsTrigger([](const PopListLanguage& p) { return p.gameObject(); }, "TriClose");
}

// Pairs the message sent by ClickButton with its receiver, the box that StartShowMessage stored in
// the row.
void NewBtnLanguage::DeclareNames(engine::NameUses<NewBtnLanguage>& n) {
  n.Sends("ChangeLanguage", [](const NewBtnLanguage& b) { return b.listLanguageBox; });
}

void PopRate::DeclareNames(engine::NameUses<PopRate>& n) {
  n.SetsTrigger([](const PopRate& p) { return p.gameObject(); }, "TriClose");
}

}  // namespace bruvask
