// Scene builders. The loading scene loads the saved game, the sounds and the text
// table, then hands over to the main scene.
#include "content/scenes.h"

#include <stdexcept>

#include <cstdlib>
#include <string>

#include "content/effects.h"
#include "content/main_game.h"
#include "content/route_builder.h"
#include "content/route_data.h"
#include "content/sounds.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

#include "content/segment_view.h"
#include "content/showcase.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace content {

namespace {
// Starts loading the main scene and lets it activate when ready.
class LoadingStarter : public engine::BehaviourT<LoadingStarter> {
 public:
  void Start() override {
    ++bruvask::Modules::totalUseGame;
    bruvask::Modules::LoadDataSave();
    LoadSounds(GetWorld());
    CreateRunEffects(GetWorld());
    if (!bruvask::QeltoLocalization::IsLoaded()) bruvask::QeltoLocalization::LoadAtStart(BRUVASK_CONTENT_DIR);
    BuildRoutePool();
  }
  // The main scene waits for the route's pool, which builds one segment a fixed step.
  void Update() override {
    if (load_) return;
    engine::GameObject* p = bruvask::Modules::poolTerrains.Get();
    auto* pool = p ? p->GetComponent<bruvask::QeltoCreatePoolTerrains>() : nullptr;
    if (pool && !pool->IsComplete()) return;
    load_ = GetWorld().LoadSceneAsync(kMainGameScene);
  }

 private:
  void BuildRoutePool() {
    // A pool kept from an earlier load keeps its scene lists too.
    if (bruvask::Modules::poolTerrains.Get()) return;
    RouteScenes() = {};
    // BRUVASK_ROUTE=plain keeps the plain straight track (scenario tests of the run).
    const char* route = std::getenv("BRUVASK_ROUTE");
    if (route && std::string(route) == "plain") return;
    try {
      RouteData data = LoadRouteData(RouteDataDir());
      for (size_t i = 0; i < data.scenes.size(); ++i)
        (data.scenes[i].bonus ? RouteScenes().bonus : RouteScenes().normal).push_back(static_cast<int>(i));
      if (bruvask::QeltoCreatePoolTerrains* pool = CreateRoutePool(GetWorld(), data)) pool->CallStart();
    } catch (const std::exception& e) {
      // The game still runs, on the plain track.
      engine::Log::Error(e.what());
      RouteScenes() = {};
    }
  }
  std::shared_ptr<engine::SceneLoad> load_;
};

void BuildLoadingScene(engine::World& world) {
  engine::GameObject* root = world.CreateObject("LoadingScene");
  root->AddComponent<LoadingStarter>();
}

}  // namespace

RouteSceneLists& RouteScenes() {
  static RouteSceneLists lists;
  return lists;
}

void RegisterScenes(engine::World& world) {
  world.RegisterScene(kLoadingScene, BuildLoadingScene);
  world.RegisterScene(kMainGameScene, content::BuildMainGame);
  world.RegisterScene(kEmptyScene, [](engine::World&) {});
  world.RegisterScene(kShowcaseScene, BuildShowcase);
  world.RegisterScene(kShowcaseWorldScene, BuildShowcaseWorld);
  world.RegisterScene(kSegmentViewScene, BuildSegmentView);
}

}  // namespace content
