// Scene builders. The loading scene loads the saved game, the sounds and the text
// table, then hands over to the main scene.
#include "content/scenes.h"

#include <stdexcept>

#include "content/main_game.h"
#include "content/sounds.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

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
    if (!bruvask::QeltoLocalization::IsLoaded()) bruvask::QeltoLocalization::LoadAtStart(BRUVASK_CONTENT_DIR);
    load_ = GetWorld().LoadSceneAsync(kMainGameScene);
  }

 private:
  std::shared_ptr<engine::SceneLoad> load_;
};

void BuildLoadingScene(engine::World& world) {
  engine::GameObject* root = world.CreateObject("LoadingScene");
  root->AddComponent<LoadingStarter>();
}

}  // namespace

void RegisterScenes(engine::World& world) {
  world.RegisterScene(kLoadingScene, BuildLoadingScene);
  world.RegisterScene(kMainGameScene, content::BuildMainGame);
  world.RegisterScene(kEmptyScene, [](engine::World&) {});
  world.RegisterScene(kShowcaseScene, BuildShowcase);
  world.RegisterScene(kShowcaseWorldScene, BuildShowcaseWorld);
}

}  // namespace content
