// The menu over the hero, and the touch surface under every screen.
#include <string>
#include <vector>

#include "content/screens/screens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/text/qelto_localization.h"

namespace content::screens {

using namespace engine;
using bruvask::Localized;
using bruvask::QeltoLocalization;

// Stretches a clear image over the whole of `ui` and sends each press on it to the page's object
// as three calls: down, held and up. Siblings made later lie over earlier ones, so this has to be
// built before the screens whose buttons should get a press first.
void BuildTouchSurface(GameObject* ui, bruvask::PageMainGame& page) {
  GameObject* cam = page.gameObject();
  // The touch surface under everything: swipes and double taps.
  Image* surface = ui::CreateImage(ui, "TouchSurface", Color::Clear());
  RT(surface)->Stretch();
  auto* touch = surface->gameObject()->AddComponent<PointerTrigger>();
  touch->target = cam;
  // The handlers are given as text, so the compiler won't notice if a page method is renamed; the
  // names here must change with it.
  touch->onDown = "InputButtonDown";
  touch->onHeld = "InputButtonStay";
  touch->onUp = "InputButtonUp";
}

// Builds the menu under `ui` and hands the page pointers to the parts it works with later: the
// counts, the button texts and the root. Clicks go the other way, by method name, to the object
// that carries the page.
void BuildMenu(GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  GameObject* cam = page.gameObject();
  // Menu.
  GameObject* menu = ui::CreateRect(ui, "containUIMenu")->gameObject();
  RT(menu->GetComponent<RectTransform>())->Stretch();
  // Made before the menu's other parts, so the counters and buttons lie over it and take their own
  // presses. It reaches from 220 above the screen's middle to 300 below it.
  Button* playArea = ui::CreateButton(menu, "PlayArea", "", nullptr, Color::Clear(), 0);
  RT(playArea)->Place({0.5f, 0.5f}, {0, -40}, {480, 520});
  playArea->AddClick(cam, "ClickPlayGame", true);
  Image* tapBack = ui::CreateImage(menu, "TapBack", Color{0.05f, 0.1f, 0.25f, 0.55f}, 22);
  RT(tapBack)->Place({0.5f, 0}, {0, 190}, {300, 64});
  // Where the strip overlaps the play area it would otherwise take the tap that should start the
  // run.
  tapBack->raycastTarget = false;
  Text* tap = Label(tapBack->gameObject(), "TextTapToPlay", Localized(QeltoLocalization::menuTapToPlay), 32,
                    {0.5f, 0.5f}, {0, 0}, {290, 60});
  tap->gradient = TextGradient::Vertical;
  tap->gradientStart = Color::Hex(0xFFFFFF);
  tap->gradientEnd = Color::Hex(0xFFE082);
  page.textTapToPlay = tap;
  Text* title = Label(menu, "Title", "Bruvask", 54, {0.5f, 1}, {0, -150}, {420, 80});
  title->gradient = TextGradient::Vertical;
  title->gradientStart = Color::Hex(0xFFF176);
  title->gradientEnd = Color::Hex(0xFF8F00);

  // Counters: hoverboards and keys.
  for (int i = 0; i < 2; ++i) {
    Image* pill = ui::CreateImage(menu, i == 0 ? "SkisCounter" : "KeyCounter", Color{0, 0, 0, 0.45f}, 18);
    // The pills stack downwards from the top left corner: their tops sit 14 and 60 below the edge,
    // and with a height of 38 that leaves a gap of 8.
    RT(pill)->Place({0, 1}, {14, -14 - 46.0f * static_cast<float>(i)}, {120, 38});
    RT(pill)->SetPivot({0, 1});
    Image* icon = ui::CreateImage(pill->gameObject(), "Icon", Color::White());
    icon->sprite = i == 0 ? icons.board : icons.key;
    icon->preserveAspect = true;
    RT(icon)->Place({0, 0.5f}, {22, 0}, {32, 32});
    Text* count = Label(pill->gameObject(), "Count", "0", 22, {0, 0.5f}, {68, 0}, {50, 34}, HorizontalAlign::Left);
    // A tap on a counter opens its free-reward box; the "+" says there is one.
    auto* open = pill->gameObject()->AddComponent<Button>();
    open->normalColor = Color::White();
    open->pressedScale = 0.94f;
    open->AddClick(cam, i == 0 ? "ButtonSkisMenuClick" : "ButtonKeyMenuClick");
    Image* plus = ui::CreateImage(pill->gameObject(), "Plus", Color::Hex(0x43A047), 11);
    RT(plus)->Place({1, 0.5f}, {-14, 0}, {22, 22});
    plus->raycastTarget = false;
    Label(plus->gameObject(), "Text", "+", 20, {0.5f, 0.5f}, {0, 1}, {22, 22});
    if (i == 0) {
      // Both fields point to the same text, so a count written through either one shows in this
      // pill.
      page.textTotalSkis = page.textSkis = count;
      page.parentSkis = pill->gameObject();
    } else {
      page.textTotalKeys = page.textKey = count;
      page.parentKey = pill->gameObject();
    }
  }
  Button* settings = ui::CreateButton(menu, "ButtonSetting", "", nullptr, Color::Hex(0x2E7DF6), 22);
  RT(settings)->Place({1, 1}, {-36, -34}, {46, 46});
  settings->AddClick(cam, "ButtonSettingClick");
  Image* gear = ui::CreateImage(settings->gameObject(), "Icon", Color::White());
  gear->sprite = IconSprite("IconGear", DrawGear);
  gear->raycastTarget = false;
  RT(gear)->Stretch(7);

  // One row of the table below. `label` refers to the list of translations itself, and `text` is
  // the address of the page field that PageButton fills with the button's text.
  struct MenuButton {
    const char* name;
    const std::vector<std::string>& label;
    unsigned color;
    Vec2 pos;
    const char* method;
    engine::Text** text;
  };
  using T = QeltoLocalization;
  const MenuButton buttons[] = {
      {"ButtonHero", T::menuHero, 0x7E57C2, {-150, 70}, "ButtonHeroClick", &page.textButHero},
      {"ButtonShop", T::menuShop, 0x43A047, {0, 70}, "ButtonShopClick", &page.textButShop},
      {"ButtonTopRun", T::menuTopRun, 0xFB8C00, {150, 70}, "ButtonRankingClick", &page.textButTopRun},
      {"ButtonMissions", T::menuMissions, 0x00897B, {-110, 130}, "ButtonMissionsClick", &page.textButMission},
      {"ButtonChallenge", T::menuChallenge, 0xD81B60, {110, 130}, "ButtonChallengeClick", &page.textButChallenge},
  };
  // The name is wrapped in a string because comparing two plain char pointers would compare
  // addresses, not letters. The status component is used without a null check, so every button
  // made here must already carry one.
  for (const MenuButton& mb : buttons) {
    // The width follows from the row: at y 70 three buttons of 136 stand 150 apart, leaving 14
    // between them; at y 130 two of 200 stand 220 apart, leaving 20. Moving a row across y 100
    // changes its width too.
    Button* b = PageButton(menu, mb.name, Localized(mb.label), Color::Hex(mb.color), {0.5f, 0}, mb.pos,
                           {mb.pos.y > 100 ? 200.0f : 136.0f, 48}, cam, mb.method, mb.text);
    // Their pages arrive with their own features; until then they show as unavailable.
    if (std::string(mb.name) != "ButtonHero") b->gameObject()->GetComponent<bruvask::NewBtnStatus>()->Disable();
  }
  Button* share = PageButton(menu, "ButtonShareVideo", Localized(QeltoLocalization::menuUpVideo), Color::Hex(0x546E7A),
                             {1, 1}, {-124, -86}, {176, 34}, nullptr, "", &page.textButUpVideo);
  page.butShareVideo = share->gameObject();
  // The root stays active here, unlike the run's screen, which is built switched off.
  page.containUIMenu = menu;
}

}  // namespace content::screens
