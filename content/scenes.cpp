// Scene builders. The loading scene loads the saved game, the sounds and the text
// table, builds the route's pool while its bar fills, then hands over to the main scene.
#include "content/scenes.h"

#include <algorithm>
#include <string>

#include "content/content_root.h"
#include "content/effects.h"
#include "content/main_game.h"
#include "content/route_builder.h"
#include "content/route_data.h"
#include "content/screens/screens.h"
#include "content/sounds.h"
#include "engine/anim/animator.h"
#include "game/dressing/qelto_run_effect_panel.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/state/modules.h"
#include "game/text/qelto_get_country_player.h"
#include "game/text/qelto_localization.h"
#include "game/ui/qelto_load_manager.h"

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

// The cover closes over the loading screen while the main scene loads (the engine's
// asynchronous load takes three frames): no time of its own is added to the start.
constexpr float kCoverClose = 0.05f;

// The loading scene's own work beside the loading manager: the country, the sounds,
// the text table, the flags and the route's pool; then it starts the manager.
class LoadingStarter : public engine::BehaviourT<LoadingStarter> {
 public:
  void Start() override {
    // Reads and writes through the device-bound check, so only after the load has set it.
    GetWorld().CreateObject("CountryPlayer", gameObject())->AddComponent<bruvask::QeltoGetCountryPlayer>();
    StartSounds(GetWorld());
    if (!bruvask::QeltoLocalization::IsLoaded()) bruvask::QeltoLocalization::LoadAtStart(ContentRoot());
    if (resources && resources->listIconLang.empty()) resources->listIconLang = screens::PaintLanguageIcons();
    if (dots) dots->CallStart();
    if (!manager) return;
    manager->poolTerrains = BuildRoutePool();
    manager->contentReady = [this] { return ContentReady(); };
    manager->CallStart();
  }
  // The sounds are made while the pool is built, evenly over the time the pool takes
  // and a little ahead of it, so the bar shows in the first frame and the menu comes
  // with its music as soon as the pool is built.
  void Update() override {
    if (soundsMade_) return;
    const bruvask::QeltoCreatePoolTerrains* pool = Pool();
    const bool poolDone = !pool || pool->IsComplete();
    // The first frame draws the bar and nothing more; with no pool to build (the
    // plain track) the menu comes at once, so the sounds are made at once too.
    if (firstFrame_ && !poolDone) {
      firstFrame_ = false;
      started_ = engine::Time::time();
      return;
    }
    soundsMade_ = MakeSoundsUpTo(poolDone ? 1.0f : SoundsDue(*pool));
  }

  bruvask::QeltoLoadManager* manager = nullptr;
  bruvask::QeltoListResourcesGame* resources = nullptr;
  bruvask::QeltoTextLoading* dots = nullptr;

 private:
  const bruvask::QeltoCreatePoolTerrains* Pool() const {
    engine::GameObject* p = manager ? manager->poolTerrains : nullptr;
    return p ? p->GetComponent<bruvask::QeltoCreatePoolTerrains>() : nullptr;
  }
  // The run's effects carry clips, so they come once the sounds are made.
  bool ContentReady() {
    if (!soundsMade_) return false;
    if (!effectsMade_) CreateRunEffects(GetWorld());
    effectsMade_ = true;
    return true;
  }
  // The pool object, made here and started by the manager; a pool kept from an
  // earlier load keeps its scene lists too.
  engine::GameObject* BuildRoutePool() {
    if (engine::GameObject* kept = bruvask::Modules::poolTerrains.Get()) return kept;
    RouteScenes() = {};
    if (UsesPlainTrack()) return nullptr;
    // Bad route data throws: the executables check it before the game starts.
    const RouteData& data = CityRoute();
    for (size_t i = 0; i < data.scenes.size(); ++i)
      (data.scenes[i].bonus ? RouteScenes().bonus : RouteScenes().normal).push_back(static_cast<int>(i));
    bruvask::QeltoCreatePoolTerrains* pool = CreateRoutePool(GetWorld(), data);
    return pool ? pool->gameObject() : nullptr;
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

  bool firstFrame_ = true;
  double started_ = 0;
  bool soundsMade_ = false;
  bool effectsMade_ = false;
};

// The sky, the title, a bar that fills as the route is built with the waiting words
// under it, and the cover that closes before the menu.
void BuildLoadingScene(engine::World& world) {
  using engine::Color;
  engine::GameObject* root = world.CreateObject("LoadingScene");
  // The start-up load starts first: everything after it reads the saved data.
  root->AddComponent<bruvask::QeltoLoadDataGame>();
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
  engine::Image* fill = engine::ui::CreateImage(track->gameObject(), "BarFill", Color::Hex(0xFF8F00), 8);
  fill->gameObject()->GetComponent<engine::RectTransform>()->Stretch();
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  engine::Text* words = engine::ui::CreateText(
      ui, "TextLoading", "", engine::StandardFont(engine::FontScript::Latin, engine::FontWeight::Bold), 24,
      Color::Hex(0x1E3A6E));
  // Left-aligned from a fixed start, so the words stay put while the dots come and go.
  words->gameObject()->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {60, -66}, {240, 36});
  words->horizontalAlign = engine::HorizontalAlign::Left;
  words->verticalAlign = engine::VerticalAlign::Middle;
  auto* dots = words->gameObject()->AddComponent<bruvask::QeltoTextLoading>();
  dots->textLoading = words;

  // The cover: the sky's horizon closing from the middle out over the screen.
  engine::Image* cover = engine::ui::CreateImage(ui, "EffectPanel", Color::Hex(0xD8EEFB));
  cover->gameObject()->GetComponent<engine::RectTransform>()->Stretch();
  cover->gameObject()->SetActive(false);
  auto* panel = cover->gameObject()->AddComponent<bruvask::QeltoRunEffectPanel>();
  panel->startOpen = false;
  auto open = std::make_shared<engine::AnimationClip>("CoverOpen", 0.01f);
  open->Scale("", 0, {1, 0, 1});
  auto close = std::make_shared<engine::AnimationClip>("CoverClose", kCoverClose);
  close->Scale("", 0, {1, 0, 1}).Scale("", kCoverClose, {1, 1, 1});
  auto* anim = cover->gameObject()->AddComponent<engine::Animator>();
  anim->AddState({"Open", open, 1, false});
  anim->AddState({"Close", close, 1, false});
  anim->AddTransition({"", "TriOpen", "Open"});
  anim->AddTransition({"", "TriClose", "Close"});

  auto* manager = root->AddComponent<bruvask::QeltoLoadManager>();
  manager->nameSceneLoad = kMainGameScene;
  manager->imgProgress = fill;
  manager->effectPanel = cover->gameObject();
  manager->colorStart = Color::Hex(0xFF8F00);
  manager->colorEnd = Color::Hex(0xFFE04A);
  // No idle pause before the pool and none after it: the first frame shows the bar
  // and the pool starts, and the menu comes as soon as the pool is done.
  manager->timeBeforeBuild = 0;
  manager->timeCoverClose = 0;
  auto* resources = root->AddComponent<bruvask::QeltoListResourcesGame>();
  starter->manager = manager;
  starter->resources = resources;
  starter->dots = dots;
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
