// The "MainGame" scene. Names are the ones the game looks up: "containMainGame",
// "CamContent" (page, camera follow, route streamer, camera animator), "TextGuide",
// "ArrowGuide", "IconItemBuy", "MainCamera" under each page root.
#include "content/main_game.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "content/characters.h"
#include "content/demo_pilot.h"
#include "content/route_builder.h"
#include "content/scenes.h"
#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/bend_meshes.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"
#include "game/run/page/page_main_game.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"
#include "game/ui/pop_pause_game.h"
#include "game/ui/pop_save_me.h"
#include "game/ui/qelto_page_achievement.h"

namespace content {

using namespace engine;
using bruvask::Modules;

namespace {

constexpr float kSegmentLength = 30;
constexpr int kSegments = 6;
// The camera behind the hero while running, and facing him in the menu.
constexpr Vec3 kRunPoint{0, 6.8f, -8.6f};
constexpr Vec3 kRunAngle{19, 0, 0};
constexpr Vec3 kMenuPoint{2.2f, 2.9f, 6.8f};
constexpr Vec3 kMenuAngle{12, 200, 0};

GameObject* Place(World& w, GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& mat, Vec3 pos, Vec3 scale, Color tint = Color::White()) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  auto* r = g->AddComponent<MeshRenderer>(mesh, mat);
  r->color = tint;
  return g;
}

// Boxes and planes split to the size they are scaled to, so the world bend curves
// the long ones (rails, kerbs, fences) with the road under them.
BendMeshes& Split() {
  static BendMeshes split(kBendCell);
  return split;
}
GameObject* BoxPiece(World& w, GameObject* parent, const char* name, const std::shared_ptr<Material>& mat, Vec3 pos,
                     Vec3 size, Color tint = Color::White()) {
  return Place(w, parent, name, Split().Box(size), mat, pos, size, tint);
}
GameObject* PlanePiece(World& w, GameObject* parent, const char* name, const std::shared_ptr<Material>& mat, Vec3 pos,
                       Vec3 size, Color tint = Color::White()) {
  return Place(w, parent, name, Split().Plane(size), mat, pos, size, tint);
}

// A straight piece of route: three tracks between kerbs, fences beyond the outer
// lanes, and buildings on both sides.
void BuildSegment(World& w, GameObject* seg, int index) {
  static auto gravel = MakeMaterial("Gravel", Color::Hex(0x8E8478));
  static auto kerb = MakeMaterial("Kerb", Color::Hex(0xCFC8BA));
  static auto rail = MakeMaterial("Rail", Color::Hex(0xB9C0CA));
  static auto sleeper = MakeMaterial("Sleeper", Color::Hex(0x6B4A32));
  static auto fence = MakeMaterial("Fence", Color::Hex(0x5D6D7E));
  static auto building = MakeMaterial("Building", Color::White());
  static auto window = MakeMaterial("Window", Color::Hex(0x9ED0F0));
  static const unsigned palette[] = {0xF8B4B4, 0xB4D8F8, 0xF8E3A8, 0xC8F0C0, 0xE0C8F8, 0xF8CFA8, 0xB8E8E0};
  const int terrain = Layers::Define("ZVB-Terrain");

  GameObject* floor = w.CreateObject("Road", seg);
  floor->SetLayer(terrain);
  floor->SetLocalPosition({0, -0.5f, 0});
  floor->SetLocalScale({26, 1, kSegmentLength});
  floor->AddComponent<Collider>();
  PlanePiece(w, seg, "TrackBed", gravel, {0, 0.005f, 0}, {16, 1, kSegmentLength});
  for (int side = -1; side <= 1; side += 2) {
    float sx = static_cast<float>(side);
    PlanePiece(w, seg, "Kerb", kerb, {sx * 11.5f, 0.01f, 0}, {7, 1, kSegmentLength});
    // The fence beyond the outer lane: a swipe past it is knocked back.
    GameObject* wall = BoxPiece(w, seg, "SideFence", fence, {sx * 8.6f, 1.1f, 0}, {0.35f, 2.2f, kSegmentLength});
    wall->SetLayer(terrain);
    AddSideBarrierCollider(wall);
    for (float z = -kSegmentLength / 2 + 2; z < kSegmentLength / 2; z += 5)
      BoxPiece(w, seg, "FencePost", fence, {sx * 8.6f, 1.3f, z}, {0.5f, 2.6f, 0.5f}, Color::Hex(0xDDE3EA));
  }
  for (float lane : {-5.0f, 0.0f, 5.0f}) {
    for (float off : {-0.75f, 0.75f})
      BoxPiece(w, seg, "Rail", rail, {lane + off, 0.12f, 0}, {0.14f, 0.16f, kSegmentLength});
    for (float z = -kSegmentLength / 2 + 1; z < kSegmentLength / 2; z += 2.5f)
      BoxPiece(w, seg, "Sleeper", sleeper, {lane, 0.05f, z}, {2.4f, 0.1f, 0.5f});
  }
  for (int side = -1; side <= 1; side += 2)
    for (int b = 0; b < 3; ++b) {
      int k = index * 6 + b * 2 + (side > 0 ? 1 : 0);
      float h = 7 + static_cast<float>((k * 7 + 3) % 9) * 1.7f;
      float x = static_cast<float>(side) * (20 + static_cast<float>(k % 3));
      float z = -kSegmentLength / 2 + 5 + static_cast<float>(b) * 10;
      BoxPiece(w, seg, "Building", building, {x, h / 2, z}, {9, h, 8.6f}, Color::Hex(palette[k % 7]));
      BoxPiece(w, seg, "Roof", building, {x, h + 0.3f, z}, {9.4f, 0.6f, 9.0f}, Color::Hex(0x8C95A3));
      for (float wy = 2.5f; wy < h - 1.5f; wy += 2.6f)
        BoxPiece(w, seg, "Windows", window, {x - static_cast<float>(side) * 4.55f, wy, z}, {0.1f, 1.2f, 6.8f});
    }
}

std::shared_ptr<Sprite> IconSprite(const char* name, void (*draw)(Painter&)) {
  Painter p(64, 64);
  draw(p);
  return Sprite::FromTexture(p.ToTexture(name));
}

void DrawCoin(Painter& p) {
  p.FillCircle({32, 32}, 30, Color::Hex(0xC78A00));
  p.FillCircle({32, 32}, 26, Color::Hex(0xFFC83A));
  p.FillRoundedRect({28, 18, 8, 28}, 3, Color::Hex(0xFFF1B0));
}
void DrawKey(Painter& p) {
  p.FillRing({22, 32}, 7, 14, Color::Hex(0x29B6F6));
  p.FillRoundedRect({32, 28, 26, 8}, 3, Color::Hex(0x29B6F6));
  p.FillRoundedRect({48, 18, 6, 12}, 2, Color::Hex(0x29B6F6));
}
void DrawBoard(Painter& p) {
  p.FillRoundedRect({8, 22, 48, 20}, 10, Color::Hex(0xFF4081));
  p.FillRoundedRect({14, 29, 36, 6}, 3, Color::White());
}
void DrawPause(Painter& p) {
  p.FillCircle({32, 32}, 30, Color::Hex(0x2E7DF6));
  p.FillRoundedRect({20, 18, 9, 28}, 3, Color::White());
  p.FillRoundedRect({35, 18, 9, 28}, 3, Color::White());
}
void DrawArrow(Painter& p) {
  // Points left at rotation 0; the guide turns it.
  p.FillPolygon({{6, 32}, {30, 8}, {30, 22}, {58, 22}, {58, 42}, {30, 42}, {30, 56}}, Color::White());
}
void DrawGear(Painter& p) {
  p.FillStar({32, 32}, 30, 22, 8, Color::White());
  p.FillCircle({32, 32}, 10, Color::Hex(0x2E7DF6));
}
void DrawCrack(Painter& p) {
  const Color c{1, 1, 1, 0.85f};
  for (auto [a, b] : {std::pair<Vec2, Vec2>{{32, 32}, {2, 50}}, {{32, 32}, {60, 58}}, {{32, 32}, {50, 2}},
                      {{32, 32}, {8, 6}}, {{32, 32}, {62, 24}}, {{18, 42}, {10, 62}}, {{46, 46}, {40, 63}}})
    p.StrokeLine(a, b, 1.6f, c);
  p.FillRing({32, 32}, 5, 7, c);
}

RectTransform* RT(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

// The smallest size a label shrinks to before it wraps: still readable on a phone.
constexpr float kLabelFloor = 14;

// Texts change length with the language, so every label fits itself to its box.
void FitToBox(Text* t) {
  t->wrap = true;
  t->ShrinkToFit(std::min(kLabelFloor, t->fontSize));
}

Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Vec2 anchor, Vec2 pos,
            Vec2 boxSize, HorizontalAlign align = HorizontalAlign::Center, Color color = Color::White()) {
  Text* t = ui::CreateText(parent, name, text, StandardFont(FontScript::Latin, FontWeight::Bold), size, color);
  RT(t)->Place(anchor, pos, boxSize);
  t->horizontalAlign = align;
  t->verticalAlign = VerticalAlign::Middle;
  FitToBox(t);
  return t;
}

// A rounded button that calls a method on the page, with the enabled/disabled look.
Button* PageButton(GameObject* parent, const char* name, const std::string& label, Color color, Vec2 anchor, Vec2 pos,
                   Vec2 size, GameObject* page, const char* method, engine::Text** labelOut = nullptr) {
  Button* b = ui::CreateButton(parent, name, label, StandardFont(FontScript::Latin, FontWeight::Bold), color, 14);
  RT(b)->Place(anchor, pos, size);
  b->pressedScale = 0.94f;
  if (page) b->AddClick(page, method);
  auto* look = b->gameObject()->AddComponent<bruvask::NewBtnStatus>();
  look->myBackground = b->gameObject();
  look->enableColorBackground = color;
  if (GameObject* l = b->gameObject()->FindChild("Label")) {
    look->myText = l->GetComponent<engine::Text>();
    RT(look->myText)->Stretch();
    RT(look->myText)->sizeDelta = {-16, -4};  // clear of the rounded ends
    FitToBox(look->myText);
    if (labelOut) *labelOut = look->myText;
  }
  return b;
}

// The start move swings the camera round the hero's right side, from the menu pose
// in front of him to the run pose behind him, looking at him all the way as the
// page runs him from his show point 4 units back to his place at 7.5 units a
// second. The two poses do not aim at his chest exactly; that small difference is
// blended from one end to the other, so the move starts and ends on them.
void StartMoveKeys(AnimationClip& clip) {
  constexpr float kDeg = 57.2957795f;
  constexpr int kKeys = 25;
  auto chest = [](float t) {
    if (t < 0.02f) return Vec3{0, 1.3f, 0};  // still at his menu place
    return Vec3{0, 1.1f, std::min(0.0f, -4 + 7.5f * (t - 0.02f))};
  };
  auto aim = [&](Vec3 from, Vec3 at) {
    const Vec3 d = at - from;
    return Vec3{std::asin(-d.y / d.Length()) * kDeg, std::atan2(d.x, d.z) * kDeg, 0};
  };
  auto wrap = [](float a) { return a - 360 * std::floor((a + 180) / 360); };
  auto off = [&](Vec3 pose, Vec3 aimed) { return Vec3{pose.x - aimed.x, wrap(pose.y - aimed.y), 0}; };
  const Vec3 off0 = off(kMenuAngle, aim(kMenuPoint, chest(0)));
  const Vec3 off1 = off(kRunAngle, aim(kRunPoint, chest(1)));
  // Round the hero in plan: angle from +z toward +x, distance and height.
  const float a0 = std::atan2(kMenuPoint.x, kMenuPoint.z), a1 = std::atan2(kRunPoint.x, kRunPoint.z);
  const float r0 = std::hypot(kMenuPoint.x, kMenuPoint.z), r1 = std::hypot(kRunPoint.x, kRunPoint.z);
  for (int i = 0; i <= kKeys; ++i) {
    const float t = static_cast<float>(i) / kKeys;
    const float e = t * t * (3 - 2 * t);  // eased at both ends
    const float a = a0 + (a1 - a0) * e, r = r0 + (r1 - r0) * e;
    const float h = kMenuPoint.y + (kRunPoint.y - kMenuPoint.y) * e + 1.2f * std::sin(3.14159265f * t);
    const Vec3 at{r * std::sin(a), h, r * std::cos(a)};
    const Vec3 look = aim(at, chest(t)) + off0 + (off1 - off0) * e;
    clip.Position("", t, i == 0 ? kMenuPoint : i == kKeys ? kRunPoint : at);
    clip.Rotation("", t, i == 0 ? kMenuAngle : i == kKeys ? kRunAngle : look);
  }
}

Animator* CameraAnimator(GameObject* cam) {
  auto menu = std::make_shared<AnimationClip>("CameraMenu", 4.0f);
  menu->Position("", 0, kMenuPoint).Rotation("", 0, kMenuAngle);
  menu->Position("", 2, kMenuPoint + Vec3{-0.4f, 0.15f, 0}).Rotation("", 2, kMenuAngle + Vec3{0, -4, 0});
  menu->Position("", 4, kMenuPoint).Rotation("", 4, kMenuAngle);
  auto start = std::make_shared<AnimationClip>("CameraStart", 1.0f);
  StartMoveKeys(*start);
  start->Event(0.02f, "StartMainGame");
  auto run = std::make_shared<AnimationClip>("CameraRun", 0.1f);
  run->Position("", 0, kRunPoint).Rotation("", 0, kRunAngle);
  auto* a = cam->AddComponent<Animator>();
  a->AddState({"CameraMenu", menu, 1, true});
  a->AddState({"CameraStart", start, 1, false});
  a->AddState({"CameraMenuRun", run, 1, false});
  a->AddTransition({"CameraMenu", "TriPlay", "CameraStart"});
  a->AddTransition({"CameraStart", "", "CameraMenuRun"});
  a->AddTransition({"", "TriReset", "CameraMenu"});
  return a;
}

}  // namespace

