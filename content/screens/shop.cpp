// The shop page: single items on one panel, upgrades on the other, switched by tabs.
#include <string>
#include <vector>

#include "content/screens/econ_ui.h"
#include "content/screens/screens.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/meta/qelto_page_shop_items.h"
#include "game/run/page/page_main_game.h"
#include "game/ui/qelto_effect_up_score.h"

namespace content::screens {

using namespace engine;

namespace {

constexpr unsigned kGold = 0xFFD54A;
constexpr unsigned kSoft = 0x9FB3D9;

// Single items and their prices in coins. A key costs about what a few runs earn, so
// a continue is within reach but never free; boards, the only crash insurance,
// cost a little more; the chest box pays back about what it costs on average; the head
// start and the score booster change a whole run, so they cost the most.
struct ItemRow {
  const char* name;
  int code;
  int price;
  void (*draw)(Painter&);
  Text* bruvask::QeltoPageShopItems::*caption;
  Text* bruvask::QeltoPageShopItems::*note;
};

using Shop = bruvask::QeltoPageShopItems;
// clang-format off
const ItemRow kItems[] = {
    {"ItemKey",          1, 1000, DrawKey,           &Shop::textBuyKeys,      &Shop::textKeyNote},
    {"ItemHoverboard",   2, 1500, DrawBoard,         &Shop::textHoverboard,   &Shop::textHoverboardNote},
    {"ItemChestBox",     3, 2500, DrawChest,         &Shop::textChestBox,     &Shop::textChestBoxNote},
    {"ItemHeadStart",    4, 3000, DrawHeadStartIcon, &Shop::textHeadStart,    &Shop::textHeadStartNote},
    {"ItemScoreBooster", 5, 4000, DrawBooster,       &Shop::textScoreBooster, &Shop::textScoreBoosterNote},
};
// clang-format on

constexpr const char* kUpgradeNames[] = {"UpgradeJetpack",    "UpgradeSneaker",   "UpgradeMagnet",
                                         "UpgradeMultiplier", "UpgradeHoverbike", "UpgradeHoverboard"};

std::shared_ptr<Sprite> UpgradeIcon(int code) {
  static void (*const draws[])(Painter&) = {
      [](Painter& p) { DrawUpgrade(p, 0); }, [](Painter& p) { DrawUpgrade(p, 1); },
      [](Painter& p) { DrawUpgrade(p, 2); }, [](Painter& p) { DrawUpgrade(p, 3); },
      [](Painter& p) { DrawUpgrade(p, 4); }, [](Painter& p) { DrawUpgrade(p, 5); }};
  return IconSprite(kUpgradeNames[code], draws[code]);
}

// A row: icon, caption and note on the left, the price and buy button on the right.
struct Row {
  GameObject* card;
  Text* caption;
  Text* note;
  Button* buy;
  Text* cost;
};

Row MakeRow(GameObject* panel, const char* name, float y, float height, const std::shared_ptr<Sprite>& icon,
            const std::shared_ptr<Sprite>& coin) {
  Row row{};
  row.card = Card(panel, name, {0.5f, 1}, {0, y}, {452, height}, Color{1, 1, 1, 0.07f});
  Image* i = ui::CreateImage(row.card, "Icon", Color::White());
  i->sprite = icon;
  i->preserveAspect = true;
  i->raycastTarget = false;
  CPlace(i, {0, 0.5f}, {32, 0}, {48, 48});
  row.caption = CLabel(row.card, "Caption", "", 19, {0, 1}, {192, -18}, {260, 30});
  row.note =
      CLabel(row.card, "Note", "", 12, {0, 1}, {192, -48}, {260, 26}, HorizontalAlign::Center, Color::Hex(kSoft));
  row.buy = CButton(row.card, "ButtonBuy", "BUY", Color::Hex(0x43A047), {1, 0.5f}, {-64, 0}, {110, 36}, nullptr, "");
  Image* ci = ui::CreateImage(row.card, "CoinIcon", Color::White());
  ci->sprite = coin;
  ci->raycastTarget = false;
  CPlace(ci, {1, 0.5f}, {-104, height / 2 - 18}, {20, 20});
  row.cost = CLabel(row.card, "Cost", "0", 17, {1, 0.5f}, {-50, height / 2 - 18}, {80, 24}, HorizontalAlign::Left,
                    Color::Hex(kGold));
  return row;
}

}  // namespace

void BuildShop(World& w, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  Canvas* pc = ui::CreateCanvas(w, "containShopItem", 5, 0);
  GameObject* root = pc->gameObject();
  PageBackdrop(root);
  GameObject* cam = w.CreateObject("MainCamera", root);
  auto* shop = cam->AddComponent<Shop>();
  shop->containPage = root;
  shop->textKey = CounterPill(root, "KeyTotal", icons.key, {0, 1}, {92, -34});
  shop->textCoin = CounterPill(root, "CoinTotal", icons.coin, {1, 1}, {-92, -34});
  shop->textHighScore = CLabel(root, "HighScore", "0", 22, {0.5f, 1}, {0, -34}, {120, 34});
  shop->textHighScore->gameObject()->AddComponent<bruvask::QeltoEffectUpScore>()->myText = shop->textHighScore;

  Button* tabItems = CButton(root, "TabItems", "BUY ITEM", Color::Hex(0xFFB300), {0.5f, 1}, {-112, -96}, {210, 50}, cam,
                             "NewBtnBuyItemClick", &shop->textBuyItemA);
  Button* tabUpgrades = CButton(root, "TabUpgrades", "UPGRADES", Color::Hex(0x3A4A70), {0.5f, 1}, {112, -96}, {210, 50},
                                cam, "ButtonUpgradesClick", &shop->textUpgradeA);
  // The tabs light by the page, not by the enabled look.
  w.Destroy(tabItems->gameObject()->GetComponent<bruvask::NewBtnStatus>());
  w.Destroy(tabUpgrades->gameObject()->GetComponent<bruvask::NewBtnStatus>());
  shop->tabItems = tabItems->gameObject();
  shop->tabUpgrades = tabUpgrades->gameObject();

  // Items.
  GameObject* items = ui::CreateRect(root, "panelBuyItem")->gameObject();
  RT(items->GetComponent<RectTransform>())->Stretch();
  shop->textSingleUse = CLabel(items, "TextSingleUse", "SINGLE USE", 16, {0.5f, 1}, {0, -137}, {440, 30},
                               HorizontalAlign::Center, Color::Hex(kSoft));
  // Rows close enough that the list ends above the page's buttons, which stand clear
  // of the advert banner along the bottom.
  float y = -204;
  for (const ItemRow& it : kItems) {
    Row row = MakeRow(items, it.name, y, 100, IconSprite(it.name, it.draw), icons.coin);
    auto* buy = row.buy->gameObject()->AddComponent<bruvask::NewBtnBuyItem>();
    buy->codeItem = it.code;
    buy->price = it.price;
    buy->textCost = row.cost;
    buy->textCoin = shop->textCoin;
    row.cost->SetText(std::to_string(it.price));
    auto* controller = row.card->AddComponent<bruvask::NewBuyItemController>();
    controller->codeItem = it.code;
    // The count (or the chest's "use right after purchase") under the buy button; the
    // description under the caption.
    Text* total = CLabel(row.card, "Total", "", 12, {1, 0.5f}, {-64, -36}, {118, 34}, HorizontalAlign::Center,
                         Color::Hex(0xC5E1A5));
    RT(row.note)->SetAnchoredPosition({192, -64});
    RT(row.note)->SetSizeDelta({260, 58});
    controller->textTotal = total;
    buy->textNote = total;
    row.buy->AddClick(row.buy->gameObject(), "ButtonClick");
    shop->*(it.caption) = row.caption;
    shop->*(it.note) = row.note;
    shop->textBuy.push_back(row.buy->gameObject()->FindChild("Label")->GetComponent<Text>());
    shop->listSingleItems.push_back(controller);
    y -= 104;
  }

  // Upgrades.
  GameObject* ups = ui::CreateRect(root, "panelUpgrades")->gameObject();
  RT(ups->GetComponent<RectTransform>())->Stretch();
  y = -186;
  for (int code = 0; code < 6; ++code) {
    Row row = MakeRow(ups, kUpgradeNames[code], y, 88, UpgradeIcon(code), icons.coin);
    auto* controller = row.card->AddComponent<bruvask::QeltoUpgradesController>();
    controller->codeItem = code;
    controller->textCost = row.cost;
    // The level bar: ten steps under the caption.
    Image* track = ui::CreateImage(row.card, "LevelBar", Color{0, 0, 0, 0.35f}, 5);
    CPlace(track, {0, 1}, {192, -74}, {200, 12});
    Image* fill = ui::CreateImage(track->gameObject(), "Fill", Color::Hex(0x66BB6A), 5);
    RT(fill)->Stretch(1);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    for (int s = 1; s < 10; ++s) {
      Image* tick = ui::CreateImage(track->gameObject(), "Tick", Color{0, 0, 0, 0.45f});
      CPlace(tick, {0, 0.5f}, {20.0f * static_cast<float>(s), 0}, {2, 12});
      tick->raycastTarget = false;
    }
    controller->progressBox = fill;
    // The refusal shows where the bar is, for a second.
    Text* error = CLabel(row.card, "Error", "", 15, {0, 1}, {192, -76}, {260, 30});
    error->gameObject()->SetActive(false);
    controller->textNote = error;
    auto* buy = row.buy->gameObject()->AddComponent<bruvask::NewBtnUpgradesItem>();
    buy->codeItem = code;
    buy->textCost = row.cost;
    buy->textNote = error;
    buy->textCoin = shop->textCoin;
    buy->progressBox = track->gameObject();
    buy->row = controller;
    row.buy->AddClick(row.buy->gameObject(), "ButtonClick");
    shop->textUpgradeNames.push_back(row.caption);
    shop->textUpgradeNotes.push_back(row.note);
    shop->textBuy.push_back(row.buy->gameObject()->FindChild("Label")->GetComponent<Text>());
    shop->listUpgrades.push_back(controller);
    y -= 90;
  }
  ups->SetActive(false);
  shop->panelBuyItem = items;
  shop->panelUpgrades = ups;

  CButton(root, "ButtonHome", "HOME", Color::Hex(0x546E7A), {0.5f, 0}, {-150, 80}, {124, 54}, cam, "ButtonGoHomeClick",
          &shop->textHome);
  CButton(root, "ButtonRank", "TOP RUN", Color::Hex(0xFB8C00), {0.5f, 0}, {-12, 80}, {128, 54}, cam, "ButtonRankClick",
          &shop->textRank);
  CButton(root, "ButtonPlay", "PLAY", Color::Hex(0x43A047), {0.5f, 0}, {140, 80}, {156, 58}, cam, "ButtonPlayClick",
          &shop->textPlay);
  root->SetActive(false);
  page.containShopItem = root;
  if (GameObject* menu = page.containUIMenu)
    if (GameObject* b = menu->FindChild("ButtonShop"))
      if (auto* look = b->GetComponent<bruvask::NewBtnStatus>()) look->Enable();
}

}  // namespace content::screens
