// Building the segment pool, one instance per fixed step.
#include "game/run/world/qelto_create_pool_terrains.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/state/modules.h"

namespace bruvask {

void QeltoCreatePoolTerrains::RegisterMethods(engine::MethodTable<QeltoCreatePoolTerrains>& t) {
  t.Add("CallStart", &QeltoCreatePoolTerrains::CallStart);
}

void QeltoCreatePoolTerrains::Awake() {
  gameObject()->GetWorld().DontDestroyOnLoad(gameObject());
  Modules::poolTerrains = engine::Ref<engine::GameObject>(gameObject());
}

engine::GameObject* QeltoCreatePoolTerrains::FindTemplate(const std::string& code) const {
  for (engine::GameObject* t : listTypeTerrain) {
    auto* info = t ? t->GetComponent<QeltoTerrainInformation>() : nullptr;
    if (info && info->codeTerrain == code) return t;
  }
  return nullptr;
}

void QeltoCreatePoolTerrains::CallStart() {
  indexI = indexJ = runTime = 0;
  totalObject = 0;
  listUseTerrain.clear();
  listTerrainNow.clear();
  mesStart = true;
  // A code without a template would leave a hole in the route: refuse the whole
  // pool, so the route falls back to its plain segments instead.
  for (size_t s = 0; s < listSceneTerrain.size(); ++s)
    for (const std::string& code : listSceneTerrain[s].listTerrain)
      if (!FindTemplate(code)) {
        engine::Log::Error("Segment pool: scene " + std::to_string(s) + " uses code \"" + code +
                           "\" that has no template; the pool stays empty");
        listSceneTerrain.clear();
        return;
      }
  for (const ListCodeTerrain& s : listSceneTerrain) totalObject += static_cast<int>(s.listTerrain.size());
  listUseTerrain.reserve(listSceneTerrain.size());
  CloseEmptyScenes();
}

// Scenes with no codes still get their (empty) entry, so indices stay scene indices.
void QeltoCreatePoolTerrains::CloseEmptyScenes() {
  while (indexI < static_cast<int>(listSceneTerrain.size()) &&
         indexJ >= static_cast<int>(listSceneTerrain[static_cast<size_t>(indexI)].listTerrain.size())) {
    listUseTerrain.push_back(ListUseTerrain{std::move(listTerrainNow)});
    listTerrainNow = {};
    ++indexI;
    indexJ = 0;
  }
}

float QeltoCreatePoolTerrains::GetPercent() const {
  if (totalObject <= 0) return mesStart ? 1.0f : 0.0f;
  return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

namespace {
// More than a flight lays over one segment: lane runs of coins and the odd power-up.
constexpr size_t kSkyPiecesPerSegment = 48;
}  // namespace

bool QeltoCreatePoolTerrains::BuildOne() {
  if (!mesStart || runTime >= totalObject) return false;
  const auto& codes = listSceneTerrain[static_cast<size_t>(indexI)].listTerrain;
  engine::GameObject* tmpl = FindTemplate(codes[static_cast<size_t>(indexJ)]);
  engine::GameObject* inst = gameObject()->GetWorld().Instantiate(*tmpl, gameObject());
  if (auto* info = inst->GetComponent<QeltoTerrainInformation>()) info->GetStart();
  // Its barriers' alternatives and every other hidden piece get their physics room
  // now, not on the frame they are first shown.
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(gameObject()->GetWorld());
  physics->Prepare(*inst);
  // Sky coins and items ride on the segment itself while he flies over it: as many
  // as a flight lays over its length, room made now for their physics and their places
  // among its children.
  auto* info = inst->GetComponent<QeltoTerrainInformation>();
  const float length = info ? info->lengthTerrain : 30.0f;
  const size_t sky = kSkyPiecesPerSegment * static_cast<size_t>(std::max(1.0f, std::ceil(length / 30.0f)));
  physics->PrepareGroup(*inst, sky);
  inst->ReserveChildren(inst->Children().size() + sky);
  inst->SetActive(false);
  listTerrainNow.push_back(inst);
  ++runTime;
  ++indexJ;
  CloseEmptyScenes();
  return true;
}

void QeltoCreatePoolTerrains::FixedUpdate() { BuildOne(); }

}  // namespace bruvask
