// Save-me offer and the first-time bonus pop-up.
#include "game/ui/pop_save_me.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

void PopSaveMe::RegisterMethods(engine::MethodTable<PopSaveMe>& t) {
  t.Add("StartShowMessage", &PopSaveMe::StartShowMessage);
  t.Add("ButtonSaveMeClick", &PopSaveMe::ButtonSaveMeClick);
  t.Add("PanelOutsideClick", &PopSaveMe::PanelOutsideClick);
}

void PopSaveMe::RegisterReferences(engine::ReferenceList<PopSaveMe>& r) {
  r.Add(&PopSaveMe::iconCooldown);
  r.Add(&PopSaveMe::textKey);
  r.Add(&PopSaveMe::totalTextKey);
  r.Add(&PopSaveMe::butShareVideo);
  r.Add(&PopSaveMe::textSaveMe);
  r.Add(&PopSaveMe::textButUpVideo);
}

// Fills the labels and arms the countdown. It can run again for a later crash because the icon,
// the tick counter and the flag are all set afresh.
void PopSaveMe::StartShowMessage() {
  Modules::SetStatusButShareVideo(butShareVideo);
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  auto fontA = [&](engine::Text* t) {
    if (t && i < QeltoLocalization::listFontLangA.size()) ApplyFont(t, QeltoLocalization::listFontLangA[i]);
  };
  if (textSaveMe) {
    fontA(textSaveMe);
    textSaveMe->SetText(Localized(QeltoLocalization::playSaveMe));
  }
  if (textButUpVideo) {
    fontA(textButUpVideo);
    textButUpVideo->SetText(Localized(QeltoLocalization::menuUpVideo));
  }
  if (totalTextKey) {
    fontA(totalTextKey);
    totalTextKey->SetText(std::to_string(Modules::totalKey));
  }
  // The same doubling price as in PopBuyKeys: timeSaveMe 2 asks for 4 keys. The two formulas have
  // to stay alike or the boxes would show different prices.
  if (textKey) textKey->SetText(std::to_string(1 << std::min(Modules::timeSaveMe, 30)));
  if (iconCooldown) iconCooldown->fillAmount = 1;
  // The countdown runs in FixedUpdate ticks, so the seconds are converted once here.
  totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
  tunTime = 0;
  mesShow = true;
}

// Counts ticks while the offer is open and drains the icon. With totalTime 150, tick 75 leaves it
// at 0.5 and tick 150 at 0; the step after that ends the run. The comparison also keeps the
// division away from a zero totalTime.
void PopSaveMe::FixedUpdate() {
  if (!mesShow) return;
  if (tunTime < totalTime) {
    ++tunTime;
    if (iconCooldown)
      iconCooldown->fillAmount = 1.0f - static_cast<float>(tunTime) / static_cast<float>(totalTime);
    return;
  }
  // Cleared first so that the timeout ends the run once.
  mesShow = false;
  Modules::EndRunAfterCrash();
  gameObject()->SetActive(false);
}

// A click after the last tick is ignored, because the next FixedUpdate is about to end the run and
// it must not be continued as well.
void PopSaveMe::ButtonSaveMeClick() {
  if (tunTime >= totalTime) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  tunTime = 0;
  // Stops the countdown before the keys are tried, so it cannot end the run while the key-shortage
  // box is open.
  mesShow = false;
  if (!Modules::HandleReborn()) {
    if (engine::GameObject* buy = Modules::mesNotEnoughKey.Get()) {
      // Switched on before the message is sent, since a hidden object takes no messages.
      buy->SetActive(true);
      buy->SendMessage("StartShowMessage");
    } else {
      // No way to buy keys yet: too few keys ends the run rather than leave the player waiting.
      gameObject()->SetActive(false);
      Modules::EndRunAfterCrash();
      return;
    }
  }
  // Reached after a successful continue and also after opening the shortage box, which then
  // decides how the run goes on.
  FireTrigger(gameObject(), "TriClose");
  gameObject()->SetActive(false);
}

// A click beside the offer declines it, with the same result as letting the timer run out.
void PopSaveMe::PanelOutsideClick() {
  mesShow = false;
  Modules::EndRunAfterCrash();
  gameObject()->SetActive(false);
}

void PopBonusFirst::RegisterMethods(engine::MethodTable<PopBonusFirst>& t) {
  t.Add("ButtonCloseClick", &PopBonusFirst::ButtonCloseClick);
}

// The game over waits for this click, as HandleGameOver is called from here.
void PopBonusFirst::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  gameObject()->SetActive(false);
  Modules::HandleGameOver();
}

}  // namespace bruvask