constexpr unsigned kHorizon = 0xD8EEFB;

void SetCitySky(World& w) {
  RenderSettings::Of(w).skybox = MakeGradientSky(Color::Hex(0x3B86E8), Color::Hex(kHorizon), Color::Hex(0xC4E3F6));
}

void BuildCityLight(World& w, GameObject* root) {
  GameObject* sun = w.CreateObject("Sun", root);
  sun->SetLocalRotation(Quat::Euler(48, -30, 0));
  sun->AddComponent<Light>()->intensity = 0.8f;
  SetCitySky(w);
  RenderSettings& rs = RenderSettings::Of(w);
  const Color horizon = Color::Hex(kHorizon);
  rs.ambient = Color{0.58f, 0.6f, 0.66f};
  rs.fog.color = horizon;
  rs.fog.start = 50;
  rs.fog.end = 150;
  rs.bend.verticalBend = 3.0f;
  rs.bend.verticalBias = 12;
  rs.bend.horizontalBend = 1.6f;
  rs.bend.horizontalBias = 12;
}

void BuildMainGame(World& w) {
  PhysicsWorld::Of(w)->SetGravity({0, -28, 0});
  Layers::Define("ZVB-Terrain");
  Layers::Define("ZVB-Barrier");
  Layers::Define("ZVB-Hero");
  Layers::Define("ZVB-Night");

  Characters chars = BuildCharacterTemplates(w);
  Modules::listHeroUse = {chars.hero};
  Modules::listSkisUse = {chars.board};

  GameObject* root = w.CreateObject("containMainGame");

  BuildCityLight(w, root);

  // The plain route, streamed by the camera's route manager.
  GameObject* route = w.CreateObject("Route", root);
  std::vector<GameObject*> segments;
  for (int i = 0; i < kSegments; ++i) {
    GameObject* seg = w.CreateObject("Segment" + std::to_string(i), route);
    BuildSegment(w, seg, i);
    seg->SetActive(false);
    segments.push_back(seg);
  }

  // The camera rig: built inactive so the page wakes up with its fields set.
  GameObject* parentCam = w.CreateObject("parentCam", root);
  GameObject* cam = w.CreateObject("CamContent", parentCam);
  cam->SetActive(false);
  cam->SetLocalPosition(kMenuPoint);
  cam->SetLocalEulerAngles(kMenuAngle);
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 60;
  camera->nearClip = 0.3f;
  camera->farClip = 260;
  CameraAnimator(cam);
  auto* follow = cam->AddComponent<bruvask::QeltoCameraManager>();
  follow->originPoint = kRunPoint;
  follow->originAngle = kRunAngle;
  follow->timeFollow = 0.12f;
  // The grounds the camera's height compensation measures from: on the road's top
  // it keeps its offset, and so it does on the pit's floor.
  follow->heightBasic = kRoadTop;
  follow->heightUnder = kPitFloorTop;
  auto* terrain = cam->AddComponent<bruvask::QeltoTerrainManager>();
  terrain->listPlainSegments = segments;  // the fallback when no route pool was built
  terrain->listIndexScenesNormal = RouteScenes().normal;
  terrain->listIndexScenesBonus = RouteScenes().bonus;
  terrain->lengthTerrain = kSegmentLength;
  terrain->maxShowTerrainFront = 5;
  terrain->numEditSpeed = 45;  // world units per second per unit of game speed
  terrain->pointBySpeed = 0.4f;
  auto* page = cam->AddComponent<bruvask::PageMainGame>();
  page->containMainGame = root;
  page->parentCam = parentCam;
  page->enemyLeft = chars.chaser;
  page->policeCar = chars.policeCar;
  page->pointStartEnemyLeft = {-2.2f, 0, -1.5f};
  page->pointPoliceCar = {-5.5f, 0, -7};

  // --- The UI ---
  Canvas* canvas = ui::CreateCanvas(w, "CanvasMainGame", 0, 0);
  canvas->gameObject()->SetParent(root);
  GameObject* ui = canvas->gameObject();
  auto coinIcon = IconSprite("IconCoin", DrawCoin);
  auto keyIcon = IconSprite("IconKey", DrawKey);
  auto boardIcon = IconSprite("IconBoard", DrawBoard);

  // The touch surface under everything: swipes and double taps.
  Image* surface = ui::CreateImage(ui, "TouchSurface", Color::Clear());
  RT(surface)->Stretch();
  auto* touch = surface->gameObject()->AddComponent<PointerTrigger>();
  touch->target = cam;
  touch->onDown = "InputButtonDown";
  touch->onHeld = "InputButtonStay";
  touch->onUp = "InputButtonUp";

  // Menu.
  GameObject* menu = ui::CreateRect(ui, "containUIMenu")->gameObject();
  RT(menu->GetComponent<RectTransform>())->Stretch();
  Button* playArea = ui::CreateButton(menu, "PlayArea", "", nullptr, Color::Clear(), 0);
  RT(playArea)->Place({0.5f, 0.5f}, {0, -40}, {480, 520});
  playArea->AddClick(cam, "ClickPlayGame", true);
  Image* tapBack = ui::CreateImage(menu, "TapBack", Color{0.05f, 0.1f, 0.25f, 0.55f}, 22);
  RT(tapBack)->Place({0.5f, 0}, {0, 190}, {300, 64});
  tapBack->raycastTarget = false;
  Text* tap = Label(tapBack->gameObject(), "TextTapToPlay", "Tap to play", 32, {0.5f, 0.5f}, {0, 0}, {290, 60});
  tap->gradient = TextGradient::Vertical;
  tap->gradientStart = Color::Hex(0xFFFFFF);
  tap->gradientEnd = Color::Hex(0xFFE082);
  page->textTapToPlay = tap;
  Text* title = Label(menu, "Title", "Bruvask", 54, {0.5f, 1}, {0, -150}, {420, 80});
  title->gradient = TextGradient::Vertical;
  title->gradientStart = Color::Hex(0xFFF176);
  title->gradientEnd = Color::Hex(0xFF8F00);

  // Counters: hoverboards and keys.
  for (int i = 0; i < 2; ++i) {
    Image* pill = ui::CreateImage(menu, i == 0 ? "SkisCounter" : "KeyCounter", Color{0, 0, 0, 0.45f}, 18);
    RT(pill)->Place({0, 1}, {14, -14 - 46.0f * static_cast<float>(i)}, {120, 38});
    RT(pill)->pivot = {0, 1};
    Image* icon = ui::CreateImage(pill->gameObject(), "Icon", Color::White());
    icon->sprite = i == 0 ? boardIcon : keyIcon;
    icon->preserveAspect = true;
    RT(icon)->Place({0, 0.5f}, {22, 0}, {32, 32});
    Text* count = Label(pill->gameObject(), "Count", "0", 22, {0, 0.5f}, {78, 0}, {70, 34}, HorizontalAlign::Left);
    if (i == 0) {
      page->textTotalSkis = page->textSkis = count;
      page->parentSkis = pill->gameObject();
    } else {
      page->textTotalKeys = page->textKey = count;
      page->parentKey = pill->gameObject();
    }
  }
  Button* settings = ui::CreateButton(menu, "ButtonSetting", "", nullptr, Color::Hex(0x2E7DF6), 22);
  RT(settings)->Place({1, 1}, {-36, -34}, {46, 46});
  settings->AddClick(cam, "ButtonSettingClick");
  Image* gear = ui::CreateImage(settings->gameObject(), "Icon", Color::White());
  gear->sprite = IconSprite("IconGear", DrawGear);
  gear->raycastTarget = false;
  RT(gear)->Stretch(7);

  struct MenuButton {
    const char* name;
    const char* label;
    unsigned color;
    Vec2 pos;
    const char* method;
    engine::Text** text;
  };
  const MenuButton buttons[] = {
      {"ButtonHero", "HERO", 0x7E57C2, {-150, 70}, "ButtonHeroClick", &page->textButHero},
      {"ButtonShop", "SHOP", 0x43A047, {0, 70}, "ButtonShopClick", &page->textButShop},
      {"ButtonTopRun", "TOP RUN", 0xFB8C00, {150, 70}, "ButtonRankingClick", &page->textButTopRun},
      {"ButtonMissions", "MISSIONS", 0x00897B, {-110, 130}, "ButtonMissionsClick", &page->textButMission},
      {"ButtonChallenge", "CHALLENGE", 0xD81B60, {110, 130}, "ButtonChallengeClick", &page->textButChallenge},
  };
  for (const MenuButton& mb : buttons) {
    Button* b = PageButton(menu, mb.name, mb.label, Color::Hex(mb.color), {0.5f, 0}, mb.pos,
                           {mb.pos.y > 100 ? 200.0f : 136.0f, 48}, cam, mb.method, mb.text);
    // Their pages arrive with their own features; until then they show as unavailable.
    b->gameObject()->GetComponent<bruvask::NewBtnStatus>()->Disable();
  }
  Button* share = PageButton(menu, "ButtonShareVideo", "SHARE VIDEO", Color::Hex(0x546E7A), {1, 1}, {-124, -86},
                             {176, 34}, nullptr, "", &page->textButUpVideo);
  page->butShareVideo = share->gameObject();
  page->containUIMenu = menu;

  // Run.
  GameObject* play = ui::CreateRect(ui, "containUIPlay")->gameObject();
  RT(play->GetComponent<RectTransform>())->Stretch();
  Image* coinPill = ui::CreateImage(play, "CoinPanel", Color{0, 0, 0, 0.45f}, 18);
  RT(coinPill)->Place({0, 1}, {14, -14}, {150, 40});
  RT(coinPill)->pivot = {0, 1};
  Image* coinIconImg = ui::CreateImage(coinPill->gameObject(), "Icon", Color::White());
  coinIconImg->sprite = coinIcon;
  RT(coinIconImg)->Place({0, 0.5f}, {22, 0}, {32, 32});
  page->textCoinPlay = Label(coinPill->gameObject(), "TextCoin", "0", 24, {0, 0.5f}, {90, 0}, {100, 36},
                             HorizontalAlign::Left, Color::Hex(0xFFD54A));
  Image* scorePill = ui::CreateImage(play, "ScorePanel", Color{0, 0, 0, 0.45f}, 18);
  RT(scorePill)->Place({1, 1}, {-70, -14}, {176, 40});
  RT(scorePill)->pivot = {1, 1};
  page->textScorePlay = Label(scorePill->gameObject(), "TextScore", "0000000", 26, {0.5f, 0.5f}, {0, 0}, {170, 36});
  Image* xPill = ui::CreateImage(play, "XPointPanel", Color::Hex(0xFFB300), 14);
  RT(xPill)->Place({1, 1}, {-70, -62}, {60, 32});
  RT(xPill)->pivot = {1, 1};
  page->textXPointPlay = Label(xPill->gameObject(), "TextXPoint", "x1", 20, {0.5f, 0.5f}, {0, 0}, {58, 30});
  Button* pause = ui::CreateButton(play, "ButtonPause", "", nullptr, Color::Clear(), 0);
  RT(pause)->Place({1, 1}, {-34, -34}, {48, 48});
  pause->AddClick(cam, "ButtonPauseGameClick");
  Image* pauseIcon = ui::CreateImage(pause->gameObject(), "Icon", Color::White());
  pauseIcon->sprite = IconSprite("IconPause", DrawPause);
  pauseIcon->raycastTarget = false;
  RT(pauseIcon)->Stretch();
  auto* pauseLook = pause->gameObject()->AddComponent<bruvask::NewBtnStatus>();
  pauseLook->myIcon = pauseIcon->gameObject();
  page->buttonPause = pause->gameObject();
  GameObject* mesItems = ui::CreateRect(play, "containMesItems")->gameObject();
  page->containMesItems = mesItems;
  GameObject* buttonBuy = ui::CreateRect(play, "containButtonBuy")->gameObject();
  page->containButtonBuy = buttonBuy;
  page->containUIPlay = play;
  play->SetActive(false);  // the page shows it when a run starts; never over the menu

  // The bonus-road banner: a glow strip, then the two lines that swoop in and fade.
  {
    GameObject* bannerRoot = ui::CreateRect(play, "panelTextEffectBonus")->gameObject();
    RT(bannerRoot->GetComponent<RectTransform>())->Place({0.5f, 0.5f}, {0, 150}, {440, 150});
    Image* glow = ui::CreateImage(bannerRoot, "Glow", Color{0.1f, 0.05f, 0.2f, 0.55f}, 30);
    RT(glow)->Stretch();
    GameObject* lines = ui::CreateRect(bannerRoot, "Lines")->gameObject();
    RT(lines->GetComponent<RectTransform>())->Stretch();
    for (const auto& [name, text, y, size] : {std::tuple{"TextUp", "BONUS", 30.0f, 56.0f},
                                              std::tuple{"TextDown", "ROAD", -34.0f, 44.0f}}) {
      Text* t = Label(lines, name, text, size, {0.5f, 0.5f}, {0, y}, {420, 64});
      t->gradient = engine::TextGradient::Vertical;
      t->gradientStart = Color::Hex(0xFFF59D);
      t->gradientEnd = Color{1, 0.59f, 0, 1};
    }
    auto swoop = std::make_shared<AnimationClip>("TextEffectBonusRoadRun", 2.2f);
    swoop->Scale("Lines", 0, {2.2f, 2.2f, 1}).Scale("Lines", 0.25f, {0.92f, 0.92f, 1});
    swoop->Scale("Lines", 0.4f, {1, 1, 1}).Scale("Lines", 1.9f, {1, 1, 1}).Scale("Lines", 2.2f, {1.3f, 0.2f, 1});
    swoop->Scale("Glow", 0, {0, 1, 1}).Scale("Glow", 0.3f, {1, 1, 1}).Scale("Glow", 1.9f, {1, 1, 1});
    swoop->Scale("Glow", 2.2f, {1, 0, 1});
    // A clip never switches its own object off, so it takes the strip and the lines away
    // (and brings them back at the next showing).
    for (const char* part : {"Glow", "Lines"}) swoop->Active(part, 0, true).Active(part, 2.2f, false);
    auto* anim = bannerRoot->AddComponent<Animator>();
    anim->AddState({"TextEffectBonusRoadRun", swoop, 1, false});
    bannerRoot->SetActive(false);
    page->panelTextEffectBonus = bannerRoot;
  }
  // A swipe may start anywhere on the run's screen; only its buttons take presses.
  ui::LetPressesThrough(play);

  // First-run guide.
  // High on the screen, clear of the route ahead.
  Image* guide = ui::CreateImage(ui, "panelGameGuide", Color{0.05f, 0.1f, 0.25f, 0.6f}, 20);
  // Tall enough below the arrow for a two-line message in every language's font.
  RT(guide)->Place({0.5f, 0.5f}, {0, 215}, {330, 150});
  guide->raycastTarget = false;
  Label(guide->gameObject(), "TextGuide", "Swipe left", 28, {0.5f, 0}, {0, 4}, {320, 80});
  Image* arrow = ui::CreateImage(guide->gameObject(), "ArrowGuide", Color::Hex(0xFFD54A));
  arrow->sprite = IconSprite("IconArrow", DrawArrow);
  arrow->raycastTarget = false;
  RT(arrow)->Place({0.5f, 1}, {0, -6}, {56, 56});  // above the text, never over it
  Image* itemIcon = ui::CreateImage(guide->gameObject(), "IconItemBuy", Color::White());
  itemIcon->sprite = boardIcon;
  itemIcon->raycastTarget = false;
  itemIcon->SetEnabled(false);
  RT(itemIcon)->Place({1, 1}, {-10, -8}, {40, 40});
  ui::LetPressesThrough(guide->gameObject());
  guide->gameObject()->SetActive(false);
  page->panelGameGuide = guide->gameObject();

  // Cracked glass after a hard crash.
  Image* crack = ui::CreateImage(ui, "panelCrackGlass", Color{1, 1, 1, 0.9f});
  crack->sprite = IconSprite("Crack", DrawCrack);
  crack->raycastTarget = false;
  RT(crack)->Place({0.5f, 0.5f}, {30, 60}, {420, 420});
  crack->gameObject()->SetActive(false);
  page->panelCrackGlass = crack->gameObject();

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
  keyImg->sprite = keyIcon;
  keyImg->raycastTarget = false;
  RT(keyImg)->Place({0.5f, 0.5f}, {0, 0}, {52, 52});
  Button* cont = PageButton(box->gameObject(), "ButtonSaveMe", "", Color::Hex(0x43A047), {0.5f, 0}, {0, 56},
                            {200, 56}, saveMe->gameObject(), "ButtonSaveMeClick");
  pop->textKey = cont->gameObject()->FindChild("Label")->GetComponent<engine::Text>();
  pop->totalTextKey = Label(box->gameObject(), "TotalKeys", "0", 20, {1, 1}, {-40, -24}, {60, 30},
                            HorizontalAlign::Right, Color::Hex(0x9FD8FF));
  saveMe->gameObject()->SetActive(false);
  page->mesSaveMeBox = saveMe->gameObject();

  // Pause, and the count-down before play resumes.
  Image* pauseBox = ui::CreateImage(ui, "mesPauseGame", Color{0, 0, 0, 0.5f});
  RT(pauseBox)->Stretch();
  Image* pausePanel = ui::CreateImage(pauseBox->gameObject(), "Panel", Color::Hex(0x1E2A4A), 26);
  RT(pausePanel)->Place({0.5f, 0.5f}, {0, 20}, {330, 300});
  auto* pausePop = pauseBox->gameObject()->AddComponent<bruvask::PopPauseGame>();
  pausePop->textSetting = Label(pausePanel->gameObject(), "TextSetting", "PAUSE", 32, {0.5f, 1}, {0, -44}, {300, 50});
  PageButton(pausePanel->gameObject(), "ButtonContinue", "", Color::Hex(0x43A047), {0.5f, 0.5f}, {0, 10},
             {220, 60}, pauseBox->gameObject(), "ButtonCloseClick");
  if (GameObject* l = pausePanel->gameObject()->FindChild("ButtonContinue")->FindChild("Label"))
    l->GetComponent<engine::Text>()->SetText(">");
  Button* home = PageButton(pausePanel->gameObject(), "ButtonHome", "", Color::Hex(0x546E7A), {0.5f, 0}, {0, 56},
                            {220, 52}, pauseBox->gameObject(), "ButtonHomeClick");
  pausePop->textGoHome = home->gameObject()->FindChild("Label")->GetComponent<engine::Text>();
  pauseBox->gameObject()->SetActive(false);
  page->mesPauseGame = pauseBox->gameObject();

  Image* countBox = ui::CreateImage(ui, "mesCountTime", Color{0, 0, 0, 0.25f});
  RT(countBox)->Stretch();
  countBox->raycastTarget = false;
  auto* count = countBox->gameObject()->AddComponent<bruvask::PopTimeCount>();
  count->pointShow = {0, -35, 0};
  // High enough that the digit, swelling to 1.6 times its size, stays clear of it.
  count->textStartIn = Label(countBox->gameObject(), "TextStartIn", "", 30, {0.5f, 0.5f}, {0, 100}, {400, 50});
  countBox->gameObject()->SetActive(false);
  page->mesCountTime = countBox->gameObject();
  pausePop->countTimeResume = countBox->gameObject();
  {
    // The counting label: it swells once a second, on unscaled time, and counts down.
    GameObject* tmpl = w.CreateTemplate("EffectCount");
    auto* rt = tmpl->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 160};
    auto* label = tmpl->AddComponent<engine::Text>();
    label->font = StandardFont(FontScript::Latin, FontWeight::Bold);
    label->fontSize = 110;
    label->horizontalAlign = HorizontalAlign::Center;
    label->verticalAlign = VerticalAlign::Middle;
    label->color = Color::Hex(0xFFD54A);
    auto* counter = tmpl->AddComponent<bruvask::QeltoUpdateCountTime>();
    counter->myText = label;
    auto pulse = std::make_shared<AnimationClip>("CountPulse", 1.0f);
    pulse->Scale("", 0, {1.6f, 1.6f, 1}).Scale("", 0.25f, {1, 1, 1}).Scale("", 1.0f, {0.9f, 0.9f, 1});
    pulse->Event(1.0f, "UpdateValueCount");
    auto* anim = tmpl->AddComponent<Animator>();
    anim->useUnscaledTime = true;
    anim->AddState({"Count", pulse, 1, true});
    pausePop->effectCount = tmpl;
  }

  // The floating "+N" that a gain shows for a moment.
  {
    GameObject* tmpl = w.CreateTemplate("PanelEffectAddPoint");
    auto* rt = tmpl->AddComponent<RectTransform>();
    rt->sizeDelta = {90, 36};
    GameObject* labelObj = w.CreateObject("TextXPoint", tmpl);
    auto* lrt = labelObj->AddComponent<RectTransform>();
    lrt->Stretch();
    auto* label = labelObj->AddComponent<engine::Text>();
    label->font = StandardFont(FontScript::Latin, FontWeight::Bold);
    label->fontSize = 26;
    label->horizontalAlign = HorizontalAlign::Center;
    label->verticalAlign = VerticalAlign::Middle;
    label->color = Color::Hex(0x7CFC7C);
    label->raycastTarget = false;
    auto rise = std::make_shared<AnimationClip>("Rise", 0.6f);
    rise->Position("TextXPoint", 0, {0, 0, 0}).Position("TextXPoint", 0.6f, {0, 40, 0});
    rise->Scale("TextXPoint", 0, {0.6f, 0.6f, 1}).Scale("TextXPoint", 0.15f, {1.2f, 1.2f, 1});
    rise->Scale("TextXPoint", 0.6f, {1, 1, 1});
    auto* anim = tmpl->AddComponent<Animator>();
    anim->useUnscaledTime = true;
    anim->AddState({"Rise", rise, 1, false});
    page->panelEffectAddPoint = tmpl;
  }

  // First-time bonus.
  Image* bonus = ui::CreateImage(ui, "bonusFirstBox", Color{0, 0, 0, 0.5f});
  RT(bonus)->Stretch();
  Image* bonusPanel = ui::CreateImage(bonus->gameObject(), "Panel", Color::Hex(0x1E2A4A), 26);
  RT(bonusPanel)->Place({0.5f, 0.5f}, {0, 20}, {360, 320});
  page->textTitleBonusFirst = Label(bonusPanel->gameObject(), "Title", "", 30, {0.5f, 1}, {0, -40}, {330, 50});
  Text* content = Label(bonusPanel->gameObject(), "Content", "", 20, {0.5f, 0.5f}, {0, 10}, {320, 150});
  content->wrap = true;
  page->textContentBonusFirst = content;
  bonus->gameObject()->AddComponent<bruvask::PopBonusFirst>();
  PageButton(bonusPanel->gameObject(), "ButtonClose", "OK", Color::Hex(0x43A047), {0.5f, 0}, {0, 50}, {180, 52},
             bonus->gameObject(), "ButtonCloseClick", &page->textButtonBonusFirst);
  bonus->gameObject()->SetActive(false);
  page->bonusFirstBox = bonus->gameObject();

  // The results page, and the same page for a new best score.
  for (int i = 0; i < 2; ++i) {
    const bool best = i == 1;
    Canvas* pc = ui::CreateCanvas(w, best ? "containHighScore" : "containAchievement", 5, 0);
    GameObject* pageRoot = pc->gameObject();
    Image* back = ui::CreateImage(pageRoot, "Back", Color::Hex(0x16213E));
    RT(back)->Stretch();
    GameObject* mainCam = w.CreateObject("MainCamera", pageRoot);
    auto* results = mainCam->AddComponent<bruvask::QeltoPageAchievement>();
    results->containPage = pageRoot;
    results->highScorePage = best;
    results->textTitle = Label(pageRoot, "Title", best ? "NEW HIGH SCORE" : "RESULTS", 40, {0.5f, 1}, {0, -110},
                               {440, 60}, HorizontalAlign::Center, Color::Hex(0xFFD54A));
    results->textNewBest = results->textTitle;
    Label(pageRoot, "ScoreCaption", "SCORE", 22, {0.5f, 0.5f}, {0, 170}, {300, 30}, HorizontalAlign::Center,
          Color::Hex(0x9FB3D9));
    results->textScore = Label(pageRoot, "Score", "0000000", 56, {0.5f, 0.5f}, {0, 120}, {400, 70});
    Image* coinRow = ui::CreateImage(pageRoot, "CoinRow", Color{1, 1, 1, 0.08f}, 18);
    RT(coinRow)->Place({0.5f, 0.5f}, {0, 30}, {260, 56});
    Image* ci = ui::CreateImage(coinRow->gameObject(), "Icon", Color::White());
    ci->sprite = coinIcon;
    RT(ci)->Place({0, 0.5f}, {34, 0}, {40, 40});
    results->textCoin = Label(coinRow->gameObject(), "Coins", "0", 32, {0, 0.5f}, {140, 0}, {150, 50},
                              HorizontalAlign::Left, Color::Hex(0xFFD54A));
    Label(pageRoot, "BestCaption", "BEST", 20, {0.5f, 0.5f}, {0, -40}, {300, 28}, HorizontalAlign::Center,
          Color::Hex(0x9FB3D9));
    results->textBest = Label(pageRoot, "Best", "0000000", 30, {0.5f, 0.5f}, {0, -74}, {300, 40});
    PageButton(pageRoot, "ButtonHome", "HOME", Color::Hex(0x546E7A), {0.5f, 0}, {-95, 110}, {160, 60}, mainCam,
               "ButtonHomeClick");
    PageButton(pageRoot, "ButtonPlay", "PLAY", Color::Hex(0x43A047), {0.5f, 0}, {95, 110}, {160, 60}, mainCam,
               "ButtonPlayClick");
    pageRoot->SetActive(false);
    if (best)
      page->containHighScore = pageRoot;
    else
      page->containAchievement = pageRoot;
  }

  cam->SetActive(true);
  AddDemoPilotIfAsked(w);
}

}  // namespace content
