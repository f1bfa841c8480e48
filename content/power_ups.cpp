// Power-up models, timer panels and icons, made from primitives and painted shapes.
#include "content/power_ups.h"

#include <memory>
#include <string>
#include <utility>

#include "content/effects.h"
#include "content/screens/screen_ui.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/hero/qelto_item_add_hero.h"
#include "game/run/page/new_btn_item_buy.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/qelto_panel_show_use_item.h"
#include "game/run/world/qelto_effect_particles.h"
#include "game/run/world/qelto_magnet_manager.h"
#include "game/state/modules.h"
#include "game/state/qelto_effect_add_point.h"

namespace content {

using namespace engine;
using bruvask::Modules;
using screens::RT;

namespace {

// A panel's animator: opened by "TriOpen", standing still once shown (nothing to lay
// out again), closed by "TriClose".
void AddOpenAndClose(GameObject* t, std::shared_ptr<AnimationClip> open, std::shared_ptr<AnimationClip> close) {
  auto* anim = t->AddComponent<Animator>();
  anim->AddState({"Open", std::move(open), 1, false});
  anim->AddState({"Shown", nullptr, 1, false});
  anim->AddState({"Close", std::move(close), 1, false});
  anim->AddTransition({"Open", "", "Shown"});
  anim->AddTransition({"", "TriOpen", "Open"});
  anim->AddTransition({"", "TriClose", "Close"});
}

// The one hero body of the catalogue.
constexpr const char* kBody = "N01";

struct Shapes {
  std::shared_ptr<Mesh> box = meshes::Box({1, 1, 1});
  std::shared_ptr<Mesh> rounded = meshes::RoundedBox({1, 1, 1}, 0.2f, 2);
  std::shared_ptr<Mesh> cylinder = meshes::Cylinder(0.5f, 1, 16);
  std::shared_ptr<Mesh> sphere = meshes::Sphere(0.5f, 14, 10);
};

GameObject* Piece(World& w, GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh, Vec3 pos,
                  Vec3 scale, unsigned hex, bool glow = false) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  g->AddComponent<MeshRenderer>(mesh, MakeMaterial(name, Color::Hex(hex), glow ? ShaderKind::Unlit : ShaderKind::Lit));
  return g;
}

GameObject* ItemTemplate(World& w, const char* name, const char* bone, Vec3 point, Vec3 angle = {}) {
  GameObject* t = w.CreateTemplate(name);
  auto* add = t->AddComponent<bruvask::QeltoItemAddHero>();
  add->setupItem.push_back({bone, kBody, angle, {1, 1, 1}, point});
  return t;
}

// Pulls coins in: the magnet everything near, the sneakers and the board what he jumps over.
void Holder(GameObject* model, bruvask::TypeMagnet type, float radius) {
  auto* m = model->AddComponent<bruvask::QeltoMagnetManager>();
  m->typeMagnet = type;
  m->radiusMagnet = radius;
  m->speedMove = 1.2f;  // 60 units a second: quicker than the road comes
  m->radiusEnd = 0.4f;
}

// --- Icons, in the order of the item icon list ---
void DrawSneaker(Painter& p) {
  p.FillRoundedRect({8, 18, 46, 22}, 10, Color::Hex(0x76FF03));
  p.FillRoundedRect({6, 14, 52, 8}, 4, Color::White());
  p.FillPolygon({{14, 40}, {30, 40}, {24, 54}, {12, 50}}, Color::Hex(0x76FF03));
  p.FillPolygon({{38, 38}, {58, 50}, {40, 46}}, Color::Hex(0xFFF176));
}
void DrawMagnet(Painter& p) {
  p.FillRing({32, 34}, 10, 22, Color::Hex(0xE53935));
  p.FillRoundedRect({22, 6, 20, 28}, 0, Color{0, 0, 0, 0});
  p.FillRoundedRect({10, 10, 12, 24}, 2, Color::Hex(0xE53935));
  p.FillRoundedRect({42, 10, 12, 24}, 2, Color::Hex(0xE53935));
  p.FillRoundedRect({10, 4, 12, 9}, 2, Color::Hex(0xE0E0E0));
  p.FillRoundedRect({42, 4, 12, 9}, 2, Color::Hex(0xE0E0E0));
}
void DrawJetpack(Painter& p) {
  p.FillPolygon({{22, 6}, {28, 18}, {16, 18}}, Color::Hex(0xFFCA28));
  p.FillPolygon({{42, 6}, {48, 18}, {36, 18}}, Color::Hex(0xFFCA28));
  p.FillRoundedRect({14, 16, 16, 38}, 7, Color::Hex(0xB0BEC5));
  p.FillRoundedRect({34, 16, 16, 38}, 7, Color::Hex(0xB0BEC5));
  p.FillCircle({22, 52}, 7, Color::Hex(0xFF7043));
  p.FillCircle({42, 52}, 7, Color::Hex(0xFF7043));
}
void DrawMultiplier(Painter& p) {
  p.FillCircle({32, 32}, 29, Color::Hex(0xFFB300));
  p.FillStar({32, 32}, 22, 10, 5, Color::White());
}
void DrawCable(Painter& p) {
  p.StrokeLine({2, 56}, {62, 44}, 3, Color::Hex(0x37474F));
  p.FillCircle({32, 50}, 9, Color::Hex(0xFFA000));
  p.FillRoundedRect({20, 20, 24, 6}, 3, Color::Hex(0xE53935));
  p.StrokeLine({24, 24}, {30, 48}, 3, Color::Hex(0x37474F));
  p.StrokeLine({40, 24}, {34, 48}, 3, Color::Hex(0x37474F));
}

// A timer panel: a dark pill with the power-up's icon and the bar of its time left.
// The root sits at the column's slot; its "Frame" is offset into its column on screen.
GameObject* PanelTemplate(World& w, const char* name, float frameX, Color barColor) {
  GameObject* t = w.CreateTemplate(name);
  auto* rt = t->AddComponent<RectTransform>();
  rt->SetSizeDelta({0, 0});
  GameObject* frame = ui::CreateImage(t, "Frame", Color{0.04f, 0.07f, 0.18f, 0.72f}, 16)->gameObject();
  RT(frame->GetComponent<Image>())->Place({0.5f, 0.5f}, {frameX, 0}, {200, 52});
  frame->GetComponent<Image>()->raycastTarget = false;
  Image* disc = ui::CreateImage(frame, "IconBack", Color{1, 1, 1, 0.16f}, 22);
  RT(disc)->Place({0, 0.5f}, {6, 0}, {44, 44});
  disc->raycastTarget = false;
  Image* icon = ui::CreateImage(frame, "Icon", Color::White());
  RT(icon)->Place({0, 0.5f}, {8, 0}, {40, 40});
  icon->raycastTarget = false;
  Image* back = ui::CreateImage(frame, "BarBack", Color{0, 0, 0, 0.55f}, 6);
  RT(back)->Place({0, 0.5f}, {60, -6}, {128, 14});
  back->raycastTarget = false;
  Image* bar = ui::CreateImage(frame, "RunTime", barColor, 6);
  RT(bar)->Place({0, 0.5f}, {62, -6}, {124, 10});
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillOrigin = static_cast<int>(FillOrigin::Left);
  bar->raycastTarget = false;
  Text* number = screens::Label(frame, "Number", "", 18, {1, 0.5f}, {-8, 12}, {30, 22});
  number->raycastTarget = false;
  auto* panel = t->AddComponent<bruvask::QeltoPanelShowUseItem>();
  panel->imgProgressBar = bar;
  // Pops in with a little overshoot, shrinks away on close.
  auto open = std::make_shared<AnimationClip>("Open", 0.25f);
  open->Scale("Frame", 0, {0.2f, 0.2f, 1}).Scale("Frame", 0.16f, {1.1f, 1.1f, 1}).Scale("Frame", 0.25f, {1, 1, 1});
  auto close = std::make_shared<AnimationClip>("Close", 0.3f);
  close->Scale("Frame", 0, {1, 1, 1}).Scale("Frame", 0.1f, {1.08f, 1.08f, 1}).Scale("Frame", 0.3f, {0, 0, 1});
  AddOpenAndClose(t, std::move(open), std::move(close));
  return t;
}

void DrawHeadStart(Painter& p) {
  // A red rocket climbing, with a flame.
  p.FillPolygon({{32, 60}, {44, 40}, {44, 16}, {20, 16}, {20, 40}}, Color::Hex(0xE53935));
  p.FillCircle({32, 36}, 6, Color::Hex(0xB3E5FC));
  p.FillPolygon({{20, 22}, {10, 8}, {20, 12}}, Color::Hex(0xFFB300));
  p.FillPolygon({{44, 22}, {54, 8}, {44, 12}}, Color::Hex(0xFFB300));
  p.FillPolygon({{24, 16}, {32, 2}, {40, 16}}, Color::Hex(0xFFCA28));
}
void DrawBooster(Painter& p) {
  p.FillCircle({32, 32}, 29, Color::Hex(0x7E57C2));
  p.FillRoundedRect({28, 14, 8, 36}, 3, Color::White());
  p.FillRoundedRect({14, 28, 36, 8}, 3, Color::White());
}
void DrawLock(Painter& p) {
  p.FillRing({32, 40}, 10, 16, Color::Hex(0xECEFF1));
  p.FillRoundedRect({14, 6, 36, 30}, 6, Color::Hex(0xFFC107));
  p.FillCircle({32, 22}, 5, Color::Hex(0x5D4037));
}

// An in-run item button: a round face with its icon, the count in a badge, and a
// lock over it while the head start may not be used.
GameObject* ItemButtonTemplate(World& w) {
  GameObject* t = w.CreateTemplate("ButtonItemBuy");
  Button* b = ui::CreateButton(t, "Face", "", StandardFont(FontScript::Latin, FontWeight::Bold),
                               Color{0.05f, 0.09f, 0.22f, 0.78f}, 46);
  RT(b)->Place({0.5f, 0.5f}, {0, 0}, {96, 96});
  b->pressedScale = 0.92f;
  auto* rt = t->AddComponent<RectTransform>();
  rt->SetSizeDelta({0, 0});
  t->AddComponent<bruvask::NewBtnItemBuy>();
  b->AddClick(t, "ClickButton");
  Image* icon = ui::CreateImage(b->gameObject(), "Icon", Color::White());
  RT(icon)->Place({0.5f, 0.5f}, {0, 2}, {64, 64});
  icon->raycastTarget = false;
  Image* badge = ui::CreateImage(b->gameObject(), "Badge", Color::Hex(0xFF5252), 14);
  RT(badge)->Place({1, 1}, {4, 4}, {34, 28});
  badge->raycastTarget = false;
  Text* number = screens::Label(badge->gameObject(), "Number", "0", 18, {0.5f, 0.5f}, {0, 0}, {32, 26});
  number->raycastTarget = false;
  Image* lock = ui::CreateImage(b->gameObject(), "IconLock", Color{0, 0, 0, 0.55f}, 46);
  RT(lock)->Stretch();
  lock->raycastTarget = false;
  Image* padlock = ui::CreateImage(lock->gameObject(), "Padlock", Color::White());
  padlock->sprite = screens::IconSprite("IconLock", DrawLock);
  RT(padlock)->Place({0.5f, 0.5f}, {0, 0}, {44, 44});
  padlock->raycastTarget = false;
  auto open = std::make_shared<AnimationClip>("Open", 0.3f);
  open->Scale("Face", 0, {0, 0, 1}).Scale("Face", 0.2f, {1.12f, 1.12f, 1}).Scale("Face", 0.3f, {1, 1, 1});
  auto close = std::make_shared<AnimationClip>("Close", 0.3f);
  close->Scale("Face", 0, {1, 1, 1}).Scale("Face", 0.3f, {0, 0, 1});
  AddOpenAndClose(t, std::move(open), std::move(close));
  return t;
}

std::shared_ptr<Material> GlowMaterial(const char* name) {
  auto mat = MakeMaterial(name, Color::White(), ShaderKind::Billboard);
  mat->texture = SparkleTexture();
  mat->blend = BlendMode::Alpha;
  return mat;
}

// Streaks of light rushing past him while he flies: born in a box ahead of him and
// thrown back past the camera, in the world, so the faster route shows.
GameObject* SpeedTrail(World& w) {
  GameObject* root = w.CreateObject("ParSpeedFly");
  auto* fx = root->AddComponent<bruvask::QeltoEffectParticles>();
  fx->followHero = true;
  fx->offsetHero = {0, 1, 0};
  GameObject* g = w.CreateObject("Streaks", root);
  g->SetLocalPosition({0, 0, 26});
  g->SetLocalEulerAngles({-90, 0, 0});  // the box's +y looks back along the route
  auto* e = g->AddComponent<ParticleEmitter>();
  ParticleSettings& st = e->settings;
  st.looping = true;
  st.playOnAwake = false;
  st.duration = 1;
  st.rate = 110;
  // No more than the room an emitter takes as it is added, so playing it in a run
  // allocates nothing.
  st.maxParticles = 100;
  st.shape = ParticleShape::Box;
  st.boxSize = {11, 20, 9};  // across the lanes, along the route, up and down
  st.lifetimeMin = 0.45f;
  st.lifetimeMax = 0.7f;
  st.speedMin = 45;
  st.speedMax = 60;
  st.sizeMin = 0.35f;
  st.sizeMax = 0.7f;
  // Warm and cool sparks that read against the pale sky as well as the road.
  st.colorA = Color{1, 0.8f, 0.3f, 1};
  st.colorB = Color{0.3f, 0.8f, 1, 1};
  st.tintAtDeath = Color{1, 1, 1, 0};
  st.space = ParticleSpace::World;
  g->AddComponent<ParticleRenderer>()->material = GlowMaterial("SpeedStreak");
  e->Stop(true, true);  // waits for a flight
  return root;
}

// The board's crash: a ring of blue and gold shards bursting from his feet.
GameObject* BoardCrash(World& w) {
  GameObject* root = w.CreateObject("ParSkisCollider");
  auto* fx = root->AddComponent<bruvask::QeltoEffectParticles>();
  fx->followHero = true;
  fx->offsetHero = {0, 0.4f, 0.6f};
  for (int layer = 0; layer < 2; ++layer) {
    GameObject* g = w.CreateObject(layer == 0 ? "Shards" : "Flash", root);
    auto* e = g->AddComponent<ParticleEmitter>();
    ParticleSettings& st = e->settings;
    st.looping = false;
    st.playOnAwake = false;
    st.duration = 0.6f;
    st.rate = 0;
    st.bursts = {{0, layer == 0 ? 28 : 10}};
    st.maxParticles = layer == 0 ? 28 : 10;
    st.shape = ParticleShape::Sphere;
    st.radius = 0.4f;
    st.lifetimeMin = layer == 0 ? 0.5f : 0.25f;
    st.lifetimeMax = layer == 0 ? 0.8f : 0.35f;
    st.speedMin = layer == 0 ? 5 : 1;
    st.speedMax = layer == 0 ? 9 : 2;
    st.sizeMin = layer == 0 ? 0.25f : 1.2f;
    st.sizeMax = layer == 0 ? 0.5f : 1.8f;
    st.sizeAtDeath = 0.2f;
    st.drag = 2.5f;
    st.gravityModifier = layer == 0 ? 0.6f : 0;
    st.rotationMax = 3.14159f;
    st.colorA = layer == 0 ? Color::Hex(0x40C4FF) : Color{1, 1, 1, 1};
    st.colorB = layer == 0 ? Color::Hex(0xFFD740) : Color{0.7f, 0.9f, 1, 1};
    st.tintAtDeath = Color{1, 1, 1, 0};
    st.space = ParticleSpace::World;
    g->AddComponent<ParticleRenderer>()->material = GlowMaterial("BoardShard");
    e->Stop(true, true);  // waits for a crash on the board
  }
  return root;
}

}  // namespace

