// Scene builders. The loading scene hands over to the main scene as soon as it can;
// the main scene is an empty stage until the run arrives.
#include "content/scenes.h"

#include "content/showcase.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace content {

namespace {
// Starts loading the main scene and lets it activate when ready.
class LoadingStarter : public engine::BehaviourT<LoadingStarter> {
 public:
  void Start() override { load_ = GetWorld().LoadSceneAsync(kMainGameScene); }

 private:
  std::shared_ptr<engine::SceneLoad> load_;
};

void BuildLoadingScene(engine::World& world) {
  engine::GameObject* root = world.CreateObject("LoadingScene");
  root->AddComponent<LoadingStarter>();
}

void BuildMainGame(engine::World& world) { world.CreateObject("containMainGame"); }
}  // namespace

void RegisterScenes(engine::World& world) {
  world.RegisterScene(kLoadingScene, BuildLoadingScene);
  world.RegisterScene(kMainGameScene, BuildMainGame);
  world.RegisterScene(kShowcaseScene, BuildShowcase);
  world.RegisterScene(kShowcaseWorldScene, BuildShowcaseWorld);
}

}  // namespace content
