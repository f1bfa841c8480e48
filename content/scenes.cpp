// Scene builders. The loading scene loads the saved game, the sounds and the text
// table, then hands over to the main scene.
#include "content/scenes.h"

#include <algorithm>
#include <string>

#include "content/content_root.h"
#include "content/effects.h"
#include "content/main_game.h"
#include "content/route_builder.h"
#include "content/route_data.h"
#include "content/sounds.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/state/modules.h"
#include "game/text/qelto_get_country_player.h"
#include "game/text/qelto_localization.h"

#include "content/segment_view.h"
#include "engine/core/log.h"
#include "engine/core/name_contracts.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/samples/showcase.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace content {

namespace {
// Starts loading the main scene and lets it activate when ready.
class LoadingStarter : public engine::BehaviourT<LoadingStarter> {
 public:
  void Start() override {
    bruvask::Modules::CountStart();
    bruvask::Modules::LoadDataSave();
    // Reads and writes through the device-bound check, so only after the load has set it.
    GetWorld().CreateObject("CountryPlayer", gameObject())->AddComponent<bruvask::QeltoGetCountryPlayer>();
    StartSounds(GetWorld());
    if (!bruvask::QeltoLocalization::IsLoaded()) bruvask::QeltoLocalization::LoadAtStart(ContentRoot());
    BuildRoutePool();
  }
  // The main scene waits for the route's pool, which builds one segment a fixed step.
  // The sounds are made meanwhile, evenly over the time the pool takes and a little
  // ahead of it, so the bar shows in the first frame and the menu comes with its
  // music as soon as the pool is built.
  void Update() override {
    engine::GameObject* p = bruvask::Modules::poolTerrains.Get();
    auto* pool = p ? p->GetComponent<bruvask::QeltoCreatePoolTerrains>() : nullptr;
    if (bar) bar->fillAmount = pool ? pool->GetPercent() : 1;
    if (load_) return;
    const bool poolDone = !pool || pool->IsComplete();
    // With no pool to build (the plain track) the menu comes at once, so the sounds
    // are made at once too.
    if (firstFrame_ && !poolDone) {
      firstFrame_ = false;
      started_ = engine::Time::time();
      return;
    }
    if (!soundsMade_) soundsMade_ = MakeSoundsUpTo(poolDone ? 1 : SoundsDue(*pool));
    if (!poolDone || !soundsMade_) return;
    // The run's effects carry clips, so they come once the sounds are made.
    CreateRunEffects(GetWorld());
    load_ = GetWorld().LoadSceneAsync(kMainGameScene);
  }

  engine::Image* bar = nullptr;  // the progress bar's fill

 private:
  void BuildRoutePool() {
    // A pool kept from an earlier load keeps its scene lists too.
    if (bruvask::Modules::poolTerrains.Get()) return;
    RouteScenes() = {};
    if (UsesPlainTrack()) return;
    // Bad route data throws: the executables check it before the game starts.
    const RouteData& data = CityRoute();
    for (size_t i = 0; i < data.scenes.size(); ++i)
      (data.scenes[i].bonus ? RouteScenes().bonus : RouteScenes().normal).push_back(static_cast<int>(i));
    if (bruvask::QeltoCreatePoolTerrains* pool = CreateRoutePool(GetWorld(), data)) pool->CallStart();
  }
  // The share of the sounds due by now: they are done when the pool is nine tenths
  // built, by the game time that has passed (smooth) or the pool's own count,
  // whichever is further on.
  float SoundsDue(const bruvask::QeltoCreatePoolTerrains& pool) const {
    constexpr float kLead = 1.1f;
    const double takes = static_cast<double>(pool.totalObject) * engine::Time::fixedDeltaTime();
    const float byTime = takes > 0 ? static_cast<float>((engine::Time::time() - started_) / takes) : 1.0f;
    return std::min(1.0f, kLead * std::max(byTime, pool.GetPercent()));
  }

  std::shared_ptr<engine::SceneLoad> load_;
  bool firstFrame_ = true;  // it draws the bar and nothing more
  double started_ = 0;
  bool soundsMade_ = false;
};

// The sky, the title and a bar that fills as the route is built.
void BuildLoadingScene(engine::World& world) {
  using engine::Color;
  engine::GameObject* root = world.CreateObject("LoadingScene");
  auto* starter = root->AddComponent<LoadingStarter>();
  SetCitySky(world);
  world.CreateObject("Camera", root)->AddComponent<engine::Camera>();
  engine::GameObject* ui = engine::ui::CreateCanvas(world, "LoadingUI")->gameObject();
  ui->SetParent(root);
  engine::Text* title = engine::ui::CreateText(
      ui, "Title", "Bruvask", engine::StandardFont(engine::FontScript::Latin, engine::FontWeight::Bold), 60,
      Color::White());
  title->gameObject()->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 60}, {420, 90});
  title->horizontalAlign = engine::HorizontalAlign::Center;
  title->verticalAlign = engine::VerticalAlign::Middle;
  title->gradient = engine::TextGradient::Vertical;
  title->gradientStart = Color::Hex(0xFFF176);
  title->gradientEnd = Color::Hex(0xFF8F00);
  engine::Image* track = engine::ui::CreateImage(ui, "BarBack", Color{0, 0, 0, 0.3f}, 8);
  track->gameObject()->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -30}, {280, 16});
  engine::Image* fill = engine::ui::CreateImage(track->gameObject(), "BarFill", Color::Hex(0xFFC83A), 8);
  fill->gameObject()->GetComponent<engine::RectTransform>()->Stretch();
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  starter->bar = fill;
}

}  // namespace

RouteSceneLists& RouteScenes() {
  static RouteSceneLists lists;
  return lists;
}

// Debug builds check the names each scene uses once it is built (CheckedScene).
void RegisterScenes(engine::World& world) {
  world.RegisterScene(kLoadingScene, engine::CheckedScene(kLoadingScene, BuildLoadingScene));
  world.RegisterScene(kMainGameScene, engine::CheckedScene(kMainGameScene, content::BuildMainGame));
  world.RegisterScene(kEmptyScene, [](engine::World&) {});
  // The engine's showcase, headed with the game's name.
  using engine::samples::kShowcaseScene;
  using engine::samples::kShowcaseWorldScene;
  world.RegisterScene(kShowcaseScene, engine::CheckedScene(kShowcaseScene, [](engine::World& w) {
                        engine::samples::BuildShowcase(w, "Bruvask");
                      }));
  world.RegisterScene(kShowcaseWorldScene,
                      engine::CheckedScene(kShowcaseWorldScene, engine::samples::BuildShowcaseWorld));
  world.RegisterScene(kSegmentViewScene, engine::CheckedScene(kSegmentViewScene, BuildSegmentView));
}

}  // namespace content
