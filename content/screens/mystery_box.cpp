// The mystery-box page: the chest on a glowing aura, the burst when it opens, and the
// prize with its name and description.
#include <memory>
#include <string>

#include "content/screens/econ_ui.h"
#include "content/screens/screens.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/meta/qelto_page_open_mystery_box.h"
#include "game/run/page/page_main_game.h"
#include "game/ui/qelto_pending_boxes.h"

namespace content::screens {

using namespace engine;

namespace {

constexpr unsigned kSoft = 0x9FB3D9;

// An animator that plays `idle` (looping) until "TriOpen", then `open` once.
void IdleThenOpen(GameObject* g, std::shared_ptr<AnimationClip> idle, std::shared_ptr<AnimationClip> open) {
  auto* anim = g->AddComponent<Animator>();
  anim->AddState({"Idle", std::move(idle), 1, true});
  anim->AddState({"Open", std::move(open), 1, false});
  anim->AddTransition({"", "TriOpen", "Open"});
}

GameObject* UiTemplate(World& w, const char* name, Vec2 size) {
  GameObject* t = w.CreateTemplate(name);
  auto* rt = t->AddComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, {0, 0}, size);
  return t;
}

Image* TemplateImage(GameObject* t, const char* name, const std::shared_ptr<Sprite>& sprite, Vec2 size) {
  Image* img = ui::CreateImage(t, name, Color::White());
  img->sprite = sprite;
  img->preserveAspect = true;
  img->raycastTarget = false;
  RT(img)->Place({0.5f, 0.5f}, {0, 0}, size);
  return img;
}

// The chest: it bobs and wobbles while it waits; opened, it jumps, swells and is gone.
GameObject* BoxTemplate(World& w) {
  GameObject* t = UiTemplate(w, "MysteryBox", {220, 220});
  TemplateImage(t, "Chest", IconSprite("IconChest", DrawChest), {210, 210});
  auto idle = std::make_shared<AnimationClip>("Idle", 1.6f);
  idle->Position("Chest", 0, {0, 0, 0}).Position("Chest", 0.8f, {0, 10, 0}).Position("Chest", 1.6f, {0, 0, 0});
  idle->Rotation("Chest", 0, {0, 0, 0}).Rotation("Chest", 0.2f, {0, 0, 4}).Rotation("Chest", 0.4f, {0, 0, -4});
  idle->Rotation("Chest", 0.6f, {0, 0, 0}).Rotation("Chest", 1.6f, {0, 0, 0});
  auto open = std::make_shared<AnimationClip>("Open", 0.4f);
  open->Scale("Chest", 0, {1, 1, 1}).Scale("Chest", 0.12f, {0.85f, 1.15f, 1}).Scale("Chest", 0.4f, {1.5f, 1.5f, 1});
  open->Position("Chest", 0, {0, 0, 0}).Position("Chest", 0.12f, {0, 24, 0});
  open->Active("Chest", 0, true).Active("Chest", 0.38f, false);
  IdleThenOpen(t, std::move(idle), std::move(open));
  return t;
}

// The aura: slow rays behind the box; when the prize comes they flare and spin.
GameObject* AuraTemplate(World& w) {
  GameObject* t = UiTemplate(w, "EffectAura", {380, 380});
  TemplateImage(t, "Rays", IconSprite("IconRays", DrawRays), {380, 380});
  auto idle = std::make_shared<AnimationClip>("Idle", 8);
  idle->Rotation("Rays", 0, {0, 0, 0}).Rotation("Rays", 4, {0, 0, 180}).Rotation("Rays", 8, {0, 0, 359});
  auto open = std::make_shared<AnimationClip>("Open", 6);
  open->Scale("Rays", 0, {0.6f, 0.6f, 1}).Scale("Rays", 0.3f, {1.35f, 1.35f, 1}).Scale("Rays", 0.6f, {1.15f, 1.15f, 1});
  open->Rotation("Rays", 0, {0, 0, 0}).Rotation("Rays", 3, {0, 0, 180}).Rotation("Rays", 6, {0, 0, 359});
  IdleThenOpen(t, std::move(idle), std::move(open));
  return t;
}

// The burst as the lid flies: a star that flashes out and fades.
GameObject* BurstTemplate(World& w) {
  GameObject* t = UiTemplate(w, "EffectExplosion", {300, 300});
  TemplateImage(t, "Star", IconSprite("IconBurst", DrawBurst), {300, 300});
  auto play = std::make_shared<AnimationClip>("Play", 0.5f);
  play->Scale("Star", 0, {0.2f, 0.2f, 1}).Scale("Star", 0.25f, {1.3f, 1.3f, 1}).Scale("Star", 0.5f, {0.01f, 0.01f, 1});
  play->Rotation("Star", 0, {0, 0, 0}).Rotation("Star", 0.5f, {0, 0, 60});
  auto* anim = t->AddComponent<Animator>();
  anim->AddState({"Play", std::move(play), 1, false});
  return t;
}

struct PrizeLook {
  const char* name;
  void (*draw)(Painter&);
  Vec2 amounts;  // lowest and highest amount a box gives
};

// What a box gives, by kind: coins worth a few runs, a key or a few, one or two of the
// single-use items (which the shop sells for about one box's price each).
// clang-format off
const PrizeLook kPrizes[] = {
    {"PrizeCoins",         DrawCoin,          {200, 1500}},
    {"PrizeKeys",          DrawKey,           {1, 3}},
    {"PrizeHoverboards",   DrawBoard,         {1, 3}},
    {"PrizeHeadStarts",    DrawHeadStartIcon, {1, 2}},
    {"PrizeScoreBoosters", DrawBooster,       {1, 2}},
};
// clang-format on

}  // namespace

