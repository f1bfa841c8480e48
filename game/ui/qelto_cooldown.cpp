// The free-key and free-hoverboard boxes and their cool-downs.
#include "game/ui/qelto_cooldown.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_control.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

namespace {
template <typename T>
void DeclareBoxNames(engine::NameUses<T>& n) {
  n.Invokes({"UpdateTime"});
  n.SetsTrigger([](const T& b) { return b.messageBox; }, "TriClose");
}

void FontOf(engine::Text* t, const std::vector<LangFont>& fonts) {
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  if (t && i < fonts.size()) ApplyFont(t, fonts[i]);
}
}  // namespace

void QeltoCooldownKey::DeclareNames(engine::NameUses<QeltoCooldownKey>& n) { DeclareBoxNames(n); }
void QeltoCooldownSkis::DeclareNames(engine::NameUses<QeltoCooldownSkis>& n) { DeclareBoxNames(n); }
const std::vector<std::string>& QeltoCooldownKey::TitleText() const { return QeltoLocalization::menuGetKeys; }
const std::vector<std::string>& QeltoCooldownKey::InfoText() const { return QeltoLocalization::menuNoteKeys; }
const std::vector<std::string>& QeltoCooldownSkis::TitleText() const { return QeltoLocalization::menuGetHoverboard; }
const std::vector<std::string>& QeltoCooldownSkis::InfoText() const { return QeltoLocalization::menuNoteHoverboard; }

void QeltoCooldownBox::ShowMessageBox() {
  FontOf(textTitle, QeltoLocalization::listFontLangA);
  FontOf(textStatus, QeltoLocalization::listFontLangA);
  FontOf(textInfo, QeltoLocalization::listFontLangB);
  if (textTitle) textTitle->SetText(Localized(TitleText()));
  if (textInfo) textInfo->SetText(Localized(InfoText()));
  const bool full = runProgress && runProgress->fillAmount >= 1;
  if (textStatus)
    textStatus->SetText(Localized(full ? QeltoLocalization::menuClickView : QeltoLocalization::menuPleaseWait));
  // One refresh a second while the box is open, however often it is opened.
  CancelInvoke("UpdateTime");
  UpdateTime();
  InvokeRepeating("UpdateTime", 1, 1);
}

void QeltoCooldownBox::UpdateTime() {
  const CooldownKind kind = Kind();
  long long elapsed = LocalClock::Now().TotalSeconds() - Modules::LoadOldDateTime(kind.stampName).TotalSeconds();
  if (elapsed < 0) {
    // The device clock went back (daylight saving, travel, a correction): the wait
    // starts again from now. What the player has banked is never touched for it.
    Modules::SaveNewDateTime(kind.stampName);
    elapsed = 0;
  }
  const float ratio = secondsCooldown > 0 ? static_cast<float>(elapsed) / static_cast<float>(secondsCooldown) : 1.0f;
  allowClick = ratio >= 1;
  // Once the wait is over, a player with no advert loaded yet is told so rather than invited.
  const bool ready = AdControl::control && AdControl::control->RewardedReady();
  if (textStatus)
    textStatus->SetText(Localized(!allowClick ? QeltoLocalization::menuPleaseWait
                                  : ready     ? QeltoLocalization::menuClickView
                                              : QeltoLocalization::menuWaitMoment));
  if (runProgress) runProgress->fillAmount = allowClick ? 1.0f : ratio;
}

void QeltoCooldownBox::ButtonViewAdsClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!allowClick) return;
  if (!AdControl::control || !AdControl::control->RewardedReady()) {
    // Nothing to watch yet: the claim waits, and so does its stamp, until one has loaded.
    if (textStatus) textStatus->SetText(Localized(QeltoLocalization::menuWaitMoment));
    return;
  }
  const CooldownKind kind = Kind();
  Modules::SaveNewDateTime(kind.stampName);
  Modules::itemBonusViewAds = kind.bonusName;
  AdControl::control->showRewardedAd();
  ButtonCloseClick();
}

void QeltoCooldownBox::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  CancelInvoke("UpdateTime");
  engine::GameObject* box = messageBox ? messageBox : gameObject();
  FireTrigger(box, "TriClose");
  box->SetActive(false);
}

void QeltoCooldownBox::CallReward(bool flag) {
  if (flag) Modules::RewardKeysSkis();
}

}  // namespace bruvask
