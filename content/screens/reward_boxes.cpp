// The free-key and free-hoverboard boxes behind the menu's counters, the key-shortage
// box a crash opens when keys are short, and the check that shows their watch buttons
// only while a rewarded advert is ready.
#include <string>
#include <vector>

#include "content/screens/screens.h"
#include "engine/render/painter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/text/qelto_localization.h"
#include "game/ui/check_rewarded_ads.h"
#include "game/ui/pop_buy_keys.h"
#include "game/ui/qelto_cooldown.h"

namespace content::screens {

using namespace engine;
using bruvask::Localized;
using bruvask::QeltoLocalization;

namespace {

// The price of one key in the key-shortage box, in coins.
constexpr const char* kKeyPrice = "500";

// The coordinates are for the 64 by 64 canvas IconSprite paints on. The triangle runs from x 25 to
// 48, not evenly about 32, so that its corners all lie about 16 from the disc's middle and it
// looks centred.
void DrawPlay(Painter& p) {
  p.FillCircle({32, 32}, 30, Color::White());
  p.FillPolygon({{25, 18}, {25, 46}, {48, 32}}, Color::Hex(0x2E7D32));
}

// Two crossing strokes with no backing of their own, because IconButton supplies the coloured
// shape behind them.
void DrawClose(Painter& p) {
  p.StrokeLine({20, 20}, {44, 44}, 6, Color::White());
  p.StrokeLine({20, 44}, {44, 20}, 6, Color::White());
}

// A dimmed screen with a card on it; presses stop at the dim, not at what is under it.
Image* Card(GameObject* ui, const char* name, Vec2 size, GameObject** root) {
  // The dim layer is the box's root and the panel is its child, so switching root on or off takes
  // the whole box with it. Callers put their component and click targets on root and their widgets
  // on the returned panel.
  Image* dim = ui::CreateImage(ui, name, Color{0, 0, 0, 0.55f});
  RT(dim)->Stretch();
  *root = dim->gameObject();
  Image* panel = ui::CreateImage(dim->gameObject(), "Panel", Color::Hex(0x1E2A4A), 26);
  RT(panel)->Place({0.5f, 0.5f}, {0, 20}, size);
  return panel;
}

Button* IconButton(GameObject* parent, const char* name, const std::shared_ptr<Sprite>& icon, Color color, Vec2 anchor,
                   Vec2 pos, Vec2 size, GameObject* target, const char* method) {
  // A corner radius of half the height rounds the ends fully: 44 by 44 gives a circle, 150 by 64 a
  // pill.
  Button* b = ui::CreateButton(parent, name, "", nullptr, color, size.y / 2);
  RT(b)->Place(anchor, pos, size);
  b->pressedScale = 0.92f;
  b->AddClick(target, method);
  Image* img = ui::CreateImage(b->gameObject(), "Icon", Color::White());
  img->sprite = icon;
  img->preserveAspect = true;
  // The icon covers most of the button, so it is left out of hit testing and the press lands on
  // the button beneath.
  img->raycastTarget = false;
  // The margin follows the height alone, so a 64-high button keeps about 11.5 clear on each side,
  // whatever its width.
  RT(img)->Stretch(size.y * 0.18f);
  return b;
}

// Box has to offer the fields filled in below, which the compiler checks. It also has to answer to
// "ButtonViewAdsClick" and "ButtonCloseClick", which are passed as strings and so are not checked
// here; rename them in both places.
template <typename Box>
GameObject* BuildFreeBox(GameObject* ui, const char* name, const std::vector<std::string>& title,
                         const std::shared_ptr<Sprite>& icon, Text* menuCounter, const std::shared_ptr<Sprite>& play,
                         const std::shared_ptr<Sprite>& close, std::vector<GameObject*>& watchButtons) {
  GameObject* root = nullptr;
  Image* panel = Card(ui, name, {380, 440}, &root);
  GameObject* p = panel->gameObject();
  auto* box = root->AddComponent<Box>();
  box->messageBox = root;
  box->textNumMenu = menuCounter;
  box->textTitle = Label(p, "TextTitle", Localized(title), 30, {0.5f, 1}, {0, -44}, {300, 46}, HorizontalAlign::Center,
                         Color::Hex(0xFFD54A));
  // The ring is made of stacked discs. The back is 130 wide, the progress disc is inset 5 to 120,
  // and the hole is inset 14 more on top of it, to 102, in the panel's own colour. What stays
  // visible of the progress disc is a band 9 wide. If the panel's colour changes, the hole's must
  // change with it.
  Image* ringBack = ui::CreateImage(p, "ProgressBack", Color{1, 1, 1, 0.12f}, 65);
  RT(ringBack)->Place({0.5f, 0.5f}, {0, 70}, {130, 130});
  Image* ring = ui::CreateImage(ringBack->gameObject(), "RunProgress", Color::Hex(0x29B6F6), 60);
  RT(ring)->Stretch(5);
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillAmount = 0;
  box->runProgress = ring;
  Image* hole = ui::CreateImage(ringBack->gameObject(), "Hole", Color::Hex(0x1E2A4A), 52);
  RT(hole)->Stretch(14);
  Image* pic = ui::CreateImage(hole->gameObject(), "Icon", Color::White());
  pic->sprite = icon;
  pic->preserveAspect = true;
  RT(pic)->Stretch(14);
  box->textInfo = Label(p, "TextInfo", "", 19, {0.5f, 0.5f}, {0, -30}, {330, 56});
  box->textStatus =
      Label(p, "TextStatus", "", 22, {0.5f, 0.5f}, {0, -80}, {330, 34}, HorizontalAlign::Center, Color::Hex(0x9FD8FF));
  Button* watch = IconButton(p, "ButtonViewAds", play, Color::Hex(0x43A047), {0.5f, 0}, {0, 60}, {150, 64}, root,
                             "ButtonViewAdsClick");
  // The button's object is listed, not the component, because the advert check shows and hides
  // whole objects.
  watchButtons.push_back(watch->gameObject());
  IconButton(p, "ButtonClose", close, Color::Hex(0xE53935), {1, 1}, {-26, -26}, {44, 44}, root, "ButtonCloseClick");
  root->SetActive(false);
  return root;
}

// The texts are split between two owners: the page gets the shortage line, the key total and the
// two button labels, while the buy button's component gets the cost, note, coin and key texts.
// PopBuyKeys is given no fields here and is reached through the method names on root.
GameObject* BuildBuyKeys(GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons,
                         const std::shared_ptr<Sprite>& play, std::vector<GameObject*>& watchButtons) {
  GameObject* root = nullptr;
  Image* panel = Card(ui, "mesNotEnoughKey", {400, 520}, &root);
  GameObject* p = panel->gameObject();
  root->AddComponent<bruvask::PopBuyKeys>();
  page.textNeedKeys =
      Label(p, "TextNeedKeys", "", 30, {0.5f, 1}, {0, -46}, {360, 46}, HorizontalAlign::Center, Color::Hex(0xFFD54A));

  // What the player owns: keys and coins.
  Image* owned = ui::CreateImage(p, "Owned", Color{1, 1, 1, 0.08f}, 18);
  RT(owned)->Place({0.5f, 1}, {0, -116}, {340, 54});
  Text* ownedTexts[2] = {};
  for (int i = 0; i < 2; ++i) {
    // x is the left edge of each icon and number pair. Keys start at -150, with the icon centred
    // on -132 and the number on -68; coins start at 20, with centres 38 and 102. Both pairs stay
    // inside the strip, which reaches 170 either side.
    const float x = i == 0 ? -150.0f : 20.0f;
    Image* ic = ui::CreateImage(owned->gameObject(), i == 0 ? "KeyIcon" : "CoinIcon", Color::White());
    ic->sprite = i == 0 ? icons.key : icons.coin;
    RT(ic)->Place({0.5f, 0.5f}, {x + 18, 0}, {36, 36});
    ownedTexts[i] = Label(owned->gameObject(), i == 0 ? "TotalKeys" : "TotalCoins", "0", 26, {0.5f, 0.5f}, {x + 82, 0},
                          {88, 40}, HorizontalAlign::Left, i == 0 ? Color::Hex(0x9FD8FF) : Color::Hex(0xFFD54A));
  }
  // The same key label also goes to the buy button below, so the page and the purchase write to
  // one text and cannot show two different totals.
  page.textTotalKeySave = ownedTexts[0];

  // Buy one key for coins.
  Button* buy = ui::CreateButton(p, "ButtonBuyKey", "", nullptr, Color::Hex(0xFB8C00), 18);
  RT(buy)->Place({0.5f, 0.5f}, {0, 46}, {300, 70});
  buy->pressedScale = 0.94f;
  // The target is the button's own object, because the component that handles the purchase is
  // added there. The other buttons of this box call methods on root.
  buy->AddClick(buy->gameObject(), "ButtonClick");
  auto* buyOne = buy->gameObject()->AddComponent<bruvask::NewBtnBuyItemGameOver>();
  Label(buy->gameObject(), "Plus", "+1", 30, {0, 0.5f}, {18, 0}, {56, 50});
  Image* bk = ui::CreateImage(buy->gameObject(), "KeyIcon", Color::White());
  bk->sprite = icons.key;
  bk->raycastTarget = false;
  RT(bk)->Place({0, 0.5f}, {74, 0}, {44, 44});
  Image* priceBack = ui::CreateImage(buy->gameObject(), "PriceBack", Color{0, 0, 0, 0.25f}, 14);
  RT(priceBack)->Place({1, 0.5f}, {-14, 0}, {136, 46});
  priceBack->raycastTarget = false;
  Image* bc = ui::CreateImage(priceBack->gameObject(), "CoinIcon", Color::White());
  bc->sprite = icons.coin;
  bc->raycastTarget = false;
  RT(bc)->Place({0, 0.5f}, {10, 0}, {30, 30});
  // The price is handed over here only as label text; no number is passed to the component
  // alongside it.
  buyOne->textCost = Label(priceBack->gameObject(), "TextCost", kKeyPrice, 26, {0, 0.5f}, {46, 0}, {82, 40},
                           HorizontalAlign::Center, Color::Hex(0xFFF1B0));
  buyOne->textNote = Label(p, "TextNote", "Gives you more opportunities to continue the game.", 17, {0.5f, 0.5f},
                           {0, -14}, {340, 40}, HorizontalAlign::Center, Color{1, 1, 1, 0.85f});
  buyOne->textCoin = ownedTexts[1];
  buyOne->textKey = ownedTexts[0];

  // A free key for a watched advert.
  Button* watch = ui::CreateButton(p, "ButtonWatchAd", "", nullptr, Color::Hex(0x43A047), 18);
  RT(watch)->Place({0.5f, 0.5f}, {0, -74}, {300, 60});
  watch->pressedScale = 0.94f;
  watch->AddClick(root, "ButtonWatchAdClick");
  Image* wp = ui::CreateImage(watch->gameObject(), "Play", Color::White());
  wp->sprite = play;
  wp->raycastTarget = false;
  RT(wp)->Place({0, 0.5f}, {40, 0}, {44, 44});
  Label(watch->gameObject(), "Text", "+1", 28, {0.5f, 0.5f}, {10, 0}, {60, 44});
  Image* wk = ui::CreateImage(watch->gameObject(), "KeyIcon", Color::White());
  wk->sprite = icons.key;
  wk->raycastTarget = false;
  RT(wk)->Place({1, 0.5f}, {-70, 0}, {44, 44});
  watchButtons.push_back(watch->gameObject());

  // Continue with the keys now owned, or give up.
  PageButton(p, "ButtonApply", Localized(QeltoLocalization::menuApply), Color::Hex(0x2E7DF6), {0.5f, 0}, {-86, 52},
             {160, 56}, root, "ButtonApply", &page.textButApply);
  // The two buttons are 160 wide with centres 172 apart, which leaves a gap of 12; widening either
  // one means moving both.
  PageButton(p, "ButtonCancel", Localized(QeltoLocalization::menuCancel), Color::Hex(0x546E7A), {0.5f, 0}, {86, 52},
             {160, 56}, root, "ButtonCancel", &page.textButCancel);
  // The box is switched off only after its fields and buttons are wired, and stays hidden until
  // something switches root on.
  root->SetActive(false);
  return root;
}

}  // namespace

// Needs page.textKey and page.textSkis to be filled already, since the free boxes copy those
// pointers while they are built; a counter created later would not reach them.
void BuildRewardBoxes(GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  const std::shared_ptr<Sprite> play = IconSprite("IconPlayAdvert", DrawPlay);
  const std::shared_ptr<Sprite> close = IconSprite("IconClose", DrawClose);
  // Each of the three builders adds its one watch button here.
  std::vector<GameObject*> watchButtons;
  page.getKeysBox = BuildFreeBox<bruvask::QeltoCooldownKey>(ui, "getKeysBox", QeltoLocalization::menuGetKeys, icons.key,
                                                            page.textKey, play, close, watchButtons);
  page.getSkisBox = BuildFreeBox<bruvask::QeltoCooldownSkis>(ui, "getSkisBox", QeltoLocalization::menuGetHoverboard,
                                                             icons.board, page.textSkis, play, close, watchButtons);
  page.mesNotEnoughKey = BuildBuyKeys(ui, page, icons, play, watchButtons);
  // The check sits on ui and not on a box, because all three boxes start switched off. The list is
  // handed over last, so a new box with a watch button has to be built above this line to be
  // included.
  auto* check = ui->AddComponent<bruvask::CheckRewardedAds>();
  check->buttons = watchButtons;
}

}  // namespace content::screens
