// Scene helpers shared by the run's behaviours.
#include "game/run/page/run_util.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/core/log.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/text.h"
#include "game/run/page/page_main_game.h"
#include "game/state/modules.h"

namespace bruvask {

// A null object or one without an Animator is passed over silently, so callers can hand in
// optional references unchecked.
void FireTrigger(engine::GameObject* obj, std::string_view trigger) {
  if (!obj) return;
  if (auto* a = obj->GetComponent<engine::Animator>()) a->SetTrigger(std::string(trigger));
}

void SetLabel(engine::GameObject* obj, const std::string& text) {
  if (!obj) return;
  if (auto* t = obj->GetComponent<engine::Text>()) t->SetText(text);
}

// The result refers into the list itself, or to the static empty string, so it must not be kept
// longer than the list lives.
const std::string& Localized(const std::vector<std::string>& list) {
  static const std::string empty;
  // A negative index turns into a huge unsigned number here, fails the range check and falls back
  // to entry 0, as does index 3 in a two-entry list.
  const size_t i = static_cast<size_t>(Modules::indexLanguage);
  if (i < list.size()) return list[i];
  return list.empty() ? empty : list[0];
}

PageMainGame* FindPageMainGame() {
  engine::GameObject* root = Modules::containMainGame.Get();
  if (!root) return nullptr;
  // By its path: a search of the whole tree would walk every route segment first.
  engine::GameObject* cam = root->FindPath("parentCam/CamContent");
  return cam ? cam->GetComponent<PageMainGame>() : nullptr;
}

void SetActiveIf(engine::GameObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

engine::Vec2 ScreenSizePixels() {
  engine::Platform* p = engine::Platform::Current();
  engine::ScreenSize s = p ? p->GetScreenSize() : engine::ScreenSize{};
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

void ApplyFont(engine::Text* text, const LangFont& font) {
  if (!text) return;
  // A font that fails to load costs the label its typeface, not the frame: the exception stops
  // here and is logged.
  try {
    text->font = font.EngineFont();
  } catch (const std::exception& e) {
    text->font = nullptr;  // the standard Latin font; the message names the missing package
    engine::Log::Error(e.what());
  }
}

}  // namespace bruvask
