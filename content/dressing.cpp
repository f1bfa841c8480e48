#include "content/dressing.h"

#include <algorithm>

#include "content/tuning.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/dressing/qelto_curved_manager.h"
#include "game/dressing/scene_dressing.h"

namespace content {

engine::GameObject* BuildCurvedWorld(engine::World& w) {
  engine::GameObject* g = w.CreateObject("CurvedWorld");
  g->SetActive(false);  // it takes the scene's bend when switched on: set up first
  auto* curve = g->AddComponent<bruvask::QeltoCurvedManager>();
  const WorldTuning& tune = GameTuning().world;
  curve->originXBend = tune.horizontalBend;
  curve->originYBend = tune.verticalBend;
  curve->originXBias = tune.horizontalBias;
  curve->originYBias = tune.verticalBias;
  // The route swings to either side as far as the tuning bends it one way.
  const float side = std::max(0.5f, std::abs(tune.horizontalBend));
  curve->minXBend = -side;
  curve->maxXBend = side;
  // It always falls away ahead (the far end hides behind the horizon), by half to
  // one and a half times the tuning.
  curve->minYBend = 0.5f * tune.verticalBend;
  curve->maxYBend = 1.5f * tune.verticalBend;
  // The straight stretch before the hero breathes by a few units either way, never
  // so short that the lanes at his feet bend.
  curve->minXBias = std::max(6.0f, tune.horizontalBias - 4);
  curve->maxXBias = tune.horizontalBias + 4;
  curve->minYBias = std::max(6.0f, tune.verticalBias - 4);
  curve->maxYBias = tune.verticalBias + 4;
  g->SetActive(true);
  return g;
}

void DressMainGame(engine::World& w, engine::GameObject* root, engine::GameObject* pageObject,
                   engine::GameObject* heroTemplate) {
  root->AddComponent<bruvask::QeltoRotateSkyBox>()->speed = 0.6f;  // the clouds drift slowly
  auto* fog = pageObject->AddComponent<bruvask::QeltoChangeHeightFog>();
  const WorldTuning& tune = GameTuning().world;
  fog->fogOrigin = {tune.fogStart, tune.fogEnd};
  if (!heroTemplate) return;
  engine::GameObject* carried = heroTemplate->FindChild("Shadow");
  auto* look = carried ? carried->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!look) return;
  engine::GameObject* fake = w.CreateTemplate("FakeShadow");
  fake->AddComponent<engine::MeshRenderer>(look->mesh, look->material);
  fake->SetLocalScale(carried->LocalScale());
  fake->SetLayer(carried->Layer());
  carried->SetActive(false);  // the laid shadow stays on the ground under a jump
  engine::GameObject* from = w.CreateObject("PointRaycast", heroTemplate);
  from->SetLocalPosition({0, 1, 0});  // inside the hero, above his feet
  auto* shadow = heroTemplate->AddComponent<bruvask::QeltoShadowFixed>();
  shadow->pointRaycast = from;
  shadow->fakeShadow = fake;
  shadow->colliderAllow = engine::Layers::Mask({"ZVB-Terrain", "ZVB-Barrier"});
}

}  // namespace content
