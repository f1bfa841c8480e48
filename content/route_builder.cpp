// Builders for segment models: one look per barrier kind, so each reads at a glance.
#include "content/route_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/sounds.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/bend_meshes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_item_information.h"
#include "game/run/world/qelto_magnet_manager.h"
#include "game/run/world/qelto_terrain_information.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

struct Looks {
  // The box and plane shapes; a piece gets the split of its own size (Shape below).
  std::shared_ptr<engine::Mesh> box = engine::meshes::Box({1, 1, 1});
  std::shared_ptr<engine::Mesh> plane = engine::meshes::Plane(1, 1);
  std::shared_ptr<engine::Mesh> cylinder = engine::meshes::Cylinder(0.5f, 1, 16);
  std::shared_ptr<engine::Mesh> coin = engine::meshes::Cylinder(0.45f, 0.12f, 20);
  std::shared_ptr<engine::Mesh> sphere = engine::meshes::Sphere(0.5f, 12, 8);
  std::shared_ptr<engine::Material> lit = engine::MakeMaterial("RouteLit", Color::White());
  std::shared_ptr<engine::Material> glow = engine::MakeMaterial("RouteGlow", Color::White(), engine::ShaderKind::Unlit);
  engine::BendMeshes split{kBendCell};
};

Looks& L() {
  static Looks looks;
  return looks;
}

// Boxes and planes are split to the size they are scaled to, so the world bend
// curves a long piece with the road under it instead of cutting straight across.
const std::shared_ptr<engine::Mesh>& Shape(const std::shared_ptr<engine::Mesh>& mesh, Vec3 size) {
  if (mesh == L().box) return L().split.Box(size);
  if (mesh == L().plane) return L().split.Plane(size);
  return mesh;
}

int TerrainLayer() { return engine::Layers::Define("ZVB-Terrain"); }
int BarrierLayer() { return engine::Layers::Define("ZVB-Barrier"); }
int ItemLayer() { return engine::Layers::Define("ZVB-Item"); }

GameObject* Visual(World& w, GameObject* parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh, Vec3 pos,
                   Vec3 scale, unsigned hex, bool glow = false) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  auto* r = g->AddComponent<engine::MeshRenderer>(Shape(mesh, scale), glow ? L().glow : L().lit);
  r->color = Color::Hex(hex);
  return g;
}

// A colliding part: a unit box scaled to its size, as the hero's contact rules
// read a part's height from its scale.
GameObject* Part(World& w, GameObject* barrier, const BarrierPlacement& b, const char* name, Vec3 pos, Vec3 size,
                 unsigned hex) {
  GameObject* g = Visual(w, barrier, name, L().box, pos, size, hex);
  g->SetLayer(BarrierLayer());
  g->AddComponent<engine::Collider>();
  auto* info = g->AddComponent<bruvask::QeltoBarrierInformation>();
  info->supportSkis = b.supportSkis;
  info->typeFalling = b.typeFalling;
  info->typeBarrier = b.typeBarrier;
  info->isWallLeft = b.isWallLeft;
  info->isWallRight = b.isWallRight;
  info->neverDestroy = b.neverDestroy;
  info->parentBarrier = barrier;
  return g;
}

void Lights(World& w, GameObject* barrier, bruvask::QeltoBarrierManager* m, float y, float nearZ) {
  GameObject* lights = w.CreateObject("Lights", barrier);
  for (float x : {-1.1f, 1.1f})
    Visual(w, lights, "Lamp", L().sphere, {x, y, nearZ - 0.1f}, {0.6f, 0.6f, 0.3f}, 0xFFF6C0, true);
  lights->SetActive(false);
  m->listLights = lights;
}

// A long vehicle whose roof can be run on: body, window band, roof, wheels.
void Vehicle(World& w, GameObject* g, const BarrierPlacement& b, float width, float height, unsigned body,
             unsigned band) {
  const float len = b.length;
  Part(w, g, b, "Body", {0, height / 2, 0}, {width, height, len}, body);
  // The body carries him on its roof; met head-on it is the nose that crashes him.
  // The nose stands a little proud of the body and stops short of the roof line.
  BarrierPlacement nose = b;
  nose.typeBarrier = bruvask::TypeBarrier::normal;
  Part(w, g, nose, "Front", {0, (height - 0.35f) / 2, -len / 2 - 0.15f}, {width - 0.1f, height - 0.35f, 0.4f}, band);
  Visual(w, g, "Windows", L().box, {0, height * 0.62f, 0}, {width + 0.04f, height * 0.22f, len * 0.92f}, band);
  Visual(w, g, "Roof", L().box, {0, height + 0.05f, 0}, {width * 0.9f, 0.1f, len * 0.98f}, 0xD7DCE2);
  // Window panes in a row along each side, doors between them, a windscreen and a
  // destination board on the nose, head lamps low on it and red lamps at the back.
  for (float x : {-width / 2 - 0.03f, width / 2 + 0.03f}) {
    for (float z = -len / 2 + 1.6f; z < len / 2 - 1; z += 2.2f)
      Visual(w, g, "Pane", L().box, {x, height * 0.62f, z}, {0.06f, height * 0.2f, 1.6f}, 0x2B3A4A);
    for (float z = -len / 2 + 3.3f; z < len / 2 - 2; z += 6.6f)
      Visual(w, g, "Door", L().box, {x, height * 0.42f, z}, {0.07f, height * 0.62f, 1.3f}, 0x37474F);
  }
  Visual(w, g, "Windscreen", L().box, {0, height * 0.66f, -len / 2 - 0.37f}, {width - 0.6f, height * 0.26f, 0.06f},
         0x263238);
  Visual(w, g, "Destination", L().box, {0, height * 0.88f, -len / 2 - 0.37f}, {width * 0.5f, 0.3f, 0.06f}, 0xFFB300,
         true);
  for (float x : {-width / 2 + 0.45f, width / 2 - 0.45f}) {
    Visual(w, g, "HeadLamp", L().box, {x, 0.75f, -len / 2 - 0.37f}, {0.5f, 0.3f, 0.06f}, 0xFFF8E1, true);
    Visual(w, g, "TailLamp", L().box, {x, 0.75f, len / 2 + 0.02f}, {0.5f, 0.3f, 0.06f}, 0xE53935, true);
  }
  for (float z = -len / 2 + 1.2f; z < len / 2; z += std::max(2.4f, len / 4))
    for (float x : {-width / 2, width / 2})
      Visual(w, g, "Wheel", L().cylinder, {x, 0.45f, z}, {0.9f, 0.3f, 0.9f}, 0x2B2B2B)->SetLocalEulerAngles({0, 0, 90});
}

using Manager = bruvask::QeltoBarrierManager;

