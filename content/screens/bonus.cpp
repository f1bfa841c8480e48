// The first-time bonus card.
#include "content/screens/screens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/run/page/page_main_game.h"
#include "game/ui/pop_save_me.h"

namespace content::screens {

using namespace engine;

// The card's parts hang from one full-screen dimmer, so hiding or showing that object handles the
// whole card. Title and content start empty; the page keeps pointers to them and to the button's
// label for their text.
void BuildBonusFirst(GameObject* ui, bruvask::PageMainGame& page) {
  // First-time bonus.
  Image* bonus = ui::CreateImage(ui, "bonusFirstBox", Color{0, 0, 0, 0.5f});
  RT(bonus)->Stretch();
  Image* bonusPanel = ui::CreateImage(bonus->gameObject(), "Panel", Color::Hex(0x1E2A4A), 26);
  RT(bonusPanel)->Place({0.5f, 0.5f}, {0, 20}, {360, 320});
  page.textTitleBonusFirst = Label(bonusPanel->gameObject(), "Title", "", 30, {0.5f, 1}, {0, -40}, {330, 50});
  Text* content = Label(bonusPanel->gameObject(), "Content", "", 20, {0.5f, 0.5f}, {0, 10}, {320, 150});
  content->wrap = true;
  page.textContentBonusFirst = content;
  // The close button is given this object and the name ButtonCloseClick, so the component belongs
  // on the dimmer and not on the panel.
  bonus->gameObject()->AddComponent<bruvask::PopBonusFirst>();
  PageButton(bonusPanel->gameObject(), "ButtonClose", "OK", Color::Hex(0x43A047), {0.5f, 0}, {0, 50}, {180, 52},
             bonus->gameObject(), "ButtonCloseClick", &page.textButtonBonusFirst);
  bonus->gameObject()->SetActive(false);
  page.bonusFirstBox = bonus->gameObject();
}

}  // namespace content::screens