void BuildMysteryBox(World& w, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  Canvas* pc = ui::CreateCanvas(w, "containOpenBox", 5, 0);
  GameObject* root = pc->gameObject();
  PageBackdrop(root);
  GameObject* cam = w.CreateObject("MainCamera", root);
  auto* box = cam->AddComponent<bruvask::QeltoPageOpenMysteryBox>();
  box->containPage = root;
  box->textKey = CounterPill(root, "KeyTotal", icons.key, {0, 1}, {92, -34});
  box->textCoin = CounterPill(root, "CoinTotal", icons.coin, {1, 1}, {-92, -34});
  Image* chestPill = ui::CreateImage(root, "BoxTotal", Color{0, 0, 0, 0.4f}, 18);
  CPlace(chestPill, {0.5f, 1}, {0, -92}, {110, 40});
  chestPill->raycastTarget = false;
  Image* chestIcon = ui::CreateImage(chestPill->gameObject(), "Icon", Color::White());
  chestIcon->sprite = IconSprite("IconChest", DrawChest);
  chestIcon->raycastTarget = false;
  CPlace(chestIcon, {0, 0.5f}, {26, 0}, {32, 32});
  box->textBox = CLabel(chestPill->gameObject(), "Count", "0", 22, {0, 0.5f}, {78, 0}, {52, 34}, HorizontalAlign::Left);

  // The whole page is the tap.
  Button* tap = ui::CreateButton(root, "TapScene", "", nullptr, Color::Clear(), 0);
  RT(tap)->Stretch();
  tap->normalColor = tap->pressedColor = Color::White();
  tap->AddClick(cam, "TapScene");

  GameObject* stage = ui::CreateRect(root, "BoxStage")->gameObject();
  RT(stage->GetComponent<RectTransform>())->Place({0.5f, 0.5f}, {0, 70}, {400, 400});
  box->containOpenBox = stage;
  GameObject* holder = ui::CreateRect(root, "containItemBonus")->gameObject();
  RT(holder->GetComponent<RectTransform>())->Place({0.5f, 0.5f}, {0, 70}, {180, 180});
  auto pop = std::make_shared<AnimationClip>("Open", 0.35f);
  pop->Scale("", 0, {0.1f, 0.1f, 1}).Scale("", 0.22f, {1.18f, 1.18f, 1}).Scale("", 0.35f, {1, 1, 1});
  auto* holderAnim = holder->AddComponent<Animator>();
  holderAnim->AddState({"Shown", nullptr, 1, false});
  holderAnim->AddState({"Open", std::move(pop), 1, false});
  holderAnim->AddTransition({"", "TriOpen", "Open"});
  box->containItemBonus = holder;

  box->mysteryBox = BoxTemplate(w);
  box->effectAura = AuraTemplate(w);
  box->effectExplosion = BurstTemplate(w);
  for (size_t k = 0; k < 5; ++k) {
    const PrizeLook& look = kPrizes[k];
    GameObject* t = UiTemplate(w, look.name, {170, 170});
    TemplateImage(t, "Icon", IconSprite(look.name, look.draw), {170, 170});
    auto* info = t->AddComponent<bruvask::QeltoItemBonusInformation>();
    info->valueItem = look.amounts;
    info->indexInfo = static_cast<int>(k);
    box->listItemBonus.push_back(t);
  }

  box->textTitleItem = CLabel(root, "TextTitleItem", "", 30, {0.5f, 0.5f}, {0, -170}, {440, 44});
  box->textNoteItem = CLabel(root, "TextNoteItem", "", 18, {0.5f, 0.5f}, {0, -218}, {420, 54}, HorizontalAlign::Center,
                             Color::Hex(kSoft));
  box->textStatus = CLabel(root, "TextStatus", "Tap to open!", 28, {0.5f, 0}, {0, 110}, {420, 44},
                           HorizontalAlign::Center, Color::Hex(0xFFD54A));
  ui::LetPressesThrough(root);
  root->SetActive(false);
  page.containOpenBox = root;
  // The check for boxes an earlier start left: on the main game, which is up at start.
  if (GameObject* menu = page.containUIMenu) menu->AddComponent<bruvask::QeltoPendingBoxes>();
}

}  // namespace content::screens
