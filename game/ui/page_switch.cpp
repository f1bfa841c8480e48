// Moving between the pages.
#include "game/ui/page_switch.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

void CaptionText(engine::Text* t, const std::string& text, bool noteFont) {
  if (!t) return;
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  const auto& fonts = noteFont ? QeltoLocalization::listFontLangB : QeltoLocalization::listFontLangA;
  if (i < fonts.size()) ApplyFont(t, fonts[i]);
  t->SetText(text);
}

void Caption(engine::Text* t, const std::vector<std::string>& list, bool noteFont) {
  CaptionText(t, Localized(list), noteFont);
}

void SwitchPage(engine::GameObject* from, engine::GameObject* to) {
  if (!to) return;
  to->SetActive(true);
  if (from && from != to) from->SetActive(false);
  if (engine::GameObject* cam = to->FindChild("MainCamera")) cam->SendMessage("CallStart");
}

void BackToMainPage(engine::GameObject* from, bool play) {
  Modules::autoTapPlay = play;
  SetActiveIf(Modules::containMainGame.Get(), true);
  if (from) from->SetActive(false);
  PageMainGame* page = FindPageMainGame();
  if (!page) return;
  // Whatever the run's state when it was banked (over, or a run cut short), it is
  // done: back to the menu, from which play starts the next one.
  if (Modules::statusGame != StatusGame::menu)
    page->ResetGame();
  else if (play)
    page->CheckTapNow();
}

}  // namespace bruvask

namespace bruvask {

bool OpenPendingBoxes() {
  engine::GameObject* box = Modules::containOpenBox.Get();
  if (Modules::totalBoxPending <= 0 || !box || Modules::statusGame != StatusGame::menu) return false;
  Modules::nextPageOpenBox = "MainGame";
  SwitchPage(Modules::containMainGame.Get(), box);
  return true;
}

}  // namespace bruvask
