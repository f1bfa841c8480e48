// The "MainGame" scene: the plain route, the characters, the camera rig and the
// screens (content/screens/, one builder each). Names are the ones the game looks
// up: "containMainGame", "CamContent" (page, camera follow, route streamer, camera
// animator), "TextGuide", "ArrowGuide", "IconItemBuy", "MainCamera" under each page root.
#include "content/main_game.h"

#include <memory>
#include <string>
#include <vector>

#include "content/characters.h"
#include "content/demo_pilot.h"
#include "content/route_builder.h"
#include "content/screens/screens.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/bend_meshes.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/run/page/page_main_game.h"
#include "game/state/modules.h"

namespace content {

using namespace engine;
using bruvask::Modules;

namespace {

constexpr int kSegments = 6;
constexpr float kSegmentLength = screens::kPlainSegmentLength;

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

  bruvask::PageMainGame* page = screens::BuildCameraRig(w, root, segments, chars);

  Canvas* canvas = ui::CreateCanvas(w, "CanvasMainGame", 0, 0);
  canvas->gameObject()->SetParent(root);
  GameObject* ui = canvas->gameObject();
  const screens::ScreenIcons icons = screens::PaintScreenIcons();
  screens::BuildTouchSurface(ui, *page);
  screens::BuildMenu(ui, *page, icons);
  screens::BuildHud(ui, *page, icons);
  screens::BuildSaveMe(ui, *page, icons);
  screens::BuildPause(w, ui, *page);
  screens::BuildAddPointEffect(w, *page);
  screens::BuildBonusFirst(ui, *page);
  screens::BuildResults(w, *page, icons);

  page->gameObject()->SetActive(true);
  AddDemoPilotIfAsked(w);
}

}  // namespace content