void BuildFence(World& w, GameObject* g, const BarrierPlacement& b, Manager*) {
  // Low, striped red and white: jump it.
  Part(w, g, b, "Fence", {0, 0.55f, 0}, {4.2f, 1.1f, 0.3f}, 0xE53935);
  for (float y : {0.3f, 0.8f}) Visual(w, g, "Stripe", L().box, {0, y, -0.17f}, {4.2f, 0.18f, 0.04f}, 0xFFFFFF);
  for (float x : {-2.1f, 2.1f}) Visual(w, g, "Leg", L().box, {x, 0.25f, 0}, {0.2f, 0.5f, 1.0f}, 0x8E1C1A);
}

void BuildBar(World& w, GameObject* g, const BarrierPlacement& b, Manager*) {
  // A high yellow and black beam on tall posts: roll under it.
  Part(w, g, b, "Beam", {0, 2.2f, 0}, {4.2f, 0.9f, 0.35f}, 0xFDD835);
  for (float x : {-1.4f, 0.0f, 1.4f})
    Visual(w, g, "Chevron", L().box, {x, 2.2f, -0.19f}, {0.5f, 0.9f, 0.04f}, 0x212121);
  for (float x : {-2.3f, 2.3f}) Visual(w, g, "Post", L().cylinder, {x, 1.3f, 0}, {0.25f, 2.6f, 0.25f}, 0x9E9E9E);
}

void BuildBlock(World& w, GameObject* g, const BarrierPlacement& b, Manager*) {
  // A heavy concrete block with a hazard band: run around it.
  Part(w, g, b, "Block", {0, 1.3f, 0}, {4.0f, 2.6f, b.length}, 0x78909C);
  Visual(w, g, "Hazard", L().box, {0, 1.9f, -b.length / 2 - 0.02f}, {4.0f, 0.35f, 0.04f}, 0xFF6F00);
}

void BuildParkedCar(World& w, GameObject* g, const BarrierPlacement& b, Manager*) {
  Part(w, g, b, "Car", {0, 0.85f, 0}, {2.6f, 1.7f, b.length}, 0x1E88E5);
  Visual(w, g, "Cabin", L().box, {0, 1.9f, 0.2f}, {2.2f, 0.8f, b.length * 0.5f}, 0x1565C0);
  // Glass all round the cabin, a door line on each side, lamps front and back.
  Visual(w, g, "Windscreen", L().box, {0, 1.9f, 0.2f - b.length * 0.25f - 0.02f}, {1.9f, 0.6f, 0.06f}, 0xBBDEFB);
  Visual(w, g, "RearWindow", L().box, {0, 1.9f, 0.2f + b.length * 0.25f + 0.02f}, {1.9f, 0.6f, 0.06f}, 0xBBDEFB);
  for (float x : {-1.12f, 1.12f}) {
    Visual(w, g, "SideWindow", L().box, {x, 1.9f, 0.2f}, {0.05f, 0.55f, b.length * 0.42f}, 0xBBDEFB);
    Visual(w, g, "DoorLine", L().box, {x * 1.17f, 1.0f, 0.1f}, {0.04f, 1.1f, 0.05f}, 0x0D47A1);
  }
  for (float x : {-0.85f, 0.85f}) {
    Visual(w, g, "HeadLamp", L().box, {x, 0.95f, -b.length / 2 - 0.02f}, {0.5f, 0.25f, 0.05f}, 0xFFF8E1, true);
    Visual(w, g, "TailLamp", L().box, {x, 0.95f, b.length / 2 + 0.02f}, {0.5f, 0.25f, 0.05f}, 0xE53935, true);
  }
  for (float z : {-b.length / 2 + 0.9f, b.length / 2 - 0.9f})
    for (float x : {-1.3f, 1.3f})
      Visual(w, g, "Wheel", L().cylinder, {x, 0.4f, z}, {0.8f, 0.3f, 0.8f}, 0x2B2B2B)->SetLocalEulerAngles({0, 0, 90});
}

// Trains and buses, standing (green, orange) or oncoming (red, purple).
template <unsigned kBody>
void BuildTrain(World& w, GameObject* g, const BarrierPlacement& b, Manager* m) {
  Vehicle(w, g, b, 3.6f, 3.8f, kBody, 0xA5D6F7);
  if (b.lights) Lights(w, g, m, 1.2f, -b.length / 2);
}

template <unsigned kBody>
void BuildBus(World& w, GameObject* g, const BarrierPlacement& b, Manager* m) {
  Vehicle(w, g, b, 3.2f, 3.2f, kBody, 0xE3F2FD);
  if (b.lights) Lights(w, g, m, 1.0f, -b.length / 2);
}

void BuildRamp(World& w, GameObject* g, const BarrierPlacement& b, Manager*) {
  // A slope up to a roof; its foot launches the hero.
  const float rise = 3.8f;
  const float slope = std::sqrt(b.length * b.length + rise * rise);
  GameObject* deck = Visual(w, g, "Deck", L().box, {0, rise / 2, 0}, {3.8f, 0.25f, slope}, 0x8D6E63);
  deck->SetLocalEulerAngles({-std::atan2(rise, b.length) * engine::kRad2Deg, 0, 0});
  Part(w, g, b, "CollRoad1", {0, 0.3f, -b.length / 2 + 0.5f}, {3.6f, 0.6f, 1.0f}, 0x6D4C41);
  for (float x : {-1.9f, 1.9f})
    Visual(w, g, "Rail", L().box, {x, rise / 2 + 0.4f, 0}, {0.12f, 0.12f, slope}, 0xFFCA28)
        ->SetLocalEulerAngles({-std::atan2(rise, b.length) * engine::kRad2Deg, 0, 0});
}

void BuildWall(World& w, GameObject* g, const BarrierPlacement& b, Manager*) {
  // A long brick wall filling the lane; on the hoverboard its side can be ridden.
  Part(w, g, b, "Wall", {0, 1.7f, 0}, {3.8f, 3.4f, b.length}, 0xA0522D);
  for (float y = 0.6f; y < 3.4f; y += 0.9f)
    Visual(w, g, "Course", L().box, {0, y, 0}, {3.86f, 0.08f, b.length + 0.02f}, 0xD7CCC8);
  Visual(w, g, "Coping", L().box, {0, 3.5f, 0}, {4.0f, 0.2f, b.length + 0.2f}, 0x5D4037);
}

void BuildBarrels(World& w, GameObject* g, const BarrierPlacement& b, Manager*) {
  // Barrels across the lane slow the hero down.
  Part(w, g, b, "Barrels", {0, 0.6f, 0}, {4.0f, 1.2f, b.length}, 0xF57C00);
  for (float x : {-1.4f, 0.0f, 1.4f}) Visual(w, g, "Barrel", L().cylinder, {x, 0.65f, 0}, {1.1f, 1.3f, 1.1f}, 0xFF9800);
}

// Every barrier kind's look, and the part the game looks up on it by name if any. A
// new kind is one entry here and its values in the tuning's barriers.json.
struct BarrierLook {
  const char* kind;
  void (*build)(World& w, GameObject* g, const BarrierPlacement& b, Manager* m);
  const char* namedPart;
};

