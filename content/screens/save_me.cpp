// The save-me offer after a crash.
#include "content/screens/screens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/ui/pop_save_me.h"

namespace content::screens {

using namespace engine;

void BuildSaveMe(GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  // Save-me offer. Giving up is a tap beside the card: the outside area lies behind
  // the card, not around it, so a tap on the card (its title, its ring, its edge)
  // stops at the card and does nothing.
  Image* saveMe = ui::CreateImage(ui, "mesSaveMeBox", Color{0, 0, 0, 0.45f});
  RT(saveMe)->Stretch();
  Image* outsideArea = ui::CreateImage(saveMe->gameObject(), "PanelOutside", Color::Clear());
  RT(outsideArea)->Stretch();
  auto* outside = outsideArea->gameObject()->AddComponent<Button>();
  outside->normalColor = outside->pressedColor = Color::White();
  outside->AddClick(saveMe->gameObject(), "PanelOutsideClick");
  Image* box = ui::CreateImage(saveMe->gameObject(), "Panel", Color::Hex(0x1E2A4A), 26);
  RT(box)->Place({0.5f, 0.5f}, {0, 30}, {330, 300});
  auto* pop = saveMe->gameObject()->AddComponent<bruvask::PopSaveMe>();
  pop->textSaveMe = Label(box->gameObject(), "TextSaveMe", "SAVE ME!", 34, {0.5f, 1}, {0, -40}, {300, 50});
  Image* ringBack = ui::CreateImage(box->gameObject(), "CooldownBack", Color{1, 1, 1, 0.15f}, 50);
  RT(ringBack)->Place({0.5f, 0.5f}, {0, 10}, {100, 100});
  Image* ring = ui::CreateImage(ringBack->gameObject(), "Cooldown", Color::Hex(0x29B6F6), 46);
  RT(ring)->Stretch(4);
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  pop->iconCooldown = ring;
  Image* keyImg = ui::CreateImage(ringBack->gameObject(), "Key", Color::White());
  keyImg->sprite = icons.key;
  keyImg->raycastTarget = false;
  RT(keyImg)->Place({0.5f, 0.5f}, {0, 0}, {52, 52});
  Button* cont = PageButton(box->gameObject(), "ButtonSaveMe", "", Color::Hex(0x43A047), {0.5f, 0}, {0, 56},
                            {200, 56}, saveMe->gameObject(), "ButtonSaveMeClick");
  pop->textKey = cont->gameObject()->FindChild("Label")->GetComponent<engine::Text>();
  pop->totalTextKey = Label(box->gameObject(), "TotalKeys", "0", 20, {1, 1}, {-40, -24}, {60, 30},
                            HorizontalAlign::Right, Color::Hex(0x9FD8FF));
  saveMe->gameObject()->SetActive(false);
  page.mesSaveMeBox = saveMe->gameObject();
}

}  // namespace content::screens