void AddBoardPlacement(GameObject* board) {
  auto* add = board->AddComponent<bruvask::QeltoItemAddHero>();
  add->setupItem.push_back({"BoardMount", kBody, {}, {1, 1, 1}, {0, 0.05f, 0}});
  Holder(board, bruvask::TypeMagnet::hoverboard, 7);
}

void BuildPowerUps(World& w, GameObject* ui, bruvask::PageMainGame& page) {
  Shapes k;
  // Sneakers: lime shells over his shoes, with a small wing at the heel.
  for (int side = -1; side <= 1; side += 2) {
    GameObject* shoe =
        ItemTemplate(w, side < 0 ? "ItemShoeLeft" : "ItemShoeRight", side < 0 ? "LegL" : "LegR", {0, -0.96f, 0.06f});
    Piece(w, shoe, "Shell", k.rounded, {0, 0.02f, 0}, {0.36f, 0.22f, 0.52f}, 0x76FF03);
    Piece(w, shoe, "Sole", k.box, {0, -0.08f, 0}, {0.38f, 0.06f, 0.54f}, 0xFFFFFF);
    Piece(w, shoe, "Wing", k.box, {0.2f * static_cast<float>(side), 0.12f, -0.2f}, {0.04f, 0.22f, 0.26f}, 0xFFF176)
        ->SetLocalEulerAngles({-30, 0, 0});
    // One pair, one holder; it reaches down to the coins under his highest jump.
    if (side < 0) Holder(shoe, bruvask::TypeMagnet::sneaker, 9);
    (side < 0 ? page.itemShoeLeft : page.itemShoeRight) = shoe;
  }
  // The magnet: a red horseshoe in his right hand, tips forward.
  GameObject* magnet = ItemTemplate(w, "ItemMagnet", "ArmR", {0, -0.85f, 0.16f}, {90, 0, 0});
  magnet->GetComponent<bruvask::QeltoItemAddHero>()->setupItem[0].localScale = {1.6f, 1.6f,
                                                                                1.6f};  // big enough to read
  Piece(w, magnet, "Arch", k.box, {0, 0.2f, 0}, {0.5f, 0.14f, 0.14f}, 0xE53935);
  for (float sx : {-1.0f, 1.0f}) {
    Piece(w, magnet, "Arm", k.box, {sx * 0.18f, 0, 0}, {0.14f, 0.32f, 0.14f}, 0xE53935);
    Piece(w, magnet, "Tip", k.box, {sx * 0.18f, -0.2f, 0}, {0.15f, 0.1f, 0.15f}, 0xE0E0E0);
  }
  // Its pull: coins in every lane ahead fly to it fast, so the arrival distance is
  // smaller than one step (the flight snaps the last bit).
  Holder(magnet, bruvask::TypeMagnet::magnet, 11);
  page.itemMagnet = magnet;
  // The jetpack: twin tanks on his back with flames under them.
  GameObject* rocket = ItemTemplate(w, "ItemRocket", "Body", {0, 0.45f, -0.42f});
  Piece(w, rocket, "Strap", k.box, {0, 0.1f, 0.06f}, {0.6f, 0.12f, 0.1f}, 0x37474F);
  for (float sx : {-1.0f, 1.0f}) {
    Piece(w, rocket, "Tank", k.cylinder, {sx * 0.17f, 0, 0}, {0.24f, 0.64f, 0.24f}, 0xB0BEC5);
    Piece(w, rocket, "Cap", k.sphere, {sx * 0.17f, 0.34f, 0}, {0.24f, 0.2f, 0.24f}, 0xFF7043);
    Piece(w, rocket, "Flame", k.sphere, {sx * 0.17f, -0.52f, 0}, {0.18f, 0.42f, 0.18f}, 0xFFCA28, true);
    Piece(w, rocket, "Core", k.sphere, {sx * 0.17f, -0.42f, 0}, {0.1f, 0.22f, 0.1f}, 0xFFFFFF, true);
  }
  page.itemRocket = rocket;
  // The cable ride: a pulley over his head on a line running along the route.
  GameObject* cable = ItemTemplate(w, "ItemCable", "Body", {0, 2.0f, 0});
  Piece(w, cable, "Handle", k.cylinder, {0, 0, 0}, {0.1f, 1.3f, 0.1f}, 0xE53935)->SetLocalEulerAngles({0, 0, 90});
  for (float sx : {-1.0f, 1.0f}) Piece(w, cable, "Strap", k.box, {sx * 0.3f, 0.3f, 0}, {0.05f, 0.6f, 0.05f}, 0x37474F);
  Piece(w, cable, "Pulley", k.cylinder, {0, 0.65f, 0}, {0.5f, 0.14f, 0.5f}, 0xFFA000)->SetLocalEulerAngles({0, 0, 90});
  Piece(w, cable, "Line", k.box, {0, 0.9f, 10}, {0.06f, 0.06f, 60}, 0x263238);
  page.itemCable = cable;

  // The flights' speed trail and the board's crash, built once and only played.
  page.parSpeedFly = SpeedTrail(w);
  page.parSkisCollider = BoardCrash(w);

  // Icons: board, sneakers, magnet, jetpack, multiplier, cable ride.
  const screens::ScreenIcons shared = screens::PaintScreenIcons();
  Modules::listIconItem = {shared.board,
                           screens::IconSprite("IconSneaker", DrawSneaker),
                           screens::IconSprite("IconMagnet", DrawMagnet),
                           screens::IconSprite("IconJetpack", DrawJetpack),
                           screens::IconSprite("IconMultiplier", DrawMultiplier),
                           screens::IconSprite("IconCable", DrawCable)};

  // The two panel columns stand on one point above the screen's foot: the left
  // frames at x 30..230, the right at 250..450, rows 60 apart upward.
  if (GameObject* mes = page.containMesItems)
    if (auto* rt = mes->GetComponent<RectTransform>()) rt->Place({0.5f, 0}, {0, 120}, {0, 0});
  page.panelShowEatItemsLeft = PanelTemplate(w, "PanelEatItemLeft", 380, Color::Hex(0x7CFC7C));
  page.panelShowEatItemsRight = PanelTemplate(w, "PanelEatItemRight", -140, Color::Hex(0x7CFC7C));
  // Room for every timed kind in either column, copied now rather than at a pickup.
  constexpr int kPanelsPerColumn = 6;
  bruvask::QeltoPanelShowUseItem::Pool(w, *page.panelShowEatItemsLeft, page.containMesItems, false, kPanelsPerColumn);
  bruvask::QeltoPanelShowUseItem::Pool(w, *page.panelShowEatItemsRight, page.containMesItems, true, kPanelsPerColumn);

  // The item buttons stand in the left column, above the panels' foot.
  Modules::iconHeadStart = screens::IconSprite("IconHeadStart", DrawHeadStart);
  Modules::iconScoreBooster = screens::IconSprite("IconScoreBooster", DrawBooster);
  // The guide's last step points at the head-start button: its card shows that icon.
  if (GameObject* guide = page.panelGameGuide)
    if (GameObject* icon = guide->FindChild("IconItemBuy"))
      if (auto* img = icon->GetComponent<Image>()) img->sprite = Modules::iconHeadStart;
  if (GameObject* buy = page.containButtonBuy)
    if (auto* rt = buy->GetComponent<RectTransform>()) rt->Place({0, 0}, {70, 150}, {0, 0});
  page.panelShowBuyItems = ItemButtonTemplate(w);

  // The "+N" gains rise below the multiplier pill.
  GameObject* play = ui->FindChild("containUIPlay");
  GameObject* gains = ui::CreateRect(play ? play : ui, "containEffectAddPoint")->gameObject();
  RT(gains->GetComponent<RectTransform>())->Place({1, 1}, {-100, -112}, {0, 0});
  page.containEffectAddPoint = gains;
}

void PoolAddPointEffects(World& w, bruvask::PageMainGame& page) {
  // Room for a few gains rising at once, copied now rather than at a pickup.
  if (page.panelEffectAddPoint && page.containEffectAddPoint)
    bruvask::QeltoEffectAddPoint::Pool(w, *page.panelEffectAddPoint, page.containEffectAddPoint, 3);
}

}  // namespace content