constexpr BarrierLook kBarrierLooks[] = {
    {"fence", BuildFence, nullptr},
    {"bar", BuildBar, nullptr},
    {"block", BuildBlock, nullptr},
    {"parkedCar", BuildParkedCar, nullptr},
    {"train", BuildTrain<0x2E7D32>, nullptr},
    {"bus", BuildBus<0xFB8C00>, nullptr},
    {"oncomingTrain", BuildTrain<0xC62828>, nullptr},
    {"oncomingBus", BuildBus<0x8E24AA>, nullptr},
    // The hero's contact rules launch him from the part of this name.
    {"ramp", BuildRamp, "CollRoad1"},
    {"wall", BuildWall, nullptr},
    {"barrels", BuildBarrels, nullptr},
};

// The loaders check the tuning against the names alone (barrier_looks.h).
constexpr bool LooksAreTheNamedKinds() {
  if (std::size(kBarrierLooks) != std::size(kBarrierLookNames)) return false;
  for (size_t i = 0; i < std::size(kBarrierLooks); ++i)
    if (kBarrierLookNames[i] != kBarrierLooks[i].kind) return false;
  return true;
}
static_assert(LooksAreTheNamedKinds(), "every look in kBarrierLooks, in order, is in kBarrierLookNames");

const BarrierLook* FindLook(const std::string& kind) {
  for (const BarrierLook& l : kBarrierLooks)
    if (kind == l.kind) return &l;
  return nullptr;
}

GameObject* BuildBarrier(World& w, GameObject* parent, const BarrierPlacement& b) {
  GameObject* g = w.CreateObject(b.kind, parent);
  g->SetLocalPosition({static_cast<float>(b.lane) * kLaneWidth, 0, b.z});
  auto* m = g->AddComponent<bruvask::QeltoBarrierManager>();
  m->lengthBarrier = b.length;
  m->speedMove = b.speedMove;
  m->percentShow = b.percentShow;
  m->farMoreHide = b.farMoreHide;
  m->distancePlay = b.distancePlay;
  m->percentPlay = b.percentPlay;
  if (b.horn) m->audioHorn = FindSound("audioHorn");
  // The route data only holds kinds the tuning names, and the tuning only kinds with a look.
  if (const BarrierLook* look = FindLook(b.kind)) look->build(w, g, b, m);
  return g;
}

// A collectable: a trigger the hero runs through, with the item behaviour that rolls it.
bruvask::QeltoItemInformation* Pickup(World& w, GameObject* parent, const char* name, bruvask::TypeItems kind, Vec3 pos,
                                      Vec3 reach) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLayer(ItemLayer());
  g->SetLocalPosition(pos);
  auto* c = g->AddComponent<engine::Collider>();
  c->SetSize(reach);
  c->SetTrigger(true);
  auto* info = g->AddComponent<bruvask::QeltoItemInformation>();
  info->typeItem = kind;
  return info;
}

// The spun model sits unrotated under the item, so a reset to no rotation keeps its look.
GameObject* Spinner(World& w, bruvask::QeltoItemInformation* item) {
  GameObject* m = w.CreateObject("Mesh", item->gameObject());
  item->meshShow = m;
  return m;
}

void BuildCoin(World& w, GameObject* row, Vec3 pos, bool hidden) {
  auto* coin = Pickup(w, row, "Coin", bruvask::TypeItems::coin, pos, {1.6f, 1.8f, 2.0f});
  coin->speedRotate = 180;
  // Ready for a magnet's pull, switched off until one sends it flying.
  coin->gameObject()->AddComponent<bruvask::QeltoMoveToMagnet>()->SetEnabled(false);
  GameObject* m = Spinner(w, coin);
  Visual(w, m, "Disc", L().coin, {}, {1, 1, 1}, 0xFFC83A)->SetLocalEulerAngles({90, 0, 0});
  Visual(w, m, "Face", L().coin, {0, 0, 0}, {0.62f, 1.25f, 0.62f}, 0xFFE38A)->SetLocalEulerAngles({90, 0, 0});
  if (hidden) coin->gameObject()->SetActive(false);
}

std::vector<GameObject*> BuildRows(World& w, GameObject* container, const std::vector<CoinRow>& rows, bool hidden) {
  std::vector<GameObject*> made;
  for (const CoinRow& r : rows) {
    GameObject* row = w.CreateObject("CoinRow", container);
    made.push_back(row);
    for (int i = 0; i < r.count; ++i)
      BuildCoin(w, row, {static_cast<float>(r.lane) * kLaneWidth, r.height, r.z + r.spacing * static_cast<float>(i)},
                hidden);
  }
  return made;
}

