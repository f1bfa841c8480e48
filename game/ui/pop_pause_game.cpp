// Pause, count-down and resume.
#include "game/ui/pop_pause_game.h"

#include "game/ui/page_switch.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/text.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "game/state/saturating.h"
#include "game/text/qelto_localization.h"
#include "game/ui/page_switch.h"

namespace bruvask {

namespace {
// A negative language index turns into a huge size_t and fails the bounds check, so the label
// keeps its font and still gets its text.
void Labelled(engine::Text* t, const std::vector<std::string>& list) {
  if (!t) return;
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  if (i < QeltoLocalization::listFontLangA.size()) ApplyFont(t, QeltoLocalization::listFontLangA[i]);
  t->SetText(Localized(list));
}
}  // namespace

void PopPauseGame::RegisterMethods(engine::MethodTable<PopPauseGame>& t) {
  t.Add("ShowMessageBox", &PopPauseGame::ShowMessageBox);
  t.Add("ButtonCloseClick", &PopPauseGame::ButtonCloseClick);
  t.Add("ButtonHomeClick", &PopPauseGame::ButtonHomeClick);
  t.Add("UpdateLanguages", &PopPauseGame::UpdateLanguages);
}

void PopPauseGame::RegisterReferences(engine::ReferenceList<PopPauseGame>& r) {
  r.Add(&PopPauseGame::effectCount);
  r.Add(&PopPauseGame::countTimeResume);
  r.Add(&PopPauseGame::textSetting);
  r.Add(&PopPauseGame::textGoHome);
  r.Add(&PopPauseGame::textButUpVideo);
  r.Add(&PopPauseGame::butShareVideo);
}

// Time stays at scale 0 after this returns. ButtonHomeClick restarts it directly, while
// ButtonCloseClick normally leaves that to the count-down.
void PopPauseGame::ShowMessageBox() {
  Modules::SetStatusButShareVideo(butShareVideo);
  UpdateLanguages();
  engine::Time::SetTimeScale(0);
}

// Kept apart from ShowMessageBox because PopListLanguage calls it directly on the hidden card,
// where freezing the time would be wrong.
void PopPauseGame::UpdateLanguages() {
  Labelled(textSetting, QeltoLocalization::playSetting);
  Labelled(textGoHome, QeltoLocalization::playGoHome);
  Labelled(textButUpVideo, QeltoLocalization::menuUpVideo);
}

// The press is used up before the card closes, so another pop-up that polls the key later in the
// frame does not close as well.
void PopPauseGame::Update() {
  if (engine::Input::BackPressed() && gameObject()->ActiveInHierarchy()) {
    engine::Input::UseBackPress();
    ButtonCloseClick();
  }
}

// Closing does not resume play by itself when there is a count object. The chain runs from here to
// PopTimeCount::StartCount and on to QeltoUpdateCountTime, which sets the time scale back to 1
// when it reaches zero.
void PopPauseGame::ButtonCloseClick() {
  FireTrigger(gameObject(), "TriClose");
  gameObject()->SetActive(false);  // the closing animation is instant here
  if (countTimeResume) {
    // Switched on before StartCount, which may switch it off again when it has no label to count
    // with. The other order would leave it showing.
    countTimeResume->SetActive(true);
    if (auto* count = countTimeResume->GetComponent<PopTimeCount>()) {
      // Handed over before the call, because StartCount skips the count and resumes at once if
      // effectTimeShow is null.
      count->effectTimeShow = effectCount;
      count->StartCount();
    }
  } else {
    // With nothing to count down, play has to restart here or the run would stay frozen.
    engine::Time::SetTimeScale(1);
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// Leaves the run for the menu. The order matters: time restarts, the run's gains are banked, the
// page is reset, and waiting boxes are opened last.
void PopPauseGame::ButtonHomeClick() {
  Modules::CheckShowAds();
  engine::Time::SetTimeScale(1);
  {
    // Banked as a game over banks: the route's point, the best score and the coins together.
    QeltoSaveLoadData::SaveGroup group;
    Modules::UpdateIndexRunTerrain();
    // The best score only goes up. A run of 900 against a best of 1200 changes and saves nothing
    // here.
    if (Modules::scorePlayer > Modules::totalScore) {
      Modules::totalScore = Modules::scorePlayer;
      Modules::SaveScore();
    }
    // A plain sum of two large ints could overflow, which is undefined for signed values.
    Modules::totalCoin = SaturatingAdd(Modules::totalCoin, Modules::coinPlayer);
    Modules::SaveCoin();
    // The reset below empties the run's box count: its boxes wait in the store first.
    Modules::BankRunExtras();
  }
  gameObject()->SetActive(false);
  Modules::autoTapPlay = false;
  // Has to follow the banking block, which still reads the score, coins and boxes of the run.
  if (PageMainGame* page = FindPageMainGame()) page->ResetGame();
  OpenPendingBoxes();  // they are opened before the menu, which they lead back to
}

void PopTimeCount::RegisterMethods(engine::MethodTable<PopTimeCount>& t) {
  t.Add("StartCount", &PopTimeCount::StartCount);
}

void PopTimeCount::RegisterReferences(engine::ReferenceList<PopTimeCount>& r) {
  r.Add(&PopTimeCount::effectTimeShow);
  r.Add(&PopTimeCount::textStartIn);
}

// Makes a new label on each resume, as a child of this object. The label carries the count from
// there on and destroys itself at the end.
void PopTimeCount::StartCount() {
  Labelled(textStartIn, QeltoLocalization::playStartIn);
  // Without a label template nothing would ever count to zero, so time restarts now and this
  // object hides itself.
  if (!effectTimeShow) {
    engine::Time::SetTimeScale(1);
    gameObject()->SetActive(false);
    return;
  }
  engine::GameObject* label = GetWorld().Instantiate(*effectTimeShow, gameObject());
  if (!label) return;
  label->SetActive(true);
  label->SetLocalPosition(pointShow);
  if (auto* count = label->GetComponent<QeltoUpdateCountTime>()) {
    // The label needs its parent to hide this object when the count ends.
    count->parentMe = gameObject();
    count->timeBegin = numberBegin;
    // Writes the first number at once when the text is already linked. Start writes it again after
    // looking for a missing link.
    if (count->myText) count->myText->SetText(std::to_string(count->timeBegin));
  }
}

void QeltoUpdateCountTime::RegisterMethods(engine::MethodTable<QeltoUpdateCountTime>& t) {
  t.Add("UpdateValueCount", &QeltoUpdateCountTime::UpdateValueCount);
}

void QeltoUpdateCountTime::RegisterReferences(engine::ReferenceList<QeltoUpdateCountTime>& r) {
  r.Add(&QeltoUpdateCountTime::myText);
  r.Add(&QeltoUpdateCountTime::parentMe);
}

// An unlinked label falls back to the text component on its own object.
void QeltoUpdateCountTime::Start() {
  if (!myText) myText = gameObject()->GetComponent<engine::Text>();
  if (myText) myText->SetText(std::to_string(timeBegin));
}

// From 3 the calls show 2, 1 and 0, and the third one resumes play. The test is <= 0, so a count
// that begins at 0 also ends on its first call instead of running on below zero.
void QeltoUpdateCountTime::UpdateValueCount() {
  timeBegin -= 1;
  if (myText) myText->SetText(std::to_string(timeBegin));
  if (timeBegin <= 0) {
    engine::Time::SetTimeScale(1);
    if (parentMe) parentMe->SetActive(false);
    // StartCount instantiates a new label for every resume, so a finished one has to go or they
    // would pile up under the parent.
    GetWorld().Destroy(gameObject());
  }
}

}  // namespace bruvask
