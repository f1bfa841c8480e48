// The note that progress cannot be saved, over every screen of the main game.
#include "content/screens/screens.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/run/page/run_util.h"
#include "game/text/qelto_localization.h"
#include "game/ui/qelto_save_warning.h"

namespace content::screens {

using namespace engine;

void BuildSaveWarning(World& w, GameObject* parent) {
  // Its own canvas, drawn over the pages that bring their own (the results). The
  // watcher on it stays awake; only its strip comes and goes.
  GameObject* root = ui::CreateCanvas(w, "SaveWarning", 20, 0)->gameObject();
  root->SetParent(parent);
  auto* warning = root->AddComponent<bruvask::QeltoSaveWarning>();
  Image* strip = ui::CreateImage(root, "PanelSaveWarning", Color{0.55f, 0.08f, 0.08f, 0.85f}, 18);
  // Above the menu's tap-to-play and clear of the run's counters at the top.
  RT(strip)->Place({0.5f, 0}, {0, 275}, {420, 58});
  warning->panel = strip->gameObject();
  warning->text =
      Label(strip->gameObject(), "TextSaveWarning", bruvask::Localized(bruvask::QeltoLocalization::otherCannotSave), 24,
            {0.5f, 0.5f}, {0, 0}, {400, 52});
  // It tells, it never takes a tap or a swipe.
  ui::LetPressesThrough(root);
  strip->gameObject()->SetActive(false);
}

}  // namespace content::screens