// One look per stock item, so each reads at a glance beside the gold of the coins.
void BuildItem(World& w, GameObject* parent, const ItemPlacement& it) {
  using bruvask::TypeItems;
  const Vec3 pos{static_cast<float>(it.lane) * kLaneWidth, it.height, it.z};
  auto* item = Pickup(w, parent, "Item", it.kind, pos, {1.8f, 2.0f, 1.4f});
  item->percentShow = it.percentShow;
  item->speedRotate = 120;
  GameObject* m = Spinner(w, item);
  switch (it.kind) {
    case TypeItems::key:
      Visual(w, m, "Ring", L().coin, {0, 0.35f, 0}, {1.0f, 1.4f, 1.0f}, 0x29B6F6)->SetLocalEulerAngles({90, 0, 0});
      Visual(w, m, "Shaft", L().box, {0, -0.3f, 0}, {0.22f, 0.9f, 0.14f}, 0x29B6F6);
      Visual(w, m, "Bit", L().box, {0.2f, -0.6f, 0}, {0.3f, 0.16f, 0.14f}, 0x81D4FA);
      break;
    case TypeItems::hoverboard:
      Visual(w, m, "Board", L().box, {}, {0.7f, 0.14f, 1.7f}, 0xEC407A)->SetLocalEulerAngles({-60, 0, 0});
      break;
    case TypeItems::headStart:
      Visual(w, m, "Body", L().cylinder, {}, {0.6f, 1.3f, 0.6f}, 0xE53935);
      Visual(w, m, "Nose", L().sphere, {0, 0.7f, 0}, {0.6f, 0.6f, 0.6f}, 0xFFFFFF);
      break;
    case TypeItems::scoreBooster:
      Visual(w, m, "Gem", L().box, {}, {0.8f, 0.8f, 0.8f}, 0x7E57C2)->SetLocalEulerAngles({45, 0, 45});
      break;
    case TypeItems::sneaker:
      // A lime sneaker with a white sole and a little wing.
      Visual(w, m, "Shoe", L().box, {0, 0, 0.05f}, {0.55f, 0.45f, 1.0f}, 0x76FF03);
      Visual(w, m, "Sole", L().box, {0, -0.27f, 0.05f}, {0.6f, 0.12f, 1.1f}, 0xFFFFFF);
      Visual(w, m, "Wing", L().box, {0.36f, 0.2f, -0.2f}, {0.08f, 0.4f, 0.55f}, 0xFFF176)
          ->SetLocalEulerAngles({-30, 0, 0});
      break;
    case TypeItems::magnet:
      // A red horseshoe with silver tips.
      Visual(w, m, "Arch", L().box, {0, 0.45f, 0}, {1.2f, 0.32f, 0.32f}, 0xE53935);
      for (float sx : {-1.0f, 1.0f}) {
        Visual(w, m, "Arm", L().box, {sx * 0.44f, 0, 0}, {0.32f, 0.7f, 0.32f}, 0xE53935);
        Visual(w, m, "Tip", L().box, {sx * 0.44f, -0.45f, 0}, {0.34f, 0.22f, 0.34f}, 0xE0E0E0);
      }
      break;
    case TypeItems::jetpack:
      // Twin tanks with a glowing nozzle under each.
      for (float sx : {-1.0f, 1.0f}) {
        Visual(w, m, "Tank", L().cylinder, {sx * 0.3f, 0.1f, 0}, {0.5f, 1.1f, 0.5f}, 0xB0BEC5);
        Visual(w, m, "Cap", L().sphere, {sx * 0.3f, 0.66f, 0}, {0.5f, 0.4f, 0.5f}, 0xFF7043);
        Visual(w, m, "Flame", L().sphere, {sx * 0.3f, -0.6f, 0}, {0.3f, 0.45f, 0.3f}, 0xFFCA28, true);
      }
      break;
    case TypeItems::trampoline: {
      // A pad on the road: it does not spin, the hero bounces off it.
      item->speedRotate = 0;
      Visual(w, m, "Frame", L().cylinder, {0, -0.15f, 0}, {3.2f, 0.25f, 3.2f}, 0x1565C0);
      Visual(w, m, "Mat", L().cylinder, {0, 0.0f, 0}, {2.7f, 0.08f, 2.7f}, 0x212121);
      Visual(w, m, "Ring", L().cylinder, {0, 0.03f, 0}, {1.2f, 0.05f, 1.2f}, 0xFFEB3B);
      for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
          Visual(w, m, "Leg", L().box, {sx * 1.1f, -0.45f, sz * 1.1f}, {0.16f, 0.6f, 0.16f}, 0x0D47A1);
      break;
    }
    case TypeItems::hoverbike:
      // The cable ride: an orange pulley over a red handlebar on its straps.
      Visual(w, m, "Pulley", L().cylinder, {0, 0.55f, 0}, {0.8f, 0.22f, 0.8f}, 0xFFA000)
          ->SetLocalEulerAngles({0, 0, 90});
      Visual(w, m, "Handle", L().cylinder, {0, -0.35f, 0}, {0.16f, 1.5f, 0.16f}, 0xE53935)
          ->SetLocalEulerAngles({0, 0, 90});
      for (float sx : {-1.0f, 1.0f})
        Visual(w, m, "Strap", L().box, {sx * 0.3f, 0.1f, 0}, {0.07f, 0.85f, 0.07f}, 0x37474F);
      break;
    case TypeItems::xpoint:
      // A golden "x2" badge: a disc with a star.
      Visual(w, m, "Badge", L().coin, {}, {1.6f, 1.2f, 1.6f}, 0xFFB300)->SetLocalEulerAngles({90, 0, 0});
      Visual(w, m, "Star", L().box, {0, 0, 0.09f}, {0.55f, 0.55f, 0.05f}, 0xFFFFFF)->SetLocalEulerAngles({0, 0, 45});
      Visual(w, m, "Star2", L().box, {0, 0, 0.09f}, {0.55f, 0.55f, 0.05f}, 0xFFFFFF);
      break;
    case TypeItems::balloon:
      // Moored at the roadside height he can reach: he runs into its basket.
      item->speedRotate = 30;
      {
        GameObject* lift = w.CreateObject("Lift", m);
        lift->SetLocalPosition({0, kBalloonBasketAbove, 0});
        BuildBalloonModel(w, lift);
      }
      // Reached anywhere from his feet up to the basket.
      item->gameObject()->GetComponent<engine::Collider>()->SetSize({1.8f, 2 * kBalloonBasketAbove + 1, 1.4f});
      break;
    case TypeItems::roadBonus: {
      // A launch pad: a glowing ring on the road with a chevron pointing up.
      item->speedRotate = 0;
      Visual(w, m, "Pad", L().cylinder, {0, -0.9f, 0}, {3.6f, 0.2f, 3.6f}, 0x311B92);
      Visual(w, m, "Ring", L().cylinder, {0, -0.78f, 0}, {3.0f, 0.06f, 3.0f}, 0x00E5FF, true);
      for (float y : {0.2f, 1.2f}) {
        Visual(w, m, "ChevronL", L().box, {-0.45f, y, 0}, {1.2f, 0.3f, 0.3f}, 0xFFEA00, true)
            ->SetLocalEulerAngles({0, 0, 35});
        Visual(w, m, "ChevronR", L().box, {0.45f, y, 0}, {1.2f, 0.3f, 0.3f}, 0xFFEA00, true)
            ->SetLocalEulerAngles({0, 0, -35});
      }
      break;
    }
    case TypeItems::boxBonus:
      // A treasure chest: wooden box, gold bands and lock.
      item->speedRotate = 60;
      Visual(w, m, "Chest", L().box, {0, -0.1f, 0}, {1.6f, 1.0f, 1.1f}, 0x8D5524);
      Visual(w, m, "Lid", L().box, {0, 0.5f, 0}, {1.66f, 0.3f, 1.16f}, 0xA0522D);
      for (float x : {-0.55f, 0.55f}) Visual(w, m, "Band", L().box, {x, 0.1f, 0}, {0.14f, 1.3f, 1.2f}, 0xFFC83A);
      Visual(w, m, "Lock", L().box, {0, 0.2f, -0.6f}, {0.3f, 0.36f, 0.08f}, 0xFFE38A, true);
      break;
    case TypeItems::missions:
    case TypeItems::challenge:
      // A mission item or a letter takes its model when its segment rolls (and only
      // while one is active); a letter stands still, facing the hero, so it reads.
      if (it.kind == TypeItems::challenge) item->speedRotate = 0;
      item->gameObject()->SetLocalPosition({pos.x, pos.y + 0.4f, pos.z});
      break;
    default:
      Visual(w, m, "Box", L().box, {}, {1.1f, 1.1f, 1.1f}, 0x6A1B9A);
      Visual(w, m, "Band", L().box, {}, {1.16f, 0.2f, 1.16f}, 0xFFC83A);
      break;
  }
}

