// Watching the store's saves and telling the player once.
#include "game/ui/qelto_save_warning.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

// Asks the platform each frame whether progress is going unsaved, and at the first yes logs it,
// fills the label in the current language and shows the panel. From then on warned_ turns Update
// into a timer that hides the panel after showSeconds.
void QeltoSaveWarning::RegisterReferences(engine::ReferenceList<QeltoSaveWarning>& r) {
  r.Add(&QeltoSaveWarning::panel);
  r.Add(&QeltoSaveWarning::text);
}

void QeltoSaveWarning::Update() {
  if (warned_) {
    if (!panel || !panel->ActiveSelf()) return;
    // Unscaled, so a paused run still sees it go.
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= showSeconds) panel->SetActive(false);
    return;
  }
  engine::Platform* platform = engine::Platform::Current();
  if (!platform || !platform->ProgressNotSaved()) return;
  // Set before the label and panel are looked at, so a scene without them still logs only once.
  warned_ = true;
  engine::Log::Error(
      "saved data: progress cannot be saved; the player is told once, saving is tried again at each save");
  if (text) {
    const size_t i = static_cast<size_t>(Modules::indexLanguage);
    // An index outside the font list leaves the label with the font it had.
    if (i < QeltoLocalization::listFontLangB.size()) ApplyFont(text, QeltoLocalization::listFontLangB[i]);
    text->SetText(Localized(QeltoLocalization::otherCannotSave));
  }
  if (panel) panel->SetActive(true);
}

}  // namespace bruvask
