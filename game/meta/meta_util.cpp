/*
 * Puts localized text and the matching font on labels and finds the main game page's object; text
 * and font are both looked up with Modules::indexLanguage, so the lists must share one language
 * order.
 */
#include "game/meta/meta_util.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

namespace {
void ApplyFontOf(engine::Text* t, const std::vector<LangFont>& fonts) {
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  // A negative language index turns into a huge size_t, so this one comparison rejects it too and
  // the label keeps the font it had.
  if (!t || i >= fonts.size()) return;
  try {
    t->font = fonts[i].EngineFont();
  } catch (const std::exception& e) {
    t->font = nullptr;  // the standard Latin font; the message names the missing package
    engine::Log::Error(e.what());
  }
}
}  // namespace

// The result refers to an entry of the list or to the static empty string, so a caller must not
// keep it longer than the list lives.
const std::string& LocalText(const std::vector<std::string>& list) {
  static const std::string empty;
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  if (i < list.size()) return list[i];
  return list.empty() ? empty : list[0];
}

void SetLocalText(engine::Text* t, const std::vector<std::string>& list, bool noteFont) {
  if (!t) return;
  ApplyFontOf(t, noteFont ? QeltoLocalization::listFontLangB : QeltoLocalization::listFontLangA);
  t->SetText(LocalText(list));
}

void ApplyFontA(engine::Text* t) { ApplyFontOf(t, QeltoLocalization::listFontLangA); }

engine::GameObject* MainGamePageObject() {
  engine::GameObject* root = Modules::containMainGame.Get();
  return root ? root->FindPath("parentCam/CamContent") : nullptr;
}

}  // namespace bruvask