// A tunnel over all three lanes: side walls, a roof with a lamp strip, portals, and
// the two markers the hero passes at its mouths.
void BuildTunnel(World& w, GameObject* seg, GameObject* displays, const TunnelPlacement& t) {
  GameObject* g = w.CreateObject("Tunnel", seg);
  g->SetLocalPosition({0, 0, t.z});
  for (float sx : {-1.0f, 1.0f}) {
    Visual(w, g, "Wall", L().box, {sx * 9.6f, 4.2f, 0}, {1.6f, 8.4f, t.length}, 0x546E7A);
    for (float z = -t.length / 2 + 2; z < t.length / 2; z += 4)
      Visual(w, g, "Lamp", L().box, {sx * 8.75f, 5.6f, z}, {0.1f, 0.4f, 1.4f}, 0xFFE082, true);
  }
  // A solid roof: the hero's roof test sees it and keeps the head start locked inside.
  GameObject* roof = Visual(w, g, "Roof", L().box, {0, 8.9f, 0}, {20.8f, 1.0f, t.length}, 0x455A64);
  roof->SetLayer(TerrainLayer());
  roof->AddComponent<engine::Collider>();
  Visual(w, g, "Ceiling", L().box, {0, 8.35f, 0}, {17.6f, 0.1f, t.length}, 0x263238);
  for (float end : {-1.0f, 1.0f}) {
    const float z = end * t.length / 2;
    Visual(w, g, "Portal", L().box, {0, 9.6f, z}, {22, 1.6f, 0.8f}, 0xFBC02D);
    for (float sx : {-1.0f, 1.0f}) Visual(w, g, "Pillar", L().box, {sx * 10.4f, 4.6f, z}, {1.2f, 9.2f, 0.9f}, 0xF9A825);
  }
  Pickup(w, displays, "TunnelStart", bruvask::TypeItems::startTunner, {0, 2.5f, t.z - t.length / 2}, {18, 6, 1});
  Pickup(w, displays, "TunnelEnd", bruvask::TypeItems::endTunner, {0, 2.5f, t.z + t.length / 2}, {18, 6, 1});
}

// A solid slab a unit thick across the route, its top at topY.
void Floor(World& w, GameObject* seg, const char* name, float topY, float len) {
  GameObject* floor = w.CreateObject(name, seg);
  floor->SetLayer(TerrainLayer());
  floor->SetLocalPosition({0, topY - 0.5f, 0});
  floor->SetLocalScale({26, 1, len});
  floor->AddComponent<engine::Collider>();
}

// The under-level pit floor: whoever falls this deep bounces off it.
void BuildPit(World& w, GameObject* seg, float len) {
  Floor(w, seg, "RoadCM", kPitFloorTop, len);
  Visual(w, seg, "PitFloor", L().plane, {0, kPitFloorTop + 0.01f, 0}, {26, 1, len}, 0x3E2F5B);
}

// One slab of a bonus-road lane, from z0 to z1: solid ground with a violet top and
// glowing edges, so the road reads as a road floating over the pit.
GameObject* LaneSlab(World& w, GameObject* parent, const char* name, float x, float z0, float z1) {
  const float len = z1 - z0;
  GameObject* slab = w.CreateObject(name, parent);
  slab->SetLayer(TerrainLayer());
  slab->SetLocalPosition({x, kRoadTop, (z0 + z1) / 2});
  auto* c = slab->AddComponent<engine::Collider>();
  c->SetSize({kLaneWidth - 0.2f, 1, len});
  c->SetCenter({0, -0.5f, 0});
  Visual(w, slab, "Top", L().box, {0, -0.5f, 0}, {kLaneWidth - 0.2f, 1, len - 0.1f}, 0x5E35B1);
  for (float sx : {-1.0f, 1.0f})
    Visual(w, slab, "Edge", L().box, {sx * (kLaneWidth / 2 - 0.25f), 0.03f, 0}, {0.3f, 0.08f, len - 0.1f}, 0x00E5FF,
           true);
  return slab;
}

// The bonus road: each lane a run of slabs over the pit, the traps among them as
// pieces that give way. A trap is one of the segment's displays, so a restart puts it
// back in place for the next showing.
void BuildBonusRoad(World& w, GameObject* seg, GameObject* displays, const SegmentTemplate& s) {
  GameObject* road = w.CreateObject("BonusRoad", seg);
  for (int lane = -1; lane <= 1; ++lane) {
    const float x = static_cast<float>(lane) * kLaneWidth;
    std::vector<TrapPlacement> traps;
    for (const TrapPlacement& t : s.traps)
      if (t.lane == lane) traps.push_back(t);
    std::sort(traps.begin(), traps.end(), [](const TrapPlacement& a, const TrapPlacement& b) { return a.z < b.z; });
    float from = -s.length / 2;
    for (const TrapPlacement& t : traps) {
      const float z0 = std::max(from, t.z - t.length / 2), z1 = t.z + t.length / 2;
      if (z0 > from + 0.05f) LaneSlab(w, road, "Road", x, from, z0);
      GameObject* trap = LaneSlab(w, displays, "TrapRoad", x, z0, z1);
      // Cracked: amber seams across it say it will not hold.
      for (float z = z0 + 1.5f; z < z1 - 0.5f; z += 2.5f)
        Visual(w, trap, "Crack", L().box, {0, 0.02f, z - (z0 + z1) / 2}, {kLaneWidth - 0.6f, 0.06f, 0.18f}, 0xFFAB00,
               true);
      trap->AddComponent<bruvask::QeltoBonusRoadDown>()->parentTran = trap;
      from = std::max(from, z1);
    }
    if (from < s.length / 2 - 0.05f) LaneSlab(w, road, "Road", x, from, s.length / 2);
  }
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    GameObject* wall =
        Visual(w, road, "SideFence", L().box, {sx * kSideFenceX, 1.1f, 0}, {0.35f, 2.2f, s.length}, 0xFFC83A, true);
    wall->SetLayer(TerrainLayer());
    AddSideBarrierCollider(wall);
  }
}

}  // namespace

void BuildRoad(World& w, GameObject* seg, float len) { BuildRoad(w, seg, len, ""); }

void BuildRoad(World& w, GameObject* seg, float len, const std::string& look) {
  // Bed, kerb, side fence and sleepers: gravel and concrete in the city and the
  // station, warm cobbles and timber in the market, asphalt and a painted quay edge on the docks.
  struct RoadColours {
    unsigned bed, kerb, fence, sleeper;
  };
  const RoadColours c = look == "market"  ? RoadColours{0xB98E6A, 0xE8D5B5, 0x8D6E63, 0x9C7A5B}
                        : look == "docks" ? RoadColours{0x55636B, 0xF2C94C, 0x37474F, 0x3E2723}
                                          : RoadColours{0x8E8478, 0xCFC8BA, 0x5D6D7E, 0x6B4A32};
  Floor(w, seg, "Road", kRoadTop, len);
  Visual(w, seg, "TrackBed", L().plane, {0, 0.005f, 0}, {16, 1, len}, c.bed);
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    Visual(w, seg, "Kerb", L().plane, {sx * 11.5f, 0.01f, 0}, {7, 1, len}, c.kerb);
    // Beyond the outer lanes: a swipe past it is knocked back.
    GameObject* wall = Visual(w, seg, "SideFence", L().box, {sx * kSideFenceX, 1.1f, 0}, {0.35f, 2.2f, len}, c.fence);
    wall->SetLayer(TerrainLayer());
    AddSideBarrierCollider(wall);
  }
  for (int lane = -1; lane <= 1; ++lane) {
    const float lx = static_cast<float>(lane) * kLaneWidth;
    for (float off : {-0.75f, 0.75f})
      Visual(w, seg, "Rail", L().box, {lx + off, 0.12f, 0}, {0.14f, 0.16f, len}, 0xB9C0CA);
    for (float z = -len / 2 + 1; z < len / 2; z += 2.5f)
      Visual(w, seg, "Sleeper", L().box, {lx, 0.05f, z}, {2.4f, 0.1f, 0.5f}, c.sleeper);
  }
}

GameObject* RoutePiece(World& w, GameObject* parent, const char* name, Vec3 pos, Vec3 size, unsigned hex) {
  return Visual(w, parent, name, L().box, pos, size, hex);
}

void BuildBalloonModel(World& w, GameObject* parent) {
  // Red and cream gores read as a balloon at any distance; the basket is brown wicker.
  Visual(w, parent, "Envelope", L().sphere, {0, 5.2f, 0}, {4.6f, 5.2f, 4.6f}, 0xE53935);
  Visual(w, parent, "Band", L().sphere, {0, 5.2f, 0}, {4.7f, 1.4f, 4.7f}, 0xFFF3E0);
  Visual(w, parent, "Crown", L().sphere, {0, 7.5f, 0}, {2.2f, 1.0f, 2.2f}, 0xFFC107);
  Visual(w, parent, "Throat", L().cylinder, {0, 2.5f, 0}, {1.5f, 0.8f, 1.5f}, 0xB71C1C);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Visual(w, parent, "Rope", L().box, {sx * 0.55f, 1.5f, sz * 0.55f}, {0.06f, 1.7f, 0.06f}, 0x4E342E);
  Visual(w, parent, "Basket", L().box, {0, 0.35f, 0}, {1.3f, 0.7f, 1.3f}, 0x8D6E63);
  Visual(w, parent, "Rim", L().box, {0, 0.72f, 0}, {1.4f, 0.1f, 1.4f}, 0x5D4037);
  Visual(w, parent, "Burner", L().sphere, {0, 2.1f, 0}, {0.4f, 0.4f, 0.4f}, 0xFFAB00, true);
}

unsigned BuildingColour(unsigned k) {
  static const unsigned palette[] = {0xF8B4B4, 0xB4D8F8, 0xF8E3A8, 0xC8F0C0, 0xE0C8F8, 0xF8CFA8, 0xB8E8E0};
  return palette[k % 7];
}

void BuildBuilding(World& w, GameObject* parent, Vec3 base, float depth, int side, unsigned hex) {
  const float x = base.x, height = base.y, z = base.z;
  Visual(w, parent, "Building", L().box, {x, height / 2, z}, {9, height, depth}, hex);
  Visual(w, parent, "Roof", L().box, {x, height + 0.3f, z}, {9.4f, 0.6f, depth + 0.4f}, 0x8C95A3);
  // Window bands on the face toward the route, so the street reads as a street.
  const float face = x - static_cast<float>(side) * 4.55f;
  for (float wy = 2.5f; wy < height - 1.5f; wy += 2.6f)
    Visual(w, parent, "Windows", L().box, {face, wy, z}, {0.1f, 1.2f, depth - 2}, 0x9ED0F0);
}

namespace {

// Buildings along both sides, varied by the code so neighbours differ.
GameObject* BuildSides(World& w, GameObject* seg, const std::string& code, float len) {
  GameObject* sides = w.CreateObject("TwoSide", seg);
  unsigned h = 2166136261u;
  for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const int count = std::max(1, static_cast<int>(len / 10));
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < count; ++i) {
      h = h * 1103515245u + 12345u;
      const float height = 7 + static_cast<float>((h >> 8) % 12);
      const float x = static_cast<float>(side) * (20 + static_cast<float>((h >> 4) % 3));
      const float z = -len / 2 + (static_cast<float>(i) + 0.5f) * len / static_cast<float>(count);
      BuildBuilding(w, sides, {x, height, z}, len / static_cast<float>(count) - 1.4f, side,
                    BuildingColour((h >> 12) % 7));
    }
  return sides;
}

// A scene's own look beside the road, mirrored on both sides, with a few fixed piece
// sizes so pieces of a size share one mesh and draw together. Each look has its ground,
// its street furniture, its buildings and a skyline far out.
struct SceneLook {
  unsigned ground;
  std::vector<unsigned> buildings;
  unsigned skyline;
};

const SceneLook& LookOf(const std::string& look) {
  static const SceneLook station{0x9EA7AD, {0x90A4AE, 0xB0BEC5, 0x78909C, 0xCFD8DC}, 0x7E8F9A};
  static const SceneLook market{0xC9A98B, {0xE57357, 0xF2B84B, 0xFFF3E0, 0xF48FB1, 0xA5D6A7}, 0xB07A5A};
  static const SceneLook docks{0x5F7380, {0x8D6E63, 0x6D7F8B, 0xA1887F}, 0x37474F};
  return look == "station" ? station : look == "market" ? market : docks;
}

unsigned Hash(const std::string& code) {
  unsigned h = 2166136261u;
  for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

void StationSide(World& w, GameObject* g, float sx, float len, unsigned& h) {
  // A platform along the road with its yellow safety line, and canopies on pillars.
  Visual(w, g, "Platform", L().box, {sx * 12.2f, 0.5f, 0}, {6.4f, 1.0f, len}, 0xB8BEC4);
  Visual(w, g, "SafetyLine", L().box, {sx * 9.3f, 1.02f, 0}, {0.4f, 0.04f, len}, 0xFFD600);
  for (float z = -len / 2 + 7.5f; z < len / 2; z += 15) {
    for (float dz : {-4.5f, 4.5f})
      Visual(w, g, "Pillar", L().box, {sx * 14, 3.2f, z + dz}, {0.4f, 4.4f, 0.4f}, 0x455A64);
    Visual(w, g, "Canopy", L().box, {sx * 12.4f, 5.5f, z}, {6.0f, 0.3f, 12}, (h >> 3) % 2 ? 0xC62828 : 0x1565C0);
    Visual(w, g, "Sign", L().box, {sx * 10.2f, 4.4f, z}, {0.15f, 0.7f, 2.4f}, 0x0D47A1);
  }
  // Overhead line poles with their cross-arm over the lanes.
  for (float z = -len / 2 + 2; z < len / 2; z += 30) {
    Visual(w, g, "Pole", L().box, {sx * 9.6f, 3.8f, z}, {0.3f, 7.6f, 0.3f}, 0x607D8B);
    Visual(w, g, "Arm", L().box, {sx * 5.4f, 7.3f, z}, {8.4f, 0.2f, 0.2f}, 0x607D8B);
  }
}

void MarketSide(World& w, GameObject* g, float sx, float len, unsigned& h) {
  // Stalls along the kerb under striped awnings, crates of fruit on the counters.
  static const unsigned awnings[][2] = {
      {0xE53935, 0xFFFFFF}, {0x43A047, 0xFFF59D}, {0x1E88E5, 0xFFFFFF}, {0xFB8C00, 0xFFF3E0}};
  static const unsigned fruit[] = {0xFF7043, 0x7CB342, 0xE53935, 0xFDD835};
  for (float z = -len / 2 + 5; z < len / 2 - 2; z += 10) {
    h = h * 1103515245u + 12345u;
    const unsigned* a = awnings[(h >> 9) % 4];
    Visual(w, g, "Counter", L().box, {sx * 12.6f, 0.6f, z}, {3, 1.2f, 4}, 0x8D6E63);
    for (int stripe = 0; stripe < 4; ++stripe)
      Visual(w, g, "Awning", L().box, {sx * 12.6f, 3.0f, z - 1.65f + 1.1f * static_cast<float>(stripe)},
             {3.6f, 0.2f, 1.1f}, a[stripe % 2]);
    for (float dz : {-1.9f, 1.9f})
      Visual(w, g, "Post", L().box, {sx * 11.0f, 1.5f, z + dz}, {0.2f, 3.0f, 0.2f}, 0x5D4037);
    for (int c = 0; c < 3; ++c)
      Visual(w, g, "Crate", L().box, {sx * 12.4f, 1.45f, z - 1.2f + 1.2f * static_cast<float>(c)}, {1, 0.5f, 1},
             fruit[(h >> (c * 3)) % 4]);
  }
  // Strings of lights across the street.
  if (sx > 0)
    for (float z = -len / 2 + 7; z < len / 2; z += 15)
      Visual(w, g, "Lights", L().box, {0, 7.5f, z}, {30, 0.08f, 0.08f}, 0xFFE082, true);
}

void DocksSide(World& w, GameObject* g, float sx, float len, unsigned& h) {
  // Stacks of shipping containers, bollards on the quay, a crane now and then, the water beyond.
  static const unsigned boxes[] = {0xC62828, 0x1565C0, 0xEF6C00, 0x2E7D32, 0x6A1B9A};
  for (float z = -len / 2 + 3.5f; z < len / 2 - 3; z += 7) {
    h = h * 1103515245u + 12345u;
    const int high = 1 + static_cast<int>((h >> 7) % 3);
    for (int k = 0; k < high; ++k)
      Visual(w, g, "Container", L().box, {sx * 14.5f, 1.35f + 2.7f * static_cast<float>(k), z}, {2.6f, 2.6f, 6.2f},
             boxes[(h >> (4 + 3 * k)) % 5]);
    Visual(w, g, "Bollard", L().box, {sx * 10.2f, 0.4f, z}, {0.5f, 0.8f, 0.5f}, 0x263238);
  }
  if ((h >> 5) % 2)
    for (float dz : {-3.0f, 3.0f}) Visual(w, g, "CraneLeg", L().box, {sx * 24, 9, dz}, {1, 18, 1}, 0xFBC02D);
  if ((h >> 5) % 2) {
    Visual(w, g, "CraneBoom", L().box, {sx * 19, 18.5f, 0}, {22, 1.2f, 1.2f}, 0xF9A825);
    Visual(w, g, "CraneCab", L().box, {sx * 24, 16, 0}, {3, 2.5f, 3}, 0xFFFFFF);
    Visual(w, g, "CraneHook", L().box, {sx * 11, 13, 0}, {0.15f, 10, 0.15f}, 0x424242);
  }
  Visual(w, g, "Water", L().plane, {sx * 52, -1.5f, 0}, {50, 1, len}, 0x1E88E5);
  Visual(w, g, "Quay", L().box, {sx * 25, -0.6f, 0}, {6, 1.2f, len}, 0x546E7A);
}

// The look's side of a segment: ground, furniture, buildings (none on the docks'
// water) and a skyline.
GameObject* BuildSceneSides(World& w, GameObject* seg, const std::string& look, const std::string& code, float len) {
  GameObject* sides = w.CreateObject("TwoSide", seg);
  const SceneLook& l = LookOf(look);
  unsigned h = Hash(code);
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    Visual(w, sides, "Ground", L().plane, {sx * 19, -0.02f, 0}, {20, 1, len}, l.ground);
    if (look == "station")
      StationSide(w, sides, sx, len, h);
    else if (look == "market")
      MarketSide(w, sides, sx, len, h);
    else
      DocksSide(w, sides, sx, len, h);
    if (look != "docks") {
      const int count = std::max(1, static_cast<int>(len / 15));
      for (int i = 0; i < count; ++i) {
        h = h * 1103515245u + 12345u;
        const float height = (look == "market" ? 6 : 10) + static_cast<float>((h >> 8) % 10);
        const float z = -len / 2 + (static_cast<float>(i) + 0.5f) * len / static_cast<float>(count);
        BuildBuilding(w, sides, {sx * 21, height, z}, len / static_cast<float>(count) - 1.4f, side,
                      l.buildings[(h >> 12) % l.buildings.size()]);
      }
    }
    // The skyline: tall blocks far out, in the haze of the fog.
    for (float z = -len / 2 + 10; z < len / 2; z += 20) {
      h = h * 1103515245u + 12345u;
      const float height = 22 + static_cast<float>((h >> 6) % 24);
      Visual(w, sides, "Skyline", L().box, {sx * (look == "docks" ? 90.0f : 48.0f), height / 2, z}, {14, height, 16},
             l.skyline);
    }
  }
  return sides;
}

}  // namespace

void AddSideBarrierCollider(GameObject* fence) {
  constexpr float kBottom = -30, kTop = 150;  // world heights above the segment's road
  const float y = fence->LocalPosition().y, h = fence->LocalScale().y;
  auto* c = fence->AddComponent<engine::Collider>();
  c->SetSize({1, (kTop - kBottom) / h, 1});
  c->SetCenter({0, ((kTop + kBottom) / 2 - y) / h, 0});
}

GameObject* BuildSegmentTemplate(World& w, const SegmentTemplate& s, const std::string& file) {
  GameObject* seg = w.CreateTemplate("Segment" + s.code);
  auto* info = seg->AddComponent<bruvask::QeltoTerrainInformation>();
  info->codeTerrain = s.code;
  info->lengthTerrain = s.length;
  info->listTerrainRan = s.alternatives;
  info->percentRan = s.percentRan;
  info->supportMenu = s.supportMenu;
  info->containDisplays = w.CreateObject("containDisplays", seg);
  if (s.bonusRoad) {
    BuildBonusRoad(w, seg, info->containDisplays, s);
  } else {
    BuildRoad(w, seg, s.length, s.look);
    info->objectTwoSide =
        s.look.empty() ? BuildSides(w, seg, s.code, s.length) : BuildSceneSides(w, seg, s.look, s.code, s.length);
  }
  info->containInsteads = w.CreateObject("containInsteads", seg);
  std::vector<GameObject*> barriers;
  for (const BarrierPlacement& b : s.barriers) {
    GameObject* g = BuildBarrier(w, info->containDisplays, b);
    barriers.push_back(g);
    if (!b.instead.empty()) {
      GameObject* alt = BuildBarrier(w, info->containInsteads, b.instead.front());
      alt->SetActive(false);
      g->GetComponent<bruvask::QeltoBarrierManager>()->objectOther = alt;
    }
  }
  info->coinDisplays = w.CreateObject("coinDisplays", seg);
  info->coinInsteads = w.CreateObject("coinInsteads", seg);
  BuildRows(w, info->coinDisplays, s.coins, false);
  const std::vector<GameObject*> altRows = BuildRows(w, info->coinInsteads, s.coinsInstead, true);
  // A barrier that loses its roll may leave a coin row in its place.
  for (size_t i = 0; i < s.barriers.size(); ++i)
    if (const int k = s.barriers[i].insteadCoins; k >= 0 && static_cast<size_t>(k) < altRows.size())
      barriers[i]->GetComponent<bruvask::QeltoBarrierManager>()->objectOther = altRows[static_cast<size_t>(k)];
  for (const ItemPlacement& it : s.items) BuildItem(w, info->containDisplays, it);
  for (const TunnelPlacement& t : s.tunnels) BuildTunnel(w, seg, info->containDisplays, t);
  if (s.pit) BuildPit(w, seg, s.length);
  ValidateSegmentObject(*seg, s.code, file);
  return seg;
}

void ValidateSegmentObject(const GameObject& seg, const std::string& code, const std::string& file) {
  const std::string entry = "segment " + code;
  auto fail = [&](const std::string& problem) { throw RouteDataError(file + ": " + entry + ": " + problem); };
  auto* info = seg.GetComponent<bruvask::QeltoTerrainInformation>();
  if (!info) fail("the model has no segment information");
  if (info->codeTerrain != code) fail("the model carries code \"" + info->codeTerrain + "\"");
  if (!info->coinDisplays || info->coinDisplays->Parent() != &seg) fail("no coinDisplays container");
  if (!info->coinInsteads || info->coinInsteads->Parent() != &seg) fail("no coinInsteads container");
  const int terrain = TerrainLayer();
  const int barrier = BarrierLayer();
  const int itemLayer = ItemLayer();
  std::vector<engine::Collider*> colliders;
  seg.GetComponentsInChildren(colliders, true);
  for (engine::Collider* c : colliders) {
    const GameObject* g = c->gameObject();
    if (g->Layer() == terrain) continue;
    if (g->Layer() == itemLayer) {
      if (!c->IsTrigger() || !g->GetComponent<bruvask::QeltoItemInformation>())
        fail("collider \"" + g->Name() + "\" on ZVB-Item is not an item's trigger");
      continue;
    }
    if (g->Layer() != barrier)
      fail("collider \"" + g->Name() + "\" is on layer \"" + engine::Layers::LayerToName(g->Layer()) +
           "\", not ZVB-Terrain, ZVB-Barrier or ZVB-Item");
    auto* part = g->GetComponent<bruvask::QeltoBarrierInformation>();
    if (!part || !part->parentBarrier || !part->parentBarrier->GetComponent<bruvask::QeltoBarrierManager>())
      fail("barrier part \"" + g->Name() + "\" is not tied to a barrier");
  }
  std::vector<bruvask::QeltoBarrierManager*> barriers;
  seg.GetComponentsInChildren(barriers, true);
  for (bruvask::QeltoBarrierManager* b : barriers) {
    const GameObject* g = b->gameObject();
    const BarrierLook* look = FindLook(g->Name());
    if (!look || !FindBarrierKind(g->Name())) fail("barrier \"" + g->Name() + "\" is no known kind");
    if (look->namedPart && !g->FindChild(look->namedPart))
      fail("a " + g->Name() + " without its \"" + look->namedPart + "\" part");
  }
  for (const GameObject* container : {info->coinDisplays, info->coinInsteads})
    for (const GameObject* row : container->Children())
      for (const GameObject* coin : row->Children())
        if (!coin->GetComponent<bruvask::QeltoItemInformation>() || !coin->GetComponent<engine::Collider>())
          fail("coin \"" + coin->Name() + "\" is not a collectable item");
  std::vector<bruvask::QeltoItemInformation*> items;
  seg.GetComponentsInChildren(items, true);
  int openTunnels = 0;
  for (const bruvask::QeltoItemInformation* it : items) {
    if (it->typeItem == bruvask::TypeItems::startTunner) ++openTunnels;
    if (it->typeItem == bruvask::TypeItems::endTunner) --openTunnels;
    if (it->typeItem == bruvask::TypeItems::coin && !it->meshShow) fail("a coin without its model");
  }
  // A tunnel that never ends would leave the head start locked for the rest of the run.
  if (openTunnels != 0) fail("a tunnel entrance without its exit");
}

bruvask::QeltoCreatePoolTerrains* CreateRoutePool(World& w, const RouteData& data) {
  auto* pool = w.CreateObject("PoolTerrains")->AddComponent<bruvask::QeltoCreatePoolTerrains>();
  pool->listTypeTerrain.reserve(data.segments.size());
  for (const SegmentTemplate& s : data.segments) pool->listTypeTerrain.push_back(BuildSegmentTemplate(w, s, data.file));
  for (const RouteScene& scene : data.scenes) pool->listSceneTerrain.push_back(bruvask::ListCodeTerrain{scene.codes});
  return pool;
}

GameObject* BuildSkyCoin(World& w, GameObject* parent) {
  GameObject* row = w.CreateObject("SkyCoinHolder", parent);
  BuildCoin(w, row, {}, false);
  GameObject* coin = row->Children().front();
  coin->SetParent(parent);
  w.Destroy(row);
  coin->SetName("SkyCoin");
  coin->GetComponent<bruvask::QeltoItemInformation>()->heightItem = true;
  coin->SetActive(false);
  return coin;
}

GameObject* BuildSkyItem(World& w, GameObject* parent, bruvask::TypeItems kind) {
  BuildItem(w, parent, {kind, 0, 0, 0, 100});
  GameObject* item = parent->Children().back();
  item->SetName("SkyItem");
  item->GetComponent<bruvask::QeltoItemInformation>()->heightItem = true;
  item->SetActive(false);
  return item;
}

}  // namespace content
